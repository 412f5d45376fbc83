/*
 * Drives the save, load and autosave commands against a fake toolkit: a test queues the file names
 * the dialogs will answer, runs a command, then looks at the scene, the files on disk and the
 * recorded dialogs and warnings. The autosave is tested by direct calls and through Pää, where
 * Load must come before Unload, and Unload ends by throwing ProgramEnded. Reading and writing the
 * autosave both take an AutosaveState, so a case that stands for a new session needs a new one.
 * Relative names such as settinkit.dat land in the test's own folder. A world file takes 13 bytes
 * plus 20 for each planet, which explains the sizes expected below.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FileCommandsFixture.h"
#include "app/Paa.h"
#include "persistence/FileCommands.h"
#include "persistence/WorldFormat.h"
#include "support/DataHome.h"
#include "support/NonRegularFiles.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

using test::Bytes;
using test::FileBytes;
using test::FileCommandsTest;
using test::quoted;
using test::SceneState;
using test::smallWorld;
namespace fs = std::filesystem;

TEST_F(FileCommandsTest, BothDialogsShowEveryFileFromTheProgramsFolderWhenItTakesFiles)
{
    // Only bin is created. The second program folder stays missing, and the dialogs must then
    // start in the current directory, which is the test's folder.
    fs::create_directory(dir / "bin");
    // A program folder that is not there, as when the program was removed under its running self.
    for (const auto& [programFolder, start] :
         {std::pair{path("bin"), path("bin")}, std::pair{path("gone"), dir.string()}}) {
        cancelBothDialogs(programFolder);
        for (const FileDialogOptions& o : {toolkit.saveDialogs[0], toolkit.openDialogs[0]}) {
            EXPECT_EQ(o.title, "Valitse filu");
            EXPECT_EQ(o.filterName, "Kaikki filut");
            EXPECT_EQ(o.pattern, "*");
            EXPECT_EQ(o.startFolder, start) << programFolder;
        }
    }
}

// The open dialog offers the example worlds in its side bar: beside a program in a build tree, from the
// installed data folder next to the program's own, or not at all when there are none. The save dialog
// never does: the examples are not for saving over.
TEST_F(FileCommandsTest, TheOpenDialogOffersTheExamplesWhereverThereAreAny)
{
    // Three layouts: examples directly in the program's folder, examples under share beside its
    // bin, and a bin with no examples near it. The empty string in the table stands for the last.
    fs::create_directories(dir / "build" / "examples");
    fs::create_directories(dir / "usr" / "bin");
    fs::create_directories(dir / "usr" / "share" / "lumiva" / "examples");
    fs::create_directories(dir / "bare" / "bin");
    for (const auto& [programFolder, examples] :
         {std::pair{path("build"), path("build/examples")}, std::pair{path("usr/bin"), path("usr/share/lumiva/examples")},
          std::pair{path("bare/bin"), std::string()}}) {
        cancelBothDialogs(programFolder);
        EXPECT_TRUE(toolkit.saveDialogs.at(0).places.empty());
        const std::vector<SidebarPlace>& places = toolkit.openDialogs[0].places;
        if (examples.empty()) {
            EXPECT_TRUE(places.empty()) << programFolder;
        } else {
            ASSERT_EQ(places.size(), 1u) << programFolder;
            EXPECT_EQ(places[0].label, "Esimerkit");
            // The offered folder may be spelled differently from the expected one, for instance
            // with a step up through the parent, so both are resolved before comparing. canonical
            // throws when the folder does not exist, so this also proves that it is there.
            EXPECT_EQ(fs::canonical(places[0].folder), fs::canonical(examples));
        }
    }
}

TEST_F(FileCommandsTest, CancellingEitherDialogChangesNothing)
{
    // A scene changed from its initial state makes a reset show up as well as a partial load.
    test::makeBusy(scene, 2);
    const SceneState before(scene);
    // One empty answer for each dialog, in the order the two commands ask.
    toolkit.fileAnswers = {std::nullopt, std::nullopt};
    SavetaClick(scene, toolkit);
    LoudClick(scene, toolkit);
    EXPECT_TRUE(SceneState(scene) == before);
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(toolkit.warnings.empty());
}

TEST_F(FileCommandsTest, SaveWritesTheChosenFileAsNamed)
{
    // Positions are rounded to whole numbers in the file, with halves going to the even one: 50.4
    // gives 50, 59.5 gives 60, and 200.5 below gives 200, not 201. The expected bytes in
    // smallWorld depend on this.
    scene.Planeetta(0)->moveAndSize({50.4f, 59.5f, 70, 80});
    scene.Planeetta(0)->setFill(0x000000FF);
    test::addPlanet(scene, {300, 200.5f, 40, 40}, 0x0000FF00);
    scene.LaukaisuVoima = 12;
    scene.LaukaisuKulma = 1.0f;
    scene.checked.ÖörthiJoo = true;
    toolkit.fileAnswers = {path("maailma")};
    SavetaClick(scene, toolkit);
    EXPECT_EQ(test::readBytes(path("maailma")), smallWorld);
    EXPECT_EQ(names(), std::vector<std::string>{"maailma"}) << "no extension is added";
    EXPECT_TRUE(toolkit.warnings.empty());
}

TEST_F(FileCommandsTest, LoadReadsTheChosenFileAndLeavesTheSatellite)
{
    test::writeBytes(path("maailma"), smallWorld);
    // The world file has no place for the satellite, so its box is noted before loading and must
    // be the same afterwards.
    const Box satellite = scene.Satelliitti.box();
    toolkit.fileAnswers = {path("maailma")};
    LoudClick(scene, toolkit);
    ASSERT_EQ(scene.count(), 2);
    EXPECT_EQ(scene.Planeetta(1)->box(), (Box{300, 200, 40, 40}));
    // The first planet in the file becomes Öörth, and the second one becomes Planeetta(1).
    EXPECT_EQ(scene.Öörth.box(), (Box{50, 60, 70, 80}));
    EXPECT_EQ(scene.LaukaisuVoima, 12);
    EXPECT_TRUE(scene.checked.ÖörthiJoo);
    EXPECT_EQ(scene.Satelliitti.box(), satellite);
    EXPECT_TRUE(toolkit.warnings.empty());
}

TEST_F(FileCommandsTest, LoadWarnsOfAFileItCannotUseAndNamesIt)
{
    // Twenty zero bytes start with a count field of 0, which means one planet, since the field
    // holds the number of planets less one. Such a world needs 33 bytes, so the file is too short.
    test::writeBytes(path("lyhyt"), Bytes(20, 0));
    fs::create_directory(path("kansio"));
    struct Case {
        std::string name, expected;
    };
    std::vector<Case> cases = {
        {path("lyhyt"), "Tiedostoa \"" + path("lyhyt") + "\" ei ladattu: se ei ole ehjä kenttä."},
        {path("kansio"), "Tiedostoa \"" + path("kansio") + "\" ei voitu lukea: se on kansio."},
        {path("poissa"), "Tiedostoa \"" + path("poissa") + "\" ei löytynyt."},
    };
    for (const test::NonRegularFile& special : test::nonRegularFiles()) {
        const std::string name = path(special.what);
        special.make(name);
        cases.push_back({name, "Tiedostoa \"" + name + "\" ei voitu lukea: se ei ole tavallinen tiedosto."});
    }
    // The scene is filled once for all the cases. Each failed load must leave it as it was, so one
    // snapshot serves them all.
    test::makeBusy(scene, 3);
    const SceneState before(scene);
    for (const Case& c : cases) {
        toolkit.warnings.clear();
        toolkit.fileAnswers = {c.name};
        LoudClick(scene, toolkit);
        EXPECT_EQ(toolkit.warnings, std::vector<std::string>{c.expected});
        EXPECT_TRUE(SceneState(scene) == before) << c.name;
    }
    EXPECT_FALSE(fs::exists(path("poissa"))) << "only the autosave is ever created by reading";
}

TEST_F(FileCommandsTest, AFailedSaveWarnsAndLeavesWhatWasThere)
{
    // A folder under the chosen name makes the save fail without depending on permissions, which
    // would not stop root.
    fs::create_directory(path("kansio"));
    toolkit.fileAnswers = {path("kansio")};
    SavetaClick(scene, toolkit);
    EXPECT_EQ(toolkit.warnings, std::vector<std::string>{"Kenttää ei voitu tallentaa tiedostoon \"" +
                                                         path("kansio") + "\": se on kansio."});
    EXPECT_TRUE(fs::is_directory(path("kansio")));
}

TEST_F(FileCommandsTest, TheFirstRunCreatesAnEmptyAutosaveAndKeepsTheDesignedScene)
{
    SceneState expected(scene);
    // Start-up places the earth at this box even when no world is loaded. The rest of the designed
    // scene must stay as it was.
    expected.earth = {312, 240, 55, 55};
    restoreAutosave(scene, toolkit, autosave);
    EXPECT_TRUE(SceneState(scene) == expected);
    // The list is exact, so it also shows that a start without trouble creates no recovery folder.
    EXPECT_EQ(names(), std::vector<std::string>{"settinkit.dat"});
    EXPECT_EQ(fs::file_size("settinkit.dat"), 0u);
    EXPECT_TRUE(toolkit.warnings.empty());
}

TEST_F(FileCommandsTest, StartUpRestoresTheAutosavedWorld)
{
    test::writeBytes("settinkit.dat", smallWorld);
    restoreAutosave(scene, toolkit, autosave);
    EXPECT_EQ(scene.count(), 2);
    EXPECT_EQ(scene.Öörth.box(), (Box{50, 60, 70, 80}));
    EXPECT_EQ(scene.LaukaisuKulma, 1.0f);
    EXPECT_TRUE(toolkit.warnings.empty());
}

TEST_F(FileCommandsTest, AnAutosaveThatCannotBeUsedWarnsOnceAndKeepsTheDesignedScene)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string warning;
    };
    const std::string autosaveFile = quoted(path("settinkit.dat"));
    // A regular file with bad contents is moved to settinkit.dat.rikki, which frees the name for
    // closing. A folder or special file stays where it is, and the warning says that closing will
    // not write over it.
    std::vector<Case> cases = {
        {"refused", [] { test::writeBytes("settinkit.dat", Bytes(20, 0)); },
         "Tiedostoa " + autosaveFile + " ei ladattu: se ei ole ehjä kenttä. Se on tallessa nimellä " +
             quoted(path("settinkit.dat.rikki")) + "."},
        {"a folder", [] { fs::create_directory("settinkit.dat"); },
         "Tiedostoa " + autosaveFile +
             " ei voitu lukea: se on kansio. Sen päälle ei tallenneta suljettaessa."},
    };
    // The lambda runs after this loop has ended, so it holds its own copy of make instead of
    // referring to special.
    for (const test::NonRegularFile& special : test::nonRegularFiles())
        cases.push_back(
            {special.what, [make = special.make] { make("settinkit.dat"); },
             "Tiedostoa " + autosaveFile +
                 " ei voitu lukea: se ei ole tavallinen tiedosto. Sen päälle ei tallenneta suljettaessa."});
    for (const Case& c : cases) {
        // remove_all copes with a file, a folder or nothing at all. The kept copy has to go too,
        // or a refused file would be kept under a numbered name and the expected warning would not
        // match.
        fs::remove_all("settinkit.dat");
        fs::remove_all("settinkit.dat.rikki");
        c.prepare();
        FakeToolkit fresh;
        Scene designed;
        SceneState expected(designed);
        expected.earth = {312, 240, 55, 55};
        AutosaveState state;
        restoreAutosave(designed, fresh, state);
        EXPECT_TRUE(SceneState(designed) == expected) << c.what;
        EXPECT_EQ(fresh.warnings, std::vector<std::string>{c.warning}) << c.what;
    }
}

TEST_F(FileCommandsTest, ARefusedAutosaveIsKeptAsideBesideEarlierOnesSoClosingDoesNotWriteOverIt)
{
    // One byte short of the 53 that two planets need, so the file must be refused as a whole.
    const Bytes truncated(smallWorld.begin(), smallWorld.end() - 1);
    test::writeBytes("settinkit.dat", truncated);
    test::writeBytes("settinkit.dat.rikki", Bytes(7, 1));
    Pää pää(toolkit);
    pää.Load();
    EXPECT_EQ(pää.scene().count(), 1);
    EXPECT_THROW(pää.Unload(), ProgramEnded);
    EXPECT_EQ(test::readBytes("settinkit.dat.rikki"), Bytes(7, 1)) << "an earlier copy was replaced";
    EXPECT_EQ(test::readBytes("settinkit.dat.rikki.1"), truncated);
    // The refused world was not loaded, so closing writes the designed scene with its single
    // planet: 13 + 20 = 33 bytes.
    EXPECT_EQ(fs::file_size("settinkit.dat"), 33u);
    ASSERT_EQ(toolkit.warnings.size(), 1u);
    EXPECT_NE(toolkit.warnings[0].find(quoted(path("settinkit.dat.rikki.1"))), std::string::npos)
        << toolkit.warnings[0];
}

TEST_F(FileCommandsTest, TheCloseAutosaveHoldsExactlyTheWorldOverALongerFile)
{
    // The old file is far longer than the new world. Bytes left beyond the new end would make the
    // size differ from 73, which is 13 + 3 * 20 for the first planet and the two added.
    test::writeBytes("settinkit.dat", Bytes(500, 0x11));
    test::addPlanet(scene, {1, 2, 3, 4}, 5);
    test::addPlanet(scene, {6, 7, 8, 9}, 10);
    writeAutosave(scene, toolkit, autosave);
    EXPECT_EQ(fs::file_size("settinkit.dat"), 73u);
    EXPECT_EQ(test::readBytes("settinkit.dat"), encodeWorld(scene));
    EXPECT_TRUE(toolkit.warnings.empty());
}

TEST_F(FileCommandsTest, ClosingWritesTheAutosaveThenEnds)
{
    Pää pää(toolkit);
    pää.Load();
    test::addPlanet(pää.scene(), {100, 100, 20, 20}, 0x00FFFFFF);
    EXPECT_THROW(pää.Unload(), ProgramEnded);
    // Two planets: 13 + 2 * 20 = 53 bytes.
    EXPECT_EQ(fs::file_size("settinkit.dat"), 53u);
    EXPECT_TRUE(toolkit.warnings.empty());
}

TEST_F(FileCommandsTest, AFailedCloseAutosaveGoesToARecoveryFileAndTheProgramStillEnds)
{
    Pää pää(toolkit);
    pää.Load();
    test::addPlanet(pää.scene(), {100, 100, 20, 20}, 0x00FFFFFF);
    // The folder takes the autosave's place only after Load, so start-up found nothing wrong. The
    // warning therefore speaks of a failed save, not of a file that was unusable at start-up.
    fs::remove("settinkit.dat");
    fs::create_directory("settinkit.dat");
    EXPECT_THROW(pää.Unload(), ProgramEnded);
    EXPECT_TRUE(toolkit.ended);
    const std::optional<std::string> recovery = recoveryFile();
    ASSERT_TRUE(recovery);
    EXPECT_EQ(fs::path(*recovery).parent_path(), recovered());
    // rfind with position 0 looks only at the beginning, so this asks whether the name starts with
    // settinkit-.
    EXPECT_EQ(fs::path(*recovery).filename().string().rfind("settinkit-", 0), 0u) << *recovery;
    EXPECT_EQ(test::readBytes(*recovery), encodeWorld(pää.scene()));
    EXPECT_EQ(toolkit.warnings, std::vector<std::string>{"Kenttää ei voitu tallentaa tiedostoon " +
                                                         quoted(path("settinkit.dat")) +
                                                         ": se on kansio. Kenttä tallennettiin tiedostoon " +
                                                         quoted(*recovery) + "."});
}

TEST_F(FileCommandsTest, WhenTheRecoveryFileFailsTooTheMessageSaysTheWorldIsLostAndWhy)
{
    fs::create_directory("settinkit.dat");
    // The recovery folder lies below data, so with a file there it cannot be created and the
    // second attempt fails as well.
    test::writeBytes(path("data"), {});  // a file where the recovery folder's parent should be
    // This variant takes no toolkit and returns the message instead of showing it.
    const std::optional<std::string> text = writeAutosaveUnattended(scene, autosave);
    ASSERT_TRUE(text);
    // The part of the recovery name after settinkit- is not known beforehand, so only the text
    // before and after it is compared.
    const std::string expectedStart = "Kenttää ei voitu tallentaa tiedostoon " +
                                      quoted(path("settinkit.dat")) +
                                      ": se on kansio. Kenttää ei voitu tallentaa myöskään tiedostoon \"" +
                                      test::utf8Name(fs::path(recovered()) / "settinkit-");
    const std::string expectedEnd = ".dat\": polun osa ei ole kansio. Kenttä menetettiin.";
    EXPECT_EQ(text->rfind(expectedStart, 0), 0u) << *text;
    // Without this check a shorter text would make the unsigned subtraction below wrap round, and
    // substr would throw.
    ASSERT_GE(text->size(), expectedEnd.size());
    EXPECT_EQ(text->substr(text->size() - expectedEnd.size()), expectedEnd) << *text;
    EXPECT_TRUE(fs::is_directory("settinkit.dat"));
}

TEST_F(FileCommandsTest, ARecoveryFileNeverReplacesAnEarlierOne)
{
    fs::create_directory("settinkit.dat");
    const auto first = writeAutosaveUnattended(scene, autosave);
    // The extra planet makes the second world 53 bytes against 33, so the two files can be told
    // apart and put in order by size. The order in which a folder lists its files is not fixed.
    test::addPlanet(scene, {1, 2, 3, 4}, 5);
    AutosaveState nextSession;
    const auto second = writeAutosaveUnattended(scene, nextSession);
    ASSERT_TRUE(first && second);
    std::vector<Bytes> contents;
    for (const auto& e : fs::directory_iterator(recovered())) contents.push_back(test::readBytes(e.path()));
    std::sort(contents.begin(), contents.end(),
              [](const Bytes& a, const Bytes& b) { return a.size() < b.size(); });
    // A new scene equals the one the first call wrote, before the planet was added.
    Scene alone;
    EXPECT_EQ(contents, (std::vector<Bytes>{encodeWorld(alone), encodeWorld(scene)}));
}

// What start-up could not read may be the user's only copy of a world: closing writes elsewhere.
TEST_F(FileCommandsTest, AStartUpAutosaveThatIsNotARegularFileIsNeverReplacedAtClose)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        fs::file_type type;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"a folder", [] { fs::create_directory("settinkit.dat"); }, fs::file_type::directory, "se on kansio"},
    };
    for (const test::NonRegularFile& special : test::nonRegularFiles())
        cases.push_back({special.what, [make = special.make] { make("settinkit.dat"); }, special.type,
                         "se ei ole tavallinen tiedosto"});
    for (const Case& c : cases) {
        fs::remove_all("settinkit.dat");
        // recoveryFile gives a name only when it finds exactly one file, so the recovery file of
        // the case before must be gone.
        fs::remove_all(path("data"));
        c.make();
        FakeToolkit fresh;
        Pää pää(fresh);
        pää.Load();
        EXPECT_THROW(pää.Unload(), ProgramEnded);
        // symlink_status looks at the name itself and does not follow a link, so a link replaced
        // by a file would be noticed.
        EXPECT_EQ(fs::symlink_status("settinkit.dat").type(), c.type) << c.what;
        const std::optional<std::string> recovery = recoveryFile();
        ASSERT_TRUE(recovery) << c.what;
        EXPECT_EQ(test::readBytes(*recovery), encodeWorld(pää.scene())) << c.what;
        // The first warning comes from start-up and the second from closing. The exact text of the
        // second is checked here.
        ASSERT_EQ(fresh.warnings.size(), 2u) << c.what;
        EXPECT_EQ(fresh.warnings[1],
                  "Tiedostoa " + quoted(path("settinkit.dat")) +
                      " ei korvattu, koska sitä ei voitu käyttää käynnistettäessä: " + c.reason +
                      ". Kenttä tallennettiin tiedostoon " + quoted(*recovery) + ".");
    }
}

}  // namespace
}  // namespace lumiva

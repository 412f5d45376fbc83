#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "WorldTestSupport.h"
#include "app/Paa.h"
#include "persistence/FileCommands.h"
#include "persistence/WorldFormat.h"
#include "support/Unprivileged.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

using test::Bytes;
using test::FileBytes;
using test::SceneState;
namespace fs = std::filesystem;

// Recovery files go to the test's own folder, never to the user's.
class FileCommandsTest : public test::InTempFolderTest {
protected:
    void SetUp() override
    {
        InTempFolderTest::SetUp();
        ::setenv("XDG_DATA_HOME", path("data").c_str(), 1);
    }
    std::string recovered() const { return path("data/lumiva/recovered"); }
    /// The one recovery file written, or nothing when there is none or more than one.
    std::optional<std::string> recoveryFile() const
    {
        std::vector<std::string> found;
        std::error_code error;
        for (const auto& e : fs::directory_iterator(recovered(), error)) found.push_back(e.path().string());
        if (found.size() != 1) return std::nullopt;
        return found[0];
    }
    /// Opens the save dialog and then the open dialog, both cancelled, for a program in `programFolder`.
    void cancelBothDialogs(const std::string& programFolder)
    {
        toolkit.folder = programFolder;
        toolkit.saveDialogs.clear();
        toolkit.openDialogs.clear();
        toolkit.fileAnswers = {std::nullopt, std::nullopt};
        SavetaClick(scene, toolkit);
        LoudClick(scene, toolkit);
        ASSERT_EQ(toolkit.saveDialogs.size(), 1u);
        ASSERT_EQ(toolkit.openDialogs.size(), 1u);
    }

    FakeToolkit toolkit;
    Scene scene;
    AutosaveState autosave;
};

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

const Bytes smallWorld = FileBytes{}
                             .i32(1)
                             .planet(50, 60, 70, 80, 0x000000FF)
                             .planet(300, 200, 40, 40, 0x0000FF00)
                             .tail(12, 1.0f, 255)
                             .bytes;

TEST_F(FileCommandsTest, BothDialogsShowEveryFileFromTheProgramsFolderWhenItTakesFiles)
{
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
            EXPECT_EQ(fs::canonical(places[0].folder), fs::canonical(examples));
        }
    }
}

TEST_F(FileCommandsTest, AProgramFolderTheUserMayNotWriteInSendsBothDialogsToTheCurrentDirectory)
{
    // As an installed program's /usr/bin; root may write in every folder, so the check runs as nobody.
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                                       fs::perms::others_write));
    fs::permissions(dir, fs::perms::all);
    const std::optional<std::string> starts = test::asNobody([&] {
        std::string all;
        for (const std::string& programFolder : {std::string("/usr/bin"), path("locked")}) {
            FakeToolkit fresh;
            Scene designed;
            fresh.folder = programFolder;
            fresh.fileAnswers = {std::nullopt, std::nullopt};
            SavetaClick(designed, fresh);
            LoudClick(designed, fresh);
            for (const auto* dialogs : {&fresh.saveDialogs, &fresh.openDialogs})
                all += (dialogs->empty() ? std::string("no dialog") : dialogs->front().startFolder) + "\n";
        }
        return all;
    });
    fs::permissions(dir, fs::perms::owner_all);
    ASSERT_TRUE(starts) << "could not run the check as an unprivileged user";
    const std::string here = dir.string() + "\n";
    EXPECT_EQ(*starts, here + here + here + here);
}

TEST_F(FileCommandsTest, CancellingEitherDialogChangesNothing)
{
    test::makeBusy(scene, 2);
    const SceneState before(scene);
    toolkit.fileAnswers = {std::nullopt, std::nullopt};
    SavetaClick(scene, toolkit);
    LoudClick(scene, toolkit);
    EXPECT_TRUE(SceneState(scene) == before);
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(toolkit.warnings.empty());
}

TEST_F(FileCommandsTest, SaveWritesTheChosenFileAsNamed)
{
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
    const Box satellite = scene.Satelliitti.box();
    toolkit.fileAnswers = {path("maailma")};
    LoudClick(scene, toolkit);
    ASSERT_EQ(scene.count(), 2);
    EXPECT_EQ(scene.Planeetta(1)->box(), (Box{300, 200, 40, 40}));
    EXPECT_EQ(scene.Öörth.box(), (Box{50, 60, 70, 80}));
    EXPECT_EQ(scene.LaukaisuVoima, 12);
    EXPECT_TRUE(scene.checked.ÖörthiJoo);
    EXPECT_EQ(scene.Satelliitti.box(), satellite);
    EXPECT_TRUE(toolkit.warnings.empty());
}

TEST_F(FileCommandsTest, LoadWarnsOfAFileItCannotUseAndNamesIt)
{
    test::writeBytes(path("lyhyt"), Bytes(20, 0));
    fs::create_directory(path("kansio"));
    ASSERT_EQ(::mkfifo(path("putki").c_str(), 0666), 0);
    struct Case {
        std::string name, expected;
    };
    const Case cases[] = {
        {path("lyhyt"), "Tiedostoa \"" + path("lyhyt") + "\" ei ladattu: se ei ole ehjä kenttä."},
        {path("kansio"), "Tiedostoa \"" + path("kansio") + "\" ei voitu lukea: se on kansio."},
        {path("putki"), "Tiedostoa \"" + path("putki") + "\" ei voitu lukea: se ei ole tavallinen tiedosto."},
        {path("poissa"), "Tiedostoa \"" + path("poissa") + "\" ei löytynyt."},
    };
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
    expected.earth = {312, 240, 55, 55};
    restoreAutosave(scene, toolkit, autosave);
    EXPECT_TRUE(SceneState(scene) == expected);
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
    const Case cases[] = {
        {"refused", [] { test::writeBytes("settinkit.dat", Bytes(20, 0)); },
         "Tiedostoa " + autosaveFile + " ei ladattu: se ei ole ehjä kenttä. Se on tallessa nimellä " +
             quoted(path("settinkit.dat.rikki")) + "."},
        {"a folder", [] { fs::create_directory("settinkit.dat"); },
         "Tiedostoa " + autosaveFile +
             " ei voitu lukea: se on kansio. Sen päälle ei tallenneta suljettaessa."},
        {"a named pipe", [] { ::mkfifo("settinkit.dat", 0666); },
         "Tiedostoa " + autosaveFile +
             " ei voitu lukea: se ei ole tavallinen tiedosto. Sen päälle ei tallenneta suljettaessa."},
    };
    for (const Case& c : cases) {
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
    const Bytes truncated(smallWorld.begin(), smallWorld.end() - 1);
    test::writeBytes("settinkit.dat", truncated);
    test::writeBytes("settinkit.dat.rikki", Bytes(7, 1));
    Pää pää(toolkit);
    pää.Load();
    EXPECT_EQ(pää.scene().count(), 1);
    EXPECT_THROW(pää.Unload(), ProgramEnded);
    EXPECT_EQ(test::readBytes("settinkit.dat.rikki"), Bytes(7, 1)) << "an earlier copy was replaced";
    EXPECT_EQ(test::readBytes("settinkit.dat.rikki.1"), truncated);
    EXPECT_EQ(fs::file_size("settinkit.dat"), 33u);
    ASSERT_EQ(toolkit.warnings.size(), 1u);
    EXPECT_NE(toolkit.warnings[0].find(quoted(path("settinkit.dat.rikki.1"))), std::string::npos)
        << toolkit.warnings[0];
}

TEST_F(FileCommandsTest, TheCloseAutosaveHoldsExactlyTheWorldOverALongerFile)
{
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
    EXPECT_EQ(fs::file_size("settinkit.dat"), 53u);
    EXPECT_TRUE(toolkit.warnings.empty());
}

TEST_F(FileCommandsTest, AFailedCloseAutosaveGoesToARecoveryFileAndTheProgramStillEnds)
{
    Pää pää(toolkit);
    pää.Load();
    test::addPlanet(pää.scene(), {100, 100, 20, 20}, 0x00FFFFFF);
    fs::remove("settinkit.dat");
    fs::create_directory("settinkit.dat");
    EXPECT_THROW(pää.Unload(), ProgramEnded);
    EXPECT_TRUE(toolkit.ended);
    const std::optional<std::string> recovery = recoveryFile();
    ASSERT_TRUE(recovery);
    EXPECT_EQ(fs::path(*recovery).parent_path(), recovered());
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
    test::writeBytes(path("data"), {});  // a file where the recovery folder's parent should be
    const std::optional<std::string> text = writeAutosaveUnattended(scene, autosave);
    ASSERT_TRUE(text);
    const std::string expectedStart =
        "Kenttää ei voitu tallentaa tiedostoon " + quoted(path("settinkit.dat")) +
        ": se on kansio. Kenttää ei voitu tallentaa myöskään tiedostoon \"" + recovered() + "/settinkit-";
    const std::string expectedEnd =
        ".dat\": " + std::string(std::strerror(ENOTDIR)) + ". Kenttä menetettiin.";
    EXPECT_EQ(text->rfind(expectedStart, 0), 0u) << *text;
    ASSERT_GE(text->size(), expectedEnd.size());
    EXPECT_EQ(text->substr(text->size() - expectedEnd.size()), expectedEnd) << *text;
    EXPECT_TRUE(fs::is_directory("settinkit.dat"));
}

TEST_F(FileCommandsTest, ARecoveryFileNeverReplacesAnEarlierOne)
{
    fs::create_directory("settinkit.dat");
    const auto first = writeAutosaveUnattended(scene, autosave);
    test::addPlanet(scene, {1, 2, 3, 4}, 5);
    const auto second = writeAutosaveUnattended(scene, autosave);
    ASSERT_TRUE(first && second);
    std::vector<Bytes> contents;
    for (const auto& e : fs::directory_iterator(recovered())) contents.push_back(test::readBytes(e.path()));
    std::sort(contents.begin(), contents.end(),
              [](const Bytes& a, const Bytes& b) { return a.size() < b.size(); });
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
    const Case cases[] = {
        {"a folder", [] { fs::create_directory("settinkit.dat"); }, fs::file_type::directory, "se on kansio"},
        {"a named pipe", [] { ::mkfifo("settinkit.dat", 0666); }, fs::file_type::fifo,
         "se ei ole tavallinen tiedosto"},
    };
    for (const Case& c : cases) {
        fs::remove_all("settinkit.dat");
        fs::remove_all(path("data"));
        c.make();
        FakeToolkit fresh;
        Pää pää(fresh);
        pää.Load();
        EXPECT_THROW(pää.Unload(), ProgramEnded);
        EXPECT_EQ(fs::symlink_status("settinkit.dat").type(), c.type) << c.what;
        const std::optional<std::string> recovery = recoveryFile();
        ASSERT_TRUE(recovery) << c.what;
        EXPECT_EQ(test::readBytes(*recovery), encodeWorld(pää.scene())) << c.what;
        ASSERT_EQ(fresh.warnings.size(), 2u) << c.what;
        EXPECT_EQ(fresh.warnings[1],
                  "Tiedostoa " + quoted(path("settinkit.dat")) +
                      " ei korvattu, koska sitä ei voitu käyttää käynnistettäessä: " + c.reason +
                      ". Kenttä tallennettiin tiedostoon " + quoted(*recovery) + ".");
    }
}

// Run as "nobody": a file it may not read, and a refused file in a folder it may not write, so that the
// copy cannot be kept aside. Either way the file stays as it was and the world goes to the recovery file.
TEST_F(FileCommandsTest, AnAutosaveThatCannotBeReadOrKeptAsideIsLeftAsItWasAtClose)
{
    constexpr auto readOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    const std::string file = quoted(path("settinkit.dat"));
    struct Case {
        const char* what;
        Bytes bytes;
        fs::perms fileMode, folderMode;
        std::string startWarning, reason;
    };
    const Case cases[] = {
        {"mode 000", smallWorld, fs::perms::none, fs::perms::all,
         "Tiedostoa " + file + " ei voitu lukea: ei käyttöoikeutta. Sen päälle ei tallenneta suljettaessa.",
         "ei käyttöoikeutta"},
        {"refused in a read-only folder", Bytes(20, 0), fs::perms::owner_read | fs::perms::owner_write,
         readOnlyFolder,
         "Tiedostoa " + file + " ei ladattu: se ei ole ehjä kenttä. Sitä ei voitu siirtää talteen: ei " +
             "käyttöoikeutta. Sen päälle ei tallenneta suljettaessa.",
         "se ei ole ehjä kenttä"},
    };
    for (const Case& c : cases) {
        fs::permissions(dir, fs::perms::all);
        fs::remove_all("settinkit.dat");
        fs::remove_all(path("data"));
        fs::create_directory(path("data"));
        test::handOver(path("data"));
        test::writeBytes("settinkit.dat", c.bytes);
        test::handOver("settinkit.dat");
        fs::permissions("settinkit.dat", c.fileMode);
        fs::permissions(dir, c.folderMode);
        const std::optional<std::string> warnings = test::asNobody([] {
            FakeToolkit fresh;
            Pää pää(fresh);
            pää.Load();
            try {
                pää.Unload();
            } catch (const ProgramEnded&) {
            }
            std::string all;
            for (const std::string& w : fresh.warnings) all += w + "\n";
            return all;
        });
        fs::permissions(dir, fs::perms::all);
        ASSERT_TRUE(warnings) << c.what << ": could not run as an unprivileged user";
        const std::optional<std::string> recovery = recoveryFile();
        ASSERT_TRUE(recovery) << c.what;
        EXPECT_EQ(test::readBytes(*recovery), encodeWorld(Scene{})) << c.what;
        EXPECT_EQ(test::readBytes("settinkit.dat"), c.bytes) << c.what;
        EXPECT_EQ(fs::status("settinkit.dat").permissions(), c.fileMode) << c.what;
        EXPECT_EQ(*warnings, c.startWarning + "\nTiedostoa " + file +
                                 " ei korvattu, koska sitä ei voitu käyttää käynnistettäessä: " + c.reason +
                                 ". Kenttä tallennettiin tiedostoon " + quoted(*recovery) + ".\n")
            << c.what;
    }
}

}  // namespace
}  // namespace lumiva

#include <gtest/gtest.h>

#include <filesystem>

#include "WorldTestSupport.h"
#include "app/Paa.h"
#include "persistence/FileCommands.h"
#include "persistence/WorldFormat.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

using test::Bytes;
using test::FileBytes;
using test::SceneState;
namespace fs = std::filesystem;

class FileCommandsTest : public test::InTempFolderTest {
protected:
    FakeToolkit toolkit;
    Scene scene;
    AutosaveState autosave;
};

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
        toolkit.folder = programFolder;
        toolkit.saveDialogs.clear();
        toolkit.openDialogs.clear();
        toolkit.fileAnswers = {std::nullopt, std::nullopt};
        SavetaClick(scene, toolkit);
        LoudClick(scene, toolkit);
        ASSERT_EQ(toolkit.saveDialogs.size(), 1u);
        ASSERT_EQ(toolkit.openDialogs.size(), 1u);
        for (const FileDialogOptions& o : {toolkit.saveDialogs[0], toolkit.openDialogs[0]}) {
            EXPECT_EQ(o.title, "Valitse filu");
            EXPECT_EQ(o.filterName, "Kaikki filut");
            EXPECT_EQ(o.pattern, "*");
            EXPECT_EQ(o.startFolder, start) << programFolder;
        }
    }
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
    struct Case {
        std::string name, expected;
    };
    const Case cases[] = {
        {path("lyhyt"), "Tiedosto \"" + path("lyhyt") + "\" ei ole ehjä kenttä, joten sitä ei ladattu."},
        {path("kansio"), "Tiedostoa \"" + path("kansio") + "\" ei voitu lukea."},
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
    EXPECT_EQ(toolkit.warnings,
              std::vector<std::string>{"Kenttää ei voitu tallentaa tiedostoon \"" + path("kansio") + "\"."});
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
    const Case cases[] = {
        {"refused", [] { test::writeBytes("settinkit.dat", Bytes(20, 0)); },
         "Tiedosto \"settinkit.dat\" ei ole ehjä kenttä, joten sitä ei ladattu. Se on tallessa nimellä "
         "\"settinkit.dat.rikki\"."},
        {"unreadable", [] { fs::create_directory("settinkit.dat"); },
         "Tiedostoa \"settinkit.dat\" ei voitu lukea."},
    };
    for (const Case& c : cases) {
        fs::remove_all("settinkit.dat");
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

TEST_F(FileCommandsTest, ARefusedAutosaveIsKeptAsideSoClosingDoesNotWriteOverIt)
{
    const Bytes truncated(smallWorld.begin(), smallWorld.end() - 1);
    test::writeBytes("settinkit.dat", truncated);
    Pää pää(toolkit);
    pää.Load();
    EXPECT_EQ(pää.scene().count(), 1);
    EXPECT_THROW(pää.Unload(), ProgramEnded);
    EXPECT_EQ(test::readBytes("settinkit.dat.rikki"), truncated);
    EXPECT_EQ(fs::file_size("settinkit.dat"), 33u);
    ASSERT_EQ(toolkit.warnings.size(), 1u);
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

TEST_F(FileCommandsTest, AFailedCloseAutosaveWarnsAndTheProgramStillEnds)
{
    Pää pää(toolkit);
    pää.Load();
    fs::remove("settinkit.dat");
    fs::create_directory("settinkit.dat");
    EXPECT_THROW(pää.Unload(), ProgramEnded);
    EXPECT_TRUE(toolkit.ended);
    EXPECT_EQ(toolkit.warnings,
              std::vector<std::string>{"Kenttää ei voitu tallentaa tiedostoon \"settinkit.dat\"."});
}

}  // namespace
}  // namespace lumiva

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <numbers>
#include <optional>
#include <sstream>

#include "app/Paa.h"
#include "persistence/Recovery.h"
#include "persistence/WorldFormat.h"
#include "persistence/WorldTestSupport.h"
#include "support/DataHome.h"
#include "support/Environment.h"
#include "support/Signals.h"
#include "support/TempFolder.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

// Start-up and shutdown touch "settinkit.dat" in the current directory, so each test runs in a fresh one.
class PääTest : public test::InTempFolderTest {
protected:
    const MenuEntry& lastPopupEntry(const std::string& caption)
    {
        for (const MenuEntry& e : toolkit.popups.back())
            if (e.caption == caption) return e;
        throw std::runtime_error("no entry " + caption);
    }

    // Planet 0 at (100, 120, 40, 60), launch power 3 and a quarter turn: the launch point is the bottom of
    // the rim, (120, 180).
    static void autosaveAQuarterTurnWorld()
    {
        test::writeBytes("settinkit.dat", test::FileBytes{}
                                              .i32(0)
                                              .planet(100, 120, 40, 60, 0x00800000)
                                              .tail(3, float(std::numbers::pi / 2), 0)
                                              .bytes);
    }

    FakeToolkit toolkit;
    Pää pää{toolkit};
    Scene& scene = pää.scene();
};

TEST_F(PääTest, LoadOnACleanDirectoryShowsTheDesignedScene)
{
    pää.Load();
    pää.Resize();
    EXPECT_EQ(scene.Kuvanopeus, 25);
    EXPECT_TRUE(toolkit.maximised);
    EXPECT_EQ(scene.count(), 1);
    EXPECT_EQ(scene.Planeetta(0)->box(), (Box{312, 240, 55, 55}));
    EXPECT_EQ(scene.Öörth.box(), scene.Planeetta(0)->box());
    EXPECT_EQ(scene.Satelliitti.Left(), 362.5f);
    EXPECT_EQ(scene.Satelliitti.Top(), 263.0f);
    EXPECT_FALSE(scene.Kohdistin.shown());
    EXPECT_EQ(scene.LaukaisuVoima, 0);
    EXPECT_FALSE(scene.checked.ÖörthiJoo);
}

// The real window's first Resize comes as it is maximised: by then the seed is drawn and the world restored,
// so that Resize puts the satellite on the restored Earth's rim.
TEST_F(PääTest, LoadRestoresTheWorldBeforeMaximisingAndResizePlacesTheSatelliteOnIt)
{
    autosaveAQuarterTurnWorld();
    bool restoredFirst = false;
    toolkit.onMaximise = [&] {
        restoredFirst = toolkit.seeds.size() == 1 && scene.Öörth.box() == (Box{100, 120, 40, 60}) &&
                        scene.LaukaisuVoima == 3;
        pää.Resize();
    };
    pää.Load();
    EXPECT_TRUE(restoredFirst);
    EXPECT_EQ(scene.Kuvanopeus, 25);
    EXPECT_NEAR(scene.Satelliitti.Left(), 120 - 4.5, 1e-4);
    EXPECT_NEAR(scene.Satelliitti.Top(), 180 - 4.5, 1e-4);
}

TEST_F(PääTest, LoadPlacesTheSatelliteOnTheDesignedEarthBeforeTheWorldIsRestored)
{
    autosaveAQuarterTurnWorld();
    pää.Load();
    // At angle 0 on the designed Earth picture (312, 248, 48, 48); only the first Resize moves it on.
    EXPECT_EQ(scene.Satelliitti.Left(), 355.5f);
    EXPECT_EQ(scene.Satelliitti.Top(), 267.5f);
}

TEST_F(PääTest, LoadSeedsFromTheTimeOfDay)
{
    toolkit.wallClock = 1000.5;
    pää.Load();
    FakeToolkit later;
    later.wallClock = 1001.5;
    Pää other(later);
    other.Load();
    ASSERT_EQ(toolkit.seeds.size(), 1u);
    ASSERT_EQ(later.seeds.size(), 1u);
    EXPECT_NE(toolkit.seeds[0], later.seeds[0]);
}

TEST_F(PääTest, ResizeReplacesTheSatelliteOnlyWhileIdle)
{
    pää.Load();
    scene.Satelliitti.move(5, 5);
    scene.checked.KäyntiinSeis = true;
    pää.Resize();
    EXPECT_EQ(scene.Satelliitti.Left(), 5);
    scene.checked.KäyntiinSeis = false;
    pää.Resize();
    EXPECT_EQ(scene.Satelliitti.Left(), 362.5f);
}

TEST_F(PääTest, PressRecordsThePointerWithYRoundedHalfToEven)
{
    pää.MouseDown(1, 10.75f, 20.5f);
    EXPECT_EQ(scene.HiiriX, 10.75f);
    EXPECT_EQ(scene.HiiriY, 20);
    pää.MouseDown(4, 3, 21.5f);
    EXPECT_EQ(scene.HiiriY, 22);
    pää.MouseDown(1, 3, 1e9f);
    EXPECT_EQ(scene.HiiriY, 22) << "out of the 16-bit range: the old value stays";
    EXPECT_TRUE(toolkit.popups.empty());
}

TEST_F(PääTest, RightPressShowsTheWholeMenuThenPumpsOnce)
{
    pää.MouseDown(2, 1, 1);
    ASSERT_EQ(toolkit.popups.size(), 1u);
    std::vector<std::string> captions;
    for (const MenuEntry& e : toolkit.popups[0]) captions.push_back(e.caption);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Käynnissä", "Laukaisuvoima...", "Laukaisukulma...", "Maa vaikuttaa",
                                        "Uusi planeetta", "Planeetta", "Poista kaikki planeetat",
                                        "Tallenna kenttä...", "Lataa kenttä...", "Lopeta"}));
    const MenuEntry& planeetta = lastPopupEntry("Planeetta");
    ASSERT_EQ(planeetta.children.size(), 2u);
    EXPECT_EQ(planeetta.children[0].caption, "Poista");
    EXPECT_EQ(planeetta.children[1].caption, "Vaihda väri");
    EXPECT_TRUE(lastPopupEntry("Käynnissä").checkable);
    EXPECT_TRUE(lastPopupEntry("Maa vaikuttaa").checkable);
    EXPECT_EQ(toolkit.pumps, 1);
}

struct EnablingCase {
    std::int32_t raahausTila;
    std::int16_t valittu;
    bool enabled;
};

class PlaneettaEnablingTest : public PääTest, public testing::WithParamInterface<EnablingCase> {};

TEST_P(PlaneettaEnablingTest, EnabledOnlyOverAPlanetOtherThanTheEarth)
{
    scene.RaahausTila = GetParam().raahausTila;
    scene.Valittu = GetParam().valittu;
    pää.MouseDown(2, 1, 1);
    EXPECT_EQ(lastPopupEntry("Planeetta").enabled, GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaneettaEnablingTest,
                         testing::Values(EnablingCase{5, 0, false}, EnablingCase{5, 3, true},
                                         EnablingCase{-4, 1, true}, EnablingCase{0, 3, false},
                                         EnablingCase{0, 0, false}));

TEST_F(PääTest, PlaneettaFollowsThePlanetThePointerRestsOn)
{
    pää.Load();
    Shape* planet = scene.createPlanet();
    planet->moveAndSize({600, 100, 40, 40});
    planet->setShown(true);
    struct Rest {
        float x, y;
        bool enabled;
    };
    // On planet 0 (the Earth), on planet 1, then over empty space; the popup takes each press's release.
    for (const Rest& r : {Rest{330, 260, false}, Rest{620, 120, true}, Rest{900, 700, false}}) {
        pää.MouseMove(0, r.x, r.y);
        pää.MouseDown(2, r.x, r.y);
        EXPECT_EQ(lastPopupEntry("Planeetta").enabled, r.enabled) << r.x << "," << r.y;
    }
}

TEST_F(PääTest, ReleaseClearsTheGripSoTheNextRightPressDisablesPlaneetta)
{
    scene.RaahausTila = 5;
    scene.Valittu = 2;
    pää.MouseUp(1, 0, 0);
    EXPECT_EQ(scene.RaahausTila, 0);
    pää.MouseDown(2, 1, 1);
    EXPECT_FALSE(lastPopupEntry("Planeetta").enabled);
}

TEST_F(PääTest, MaaVaikuttaaTogglesItsCheckMarkFromThePopup)
{
    toolkit.popupAnswers = {static_cast<int>(Command::ÖörthiJoo), static_cast<int>(Command::ÖörthiJoo)};
    pää.MouseDown(2, 1, 1);
    EXPECT_TRUE(scene.checked.ÖörthiJoo);
    pää.MouseDown(2, 1, 1);
    EXPECT_TRUE(lastPopupEntry("Maa vaikuttaa").checked);
    EXPECT_FALSE(scene.checked.ÖörthiJoo);
}

TEST_F(PääTest, CommandRunsBeforeThePressReturnsAndBeforeItsPump)
{
    bool pumpedBeforeCommand = false;
    toolkit.onPump = [&](int) { pumpedBeforeCommand = !scene.checked.ÖörthiJoo; };
    toolkit.popupAnswers = {static_cast<int>(Command::ÖörthiJoo)};
    pää.MouseDown(2, 1, 1);
    EXPECT_FALSE(pumpedBeforeCommand);
}

TEST_F(PääTest, LoadCreatesAnEmptyAutosaveInACleanDirectory)
{
    pää.Load();
    ASSERT_TRUE(std::filesystem::exists("settinkit.dat"));
    EXPECT_EQ(std::filesystem::file_size("settinkit.dat"), 0u);
}

TEST_F(PääTest, LopetaAutosavesAndEndsTheProgram)
{
    pää.Load();
    scene.createPlanet()->setShown(true);
    toolkit.popupAnswers = {static_cast<int>(Command::QIt)};
    EXPECT_THROW(pää.MouseDown(2, 1, 1), ProgramEnded);
    EXPECT_TRUE(toolkit.ended);
    EXPECT_EQ(toolkit.pumps, 0) << "nothing after the end runs, not even the press's pump";
    EXPECT_EQ(std::filesystem::file_size("settinkit.dat"), 33u + 20u) << "the world was saved first";
}

TEST_F(PääTest, UnloadDuringAFlightSavesAndEndsWithoutResuming)
{
    pää.Load();
    int framesAfterClose = -1;
    toolkit.onPump = [&](int pump) {
        if (framesAfterClose >= 0) ++framesAfterClose;
        if (pump == 3) {
            framesAfterClose = 0;
            pää.Unload();
        }
    };
    EXPECT_THROW(pää.DblClick(), ProgramEnded);
    EXPECT_EQ(framesAfterClose, 0);
    EXPECT_EQ(std::filesystem::file_size("settinkit.dat"), 33u);
}

TEST_F(PääTest, PlanetsAddedAndDraggedDuringAFlightPullFromTheNextFrame)
{
    pää.Load();
    pää.Resize();  // the satellite's centre is now (367, 267.5), on the Earth's rim
    std::vector<float> velocityAtPump{0};
    toolkit.onPump = [&](int pump) {
        velocityAtPump.push_back(scene.NopeusX);
        if (pump == 1) {
            // "Uusi planeetta" at (600, 240): planet 0's size, so its centre is level with the satellite's.
            scene.HiiriX = 600;
            scene.HiiriY = 240;
            pää.click(Command::UusiPlaneetta);
        }
        if (pump == 4) {
            // Take the new planet by its inside and drag it 400 pixels to the left.
            pää.MouseMove(0, 620, 260);
            pää.MouseDown(1, 620, 260);
            pää.MouseMove(1, 220, 260);
            pää.MouseUp(1, 220, 260);
        }
        if (pump == 6) pää.DblClick();
    };
    pää.DblClick();

    // The pull of a 55-wide planet is 100 * 55 / d^2, d the distance nudged 0.01 further.
    const double right = 627.5 - 367 + 0.01;
    EXPECT_FLOAT_EQ(velocityAtPump[2], float(100 * 55 / (right * right)));
    EXPECT_GT(velocityAtPump[4], velocityAtPump[2]) << "pulled towards the right while the planet is there";
    ASSERT_GE(velocityAtPump.size(), 7u);
    EXPECT_LT(velocityAtPump[6], velocityAtPump[4]) << "pulled back to the left once the planet was dragged";
    EXPECT_FALSE(scene.checked.KäyntiinSeis);
}

// Every way out of the program, as the window, a signal, the session or exit() reaches it.
enum class WayOut { Unload, CloseUnattended, SaveUnattended, SaveForSession };

std::ostream& operator<<(std::ostream& out, WayOut way)
{
    constexpr const char* names[] = {"Unload", "CloseUnattended", "SaveUnattended", "SaveForSession"};
    return out << names[static_cast<int>(way)];
}

class WayOutTest : public PääTest {
protected:
    void SetUp() override
    {
        PääTest::SetUp();
        // A failed autosave may fall back on a file in the user's data folder: keep it in the test's own.
        dataHome_.emplace(path("data"));
        pää.Load();
        scene.createPlanet()->setShown(true);
    }

    // Takes the way out as the program would; an end of the program is caught here.
    void take(WayOut way)
    {
        try {
            switch (way) {
            case WayOut::Unload: pää.Unload();
            case WayOut::CloseUnattended: pää.closeUnattended(hangUp());
            case WayOut::SaveUnattended: pää.saveUnattended(); break;
            case WayOut::SaveForSession: pää.saveForSession(); break;
            }
        } catch (const ProgramEnded&) {
        }
    }

    // A folder in the autosave's place: writing the autosave fails.
    static void blockAutosave()
    {
        std::filesystem::remove("settinkit.dat");
        std::filesystem::create_directory("settinkit.dat");
    }
    // What a second write would replace.
    static void markAutosave() { test::writeBytes("settinkit.dat", {'m', 'a', 'r', 'k'}); }
    static test::Bytes marked() { return {'m', 'a', 'r', 'k'}; }
    static constexpr std::uintmax_t worldSize = 33 + 20;
    // The last of the signals that end the program from outside, where there are any.
    static int hangUp() { return test::terminationSignals().back(); }

private:
    std::optional<test::DataHomeFor> dataHome_;
};

// Every way out this system has: a termination signal only where signals end programs.
std::vector<WayOut> waysOut()
{
    std::vector<WayOut> ways = {WayOut::Unload, WayOut::SaveUnattended, WayOut::SaveForSession};
    if (!test::terminationSignals().empty()) ways.push_back(WayOut::CloseUnattended);
    return ways;
}

struct WayOutOrder {
    WayOut first;
    WayOut second;
};

class WayOutOrderTest : public WayOutTest, public testing::WithParamInterface<WayOutOrder> {};

TEST_P(WayOutOrderTest, OnlyTheFirstWayOutWritesTheAutosave)
{
    take(GetParam().first);
    ASSERT_EQ(std::filesystem::file_size("settinkit.dat"), worldSize);
    markAutosave();
    take(GetParam().second);
    EXPECT_EQ(test::readBytes("settinkit.dat"), marked());
    EXPECT_TRUE(toolkit.warnings.empty());
}

// The orders this system has of those below.
std::vector<WayOutOrder> ordersOfWaysOut()
{
    const std::vector<WayOutOrder> all = {
        {WayOut::Unload, WayOut::CloseUnattended},         {WayOut::Unload, WayOut::SaveUnattended},
        {WayOut::Unload, WayOut::SaveForSession},          {WayOut::CloseUnattended, WayOut::Unload},
        {WayOut::CloseUnattended, WayOut::SaveUnattended}, {WayOut::SaveUnattended, WayOut::SaveUnattended},
        {WayOut::SaveUnattended, WayOut::CloseUnattended}, {WayOut::SaveUnattended, WayOut::Unload},
        {WayOut::SaveForSession, WayOut::SaveUnattended},  {WayOut::SaveForSession, WayOut::CloseUnattended},
        {WayOut::SaveForSession, WayOut::Unload}};
    const std::vector<WayOut> ways = waysOut();
    std::vector<WayOutOrder> here;
    for (const WayOutOrder& o : all)
        if (std::ranges::count(ways, o.first) && std::ranges::count(ways, o.second)) here.push_back(o);
    return here;
}

INSTANTIATE_TEST_SUITE_P(Orders, WayOutOrderTest, testing::ValuesIn(ordersOfWaysOut()),
                         [](const testing::TestParamInfo<WayOutOrder>& info) {
                             std::ostringstream name;
                             name << info.param.first << "Then" << info.param.second;
                             return name.str();
                         });

class WayOutDuringUnloadTest : public WayOutTest, public testing::WithParamInterface<WayOut> {};

// Unload's warning is a modal dialog: a signal, the session or a lost display can come while it is open.
TEST_P(WayOutDuringUnloadTest, EndsWithoutWritingAgain)
{
    blockAutosave();  // the close autosave fails and Unload warns
    bool tookSecond = false;
    toolkit.duringModal = [&] {
        std::filesystem::remove("settinkit.dat");
        toolkit.duringModal = nullptr;
        tookSecond = true;
        take(GetParam());
    };
    take(WayOut::Unload);
    EXPECT_TRUE(tookSecond);
    EXPECT_TRUE(toolkit.ended);
    EXPECT_EQ(toolkit.warnings.size(), 1u);
    // The warning says where the world went: it is kept, and a close that ends here says so.
    if (GetParam() == WayOut::Unload) {
        EXPECT_EQ(toolkit.endStatus, 0);
    }
    EXPECT_FALSE(std::filesystem::exists("settinkit.dat"));
}

INSTANTIATE_TEST_SUITE_P(WaysOut, WayOutDuringUnloadTest, testing::ValuesIn(waysOut()),
                         [](const testing::TestParamInfo<WayOut>& info) {
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });

// A signal ends the program by that same signal once the world is kept; the window's close ends it with a
// status.
TEST_F(WayOutTest, ASignalsEndIsByThatSignalAfterTheAutosave)
{
    std::vector<int> ends = test::terminationSignals();
    ends.push_back(0);
    for (const int signal : ends) {
        std::filesystem::remove("settinkit.dat");
        FakeToolkit fresh;
        Pää ending(fresh);
        ending.Load();
        ending.scene().createPlanet()->setShown(true);
        try {
            if (signal) ending.closeUnattended(signal);
            ending.Unload();
        } catch (const ProgramEnded&) {
        }
        EXPECT_TRUE(fresh.ended) << signal;
        EXPECT_EQ(fresh.endSignal, signal);
        EXPECT_EQ(std::filesystem::file_size("settinkit.dat"), worldSize) << signal;
    }
}

// With no window to speak in, as at a signal or after the display went away.
TEST_F(WayOutTest, AnUnattendedCloseTellsAFailedAutosaveOnStandardError)
{
    blockAutosave();
    for (const WayOut way : waysOut()) {
        if (way != WayOut::CloseUnattended && way != WayOut::SaveUnattended) continue;
        SCOPED_TRACE(testing::PrintToString(way));
        std::filesystem::remove_all(path("data"));  // no recovered world of the last round to offer
        FakeToolkit fresh;
        Pää closing(fresh);
        closing.Load();
        fresh.warnings.clear();  // start-up's own, of the file it could not read
        closing.scene().createPlanet()->setShown(true);
        testing::internal::CaptureStderr();
        try {
            if (way == WayOut::CloseUnattended) closing.closeUnattended(hangUp());
            closing.saveUnattended();
        } catch (const ProgramEnded&) {
        }
        const std::string told = testing::internal::GetCapturedStderr();
        if (way == WayOut::CloseUnattended) {
            EXPECT_TRUE(fresh.ended);
            EXPECT_EQ(fresh.endSignal, hangUp()) << "a failed autosave does not change how the program ends";
        }
        EXPECT_TRUE(fresh.warnings.empty()) << "no window to speak in";
        EXPECT_NE(told.find("settinkit.dat"), std::string::npos) << told;
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), '\n');
    }
}

TEST_F(WayOutTest, TheSessionsSaveKeepsTheProgramGoingAndEditsSinceAreSavedAtTheEnd)
{
    for (const WayOut end : waysOut()) {
        if (end == WayOut::SaveForSession) continue;
        std::filesystem::remove("settinkit.dat");
        FakeToolkit fresh;
        Pää later(fresh);
        later.Load();
        later.scene().createPlanet()->setShown(true);
        later.saveForSession();
        EXPECT_EQ(std::filesystem::file_size("settinkit.dat"), worldSize) << end;
        EXPECT_FALSE(fresh.ended) << end;
        later.scene().createPlanet()->setShown(true);
        try {
            switch (end) {
            case WayOut::Unload: later.Unload();
            case WayOut::CloseUnattended: later.closeUnattended(hangUp());
            default: later.saveUnattended();
            }
        } catch (const ProgramEnded&) {
        }
        EXPECT_EQ(std::filesystem::file_size("settinkit.dat"), worldSize + 20) << end;
    }
}

// Neither "settinkit.dat" nor the recovery folder can be written: the close asks before the world is lost,
// and ends with a status that says so when it is.
TEST_F(WayOutTest, AWorldKeptNowhereIsOfferedToTheSaveDialogAndOnlyANoOrAFailedSaveLosesIt)
{
    struct Case {
        const char* what;
        std::deque<bool> answers;
        std::deque<std::optional<std::string>> files;
        bool kept;
    };
    const Case cases[] = {
        {"no", {false}, {}, false},
        {"saved elsewhere", {true}, {path("elsewhere.dat")}, true},
        {"cancelled, then no", {true, false}, {std::nullopt}, false},
        {"a save that fails", {true}, {path("missing/elsewhere.dat")}, false},
    };
    blockAutosave();
    test::writeBytes(path("data"), {});  // a file where the recovery folder's parent should be
    for (const Case& c : cases) {
        FakeToolkit fresh;
        fresh.yesNoAnswers = c.answers;
        fresh.fileAnswers = c.files;
        Pää closing(fresh);
        closing.Load();
        fresh.warnings.clear();  // start-up's own, of the file it could not read
        closing.scene().createPlanet()->setShown(true);
        try {
            closing.Unload();
        } catch (const ProgramEnded&) {
        }
        EXPECT_TRUE(fresh.ended) << c.what;
        EXPECT_EQ(fresh.endStatus, c.kept ? 0 : Pää::worldLostStatus) << c.what;
        EXPECT_EQ(fresh.questions.size(), c.answers.size()) << c.what;
        for (std::size_t i = 0; i < fresh.questions.size(); ++i) {
            EXPECT_NE(fresh.questions[i].find("(\"Tallenna kenttä...\")"), std::string::npos)
                << fresh.questions[i];
            EXPECT_EQ(fresh.questionDefaults[i], Answer::Yes) << c.what;
        }
        EXPECT_EQ(fresh.warnings.size(), std::string(c.what) == "a save that fails" ? 1u : 0u) << c.what;
        if (c.kept) {
            EXPECT_EQ(test::readBytes(path("elsewhere.dat")), encodeWorld(closing.scene())) << c.what;
        }
    }
}

// A world of this folder that went to the recovery folder, newer than "settinkit.dat", is offered at the
// next start; No keeps the world of "settinkit.dat", Yes loads the other as one step.
TEST_F(WayOutTest, ANewerRecoveredWorldOfThisFolderIsOfferedAtStart)
{
    Scene here;
    test::addPlanet(here, {100, 100, 20, 20}, 0x000000FF);
    const test::Bytes autosaved = encodeWorld(here);
    Scene other;
    test::addPlanet(other, {700, 100, 30, 30}, 0x00FF00FF);
    const test::Bytes recoveredWorld = encodeWorld(other);
    struct Case {
        const char* what;
        std::string origin;
        int age;                   // seconds between settinkit.dat and the recovery file, newer when > 0
        std::deque<bool> answers;  // nothing: no question is expected
        bool loaded;
    };
    const Case cases[] = {
        {"yes", dir.string(), 60, {true}, true},
        {"no", dir.string(), 60, {false}, false},
        {"older", dir.string(), -60, {}, false},
        {"another folder's", "/somewhere/else", 60, {}, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(path("data"));
        test::writeBytes("settinkit.dat", autosaved);
        const PlacedFile recovery =
            writeRecoveryFile(test::recoveredIn(path("data")).string(), recoveredWorld, 0, c.origin);
        ASSERT_FALSE(recovery.failure);
        const auto now = std::filesystem::last_write_time(recovery.name);
        std::filesystem::last_write_time("settinkit.dat", now - std::chrono::seconds(c.age));

        FakeToolkit fresh;
        fresh.yesNoAnswers = c.answers;
        Pää starting(fresh);
        starting.Load();
        ASSERT_EQ(fresh.questions.size(), c.answers.size()) << c.what;
        if (!c.answers.empty()) {
            EXPECT_NE(fresh.questions[0].find("\"" + recovery.name + "\""), std::string::npos)
                << fresh.questions[0];
            EXPECT_EQ(fresh.questionDefaults[0], Answer::No);
        }
        EXPECT_EQ(encodeWorld(starting.scene()), c.loaded ? recoveredWorld : autosaved) << c.what;
        if (c.loaded) {
            starting.KeyDown({KeyPress::Key::Z, true, false});
            EXPECT_EQ(encodeWorld(starting.scene()), autosaved) << "the load is one step";
        }
    }
}

}  // namespace
}  // namespace lumiva

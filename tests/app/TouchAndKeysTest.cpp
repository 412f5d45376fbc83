// Fingers and the keyboard in the window's logic: what a touch, a hold, a pinch or a key does to the scene,
// the history's steps they make, and what assistive technologies are told.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Menu.h"
#include "app/Paa.h"
#include "editing/TouchGestures.h"
#include "persistence/WorldFormat.h"
#include "persistence/WorldTestSupport.h"
#include "support/TempFolder.h"
#include "support/WritesAtOnce.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {

inline void PrintTo(const Box& b, std::ostream* os)
{
    *os << "(" << b.Left << ", " << b.Top << ", " << b.Width << ", " << b.Height << ")";
}

namespace {

using Key = KeyPress::Key;

// Start-up reads "settinkit.dat" in the current directory, so each test runs in a fresh one, which holds
// planet 0 where it was designed, (312, 240, 55, 55), and two more: where the history begins.
class TouchAndKeysTest : public test::InTempFolderTest {
protected:
    void SetUp() override
    {
        InTempFolderTest::SetUp();
        test::writeBytes("settinkit.dat", test::FileBytes{}
                                              .i32(2)
                                              .planet(312, 240, 55, 55, 0x00800000)
                                              .planet(100, 100, 60, 40, 0x000000FF)
                                              .planet(600, 500, 20, 20, 0x0000FF00)
                                              .tail(0, 0, 0)
                                              .bytes);
        pää.Load();
        pää.Resize();
    }
    Box box(int planet) { return scene.Planeetta(planet)->box(); }
    void press(Key key, bool shift = false) { pää.KeyDown({key, false, shift}); }
    void undo() { pää.KeyDown({Key::Z, true}); }
    void tap(int id, float X, float Y)
    {
        pää.TouchDown(id, X, Y);
        pää.TouchUp(id, X, Y);
    }
    const MenuEntry& entry(const std::string& caption)
    {
        for (const MenuEntry& e : toolkit.popups.back())
            if (e.caption == caption) return e;
        throw std::runtime_error("no entry " + caption);
    }

    FakeToolkit toolkit;
    // Autosaves written at once: no thread of its own is still writing into the folder as it is removed.
    Pää pää{toolkit, DialogFolder::ProgramOrCurrent, std::make_unique<test::WritesAtOnce>()};
    Scene& scene = pää.scene();
};

// Touch and hold opens the popup at the finger, as a right click there would after the pointer had moved
// there: the pointer recorded at the finger, "Planeetta" enabled over a planet other than the Earth's.
struct HoldCase {
    const char* name;
    float X, Y;
    bool planeetta;
};

void PrintTo(const HoldCase& c, std::ostream* os)
{
    *os << c.name;
}

class HoldTest : public TouchAndKeysTest, public testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTest, AHoldOpensThePopupAtTheFingerAsARightClickThere)
{
    const HoldCase& c = GetParam();
    toolkit.popupAnswers.push_back(static_cast<int>(Command::UusiPlaneetta));
    pää.TouchDown(1, c.X, c.Y);
    toolkit.advance(TouchGestures::holdSeconds);
    ASSERT_EQ(toolkit.popups.size(), 1u);
    ASSERT_TRUE(toolkit.popupPlaces.back());
    EXPECT_EQ(toolkit.popupPlaces.back()->X, c.X);
    EXPECT_EQ(toolkit.popupPlaces.back()->Y, c.Y);
    EXPECT_EQ(entry("Planeetta").enabled, c.planeetta);
    // "Uusi planeetta" puts its planet at the finger.
    EXPECT_EQ(box(scene.upperBound()).Left, c.X);
    EXPECT_EQ(box(scene.upperBound()).Top, c.Y);
    pää.TouchUp(1, c.X, c.Y);
    EXPECT_EQ(box(1), (Box{100, 100, 60, 40})) << "a hold moves no planet";
}

INSTANTIATE_TEST_SUITE_P(Places, HoldTest,
                         testing::Values(HoldCase{"OnAPlanet", 130, 120, true}, HoldCase{"OnTheEarth", 339, 267, false},
                                         HoldCase{"OnEmptySpace", 900, 800, false}),
                         [](const testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

// A finger that lands takes hold of what a hover there finds: the marker on the planet, the grip under
// the finger, and the drag that follows, one step of the history from touch to lift.
TEST_F(TouchAndKeysTest, AFingerOnAGripResizesAsTheMouseWouldOneStepFromTouchToLift)
{
    pää.TouchDown(1, 159, 120);  // on the right edge of planet 1
    EXPECT_TRUE(scene.Kohdistin.shown());
    EXPECT_EQ(scene.Kohdistin.box(), box(1));
    EXPECT_EQ(scene.Valittu, 1);
    EXPECT_EQ(scene.RaahausTila, 2);
    pää.TouchMove(1, 179, 130);
    pää.TouchMove(1, 199, 140);
    pää.TouchUp(1, 199, 140);
    EXPECT_EQ(box(1), (Box{100, 100, 100, 40}));
    EXPECT_EQ(scene.RaahausTila, 0);
    undo();
    EXPECT_EQ(box(1), (Box{100, 100, 60, 40}));
}

// A finger inside a planet moves it; on empty space it drags nothing, also across planets.
TEST_F(TouchAndKeysTest, AFingerMovesThePlanetItLandsInsideAndNothingFromEmptySpace)
{
    pää.TouchDown(1, 130, 120);
    pää.TouchMove(1, 230, 220);
    pää.TouchUp(1, 230, 220);
    EXPECT_EQ(box(1), (Box{200, 200, 60, 40}));
    pää.TouchDown(2, 900, 800);
    pää.TouchMove(2, 610, 510);
    pää.TouchMove(2, 100, 100);
    pää.TouchUp(2, 100, 100);
    EXPECT_EQ(box(1), (Box{200, 200, 60, 40}));
    EXPECT_EQ(box(2), (Box{600, 500, 20, 20}));
}

// Two fingers on a planet resize it about its centre by the ratio of their distances, one step of the
// history; the first finger's drag stops as the second lands.
struct PinchCase {
    const char* name;
    float firstX, firstY, secondX, secondY;  // where the fingers land; the second then moves 40 to the right
    int planet;
    Box after;
};

void PrintTo(const PinchCase& c, std::ostream* os)
{
    *os << c.name;
}

class PinchTest : public TouchAndKeysTest, public testing::WithParamInterface<PinchCase> {};

TEST_P(PinchTest, APinchResizesThePlanetAboutItsCentreAsOneStep)
{
    const PinchCase& c = GetParam();
    const Box before = box(c.planet);
    pää.TouchDown(1, c.firstX, c.firstY);
    pää.TouchDown(2, c.secondX, c.secondY);  // 40 apart
    pää.TouchMove(2, c.secondX + 20, c.secondY);
    pää.TouchMove(2, c.secondX + 40, c.secondY);  // 80 apart: twice the size
    pää.TouchMove(1, c.firstX + 5, c.firstY);     // 75 apart
    pää.TouchMove(1, c.firstX, c.firstY);         // 80 again
    pää.TouchUp(2, c.secondX + 40, c.secondY);
    pää.TouchMove(1, c.firstX + 300, c.firstY);   // the finger left behind drags nothing
    pää.TouchUp(1, c.firstX + 300, c.firstY);
    EXPECT_EQ(box(c.planet), c.after);
    EXPECT_EQ(scene.Kohdistin.box(), c.after);
    if (c.planet == 0) {
        EXPECT_EQ(scene.Öörth.box(), c.after);
    }
    undo();
    EXPECT_EQ(box(c.planet), before);
}

INSTANTIATE_TEST_SUITE_P(
    Planets, PinchTest,
    testing::Values(PinchCase{"BothOnThePlanet", 110, 120, 150, 120, 1, {70, 80, 120, 80}},
                    PinchCase{"TheSecondOnThePlanet", 70, 120, 110, 120, 1, {70, 80, 120, 80}},
                    PinchCase{"TheEarthsPlanet", 320, 260, 360, 260, 0, {284.5f, 212.5f, 110, 110}}),
    [](const testing::TestParamInfo<PinchCase>& info) { return std::string(info.param.name); });

// A touchpad's pinch, which the platform recognises itself, resizes the planet under the pointer as two
// fingers on a touch screen do, one step of the history; over empty space it changes nothing.
TEST_F(TouchAndKeysTest, ATouchpadsPinchResizesThePlanetUnderThePointer)
{
    pää.MouseMove(0, 130, 120);
    pää.PinchBegin(130, 120);
    pää.PinchScale(1.5f);
    pää.PinchScale(0.5f);
    pää.PinchEnd();
    EXPECT_EQ(box(1), (Box{115, 110, 30, 20}));
    pää.MouseMove(0, 900, 800);
    pää.PinchBegin(900, 800);
    pää.PinchScale(3);
    pää.PinchEnd();
    EXPECT_EQ(box(1), (Box{115, 110, 30, 20}));
    EXPECT_EQ(box(2), (Box{600, 500, 20, 20}));
    undo();
    EXPECT_EQ(box(1), (Box{100, 100, 60, 40}));
}

// A double tap starts a flight, as a double-click does, and another stops it. The flight runs inside the
// second tap's touch: its lift, and the taps that stop the flight, come through the flight's pumps.
TEST_F(TouchAndKeysTest, ADoubleTapStartsAndStopsAFlight)
{
    scene.LaukaisuVoima = 1;
    scene.Kuvanopeus = 0;
    bool flew = false;
    toolkit.onPump = [&](int pump) {
        flew = flew || scene.checked.KäyntiinSeis;
        if (pump == 1) pää.TouchUp(2, 905, 800);
        if (pump == 3) {
            toolkit.advance(1);  // apart from the taps that started it
            tap(3, 900, 800);
            tap(4, 900, 800);
        }
    };
    tap(1, 900, 800);
    pää.TouchDown(2, 905, 800);
    EXPECT_TRUE(flew);
    EXPECT_FALSE(scene.checked.KäyntiinSeis);
    EXPECT_EQ(toolkit.pumps, 3) << "the flight ended at the second double tap";
    EXPECT_EQ(toolkit.accessibleDescriptions.size(), 3u) << "at start-up, at the launch and at the stop";
}

// A finger during a flight changes no more than the mouse would: a tap on empty space leaves the flight
// flying, a tap on a planet only marks it.
TEST_F(TouchAndKeysTest, AStrayTouchDuringAFlightChangesNothing)
{
    scene.LaukaisuVoima = 2;
    scene.Kuvanopeus = 0;
    toolkit.onPump = [&](int pump) {
        if (pump == 2) tap(1, 900, 800);
        if (pump == 4) tap(2, 130, 120);
        if (pump == 8) pää.DblClick();
    };
    pää.DblClick();
    EXPECT_EQ(toolkit.pumps, 8) << "the taps did not stop the flight";
    EXPECT_EQ(box(1), (Box{100, 100, 60, 40}));
    EXPECT_TRUE(toolkit.popups.empty());
    EXPECT_EQ(scene.count(), 3);
}

// The keys' runs: the presses of one key make one step, a different key or any other change begins
// another, and each step takes back exactly what it did.
TEST_F(TouchAndKeysTest, ARunOfOneKeyIsOneStepOfTheHistory)
{
    press(Key::Tab);
    press(Key::Tab);  // planet 1
    for (int i = 0; i < 3; ++i) press(Key::Right);
    pää.KeyDown({Key::Right, false, true, true});  // held down: the keyboard repeats it
    press(Key::Left);
    press(Key::Left, true);
    press(Key::Plus);
    press(Key::Plus);
    EXPECT_EQ(box(1), (Box{100 + 13 - 1 - 10 - 2, 98, 64, 44}));
    pää.MouseDown(2, 900, 800);  // the popup, dismissed: no change of its own, but it ends the run
    press(Key::Plus);
    const Box steps[] = {
        {100, 98, 64, 44},  // before the last plus
        {102, 100, 60, 40},  // before the pluses
        {113, 100, 60, 40},  // before the lefts
        {100, 100, 60, 40},  // before the rights
    };
    for (const Box& b : steps) {
        undo();
        EXPECT_EQ(box(1), b);
    }
    EXPECT_EQ(scene.Kohdistin.box(), box(1)) << "the chosen planet keeps the marker through undos";
}

// Each press of a run is a finished change: the autosave keeps it within a second, though the run's undo
// step stays open for the next press.
TEST_F(TouchAndKeysTest, EachPressOfARunReachesTheAutosave)
{
    press(Key::Tab);
    press(Key::Tab);  // planet 1
    press(Key::Right);
    press(Key::Plus);
    press(Key::Plus);
    toolkit.advance(1.5);
    EXPECT_EQ(test::readBytes("settinkit.dat"), encodeWorld(scene)) << "the pluses are on disk";
    undo();
    EXPECT_EQ(box(1), (Box{101, 100, 60, 40})) << "and still one step";
}

// A key run and a menu command are two steps: the command's undo leaves the run done.
TEST_F(TouchAndKeysTest, AMenuCommandAfterARunIsAStepOfItsOwn)
{
    press(Key::Tab, true);  // planet 2
    press(Key::Down, true);
    press(Key::Down, true);
    toolkit.popupAnswers.push_back(static_cast<int>(Command::UusiPlaneetta));
    pää.MouseDown(2, 900, 800);
    ASSERT_EQ(scene.count(), 4);
    undo();
    EXPECT_EQ(scene.count(), 3);
    EXPECT_EQ(box(2), (Box{600, 520, 20, 20}));
    undo();
    EXPECT_EQ(box(2), (Box{600, 500, 20, 20}));
}

// Delete takes the chosen planet away as one step; the Earth's planet it leaves.
TEST_F(TouchAndKeysTest, DeleteIsAStepAndSparesTheEarth)
{
    press(Key::Tab);
    press(Key::Delete);
    EXPECT_EQ(scene.count(), 3);
    press(Key::Tab);
    press(Key::Delete);
    ASSERT_EQ(scene.count(), 2);
    EXPECT_EQ(box(1), (Box{600, 500, 20, 20}));
    undo();
    EXPECT_EQ(scene.count(), 3);
    EXPECT_EQ(box(1), (Box{100, 100, 60, 40}));
}

// The menu key opens the popup at the pointer; with a planet chosen by the keyboard its planet commands act
// on that planet, enabled unless it is the Earth's. With none chosen, the pointer's rule holds as before.
struct MenuKeyCase {
    const char* name;
    int tabs;  // Tab presses before the menu key; after a hover over planet 2 first
    bool planeetta;
    int deleted;  // the planet "Poista" deletes, or -1
};

void PrintTo(const MenuKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class MenuKeyTest : public TouchAndKeysTest, public testing::WithParamInterface<MenuKeyCase> {};

TEST_P(MenuKeyTest, TheMenuKeysPopupActsOnTheChosenPlanet)
{
    const MenuKeyCase& c = GetParam();
    pää.MouseMove(0, 610, 510);  // over planet 2
    for (int i = 0; i < c.tabs; ++i) press(Key::Tab);
    toolkit.popupAnswers.push_back(static_cast<int>(Command::PoistaMenu));
    pää.MenuKey(800, 700);
    EXPECT_EQ(scene.HiiriX, 800);
    EXPECT_EQ(entry("Planeetta").enabled, c.planeetta);
    EXPECT_EQ(scene.count(), c.deleted < 0 ? 3 : 2);
    if (c.deleted >= 0) {
        EXPECT_EQ(box(1), c.deleted == 1 ? (Box{600, 500, 20, 20}) : (Box{100, 100, 60, 40}));
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, MenuKeyTest,
                         testing::Values(
                             // "Poista" reaches the planet whatever the enabling: the popup's answer stands in
                             // for a choice the user could make only when it is enabled.
                             MenuKeyCase{"NoneChosenThePointersPlanet", 0, true, 2},
                             MenuKeyCase{"TheEarthsChosen", 1, false, -1},
                             MenuKeyCase{"PlanetOneChosen", 2, true, 1}),
                         [](const testing::TestParamInfo<MenuKeyCase>& info) { return std::string(info.param.name); });

// The mouse takes the marker back: a hover ends the keyboard's choice, and the menu key then follows the
// pointer's rule again. Until a key is pressed the keys' choice shows nothing.
TEST_F(TouchAndKeysTest, AHoverEndsTheKeyboardsChoice)
{
    press(Key::Tab);
    press(Key::Tab);
    pää.MouseMove(0, 900, 800);  // over empty space
    EXPECT_FALSE(scene.Kohdistin.shown());
    press(Key::Right);
    EXPECT_EQ(box(1), (Box{100, 100, 60, 40})) << "nothing is chosen any more";
    pää.MenuKey(900, 800);
    EXPECT_FALSE(entry("Planeetta").enabled);
}

// A screen reader hears where the keyboard's choice is, again after each move, and the window's
// description says whether a flight runs.
TEST_F(TouchAndKeysTest, AssistiveTechnologiesHearTheChoiceAndTheFlight)
{
    EXPECT_TRUE(toolkit.accessibleFocuses.empty()) << "nothing is told before a key is pressed";
    press(Key::Right);
    press(Key::Escape);
    EXPECT_TRUE(toolkit.accessibleFocuses.empty()) << "nor by keys that choose nothing";
    press(Key::Tab);
    press(Key::Tab);
    press(Key::Plus);
    press(Key::Escape);
    press(Key::Escape);
    const std::vector<std::optional<int>> told{0, 1, 1, std::nullopt};
    EXPECT_EQ(toolkit.accessibleFocuses, told);

    ASSERT_EQ(toolkit.accessibleDescriptions.size(), 1u);
    const std::string idle = toolkit.accessibleDescriptions.back();
    EXPECT_NE(idle.find("Lento pysähdyksissä"), std::string::npos);
    scene.LaukaisuVoima = 10000;  // out of the window at the first frame
    scene.Kuvanopeus = 0;
    pää.DblClick();
    ASSERT_EQ(toolkit.accessibleDescriptions.size(), 3u);
    EXPECT_NE(toolkit.accessibleDescriptions[1].find("Lento käynnissä"), std::string::npos);
    EXPECT_EQ(toolkit.accessibleDescriptions[2], idle);
}

// F1 shows the help in front when it is not, and closes it only when it is in front.
TEST_F(TouchAndKeysTest, F1BringsTheHelpToTheFrontBeforeItClosesIt)
{
    press(Key::F1);
    ASSERT_TRUE(toolkit.helpInFront());
    toolkit.helpIsInFront = false;  // a click on the main window: it went behind
    press(Key::F1);
    EXPECT_TRUE(toolkit.helpInFront());
    EXPECT_EQ(toolkit.helpRaises, 1);
    press(Key::F1);
    EXPECT_FALSE(toolkit.helpOpen());
}

}  // namespace
}  // namespace lumiva

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "app/Paa.h"
#include "history/WorldSnapshot.h"
#include "persistence/WorldTestSupport.h"
#include "scene/Operations.h"
#include "support/TempFolder.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

using test::WorldSnapshot;

const KeyPress ctrlZ{KeyPress::Key::Z, true, false};
const KeyPress ctrlShiftZ{KeyPress::Key::Z, true, true};
const KeyPress ctrlY{KeyPress::Key::Y, true, false};

// The window as the user drives it, started in a fresh folder: planet 0 at its designed place and two more.
class WindowHistory : public test::InTempFolderTest {
public:
    void SetUp() override
    {
        InTempFolderTest::SetUp();
        test::writeBytes("settinkit.dat", test::FileBytes{}
                                              .i32(2)
                                              .planet(312, 240, 55, 55, 0x00800000)
                                              .planet(500, 600, 40, 50, 0x00112233)
                                              .planet(800, 300, 60, 60, 0x00445566)
                                              .tail(4, 0.5f, 0)
                                              .bytes);
        pää.Load();
        scene.Kuvanopeus = 0;  // flights here run frame after frame, without waiting
    }
    void choose(Command command, float x, float y)
    {
        toolkit.popupAnswers = {static_cast<int>(command)};
        pää.MouseDown(2, x, y);
    }
    void drag(float fromX, float fromY, float toX, float toY)
    {
        pää.MouseMove(0, fromX, fromY);
        pää.MouseDown(1, fromX, fromY);
        pää.MouseMove(1, (fromX + toX) / 2, (fromY + toY) / 2);
        pää.MouseMove(1, toX, toY);
        pää.MouseUp(1, toX, toY);
    }
    // Runs `during` inside a flight that runs on until `during` is done, or runs it with no flight.
    void run(bool flying, const std::function<void()>& during)
    {
        if (!flying) {
            during();
            return;
        }
        toolkit.onPump = [&](int pump) {
            if (pump != 2) return;
            ASSERT_TRUE(scene.checked.KäyntiinSeis);
            during();
            pää.DblClick();  // stops the flight
        };
        pää.DblClick();
        toolkit.onPump = nullptr;
    }
    bool satelliteOnLaunchPoint()
    {
        const Box now = scene.Satelliitti.box();
        KohdistaSatelliitti(scene);
        return scene.Satelliitti.box() == now;
    }

    FakeToolkit toolkit;
    Pää pää{toolkit};
    Scene& scene = pää.scene();
};

struct UserChange {
    std::string name;
    std::function<void(WindowHistory&)> make;
};

void PrintTo(const UserChange& c, std::ostream* out)
{
    *out << c.name;
}

class EveryUserChange : public WindowHistory,
                        public testing::WithParamInterface<std::tuple<UserChange, bool>> {};

// Each change is one step: one Ctrl+Z gives back the world exactly as it was, and a second one finds
// nothing more to take back; Ctrl+Shift+Z and Ctrl+Y bring it back. During a flight the satellite stays
// where the flight has it; otherwise it goes back to the launch point of the restored world.
TEST_P(EveryUserChange, IsOneStepTakenBackAndBroughtBack)
{
    const UserChange& change = std::get<0>(GetParam());
    const bool flying = std::get<1>(GetParam());
    const WorldSnapshot before(scene);
    WorldSnapshot after = before;
    run(flying, [&] {
        change.make(*this);
        after = WorldSnapshot(scene);
        ASSERT_NE(after, before) << "the case changes the world";

        const Box satellite = scene.Satelliitti.box();
        pää.KeyDown(ctrlZ);
        EXPECT_EQ(WorldSnapshot(scene), before);
        EXPECT_EQ(scene.Öörth.box(), scene.Planeetta(0)->box());
        if (flying)
            EXPECT_EQ(scene.Satelliitti.box(), satellite) << "the flight keeps its satellite";
        else
            EXPECT_TRUE(satelliteOnLaunchPoint());
        pää.KeyDown(ctrlZ);
        EXPECT_EQ(WorldSnapshot(scene), before) << "the change was one step";

        pää.KeyDown(ctrlShiftZ);
        EXPECT_EQ(WorldSnapshot(scene), after);
        EXPECT_EQ(scene.Öörth.box(), scene.Planeetta(0)->box());
        pää.KeyDown(ctrlZ);
        pää.KeyDown(ctrlY);
        EXPECT_EQ(WorldSnapshot(scene), after);
    });
    EXPECT_EQ(WorldSnapshot(scene), after) << "the flight itself is no step";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EveryUserChange,
    testing::Combine(
        testing::Values(
            UserChange{"move_drag", [](WindowHistory& w) { w.drag(520, 620, 561, 583); }},
            UserChange{"resize_drag", [](WindowHistory& w) { w.drag(859, 359, 880, 371); }},
            UserChange{"planet_0_drag", [](WindowHistory& w) { w.drag(340, 260, 200, 150); }},
            UserChange{"new_planet", [](WindowHistory& w) { w.choose(Command::UusiPlaneetta, 700.5f, 100); }},
            UserChange{"delete",
                       [](WindowHistory& w) {
                           w.pää.MouseMove(0, 520, 620);
                           w.choose(Command::PoistaMenu, 520, 620);
                       }},
            UserChange{"colour",
                       [](WindowHistory& w) {
                           w.toolkit.colourAnswers = {Colour{0x00ABCDEF}};
                           w.pää.MouseMove(0, 820, 320);
                           w.choose(Command::Väritä, 820, 320);
                       }},
            UserChange{"delete_all",
                       [](WindowHistory& w) {
                           w.toolkit.yesNoAnswers = {true};
                           w.choose(Command::Teekoo, 5, 5);
                       }},
            UserChange{"load",
                       [](WindowHistory& w) {
                           test::writeBytes("toinen", test::FileBytes{}
                                                          .i32(3)
                                                          .planet(100, 100, 80, 80, 0x00008000)
                                                          .planet(1, 2, 3, 4, 5)
                                                          .planet(6, 7, 8, 9, 10)
                                                          .planet(11, 12, 13, 14, 15)
                                                          .tail(-9, 2.5f, 1)
                                                          .bytes);
                           w.toolkit.fileAnswers = {std::filesystem::absolute("toinen").string()};
                           w.choose(Command::Loud, 5, 5);
                       }},
            UserChange{"earth_pulls", [](WindowHistory& w) { w.choose(Command::ÖörthiJoo, 5, 5); }},
            UserChange{"launch_power",
                       [](WindowHistory& w) {
                           w.toolkit.inputAnswers = {"12"};
                           w.choose(Command::LaukaisuVoimaSäätö, 5, 5);
                       }},
            UserChange{"launch_angle",
                       [](WindowHistory& w) {
                           w.toolkit.inputAnswers = {"200"};
                           w.choose(Command::LaukaisuKulmaSetti, 5, 5);
                       }}),
        testing::Bool()),
    [](const auto& info) {
        return std::get<0>(info.param).name + (std::get<1>(info.param) ? "_in_flight" : "_idle");
    });

// Commands that change nothing (a cancelled dialog, a No) are no step: Ctrl+Z takes back the change before.
TEST_F(WindowHistory, CommandsThatChangeNothingAreNoStep)
{
    drag(520, 620, 530, 630);
    const WorldSnapshot dragged(scene);
    toolkit.yesNoAnswers = {false};
    choose(Command::Teekoo, 5, 5);
    toolkit.fileAnswers = {std::nullopt};
    choose(Command::Loud, 5, 5);
    toolkit.colourAnswers = {std::nullopt};
    pää.MouseMove(0, 820, 320);
    choose(Command::Väritä, 820, 320);
    toolkit.inputAnswers = {"4"};
    choose(Command::LaukaisuVoimaSäätö, 5, 5);
    pää.MouseMove(0, 1000, 900);
    pää.MouseDown(1, 1000, 900);  // a press and release over empty space
    pää.MouseUp(1, 1000, 900);
    EXPECT_EQ(WorldSnapshot(scene), dragged);

    pää.KeyDown(ctrlZ);
    EXPECT_EQ(scene.Planeetta(1)->box(), (Box{500, 600, 40, 50}));
}

TEST_F(WindowHistory, NewChangeClearsWhatCouldBeBroughtBack)
{
    drag(520, 620, 530, 630);
    pää.KeyDown(ctrlZ);
    toolkit.inputAnswers = {"9"};
    choose(Command::LaukaisuVoimaSäätö, 5, 5);
    pää.KeyDown(ctrlY);
    pää.KeyDown(ctrlShiftZ);
    EXPECT_EQ(scene.Planeetta(1)->box(), (Box{500, 600, 40, 50}));
    EXPECT_EQ(scene.LaukaisuVoima, 9);
}

// The marker and the grip are those a hover at the pointer finds in the restored world, at once.
TEST_F(WindowHistory, MarkerAndGripFollowTheRestoredWorld)
{
    drag(520, 620, 1020, 620);  // planet 1 moved under the resting pointer
    pää.MouseMove(0, 1021, 621);
    ASSERT_TRUE(scene.Kohdistin.shown());
    pää.KeyDown(ctrlZ);
    EXPECT_FALSE(scene.Kohdistin.shown()) << "planet 1 went back from under the pointer";
    EXPECT_EQ(scene.RaahausTila, 0);
    EXPECT_EQ(toolkit.pointer, PointerShape::Arrow);

    pää.KeyDown(ctrlY);
    EXPECT_TRUE(scene.Kohdistin.shown());
    EXPECT_EQ(scene.Kohdistin.box(), scene.Planeetta(1)->box());
    EXPECT_EQ(scene.Valittu, 1);
    EXPECT_EQ(scene.RaahausTila, 5);
    EXPECT_EQ(toolkit.pointer, PointerShape::SizeAll);
}

// Ctrl+Z with the button still down takes back the drag so far and ends it: later moves change nothing.
TEST_F(WindowHistory, UndoDuringADragTakesItBackAndEndsIt)
{
    pää.MouseMove(0, 520, 620);
    pää.MouseDown(1, 520, 620);
    pää.MouseMove(1, 560, 660);
    pää.KeyDown(ctrlZ);
    EXPECT_EQ(scene.Planeetta(1)->box(), (Box{500, 600, 40, 50}));
    pää.MouseMove(1, 600, 700);
    pää.MouseUp(1, 600, 700);
    EXPECT_EQ(scene.Planeetta(1)->box(), (Box{500, 600, 40, 50}));
    pää.KeyDown(ctrlY);
    EXPECT_EQ(scene.Planeetta(1)->box(), (Box{540, 640, 40, 50}));
}

// An undo during a flight changes the pull from the next frame: the satellite falls towards the restored
// planet, not towards the one that was dragged away.
TEST_F(WindowHistory, FlightPullsTowardsTheRestoredPlanetsFromTheNextFrame)
{
    scene.LaukaisuVoima = 0;
    toolkit.fileAnswers = {};
    toolkit.yesNoAnswers = {true};
    choose(Command::Teekoo, 5, 5);  // the Earth's planet alone, which does not pull
    pää.KeyDown(ctrlZ);             // planets 1 and 2 back
    pää.KeyDown(ctrlY);             // and gone again
    float xAfterUndo = 0;
    toolkit.onPump = [&](int pump) {
        if (pump == 2) pää.KeyDown(ctrlZ);
        if (pump == 40) {
            xAfterUndo = scene.Satelliitti.Left();
            pää.DblClick();
        }
    };
    const float start = scene.Satelliitti.Left();
    pää.DblClick();
    // Planet 2 at (830, 330) lies far to the right of the satellite, and pulls hardest.
    EXPECT_GT(xAfterUndo, start + 1);
}

TEST_F(WindowHistory, OtherKeysAndBareLettersDoNothing)
{
    drag(520, 620, 530, 630);
    const WorldSnapshot dragged(scene);
    for (KeyPress k : {KeyPress{KeyPress::Key::Z, false, false}, KeyPress{KeyPress::Key::Y, false, true},
                       KeyPress{KeyPress::Key::J, true, false}, KeyPress{KeyPress::Key::Other, true, false}})
        pää.KeyDown(k);
    EXPECT_EQ(WorldSnapshot(scene), dragged);
}

}  // namespace
}  // namespace lumiva

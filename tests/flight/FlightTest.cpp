#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <ostream>
#include <vector>

#include "flight/Flight.h"
#include "flight/LaunchSettings.h"
#include "scene/Operations.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

/// The fake toolkit, where the frame's own work may take time too: each reading of the window's width,
/// which the stop test makes after t0, moves the clock on.
struct FlightToolkit : FakeToolkit {
    float clientWidth() override
    {
        now += secondsPerWidthReading;
        return FakeToolkit::clientWidth();
    }
    double secondsPerWidthReading = 0;
};

struct Corner {
    float Left, Top;
    friend bool operator==(const Corner&, const Corner&) = default;
};

// The scene as the window leaves it after start-up with no saved world: planet 0 and the Earth picture on
// (312, 240, 55, 55), the satellite on the launch point (362.5, 263) for angle 0, 25 frames a second, and a
// 1280 x 1005 client area. Events are posted into the fake's pumps; a pump that finds none blocks until
// the deadline it is given, which the fake does by moving its clock there.
class FlightTest : public testing::Test {
protected:
    FlightTest()
    {
        scene.Kuvanopeus = 25;
        scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
        KohdistaSatelliitti(scene);
    }

    void click() { KäyntiinSeisClick(scene, toolkit); }
    void postClick()
    {
        toolkit.post([this] { click(); });
    }
    Corner satellite() const { return {scene.Satelliitti.Left(), scene.Satelliitti.Top()}; }

    /// Records the satellite's corner as each pump begins, and runs `atPump` there too.
    void watch(std::function<void(int)> atPump = {})
    {
        toolkit.onPump = [this, atPump](int pump) {
            seen.push_back(satellite());
            if (atPump) atPump(pump);
        };
    }
    /// Puts the satellite on the launch point and gives it a straight flight: no pull at all.
    void straightFlight(std::int32_t power, float angle)
    {
        scene.LaukaisuVoima = power;
        scene.LaukaisuKulma = angle;
        KohdistaSatelliitti(scene);
    }

    /// The end of a flight: idle, at rest on the launch point.
    void expectStoppedOnTheLaunchPoint() const
    {
        EXPECT_FALSE(scene.checked.KäyntiinSeis);
        EXPECT_EQ(satellite(), launchPoint);
        EXPECT_EQ(scene.NopeusX, 0.0f);
        EXPECT_EQ(scene.NopeusY, 0.0f);
    }

    static constexpr Corner launchPoint{362.5f, 263};
    FlightToolkit toolkit;
    Scene scene;
    std::vector<Corner> seen;  // at the start of each pump
};

TEST_F(FlightTest, WithNoPullTheSatelliteFliesStraightUntilItLeavesAndComesBackToTheLaunchPoint)
{
    straightFlight(10, 0);
    scene.Kuvanopeus = 0;  // every pump is then a frame's first
    watch();
    click();
    // 362.5 + 10 k stays within 1280 up to k = 91; the 92nd step reaches 1282.5.
    ASSERT_EQ(toolkit.pumps, 92);
    for (int k = 0; k < 92; ++k) EXPECT_EQ(seen[k], (Corner{362.5f + 10 * k, 263})) << "frame " << k;
    expectStoppedOnTheLaunchPoint();
}

TEST_F(FlightTest, FromRestTheSatelliteFallsTowardsPlanetZero)
{
    scene.checked.ÖörthiJoo = true;
    scene.Kuvanopeus = 0;
    watch();
    click();
    // Worked out in 64 bits: the centre (367, 267.5) falls towards (339.5, 267.5), 27.51 away once nudged,
    // gaining 5500 / 27.51² = 7.2674409 pixels per frame, then 5500 / 20.24256² more. The third frame passes
    // the centre 0.47 pixels away and is flung out of the window, which ends the flight.
    ASSERT_EQ(toolkit.pumps, 3);
    EXPECT_NEAR(seen[1].Left, 355.23255909982043, 1e-3);
    EXPECT_NEAR(seen[2].Left, 334.5426662577923, 1e-3);
    EXPECT_EQ(seen[1].Top, 263.0f);
    EXPECT_EQ(seen[2].Top, 263.0f);
    EXPECT_EQ(satellite(), launchPoint);
    EXPECT_EQ(scene.NopeusX, 0.0f);
}

TEST_F(FlightTest, LaunchVelocityIsThe64BitProductStoredAsA32BitFloat)
{
    // Power 7 at 1 radian: 7 cos 1 = 3.78211614107697857 and 7 sin 1 = 5.89029689365527498, each rounded
    // once to 32 bits. Rounding the cosine or sine to 32 bits first would give 3.7821159 for the first.
    straightFlight(7, 1);
    scene.Kuvanopeus = 0;
    float launchX = 0, launchY = 0;
    watch([&](int pump) {
        if (pump == 1) launchX = scene.NopeusX, launchY = scene.NopeusY;
    });
    click();
    EXPECT_EQ(launchX, static_cast<float>(3.78211614107697857));
    EXPECT_EQ(launchY, static_cast<float>(5.89029689365527498));
    EXPECT_NE(launchX, 7 * std::cos(1.0f));
}

TEST_F(FlightTest, ShrinkingTheWindowDuringAFlightEndsItAtTheNextStopTest)
{
    straightFlight(10, 0);
    scene.Kuvanopeus = 0;
    watch([this](int pump) {
        if (pump == 3) toolkit.post([this] { toolkit.width = 390; });
    });
    click();
    // The third step takes the corner to 392.5, beyond the new width.
    EXPECT_EQ(toolkit.pumps, 3);
    EXPECT_FALSE(scene.checked.KäyntiinSeis);
    EXPECT_EQ(satellite(), launchPoint);
}

TEST_F(FlightTest, CornerThatIsNotANumberEndsTheFlight)
{
    // A planet at infinity gives the pull no direction: the velocity and then the corner become NaN, which
    // lies on no side of any edge. Such a satellite could never come back; the flight ends instead.
    scene.createPlanet()->moveAndSize({std::numeric_limits<float>::infinity(), 0, 20, 20});
    straightFlight(10, 0);
    scene.Kuvanopeus = 0;
    watch([this](int pump) {
        if (pump == 10) postClick();  // so that a flight that does not end fails here rather than hangs
    });
    click();
    EXPECT_EQ(toolkit.pumps, 1);
    expectStoppedOnTheLaunchPoint();
}

struct EdgeCase {
    const char* name;
    Corner start;
    float angle;
    Corner afterFirstFrame;
    int frames;
};

void PrintTo(const EdgeCase& c, std::ostream* os)
{
    *os << c.name;
}

class FlightEdgeTest : public FlightTest, public testing::WithParamInterface<EdgeCase> {};

// The corner exactly on an edge is inside; only a corner beyond it ends the flight.
TEST_P(FlightEdgeTest, CornerOnTheEdgeFliesOnAndOneBeyondStops)
{
    const EdgeCase c = GetParam();
    straightFlight(10, c.angle);
    scene.Satelliitti.move(c.start.Left, c.start.Top);
    scene.Kuvanopeus = 0;
    watch();
    click();
    ASSERT_EQ(toolkit.pumps, c.frames);
    if (c.frames >= 2) {
        EXPECT_NEAR(seen[1].Left, c.afterFirstFrame.Left, 1e-4);
        EXPECT_NEAR(seen[1].Top, c.afterFirstFrame.Top, 1e-4);
    }
    EXPECT_FALSE(scene.checked.KäyntiinSeis);
    const Corner after = satellite();
    KohdistaSatelliitti(scene);
    EXPECT_EQ(after, satellite()) << "back on the launch point";
}

constexpr float pi = std::numbers::pi_v<float>;

INSTANTIATE_TEST_SUITE_P(
    Edges, FlightEdgeTest,
    testing::Values(EdgeCase{"right", {1270, 500}, 0, {1280, 500}, 2},
                    EdgeCase{"bottom", {600, 995}, pi / 2, {600, 1005}, 2},
                    EdgeCase{"left", {10, 500}, pi, {0, 500}, 2},
                    EdgeCase{"top", {600, 10}, 3 * pi / 2, {600, 0}, 2},
                    // Launched from outside: one frame, unless that step brings the corner inside.
                    EdgeCase{"outside", {2000, 500}, 0, {}, 1},
                    EdgeCase{"outsideComingIn", {1285, 500}, pi, {1275, 500}, 129}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// With no pending event a pump blocks to the deadline, so each wait is one pump.
TEST_F(FlightTest, StopHandledAtTheTopOfAFrameLeavesTheSatelliteOneStepFromTheLaunchPoint)
{
    scene.checked.ÖörthiJoo = true;
    scene.LaukaisuVoima = 5;
    watch([this](int pump) {
        if (pump == 3) postClick();  // the first pump of the second frame
    });
    click();
    // The stop steps put it on the launch point at rest; the rest of that frame pulls it one step towards
    // planet 0 (5500 / 27.51² pixels), then the wait runs and the loop returns.
    EXPECT_EQ(toolkit.pumps, 4);
    EXPECT_FALSE(scene.checked.KäyntiinSeis);
    EXPECT_NEAR(scene.NopeusX, -7.2674409, 1e-5);
    EXPECT_EQ(scene.NopeusY, 0.0f);
    EXPECT_NEAR(scene.Satelliitti.Left(), 362.5 - 7.2674409, 1e-4);
    EXPECT_EQ(scene.Satelliitti.Top(), 263.0f);
}

TEST_F(FlightTest, StopHandledInThePacingWaitLeavesTheSatelliteOnTheLaunchPoint)
{
    scene.checked.ÖörthiJoo = true;
    scene.LaukaisuVoima = 5;
    watch([this](int pump) {
        if (pump == 2) postClick();  // the wait of the first frame
    });
    click();
    // The click keeps that pump from blocking, so the wait pumps once more before its time is up.
    EXPECT_EQ(toolkit.pumps, 3);
    expectStoppedOnTheLaunchPoint();
}

TEST_F(FlightTest, StopAtTheTopWhoseStepLeavesTheWindowEndsTheFlightAgain)
{
    // The Earth sticks out of the left edge and the angle points left, so the launch point is outside.
    const Box earth{-60, 300, 55, 55};
    scene.Planeetta(0)->moveAndSize(earth);
    scene.Öörth.moveAndSize(earth);
    scene.LaukaisuKulma = pi;
    scene.checked.ÖörthiJoo = true;
    scene.Satelliitti.move(600, 600);  // flies from where it stands
    watch([this](int pump) {
        if (pump == 3) postClick();
    });
    click();
    // Back on the launch point (-64.5, 323), the pull of 7.27 to the right still leaves its corner
    // outside, so the stop test runs the stop steps once more: at rest on the launch point.
    EXPECT_EQ(toolkit.pumps, 3);
    EXPECT_EQ(scene.NopeusX, 0.0f);
    EXPECT_EQ(scene.NopeusY, 0.0f);
    EXPECT_NEAR(scene.Satelliitti.Left(), -64.5, 1e-4);
    EXPECT_NEAR(scene.Satelliitti.Top(), 323, 1e-4);
}

TEST_F(FlightTest, NewFlightStartedInAStoppingLoopRunsNestedAndTheOldLoopThenReturns)
{
    straightFlight(10, 0);
    int innerStartPump = 0;
    watch([&](int pump) {
        if (pump == 3) postClick();  // stops, in the first pump of frame 2
        if (pump == 4) {             // starts again, in that frame's wait
            innerStartPump = pump;
            postClick();
        }
    });
    click();
    // Pumps 1-4 belong to the old loop. The new flight is the straight flight of 92 frames (91 waits) from
    // the launch point; when it has left the window the old loop's wait is long over, and it returns.
    EXPECT_EQ(innerStartPump, 4);
    EXPECT_EQ(toolkit.pumps, 4 + 92 + 91);
    EXPECT_EQ(seen[4], launchPoint);
    EXPECT_EQ(seen[5], (Corner{372.5f, 263}));
    EXPECT_EQ(seen[7], (Corner{382.5f, 263}));
    EXPECT_FALSE(scene.checked.KäyntiinSeis);
    EXPECT_EQ(satellite(), launchPoint);
    EXPECT_EQ(scene.NopeusX, 0.0f);
}

TEST_F(FlightTest, FrameRateZeroMeansNoWaitAndOnePumpPerFrame)
{
    straightFlight(10, 0);
    scene.Kuvanopeus = 0;
    toolkit.now = 5;
    click();
    EXPECT_EQ(toolkit.pumps, 92);
    EXPECT_EQ(toolkit.blockingPumps, 0);
    EXPECT_EQ(toolkit.now, 5);
}

TEST_F(FlightTest, EachWaitBlocksOnceToItsDeadlineWhenNoEventComes)
{
    straightFlight(10, 0);
    click();
    EXPECT_EQ(toolkit.pumps, 92 + 91);
    EXPECT_EQ(toolkit.blockingPumps, 91);
    EXPECT_NEAR(toolkit.now, 91 / 25.0, 1e-5);
}

TEST_F(FlightTest, WaitPumpsAtLeastOnceEvenWhenTheTimeIsAlreadyUp)
{
    straightFlight(10, 0);
    toolkit.secondsPerPump = 1;
    toolkit.secondsPerWidthReading = 1;  // a frame's time is up before its wait begins
    click();
    EXPECT_EQ(toolkit.pumps, 92 + 91);
    EXPECT_EQ(toolkit.blockingPumps, 91);
}

struct ClockStart {
    const char* name;
    double seconds;
};

void PrintTo(const ClockStart& c, std::ostream* os)
{
    *os << c.name;
}

class FlightPacingTest : public FlightTest, public testing::WithParamInterface<ClockStart> {};

// Pumps that always have an event to handle never block and take 1/64 s each. The frames end on their
// schedule, a period after each other, each at the first pump that passes its end: the 92nd frame begins
// 91 periods after the first, within that pump and its own first one, however long the program has been
// running when the flight starts.
TEST_P(FlightPacingTest, FramesKeepTheirScheduleAtFullResolution)
{
    straightFlight(10, 0);
    const double start = GetParam().seconds;
    toolkit.now = start;
    toolkit.secondsPerPump = 1.0 / 64;
    toolkit.onPump = [this](int) { toolkit.post([] {}); };
    click();
    const double firstT0 = start + 1.0 / 64;
    EXPECT_GE(toolkit.now - firstT0, 91 / 25.0 - 1e-6);
    EXPECT_LE(toolkit.now - firstT0, 91 / 25.0 + 2.0 / 64 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Uptimes, FlightPacingTest,
                         testing::Values(ClockStart{"fresh", 0}, ClockStart{"oneDay", 86400.3},
                                         ClockStart{"aMonth", 30 * 86400.0 + 0.7},
                                         ClockStart{"tenYears", 3.156e8 + 0.123456}),
                         [](const testing::TestParamInfo<ClockStart>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FlightTest, NewAngleDuringAFlightMovesTheSatelliteToItsLaunchPointAndKeepsItsVelocity)
{
    straightFlight(10, 0);
    scene.Kuvanopeus = 0;
    toolkit.inputAnswers = {"90"};
    watch([this](int pump) {
        if (pump == 4) toolkit.post([this] { LaukaisuKulmaSettiClick(scene, toolkit); });
        if (pump == 6) postClick();
    });
    click();
    // 90 degrees is the bottom of the rim: (312 + 27.5 - 4.5, 240 + 55 - 4.5); frame 4 then steps 10 right.
    EXPECT_EQ(seen[3], (Corner{392.5f, 263}));
    EXPECT_EQ(seen[4], (Corner{345, 290.5f}));
    EXPECT_EQ(seen[5], (Corner{355, 290.5f}));
    EXPECT_FALSE(scene.checked.KäyntiinSeis);
}

TEST_F(FlightTest, NewPowerDuringAFlightAppliesOnlyAtTheNextLaunch)
{
    straightFlight(10, 0);
    scene.Kuvanopeus = 0;
    toolkit.inputAnswers = {"3"};
    watch([this](int pump) {
        if (pump == 2) toolkit.post([this] { LaukaisuVoimaSäätöClick(scene, toolkit); });
    });
    click();
    EXPECT_EQ(seen[2], (Corner{382.5f, 263}));
    EXPECT_EQ(scene.LaukaisuVoima, 3);
    EXPECT_EQ(toolkit.pumps, 92);
}

TEST_F(FlightTest, ModalDialogInAPumpHoldsTheFlightStill)
{
    straightFlight(10, 0);
    toolkit.inputAnswers = {"abc", "4"};
    std::vector<Corner> duringDialogs;
    toolkit.duringModal = [&] {
        duringDialogs.push_back(satellite());
        toolkit.now += 30;  // the user takes half a minute over each dialog
    };
    watch([this](int pump) {
        if (pump == 3) toolkit.post([this] { LaukaisuVoimaSäätöClick(scene, toolkit); });
    });
    click();
    ASSERT_EQ(duringDialogs.size(), 3u);  // prompt, warning, prompt
    for (const Corner& c : duringDialogs) EXPECT_EQ(c, (Corner{372.5f, 263}));
    // The dialogs ran in the first pump of frame 2 and held it for longer than a few frames: the schedule
    // starts anew there, and no frame after it is cut short to make up the time.
    EXPECT_EQ(toolkit.pumps, 92 + 91);
    EXPECT_EQ(toolkit.blockingPumps, 91);
}

TEST_F(FlightTest, PlanetAddedDuringAFlightPullsFromTheNextFrame)
{
    scene.Kuvanopeus = 0;
    watch([this](int pump) {
        if (pump == 2) toolkit.post([this] { scene.createPlanet()->moveAndSize({457, 257.5f, 20, 20}); });
        if (pump == 3) postClick();
    });
    click();
    // The planet's centre (467, 267.5) is 100 to the right of the satellite's: 2000 / 100.01² per frame.
    EXPECT_EQ(seen[1], launchPoint);
    EXPECT_NEAR(seen[2].Left, 362.5 + 0.19996000599920008, 1e-4);
}

}  // namespace
}  // namespace lumiva

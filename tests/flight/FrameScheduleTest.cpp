#include <gtest/gtest.h>

#include <vector>

#include "flight/FrameSchedule.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

constexpr double period = 1.0 / 25;

/// Frames as the flight runs them: a pump, t0, then the schedule's wait. Returns each frame's t0.
std::vector<double> runFrames(FakeToolkit& toolkit, FrameSchedule& schedule, int frames, int Kuvanopeus = 25)
{
    std::vector<double> starts;
    for (int i = 0; i < frames; ++i) {
        toolkit.pump();
        const FrameClock clock(toolkit);
        starts.push_back(clock.origin());
        schedule.waitForFrame(toolkit, clock, Kuvanopeus);
    }
    return starts;
}

// However late each wake-up comes, and however long the frame's first pump takes, the frames keep 25 a
// second on average: frame n begins within one frame's delay of n periods after the first.
TEST(FrameScheduleTest, LateFramesAreMadeUpByShorterWaits)
{
    struct Case {
        double wakeLateness, secondsPerPump;
    };
    const Case cases[] = {{0, 0}, {0.001, 0}, {0.0123, 0}, {0.039, 0}, {0.004, 0.003}, {0.002, 0.015}};
    for (double origin : {0.0, 86400.3, 3.156e8 + 0.123456})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "late " << c.wakeLateness << " pump " << c.secondsPerPump << " from " << origin);
            FakeToolkit toolkit;
            toolkit.now = origin;
            toolkit.wakeLateness = c.wakeLateness;
            toolkit.secondsPerPump = c.secondsPerPump;
            FrameSchedule schedule;
            const std::vector<double> starts = runFrames(toolkit, schedule, 500);
            const double delay = c.wakeLateness + 2 * c.secondsPerPump;
            for (int n = 1; n < 500; ++n) {
                EXPECT_GE(starts[n] - starts[0], n * period - 1e-6) << n;
                EXPECT_LE(starts[n] - starts[0], n * period + delay + 1e-6) << n;
            }
        }
}

// A frame held up for a while is made up; one held up for longer than a few frames starts the schedule
// anew, so the frames after it wait a whole period each instead of rushing through the ones missed.
TEST(FrameScheduleTest, StallLongerThanAFewFramesStartsTheScheduleAnew)
{
    struct Case {
        double stall;
        bool anew;
    };
    const Case cases[] = {
        {0.02, false},
        {(FrameSchedule::stallPeriods - 0.5) * period, false},
        {(FrameSchedule::stallPeriods + 0.5) * period, true},
        {30, true},
        {86400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stall << " s");
        FakeToolkit toolkit;
        toolkit.now = 1000;
        FrameSchedule schedule;
        runFrames(toolkit, schedule, 10);
        const double scheduled = toolkit.now;  // the end of frame 10, where frame 11 would begin
        // The next frame's first pump runs a modal dialog.
        toolkit.onPump = [&](int) {
            toolkit.onPump = nullptr;
            toolkit.now += c.stall;
        };
        const std::vector<double> starts = runFrames(toolkit, schedule, 8);
        if (c.anew) {
            for (int n = 1; n < 8; ++n) EXPECT_NEAR(starts[n] - starts[0], n * period, 1e-6) << n;
        } else {
            // The frames after it begin on the old schedule again as soon as the lost time allows.
            const double last = starts.back() - scheduled;
            EXPECT_NEAR(last, 7 * period, 1e-6);
        }
    }
}

TEST(FrameScheduleTest, FrameRateZeroDoesNotWaitAndStartsAnewAfterwards)
{
    FakeToolkit toolkit;
    FrameSchedule schedule;
    toolkit.now = 5;
    runFrames(toolkit, schedule, 3);
    // Unpaced frames, together shorter than a stall: none of their time is owed to the schedule later.
    toolkit.secondsPerPump = 0.05;
    runFrames(toolkit, schedule, 3, 0);
    EXPECT_EQ(toolkit.blockingPumps, 3);
    toolkit.secondsPerPump = 0;
    const std::vector<double> starts = runFrames(toolkit, schedule, 3);
    EXPECT_NEAR(starts[2] - starts[0], 2 * period, 1e-6);
}

}  // namespace
}  // namespace lumiva

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "flight/FrameClock.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

// Origins from a fresh start to tens of thousands of years of running, with awkward fractions.
const double origins[] = {0,       1.0 / 3, 0.1, 86400.3, 30 * 86400 + 0.7, 1e6 + 1.0 / 7, 3.156e8 + 0.123456,
                          1e12 / 3};
const int rates[] = {25, 1, 3, 60, 1000};

TEST(FrameClockTest, ReadingsAreSecondsSinceTheFrameBegan)
{
    for (double origin : origins) {
        FakeToolkit toolkit;
        toolkit.now = origin;
        const FrameClock clock(toolkit);
        EXPECT_EQ(clock.read(), 0.0f) << origin;
        toolkit.now = origin + 0.015625;
        EXPECT_NEAR(clock.read(), 0.015625, 1e-4) << origin;
    }
}

// The deadline handed to a blocking pump is a moment whose reading passes the wait's test, so the wait
// never spins on after it; and it is no later than it need be, within the clock's own resolution.
TEST(FrameClockTest, DeadlineEndsTheWaitAndComesNoLaterThanNeeded)
{
    for (double origin : origins)
        for (int rate : rates) {
            FakeToolkit toolkit;
            toolkit.now = origin;
            const FrameClock clock(toolkit);
            const double period = 1.0 / rate;
            const double deadline = clock.deadlineFor(period);
            toolkit.now = deadline;
            EXPECT_GE(clock.read() - clock.t0(), period) << origin << " " << rate;
            const double resolution = std::max(
                1e-7, 4 * (std::nextafter(origin, std::numeric_limits<double>::infinity()) - origin));
            toolkit.now = deadline - resolution;
            EXPECT_LT(clock.read() - clock.t0(), period) << origin << " " << rate;
            EXPECT_NEAR(deadline - origin, period, resolution) << origin << " " << rate;
        }
}

TEST(FrameClockTest, WaitWithNoEventsIsOneBlockingPumpToTheDeadline)
{
    for (double origin : origins) {
        FakeToolkit toolkit;
        toolkit.now = origin;
        toolkit.onPump = [](int pump) {
            if (pump > 10) FAIL() << "the wait spins";
        };
        const FrameClock clock(toolkit);
        waitFor(toolkit, clock, 1.0 / 25);
        EXPECT_EQ(toolkit.blockingPumps, 1) << origin;
        EXPECT_EQ(toolkit.pumps, 1) << origin;
    }
}

// t - t0 is a 32-bit float and 1/25 a 64-bit one. No 32-bit float is 1/25: the nearest, 0.0399999991,
// falls short, so a moment whose reading rounds to it keeps the wait going, even exactly 1/25 s or a
// little more after t0; the next float up, 0.0400000028, ends it, and so does any moment that rounds to it.
TEST(FrameClockTest, WaitComparesThe32BitElapsedTimeWithThe64BitPeriod)
{
    struct Case {
        double elapsed;
        bool endsTheWait;
    };
    const Case cases[] = {
        {0.039999999105930328, false},  // the float nearest 1/25
        {0.04, false},
        {0.0400000009, false},         // below the midpoint 0.04000000096857548 of the two floats
        {0.0400000010, true},          // above it
        {0.040000002831220627, true},  // the next float
    };
    for (double origin : {0.0, 1000.0})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.elapsed << " s after " << origin);
            FakeToolkit toolkit;
            toolkit.now = origin;
            const FrameClock clock(toolkit);
            // The first pump of the wait ends c.elapsed after t0; any later one long after.
            toolkit.onPump = [&](int pump) {
                toolkit.now = origin + (pump == 1 ? c.elapsed : 1);
                toolkit.post([] {});
            };
            waitFor(toolkit, clock, 1.0 / 25);
            EXPECT_EQ(toolkit.pumps, c.endsTheWait ? 1 : 2);
        }
}

TEST(FrameClockTest, WaitEndsOnlyWhenThePeriodHasPassed)
{
    // Each pump has something to handle and takes a millisecond.
    FakeToolkit toolkit;
    toolkit.now = 1000;
    toolkit.secondsPerPump = 0.001;
    toolkit.onPump = [&](int) { toolkit.post([] {}); };
    const FrameClock clock(toolkit);
    waitFor(toolkit, clock, 1.0 / 25);
    // Forty of them, or one more when the sum of the steps rounds to just under 1/25.
    EXPECT_GE(toolkit.pumps, 40);
    EXPECT_LE(toolkit.pumps, 41);
    EXPECT_EQ(toolkit.blockingPumps, toolkit.pumps);
    EXPECT_GE(toolkit.now - 1000, 0.04 - 1e-9);
}

}  // namespace
}  // namespace lumiva

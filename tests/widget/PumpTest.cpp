// The Qt toolkit's pacing wait, with the kernel's exact wake-up and with Qt's own timer: it blocks until the
// frame's deadline, handles what comes meanwhile, and lets a handler run a wait of its own inside it.
#include <gtest/gtest.h>
#include <QTimer>
#include <QWidget>

#include "flight/FrameClock.h"
#include "toolkit/qt/KernelDeadlineWake.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/TimerWake.h"

using namespace lumiva;

namespace {

enum class Wake { Kernel, Timer };

void PrintTo(Wake wake, std::ostream* os)
{
    *os << (wake == Wake::Kernel ? "the kernel's timer" : "Qt's timer");
}

std::unique_ptr<DeadlineWake> makeWake(Wake wake)
{
    if (wake == Wake::Timer) return std::make_unique<TimerWake>();
    std::unique_ptr<DeadlineWake> kernel = KernelDeadlineWake::create();
    if (kernel) return kernel;
    ADD_FAILURE() << "the kernel gave no timer";
    return std::make_unique<TimerWake>();
}

class PumpTest : public testing::TestWithParam<Wake> {
protected:
    QWidget window;
    QtToolkit toolkit{window, makeWake(GetParam())};
};

TEST_P(PumpTest, WaitEndsOnlyOnceThePeriodHasPassed)
{
    for (int rate : {25, 60, 1000, 3000}) {
        const FrameClock clock(toolkit);
        waitFor(toolkit, clock, 1.0 / rate);
        EXPECT_GE(clock.read() - clock.t0(), 1.0 / rate) << rate;
    }
}

TEST_P(PumpTest, EventsThatComeDuringTheWaitAreHandledInIt)
{
    // One comes well before the deadline, one in its last fraction of a millisecond.
    bool early = false, late = false;
    const FrameClock clock(toolkit);
    QTimer::singleShot(5, [&] { early = true; });
    QTimer::singleShot(39, Qt::PreciseTimer, [&] { late = true; });
    waitFor(toolkit, clock, 1.0 / 25);
    EXPECT_TRUE(early);
    EXPECT_GE(clock.read() - clock.t0(), 0.04);
    // The later one may fall in the next frame's pump, as it would during a flight.
    toolkit.pump();
    EXPECT_TRUE(late);
}

TEST_P(PumpTest, HandlerMayRunAWaitOfItsOwnInsideTheWait)
{
    // As when a second flight starts from a click handled inside the first one's wait: the inner wait
    // sets the wake-up for its own deadline, and the outer one still ends at its own.
    float inner = -1;
    const FrameClock outer(toolkit);
    QTimer::singleShot(5, [&] {
        const FrameClock clock(toolkit);
        waitFor(toolkit, clock, 1.0 / 100);
        inner = clock.read() - clock.t0();
    });
    waitFor(toolkit, outer, 1.0 / 25);
    EXPECT_GE(inner, 0.01f);
    EXPECT_GE(outer.read() - outer.t0(), 0.04);

    // And an inner wait that outlasts the outer period leaves the outer one to end at once after it.
    const FrameClock second(toolkit);
    QTimer::singleShot(1, [&] {
        const FrameClock clock(toolkit);
        waitFor(toolkit, clock, 1.0 / 20);
    });
    waitFor(toolkit, second, 1.0 / 50);
    EXPECT_GE(second.read() - second.t0(), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Wakes, PumpTest, testing::Values(Wake::Kernel, Wake::Timer),
                         [](const testing::TestParamInfo<Wake>& info) {
                             return info.param == Wake::Kernel ? "kernel" : "timer";
                         });

}  // namespace

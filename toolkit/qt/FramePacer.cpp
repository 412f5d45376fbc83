#include "toolkit/qt/FramePacer.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "toolkit/qt/TimerSlack.h"

namespace lumiva {

namespace {

void pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Sleeps without handling events; only for the last fraction of a millisecond before a deadline.
void sleepFor(double seconds)
{
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

FramePacer::FramePacer(std::unique_ptr<DeadlineWake> wake) : wake_(std::move(wake))
{
    tightenTimerSlack();
    clock_.start();
}

double FramePacer::clock() const
{
    return static_cast<double>(clock_.nsecsElapsed()) / 1e9;
}

void FramePacer::pumpUntil(double deadline)
{
    const double remaining = deadline - clock();
    if (remaining <= 0) {
        pump();
        return;
    }
    if (!wake_->exact()) {
        // The wake-up never comes early, so the wait ends at it or at an event.
        wake_->arm(remaining);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return;
    }
    // The event loop takes 0.1 to 0.2 ms to come back from its wake-up, so the wake-up comes early and a
    // short precise sleep ends the wait on time; then a last pump handles what came meanwhile. An event
    // that ends the wait sooner than that hands it back to the caller, which pumps again.
    constexpr double lead = 0.00025;
    if (remaining > 2 * lead) {
        wake_->arm(remaining - lead);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (deadline - clock() > 2 * lead) return;
    }
    sleepFor(deadline - clock());
    pump();
}

}  // namespace lumiva

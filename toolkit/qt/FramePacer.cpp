#include "toolkit/qt/FramePacer.h"

#include <QCoreApplication>

#include "toolkit/qt/TimerSlack.h"

namespace lumiva {

namespace {

void pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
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
    // One wake-up a frame, at the deadline itself, so that a busy machine has one chance a frame, not two,
    // to be late in giving the thread back its core. An event that ends the wait sooner hands it back to
    // the caller, which waits again for the same deadline: the wake-up set for it still stands.
    if (deadline != armedFor_) {
        wake_->arm(remaining);
        armedFor_ = deadline;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace lumiva

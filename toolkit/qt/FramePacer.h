#pragma once

#include <QElapsedTimer>
#include <memory>

#include "toolkit/qt/DeadlineWake.h"

namespace lumiva {

/// The Qt toolkit's clock and its blocking pump: a wait for a deadline that handles every event meanwhile,
/// keeps the processor idle, and ends when the wake-up comes: with the kernel's timer about 0.15 ms after the
/// deadline, the event loop's way back from it, the same in every frame.
class FramePacer {
public:
    /// Paces with `wake`; by default the most exact one this machine gives.
    explicit FramePacer(std::unique_ptr<DeadlineWake> wake = makeDeadlineWake());

    /// Monotonic seconds since the pacer was made.
    double clock() const;
    /// Handles events, blocking until one arrives or clock() reaches `deadline`; handles every pending
    /// event at least once, even when the deadline has passed.
    void pumpUntil(double deadline);

private:
    QElapsedTimer clock_;
    std::unique_ptr<DeadlineWake> wake_;
    double armedFor_ = -1;  // the deadline the wake-up was last set for
};

}  // namespace lumiva

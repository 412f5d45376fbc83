#pragma once

#include <QSocketNotifier>
#include <memory>

namespace lumiva {

/// Wakes a blocked event loop at a moment given to the nanosecond, which Qt's own timers, counting whole
/// milliseconds, cannot do. A kernel timer (timerfd) makes its descriptor readable at that moment, and a
/// socket notifier on it ends the event loop's wait.
class DeadlineWake {
public:
    DeadlineWake();
    ~DeadlineWake();
    DeadlineWake(const DeadlineWake&) = delete;
    DeadlineWake& operator=(const DeadlineWake&) = delete;

    /// Whether the kernel gave a timer; without one, arm() does nothing.
    bool works() const { return notifier_ != nullptr; }
    /// Sets the wake-up `seconds` from now, replacing any earlier one.
    void arm(double seconds);

private:
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace lumiva

#pragma once

#include <QSocketNotifier>
#include <memory>

#include "toolkit/qt/DeadlineWake.h"

namespace lumiva {

/// A wake-up at a moment given to the nanosecond, which Qt's own timers, counting whole milliseconds,
/// cannot do. A Linux kernel timer (timerfd) makes its descriptor readable at that moment, and a socket
/// notifier on it ends the event loop's wait.
class KernelDeadlineWake : public DeadlineWake {
public:
    /// The wake-up, or nothing when the kernel gives no timer.
    static std::unique_ptr<KernelDeadlineWake> create();
    ~KernelDeadlineWake() override;
    KernelDeadlineWake(const KernelDeadlineWake&) = delete;
    KernelDeadlineWake& operator=(const KernelDeadlineWake&) = delete;

    void arm(double seconds) override;

private:
    explicit KernelDeadlineWake(int fd);

    int fd_;
    QSocketNotifier notifier_;
};

}  // namespace lumiva

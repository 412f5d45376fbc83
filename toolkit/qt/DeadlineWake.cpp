#include "toolkit/qt/DeadlineWake.h"

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

namespace lumiva {

DeadlineWake::DeadlineWake() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
{
    if (fd_ < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    // Reading the count of expiries makes the descriptor quiet again until the next one.
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [fd = fd_] {
        std::uint64_t expiries;
        [[maybe_unused]] const ssize_t got = read(fd, &expiries, sizeof expiries);
    });
}

DeadlineWake::~DeadlineWake()
{
    notifier_.reset();
    if (fd_ >= 0) close(fd_);
}

void DeadlineWake::arm(double seconds)
{
    if (!works()) return;
    // An absolute moment, so that the time spent getting here does not push the wake-up later.
    itimerspec at{};
    clock_gettime(CLOCK_MONOTONIC, &at.it_value);
    const long long ns = at.it_value.tv_nsec + static_cast<long long>(seconds * 1e9);
    at.it_value.tv_sec += static_cast<time_t>(ns / 1000000000);
    at.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
    // A zero moment would disarm the timer instead.
    if (at.it_value.tv_sec == 0 && at.it_value.tv_nsec == 0) at.it_value.tv_nsec = 1;
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &at, nullptr);
}

}  // namespace lumiva

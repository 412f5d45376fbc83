#include "toolkit/qt/KernelDeadlineWake.h"

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

namespace lumiva {

std::unique_ptr<KernelDeadlineWake> KernelDeadlineWake::create()
{
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::unique_ptr<KernelDeadlineWake>(new KernelDeadlineWake(fd));
}

KernelDeadlineWake::KernelDeadlineWake(int fd) : fd_(fd), notifier_(fd, QSocketNotifier::Read)
{
    // Reading the count of expiries makes the descriptor quiet again until the next one.
    QObject::connect(&notifier_, &QSocketNotifier::activated, [fd] {
        std::uint64_t expiries;
        [[maybe_unused]] const ssize_t got = read(fd, &expiries, sizeof expiries);
    });
}

KernelDeadlineWake::~KernelDeadlineWake()
{
    notifier_.setEnabled(false);
    close(fd_);
}

void KernelDeadlineWake::arm(double seconds)
{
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

#include "toolkit/win32/FrameWait.h"

#include <mmsystem.h>

#include <cmath>
#include <limits>

namespace lumiva {
namespace {

// Windows 10 1803 and later; MinGW's headers do not name it yet.
constexpr DWORD highResolutionTimer = 0x00000002;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

}  // namespace

FrameWait::FrameWait()
{
    ::QueryPerformanceFrequency(&frequency_);
    ::QueryPerformanceCounter(&origin_);
    timer_ = ::CreateWaitableTimerExW(nullptr, nullptr, highResolutionTimer, TIMER_ALL_ACCESS);
    highResolution_ = timer_ != nullptr;
    if (!timer_) {
        timer_ = ::CreateWaitableTimerW(nullptr, FALSE, nullptr);
        ::timeBeginPeriod(1);
    }
}

FrameWait::~FrameWait()
{
    if (!highResolution_) ::timeEndPeriod(1);
    if (timer_) ::CloseHandle(timer_);
}

double FrameWait::clock() const
{
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - origin_.QuadPart) / static_cast<double>(frequency_.QuadPart);
}

FrameWait::Woken FrameWait::waitForMessageOrDeadline(double deadline)
{
    const double left = deadline - clock();
    if (!(left > 0)) return Woken::NoWait;
    if (std::isinf(left)) {
        ::MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        return Woken::Message;
    }
    // A wait that a message ended leaves the timer set for the same deadline, which the frame loop then
    // waits for again: under Wine each setting is a round trip to the server. Setting the timer anew also
    // clears a signal that no wait took, so it is never cancelled.
    if (timer_ && !(deadline == armed_)) {
        // The timer counts in 100-nanosecond steps, negative for a time from now.
        LARGE_INTEGER due{};
        due.QuadPart = -static_cast<LONGLONG>(std::ceil(left * 1e7));
        armed_ = ::SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)
                     ? deadline
                     : std::numeric_limits<double>::quiet_NaN();
    }
    if (timer_ && deadline == armed_) {
        // With both ready the wait names the timer, the lower index: a message that came at the same
        // moment stays queued, and the next wait ends at once for it.
        if (::MsgWaitForMultipleObjectsEx(1, &timer_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0)
            return Woken::Message;
        armed_ = std::numeric_limits<double>::quiet_NaN();
        return Woken::Deadline;
    }
    const DWORD woken = ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::ceil(left * 1000)),
                                                      QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    return woken == WAIT_TIMEOUT ? Woken::Deadline : Woken::Message;
}

}  // namespace lumiva

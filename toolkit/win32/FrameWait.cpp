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

void FrameWait::waitForMessageOrDeadline(double deadline)
{
    const double left = deadline - clock();
    if (!(left > 0)) return;
    if (std::isinf(left)) {
        ::MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        return;
    }
    // The timer counts in 100-nanosecond steps, negative for a time from now.
    LARGE_INTEGER due{};
    due.QuadPart = -static_cast<LONGLONG>(std::ceil(left * 1e7));
    // Setting the timer again clears a signal left from an earlier wait that a message ended first, so it
    // is never cancelled: one call to the system fewer in every frame.
    if (timer_ && ::SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) {
        ::MsgWaitForMultipleObjectsEx(1, &timer_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        return;
    }
    ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::ceil(left * 1000)), QS_ALLINPUT,
                                  MWMO_INPUTAVAILABLE);
}

}  // namespace lumiva

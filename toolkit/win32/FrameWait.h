#pragma once

#include <windows.h>

#include <limits>

namespace lumiva {

/// The clock and the waits of the frame loop: QueryPerformanceCounter for the time, and a waitable timer
/// that wakes the loop at a frame's deadline while it also waits for messages. Where Windows has one, the
/// timer is a high-resolution one; elsewhere the system's timer runs at 1 ms for as long as this lives, so
/// that a wait still ends within about a millisecond of its deadline.
class FrameWait {
public:
    FrameWait();
    ~FrameWait();
    FrameWait(const FrameWait&) = delete;
    FrameWait& operator=(const FrameWait&) = delete;

    /// Seconds since this was made.
    double clock() const;
    /// What ended a wait.
    enum class Woken {
        /// Nothing: the deadline had passed already.
        NoWait,
        /// A message is queued, or may be.
        Message,
        /// The deadline came with no message queued before it; one queued at the same moment waits for the
        /// next look.
        Deadline,
    };
    /// Blocks until a message is queued for this thread (one already queued counts, even if looked at) or
    /// clock() reaches `deadline`.
    Woken waitForMessageOrDeadline(double deadline);
    /// Whether the timer is a high-resolution one.
    bool highResolution() const { return highResolution_; }

private:
    LARGE_INTEGER frequency_{};
    LARGE_INTEGER origin_{};
    HANDLE timer_ = nullptr;
    bool highResolution_ = false;
    // The deadline the timer is set for, until a wait has taken its signal; NaN for none.
    double armed_ = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace lumiva

#pragma once

#include <optional>

#include "flight/FrameClock.h"
#include "toolkit/Toolkit.h"

namespace lumiva {

/// The ends of a flight's frames, on a schedule: each frame ends one period after the one before it, not
/// one period after it began. A frame that woke late, or whose first pump ran a handler, is followed by a
/// shorter wait, so the flight keeps its frame rate on average on a busy machine.
///
/// After a stall of more than a few frames (a modal dialog, the machine suspended, a debugger) the
/// schedule starts anew a period after the frame's t0, rather than rushing the frames it missed: the
/// satellite would otherwise jump on screen where it had stood still.
class FrameSchedule {
public:
    /// How many periods a frame may begin after the previous frame's end before that counts as a stall.
    static constexpr int stallPeriods = 4;

    /// The pacing wait of the frame that began at `clock`'s t0: pumps at least once, then until the
    /// frame's end on the schedule. No wait at all when `Kuvanopeus` is 0.
    void waitForFrame(Toolkit& toolkit, const FrameClock& clock, int Kuvanopeus);

private:
    // The frames' ends are counted from where the schedule began, in the toolkit's time: adding the period
    // to the previous end instead would round the same way every frame, and the error would add up.
    std::optional<double> origin_;
    long long frames_ = 0;  // frames that have ended since the origin
};

}  // namespace lumiva

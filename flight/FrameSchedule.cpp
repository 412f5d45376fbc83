#include "flight/FrameSchedule.h"

namespace lumiva {

void FrameSchedule::waitForFrame(Toolkit& toolkit, const FrameClock& clock, int Kuvanopeus)
{
    if (Kuvanopeus == 0) {
        // Nothing to keep in step with; a later frame rate other than 0 starts a schedule of its own.
        origin_.reset();
        return;
    }
    const double period = 1.0 / Kuvanopeus;
    const double t0 = clock.origin();
    if (!origin_ || t0 - (*origin_ + frames_ * period) > stallPeriods * period) {
        origin_ = t0;
        frames_ = 0;
    }
    ++frames_;
    // The wait compares the 32-bit time since t0 with the 64-bit time the frame has left; a frame that
    // began after its end on the schedule still pumps once.
    waitFor(toolkit, clock, *origin_ + frames_ * period - t0);
}

}  // namespace lumiva

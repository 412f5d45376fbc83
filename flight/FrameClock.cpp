#include "flight/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumiva {

double FrameClock::deadlineFor(double seconds) const
{
    // The wait ends on a 32-bit reading, so the deadline is where that reading first reaches `seconds`:
    // the smallest 32-bit float not below it, moved on past any rounding of the 64-bit sum with the origin.
    // A pump that blocks until this deadline therefore always ends the wait, and never needs a spin after.
    float needed = static_cast<float>(seconds);
    if (needed < seconds) needed = std::nextafter(needed, std::numeric_limits<float>::infinity());
    double deadline = origin_ + needed;
    while (readingAt(deadline) - t0() < seconds && std::isfinite(deadline))
        deadline = std::nextafter(deadline, std::numeric_limits<double>::infinity());
    return deadline;
}

void waitFor(Toolkit& toolkit, const FrameClock& clock, double seconds)
{
    const double deadline = clock.deadlineFor(std::max(seconds, 0.0));
    float t;
    do {
        toolkit.pumpUntil(deadline);
        t = clock.read();
    } while (t - clock.t0() < seconds);
}

}  // namespace lumiva

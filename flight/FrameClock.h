#pragma once

#include "toolkit/Toolkit.h"

namespace lumiva {

/// The frame's clock readings, in seconds as 32-bit floats.
///
/// The toolkit's clock is 64-bit and counts from an arbitrary origin; a 32-bit float of it would resolve
/// only a quarter of a second after a month of running. So every frame takes its own origin when it
/// starts: its readings are the seconds since then, small numbers that a 32-bit float resolves to well
/// under a microsecond however long the program has run, and the clock never restarts under them.
class FrameClock {
public:
    /// Takes the frame's origin from the toolkit's clock; the frame's first reading, t0, is 0.
    explicit FrameClock(Toolkit& toolkit) : toolkit_(toolkit), origin_(toolkit.clock()) {}

    /// The toolkit's time at t0.
    double origin() const { return origin_; }
    /// The frame's first reading.
    float t0() const { return 0; }
    /// Seconds since the frame began, as a 32-bit float.
    float read() const { return readingAt(toolkit_.clock()); }
    /// The earliest toolkit time whose reading, less t0, is at least `seconds`: the frame's deadline.
    double deadlineFor(double seconds) const;

private:
    float readingAt(double time) const { return static_cast<float>(time - origin_); }

    Toolkit& toolkit_;
    double origin_;
};

/// The pacing wait at the end of a frame: pumps at least once, then until a reading less t0 is at least
/// `seconds`. Each pump may block until an event arrives or the deadline comes, so the wait does not keep
/// the processor busy.
void waitFor(Toolkit& toolkit, const FrameClock& clock, double seconds);

}  // namespace lumiva

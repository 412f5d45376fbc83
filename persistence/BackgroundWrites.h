#pragma once

#include <functional>

namespace lumiva {

/// Where the autosave's writes run, one at a time, while the window goes on: a thread of its own in the
/// program, a hand-cranked stand-in in tests.
class BackgroundWrites {
public:
    virtual ~BackgroundWrites() = default;

    /// Starts `write`; the write started before it has finished.
    virtual void start(std::function<void()> write) = 0;
    /// Whether the write last started has finished (true when none was started).
    virtual bool finished() = 0;
    /// Waits until it has finished; afterwards everything it did is seen by the caller.
    virtual void wait() = 0;
    /// Waits as wait() does, but for at most `seconds`: a write to a hung disk may never finish. True when
    /// it has finished.
    virtual bool waitFor(double seconds) = 0;
};

}  // namespace lumiva

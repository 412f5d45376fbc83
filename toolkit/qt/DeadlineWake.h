#pragma once

#include <memory>

namespace lumiva {

/// Ends a blocked event loop's wait at a moment, so that a pacing wait can block rather than spin.
class DeadlineWake {
public:
    virtual ~DeadlineWake() = default;

    /// Sets the wake-up `seconds` from now, replacing any earlier one.
    virtual void arm(double seconds) = 0;
    /// Whether the wake-up comes at its moment to well under a millisecond; otherwise it may come up to a
    /// millisecond late, but never early.
    virtual bool exact() const = 0;
};

/// The most exact wake-up this machine gives: a kernel timer where there is one, Qt's own timer otherwise.
std::unique_ptr<DeadlineWake> makeDeadlineWake();

}  // namespace lumiva

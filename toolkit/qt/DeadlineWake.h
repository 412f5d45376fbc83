#pragma once

#include <memory>

namespace lumiva {

/// Ends a blocked event loop's wait at a moment, so that a pacing wait can block rather than spin.
class DeadlineWake {
public:
    virtual ~DeadlineWake() = default;

    /// Sets the wake-up `seconds` from now, replacing any earlier one; it never comes sooner.
    virtual void arm(double seconds) = 0;
};

/// The most exact wake-up this machine gives: a kernel timer where there is one, Qt's own timer otherwise.
std::unique_ptr<DeadlineWake> makeDeadlineWake();

}  // namespace lumiva

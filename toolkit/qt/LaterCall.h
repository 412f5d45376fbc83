#pragma once

#include <QTimer>
#include <functional>

namespace lumiva {

/// One call to make later from the event loop, also while no event arrives; arming it again replaces a
/// call not yet made.
class LaterCall {
public:
    LaterCall();

    /// Calls `action` once, `seconds` from now (at once when not positive); an empty one drops the call.
    void arm(double seconds, std::function<void()> action);

private:
    QTimer timer_;
    std::function<void()> action_;
};

}  // namespace lumiva

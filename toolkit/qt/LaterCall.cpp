#include "toolkit/qt/LaterCall.h"

#include <cmath>
#include <utility>

namespace lumiva {

LaterCall::LaterCall()
{
    timer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the caller would find its deadline not yet come.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // Taken first: the action may arm the next call.
        const std::function<void()> action = std::exchange(action_, nullptr);
        if (action) action();
    });
}

void LaterCall::arm(double seconds, std::function<void()> action)
{
    action_ = std::move(action);
    if (!action_) {
        timer_.stop();
        return;
    }
    // Whole milliseconds, rounded up so that the call does not come before its deadline.
    timer_.start(seconds > 0 ? static_cast<int>(std::ceil(seconds * 1000)) : 0);
}

}  // namespace lumiva

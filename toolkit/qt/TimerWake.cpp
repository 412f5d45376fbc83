#include "toolkit/qt/TimerWake.h"

#include <algorithm>
#include <cmath>

namespace lumiva {

TimerWake::TimerWake()
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
}

void TimerWake::arm(double seconds)
{
    // Its timeout alone ends the event loop's wait; nothing needs to be connected to it.
    timer_.start(static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000)));
}

}  // namespace lumiva

#include "toolkit/qt/TimerSlack.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace lumiva {

void tightenTimerSlack()
{
#ifdef __linux__
    // A nanosecond: the frame's final sleep then ends within a few microseconds.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

}  // namespace lumiva

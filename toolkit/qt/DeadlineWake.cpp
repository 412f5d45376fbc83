/*
 * Chooses the wake-up when called: on Linux a null from create() falls back to TimerWake, the only
 * choice elsewhere.
 */
#include "toolkit/qt/DeadlineWake.h"

#include "toolkit/qt/TimerWake.h"
#ifdef __linux__
#include "toolkit/qt/KernelDeadlineWake.h"
#endif

namespace lumiva {

std::unique_ptr<DeadlineWake> makeDeadlineWake()
{
#ifdef __linux__
    if (std::unique_ptr<DeadlineWake> kernel = KernelDeadlineWake::create()) return kernel;
#endif
    return std::make_unique<TimerWake>();
}

}  // namespace lumiva

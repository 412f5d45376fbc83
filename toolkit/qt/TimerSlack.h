#pragma once

namespace lumiva {

/// Asks the system to end this thread's sleeps as close to their moment as it can. By default Linux may
/// let them run 50 microseconds late, half of what a frame may be off by; elsewhere this does nothing.
void tightenTimerSlack();

}  // namespace lumiva

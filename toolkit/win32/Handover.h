#pragma once

#include <chrono>

namespace lumiva {

/// A second start from the Start menu: asks the Lumiva that such a start made to come to the front, also out
/// of the task bar. True when one answered within `patience`; the caller then ends, its work done.
bool handOverToRunning(std::chrono::milliseconds patience);

}  // namespace lumiva

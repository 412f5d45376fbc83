#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace lumiva {

/// A second start from the Start menu: asks the Lumiva that such a start made to come to the front, also out
/// of the task bar, and to open `file` (a whole path) when one is given. True when one answered within
/// `patience`; the caller then ends, its work done.
bool handOverToRunning(std::chrono::milliseconds patience, const std::optional<std::string>& file);

}  // namespace lumiva

#pragma once

#include <string>

namespace lumiva {

/// What the window tells a screen reader of itself: what the program is, how to reach it by keys, and
/// whether a flight runs.
std::string windowDescription(bool flying);

}  // namespace lumiva

#pragma once

#include <string>

namespace lumiva {

/// The status Lumiva ends with when no display could be opened for its window; nothing was started.
constexpr int noDisplayStatus = 3;

/// Why no window could be opened, in Finnish on one line: that neither variable naming a display is set,
/// or the displays named that could not be opened. Each argument is the value of DISPLAY,
/// WAYLAND_DISPLAY and QT_QPA_PLATFORM, or null where the variable is not set.
std::string displayTrouble(const char* display, const char* waylandDisplay, const char* platform);

}  // namespace lumiva

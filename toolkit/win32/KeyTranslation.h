#pragma once

#include <windows.h>

#include "toolkit/WindowEvents.h"

namespace lumiva {

/// The key of a WM_KEYDOWN as the program names it, with the modifiers held as it was pressed: Other for a
/// key the program does not act on.
KeyPress keyPress(WPARAM key, LPARAM flags);

/// The menu key or Shift+F10: the keyboard's way to the popup.
bool isMenuKey(WPARAM key);

}  // namespace lumiva

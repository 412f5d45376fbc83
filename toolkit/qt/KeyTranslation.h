#pragma once

#include <QKeyEvent>

#include "toolkit/WindowEvents.h"

namespace lumiva {

/// The key as the program names it: Other for a key the program does not act on.
KeyPress keyPress(const QKeyEvent& event);

/// The menu key or Shift+F10: the keyboard's way to the popup.
bool isMenuKey(const QKeyEvent& event);

}  // namespace lumiva

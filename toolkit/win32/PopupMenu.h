#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "toolkit/Toolkit.h"

namespace lumiva {

/// Shows `entries` with TrackPopupMenu at `screen`, owned by `window`: the same items in the same order,
/// check marks and enabling as given, and no access keys. The chosen entry's command, or nothing.
std::optional<int> showPopupMenu(HWND window, POINT screen, const std::vector<MenuEntry>& entries);

}  // namespace lumiva

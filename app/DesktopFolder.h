#pragma once

#include <optional>
#include <string>

namespace lumiva {

/// Where a launch from the desktop menu keeps the world: `lumiva` in the user's data folder, which is
/// XDG_DATA_HOME when that is an absolute path and ~/.local/share otherwise. Nothing when neither that
/// nor HOME is known.
std::optional<std::string> desktopFolder(const char* xdgDataHome, const char* home);

/// Makes `folder` with any missing parents (new folders private to the user, as the XDG rules ask) and
/// makes it the current directory. Nothing on success; otherwise a Finnish message saying why not, and
/// the current directory is left as it was.
std::optional<std::string> enterFolder(const std::string& folder);

}  // namespace lumiva

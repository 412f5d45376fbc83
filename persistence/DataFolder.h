#pragma once

#include <optional>
#include <string>

#include "persistence/FreeName.h"

namespace lumiva {

/// Lumiva's folder among the user's data: `xdgDataHome`/lumiva, or `home`/.local/share/lumiva when
/// `xdgDataHome` is not an absolute path (the XDG rules ignore a relative one). Nothing when neither is.
std::optional<std::string> lumivaDataFolder(const char* xdgDataHome, const char* home);

/// The user's home folder: HOME, or the user's entry in the password database when HOME is not set to an
/// absolute path. Nothing when neither gives one.
std::optional<std::string> userHome();

/// The same from XDG_DATA_HOME and userHome().
std::optional<std::string> lumivaDataFolder();

/// Makes `folder` with any missing parents, each new one private to the user as the XDG rules ask and
/// flushed to disk in its parent. On failure the result names the folder that could not be made; a file in
/// its way fails with a reason that isFileInTheWay() recognises.
PlacedFile makePrivateFolders(const std::string& folder, const SyncCall& sync = systemSync);

/// Whether makePrivateFolders() failed for `reason` because a file stood where a folder was to be made:
/// ENOTDIR on POSIX, ERROR_DIRECTORY on Windows.
bool isFileInTheWay(const Reason& reason);

}  // namespace lumiva

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumiva {

/// The folder that the XDG user folders' file `userDirs` (the text of user-dirs.dirs) names for
/// documents, with "$HOME" replaced by `home`; nothing when it names none, or only the home folder itself,
/// which is how the file says that the user has no documents folder.
std::optional<std::string> documentsEntry(std::string_view userDirs, const std::string& home);

/// Where the file dialogs open after a start from the desktop menu: the user's documents folder when the
/// user folders' file (in XDG_CONFIG_HOME, by default ~/.config) names one that is there, otherwise the
/// home folder; the current directory when not even the home folder is known.
std::string documentsOrHome();

}  // namespace lumiva

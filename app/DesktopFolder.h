#pragma once

#include <optional>
#include <string>

namespace lumiva {

/// Makes `folder` with any missing parents (new folders private to the user, as the XDG rules ask) and
/// makes it the current directory. Nothing on success; otherwise a Finnish message saying why not, and
/// the current directory is left as it was.
std::optional<std::string> enterFolder(const std::string& folder);

/// The window's warning when the data folder could not be used for the reason `trouble` (as enterFolder()
/// gives it): the reason, and the current directory, where the world is kept instead.
std::string keptElsewhereWarning(const std::string& trouble);

}  // namespace lumiva

#pragma once

#include <optional>
#include <string>

namespace lumiva {

/// The folder of the example worlds, for a program in `programFolder`: in a build tree the "examples" link
/// the build makes beside the program, otherwise the installed folder beside the program's own; nothing
/// when neither is a folder.
std::optional<std::string> examplesFolder(const std::string& programFolder);

}  // namespace lumiva

#pragma once

#include <cstdio>

#include "app/CommandLine.h"

namespace lumiva {

/// Lumiva's own options on Windows and the one file name it takes, read by the Linux program's rules: the
/// arguments are UTF-8, and the name is kept as it was given.
StartOptions readWindowsCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace lumiva

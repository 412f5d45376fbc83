#pragma once

#include <cstdio>

#include "app/CommandLine.h"

namespace lumiva {

/// Lumiva's own options on Windows and the one file name it takes, read as the Linux program reads them:
/// --desktop, -h/--help and -v/--version, "--" before a name that begins with a dash, a wrong argument
/// refused in Finnish with status 2. The arguments are UTF-8, and the name is kept as it was given.
StartOptions readWindowsCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace lumiva

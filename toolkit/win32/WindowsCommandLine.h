#pragma once

#include <cstdio>

#include "app/CommandLine.h"

namespace lumiva {

/// Lumiva's own options on Windows, read as the Linux program reads them: --desktop, -h/--help and
/// -v/--version, a wrong argument refused in Finnish with status 2. The arguments are UTF-8.
StartOptions readWindowsCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace lumiva

#pragma once

#include <cstdio>

#include "app/CommandLine.h"

namespace lumiva {

/// Lumiva's own options on Windows, read by the Linux program's rules but for the file name, which the
/// Windows program does not take. The arguments are UTF-8.
StartOptions readWindowsCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace lumiva

#pragma once

#include <utility>
#include <vector>

#include "persistence/FreeName.h"

namespace lumiva::test {

/// The rename calls of each kind of file system that the program must cope with here, by name: the
/// system's own, and on POSIX those of a FAT stick, which has neither the no-replace rename nor hard links.
/// Windows never replaces a file in a rename that is not asked to, on every file system it writes.
std::vector<std::pair<const char*, RenameCalls>> renameCallsOfEachFileSystem();

}  // namespace lumiva::test

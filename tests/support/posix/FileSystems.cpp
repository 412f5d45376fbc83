#include "support/FileSystems.h"

#include <cerrno>

namespace lumiva::test {

std::vector<std::pair<const char*, RenameCalls>> renameCallsOfEachFileSystem()
{
    // What a FAT stick (vfat, exfat) answers.
    const RenameCalls fat = {[](const char*, const char*) { return errno = EINVAL, -1; },
                             [](const char*, const char*) { return errno = EPERM, -1; }};
    return {{"this one", systemRenameCalls()}, {"FAT", fat}};
}

}  // namespace lumiva::test

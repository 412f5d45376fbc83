/*
 * Offers the system's own rename calls as the only case.
 */
#include "support/FileSystems.h"

namespace lumiva::test {

std::vector<std::pair<const char*, RenameCalls>> renameCallsOfEachFileSystem()
{
    return {{"this one", systemRenameCalls()}};
}

}  // namespace lumiva::test

#include "support/DataHome.h"

#include "support/Environment.h"

namespace lumiva::test {

void useDataHome(const std::filesystem::path& folder)
{
    setEnvironment("XDG_DATA_HOME", folder.string());
}

std::filesystem::path lumivaFolderIn(const std::filesystem::path& home)
{
    return home / "lumiva";
}

}  // namespace lumiva::test

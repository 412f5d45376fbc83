#include "support/DataHome.h"

#include "persistence/win32/WinFiles.h"
#include "support/Environment.h"

namespace lumiva::test {

void useDataHome(const std::filesystem::path& folder)
{
    setEnvironment("APPDATA", winfiles::narrow(folder.wstring()));
}

std::filesystem::path lumivaFolderIn(const std::filesystem::path& home)
{
    return home / "Lumiva";
}

}  // namespace lumiva::test

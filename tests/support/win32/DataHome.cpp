/*
 * Points the program's data folder at one of the test's choosing through APPDATA.
 */
#include "support/DataHome.h"

#include "persistence/win32/WinFiles.h"
#include "support/Environment.h"

namespace lumiva::test {

const char* dataHomeVariable()
{
    return "APPDATA";
}

void useDataHome(const std::filesystem::path& folder)
{
    // setEnvironment widens this again; folder.string() could lose characters outside the code
    // page.
    setEnvironment(dataHomeVariable(), winfiles::narrow(folder.wstring()));
}

std::filesystem::path lumivaFolderIn(const std::filesystem::path& home)
{
    return home / "Lumiva";
}

}  // namespace lumiva::test

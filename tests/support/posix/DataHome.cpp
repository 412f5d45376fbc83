/*
 * Points the program's data folder at one of the test's choosing through XDG_DATA_HOME, with a
 * lower-case folder beneath it.
 */
#include "support/DataHome.h"

#include "support/Environment.h"

namespace lumiva::test {

const char* dataHomeVariable()
{
    return "XDG_DATA_HOME";
}

void useDataHome(const std::filesystem::path& folder)
{
    setEnvironment(dataHomeVariable(), folder.string());
}

std::filesystem::path lumivaFolderIn(const std::filesystem::path& home)
{
    return home / "lumiva";
}

}  // namespace lumiva::test

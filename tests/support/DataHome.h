#pragma once

#include <filesystem>
#include <string>

#include "support/Environment.h"

namespace lumiva::test {

/// The variable that names the user's data folder: XDG_DATA_HOME, or APPDATA on Windows.
const char* dataHomeVariable();

/// Makes `folder` the user's data folder for this process, so that recovery files go to the test's own
/// folder, never to the user's.
void useDataHome(const std::filesystem::path& folder);

/// The same while it lives: the data folder before it is back when it goes, for the tests that follow in
/// the same process (all of them, on Windows).
class DataHomeFor {
public:
    explicit DataHomeFor(const std::filesystem::path& folder) { useDataHome(folder); }

private:
    KeptEnvironment kept_{dataHomeVariable()};
};

/// Lumiva's own folder inside the data folder `home`, as each system names it.
std::filesystem::path lumivaFolderIn(const std::filesystem::path& home);

/// The recovery folder inside the data folder `home`.
inline std::filesystem::path recoveredIn(const std::filesystem::path& home)
{
    return lumivaFolderIn(home) / "recovered";
}

}  // namespace lumiva::test

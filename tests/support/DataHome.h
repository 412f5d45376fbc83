#pragma once

#include <filesystem>
#include <string>

namespace lumiva::test {

/// Makes `folder` the user's data folder for this process (XDG_DATA_HOME, or %APPDATA% on Windows), so that
/// recovery files go to the test's own folder, never to the user's.
void useDataHome(const std::filesystem::path& folder);

/// Lumiva's own folder inside the data folder `home`, as each system names it.
std::filesystem::path lumivaFolderIn(const std::filesystem::path& home);

/// The recovery folder inside the data folder `home`.
inline std::filesystem::path recoveredIn(const std::filesystem::path& home)
{
    return lumivaFolderIn(home) / "recovered";
}

}  // namespace lumiva::test

/*
 * Checks the data folder in two steps: which path a pair of environment values leads to, and how
 * the folders are made on disk. The values go to lumivaDataFolder as arguments, so no row has to
 * change the environment. The second test lets enterFolder build a chain of folders under a
 * temporary one and reads their permissions back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DesktopFolder.h"
#include "persistence/DataFolder.h"
#include "support/TempFolder.h"

namespace lumiva {
namespace {

// The XDG rules for the data folder of a start from the desktop menu, and the folders they ask to be the
// user's alone.

struct FolderCase {
    const char* name;
    // A null pointer stands for an unset variable; an empty string is a case of its own.
    const char* xdgDataHome;
    const char* home;
    std::optional<std::string> folder;
};

class XdgDesktopFolderChoice : public testing::TestWithParam<FolderCase> {};

TEST_P(XdgDesktopFolderChoice, FollowsTheXdgRules)
{
    const FolderCase& c = GetParam();
    EXPECT_EQ(lumivaDataFolder(c.xdgDataHome, c.home), c.folder);
}

// A relative data home counts as unset: "data" with home "/home/u" falls back to
// "/home/u/.local/share/lumiva". A relative home has nothing left to fall back to, so the result
// is nullopt.
INSTANTIATE_TEST_SUITE_P(
    Environments, XdgDesktopFolderChoice,
    testing::Values(FolderCase{"DataHomeSet", "/data", "/home/u", "/data/lumiva"},
                    FolderCase{"DataHomeUnset", nullptr, "/home/u", "/home/u/.local/share/lumiva"},
                    FolderCase{"DataHomeEmpty", "", "/home/u", "/home/u/.local/share/lumiva"},
                    FolderCase{"DataHomeRelative", "data", "/home/u", "/home/u/.local/share/lumiva"},
                    FolderCase{"NoHomeButDataHome", "/data", nullptr, "/data/lumiva"},
                    FolderCase{"NeitherKnown", nullptr, nullptr, std::nullopt},
                    FolderCase{"HomeRelative", nullptr, "home", std::nullopt}),
    [](const auto& info) { return info.param.name; });

using XdgEnterFolderTest = test::TempFolderTest;

TEST_F(XdgEnterFolderTest, NewFoldersArePrivateToTheUserAndOldOnesKeepTheirPermissions)
{
    std::filesystem::create_directories(dir / "share");
    const auto folder = dir / "share" / "deeper" / "lumiva";
    EXPECT_EQ(enterFolder(folder.string()), std::nullopt);
    // Both levels were missing, so the parent must be as private as the folder itself.
    for (const auto& made : {folder, folder.parent_path()})
        EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all) << made;
    // This needs a umask that leaves the group or others some access, as "share" was made with the
    // default permissions.
    EXPECT_NE(std::filesystem::status(dir / "share").permissions(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace lumiva

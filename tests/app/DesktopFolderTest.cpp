#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/DesktopFolder.h"
#include "persistence/DataFolder.h"
#include "support/TempFolder.h"

namespace lumiva {
namespace {

struct FolderCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    std::optional<std::string> folder;
};

class DesktopFolderChoice : public testing::TestWithParam<FolderCase> {};

TEST_P(DesktopFolderChoice, FollowsTheXdgRules)
{
    const FolderCase& c = GetParam();
    EXPECT_EQ(lumivaDataFolder(c.xdgDataHome, c.home), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DesktopFolderChoice,
    testing::Values(FolderCase{"DataHomeSet", "/data", "/home/u", "/data/lumiva"},
                    FolderCase{"DataHomeUnset", nullptr, "/home/u", "/home/u/.local/share/lumiva"},
                    FolderCase{"DataHomeEmpty", "", "/home/u", "/home/u/.local/share/lumiva"},
                    FolderCase{"DataHomeRelative", "data", "/home/u", "/home/u/.local/share/lumiva"},
                    FolderCase{"NoHomeButDataHome", "/data", nullptr, "/data/lumiva"},
                    FolderCase{"NeitherKnown", nullptr, nullptr, std::nullopt},
                    FolderCase{"HomeRelative", nullptr, "home", std::nullopt}),
    [](const auto& info) { return info.param.name; });

using EnterFolderTest = test::TempFolderTest;

TEST_F(EnterFolderTest, MakesMissingFoldersPrivateAndEntersTheLast)
{
    std::filesystem::create_directories(dir / "share");
    const auto folder = dir / "share" / "deeper" / "lumiva";
    EXPECT_EQ(enterFolder(folder.string()), std::nullopt);
    EXPECT_EQ(std::filesystem::current_path(), folder);
    for (const auto& made : {folder, folder.parent_path()})
        EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all) << made;
    // A folder that was already there keeps its permissions.
    EXPECT_NE(std::filesystem::status(dir / "share").permissions(), std::filesystem::perms::owner_all);

    EXPECT_EQ(enterFolder(folder.string()), std::nullopt) << "an existing folder is entered again";
    EXPECT_EQ(std::filesystem::current_path(), folder);
}

TEST_F(EnterFolderTest, AFileInTheWayIsReportedAndTheCurrentDirectoryStays)
{
    enter();
    std::ofstream(path("share")) << "not a folder";
    for (const auto& [folder, blocked] :
         {std::pair{path("share"), path("share")}, std::pair{path("share/lumiva"), path("share")}}) {
        EXPECT_EQ(enterFolder(folder),
                  "kansiota \"" + blocked + "\" ei voi tehdä: samanniminen tiedosto on tiellä")
            << folder;
        EXPECT_EQ(std::filesystem::current_path(), dir);
    }
}

}  // namespace
}  // namespace lumiva

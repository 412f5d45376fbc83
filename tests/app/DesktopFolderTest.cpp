/*
 * Checks enterFolder on real folders. On success it gives no message and the process's current
 * directory is the folder asked for; when a file blocks the way it gives a message and the
 * directory stays.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/DesktopFolder.h"
#include "support/TempFolder.h"

namespace lumiva {
namespace {

using EnterFolderTest = test::TempFolderTest;

// The data folder of a start from the desktop menu or the Start menu, with folders of any script.
TEST_F(EnterFolderTest, MakesMissingFoldersAndEntersTheLast)
{
    // Only "share" is made beforehand, so two levels, one with a space and an ä, are left to the
    // call.
    std::filesystem::create_directories(dir / "share");
    const std::string folder = path("share/syvempi ä/lumiva");
    EXPECT_EQ(enterFolder(folder), std::nullopt);
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), test::utf8Path(folder)));

    EXPECT_EQ(enterFolder(folder), std::nullopt) << "an existing folder is entered again";
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), test::utf8Path(folder)));
}

TEST_F(EnterFolderTest, AFileInTheWayIsReportedAndTheCurrentDirectoryStays)
{
    enter();
    std::ofstream(path("share")) << "not a folder";
    // The file stands first at the folder itself, then at its parent; the message names the file
    // in both cases.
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

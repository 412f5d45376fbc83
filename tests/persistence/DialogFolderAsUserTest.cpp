// Run as an unprivileged user (root may write anywhere): a program folder that the user may not write
// in, as an installed program's, sends the file dialogs to the current directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "persistence/FileCommands.h"
#include "support/TempFolder.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

using DialogFolderAsUserTest = test::InTempFolderTest;

TEST_F(DialogFolderAsUserTest, AFolderTheUserMayNotWriteInGivesTheCurrentDirectory)
{
    ASSERT_NE(::geteuid(), 0u) << "run this as an unprivileged user: root may write in every folder";
    std::filesystem::create_directory(dir / "locked");
    std::filesystem::permissions(dir / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    for (const std::string& programFolder : {std::string("/usr/bin"), path("locked")}) {
        FakeToolkit toolkit;
        Scene scene;
        toolkit.folder = programFolder;
        toolkit.fileAnswers = {std::nullopt, std::nullopt};
        SavetaClick(scene, toolkit);
        LoudClick(scene, toolkit);
        ASSERT_EQ(toolkit.saveDialogs.size(), 1u);
        ASSERT_EQ(toolkit.openDialogs.size(), 1u);
        EXPECT_EQ(toolkit.saveDialogs[0].startFolder, dir.string()) << programFolder;
        EXPECT_EQ(toolkit.openDialogs[0].startFolder, dir.string()) << programFolder;
    }
}

}  // namespace
}  // namespace lumiva

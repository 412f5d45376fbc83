#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/Recovery.h"
#include "persistence/WorldTestSupport.h"
#include "support/DataHome.h"
#include "support/Environment.h"

namespace lumiva {
namespace {

namespace fs = std::filesystem;

// Where the XDG rules put the recovery folder, and how they keep it.
class XdgRecoveryFolderTest : public test::TempFolderTest {};

TEST_F(XdgRecoveryFolderTest, TheFolderFollowsXdgDataHomeAndFallsBackToTheHomeFolder)
{
    struct Case {
        const char* dataHome;  // nothing: unset
        std::string expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/lumiva/recovered"},
        {nullptr, "/home/maija/.local/share/lumiva/recovered"},
        {"", "/home/maija/.local/share/lumiva/recovered"},
        {"relative/data", "/home/maija/.local/share/lumiva/recovered"},  // the XDG rule: relative is ignored
    };
    const test::KeptEnvironment kept{"HOME", "XDG_DATA_HOME"};
    test::setEnvironment("HOME", "/home/maija");
    for (const Case& c : cases) {
        if (c.dataHome)
            test::setEnvironment("XDG_DATA_HOME", c.dataHome);
        else
            test::unsetEnvironment("XDG_DATA_HOME");
        EXPECT_EQ(recoveryFolder(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

// A new recovery folder is the user's alone, as the XDG rules ask.
TEST_F(XdgRecoveryFolderTest, ANewFolderIsPrivateToTheUser)
{
    const fs::path folder = test::recoveredIn(path("data"));
    ASSERT_FALSE(writeRecoveryFile(folder.string(), test::Bytes{1, 2, 3}, 0).failure);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
}

}  // namespace
}  // namespace lumiva

#include "persistence/Recovery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "WorldTestSupport.h"

namespace lumiva {
namespace {

using test::Bytes;
namespace fs = std::filesystem;

class RecoveryTest : public test::TempFolderTest {};

TEST_F(RecoveryTest, TheFolderFollowsXdgDataHomeAndFallsBackToTheHomeFolder)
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
    ::setenv("HOME", "/home/maija", 1);
    for (const Case& c : cases) {
        if (c.dataHome)
            ::setenv("XDG_DATA_HOME", c.dataHome, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(recoveryFolder(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

TEST_F(RecoveryTest, TheFileIsNamedFromTheTimeAndNeverWritesOverAnEarlierOne)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const std::time_t when = 1798003172;  // 2026-12-23 05:19:32 UTC
    const std::string folder = path("data/lumiva/recovered");
    const Bytes first{1, 2, 3}, second{4, 5};

    const PlacedFile a = writeRecoveryFile(folder, first, when);
    const PlacedFile b = writeRecoveryFile(folder, second, when);
    ASSERT_FALSE(a.failure);
    ASSERT_FALSE(b.failure);
    EXPECT_EQ(a.name, folder + "/settinkit-2026-12-23-051932.dat");
    EXPECT_EQ(b.name, folder + "/settinkit-2026-12-23-051932-1.dat");
    EXPECT_EQ(test::readBytes(a.name), first);
    EXPECT_EQ(test::readBytes(b.name), second);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << "a new folder is the user's alone";
}

TEST_F(RecoveryTest, AFolderThatCannotBeMadeIsReported)
{
    test::writeBytes(path("data"), {});  // a file where a folder is needed
    const PlacedFile made = writeRecoveryFile(path("data/lumiva/recovered"), Bytes{1}, 0);
    ASSERT_TRUE(made.failure);
    EXPECT_EQ(made.failure->error, ENOTDIR);
    EXPECT_EQ(fs::path(made.name).parent_path(), path("data/lumiva/recovered"));
}

}  // namespace
}  // namespace lumiva

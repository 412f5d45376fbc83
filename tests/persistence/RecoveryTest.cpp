/*
 * Checks writeRecoveryFile() inside a temporary folder: how it picks a name from the time it is
 * given, and what it returns when the folder cannot be made.
 */
#include "persistence/Recovery.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "WorldTestSupport.h"
#include "support/DataHome.h"
#include "support/Environment.h"
#include "support/SystemErrors.h"

namespace lumiva {
namespace {

using test::Bytes;
namespace fs = std::filesystem;

class RecoveryTest : public test::TempFolderTest {};

TEST_F(RecoveryTest, TheFileIsNamedFromTheTimeAndNeverWritesOverAnEarlierOne)
{
    const test::KeptEnvironment kept{"TZ"};
    test::setEnvironment("TZ", "UTC");
    // tzset() takes the zone from TZ, so it has to follow the change; in another zone the hour in
    // the expected names would shift.
    tzset();
    const std::time_t when = 1798003172;  // 2026-12-23 05:19:32 UTC
    const fs::path folder = test::recoveredIn(path("data"));
    const Bytes first{1, 2, 3}, second{4, 5};

    const PlacedFile a = writeRecoveryFile(folder.string(), first, when);
    // Same folder and same second as the first call, so the plain name is taken and "-1" goes in
    // before the extension.
    const PlacedFile b = writeRecoveryFile(folder.string(), second, when);
    ASSERT_FALSE(a.failure);
    ASSERT_FALSE(b.failure);
    EXPECT_EQ(a.name, (folder / "settinkit-2026-12-23-051932.dat").string());
    EXPECT_EQ(b.name, (folder / "settinkit-2026-12-23-051932-1.dat").string());
    EXPECT_EQ(test::readBytes(a.name), first);
    EXPECT_EQ(test::readBytes(b.name), second);
}

TEST_F(RecoveryTest, AFolderThatCannotBeMadeIsReported)
{
    test::writeBytes(path("data"), {});  // a file where a folder is needed
    const fs::path folder = test::recoveredIn(path("data"));
    const PlacedFile made = writeRecoveryFile(folder.string(), Bytes{1}, 0);
    ASSERT_TRUE(made.failure);
    EXPECT_EQ(*made.failure, test::notAFolder());
    // Even on failure the name tells where the file would have gone.
    EXPECT_EQ(fs::path(made.name).parent_path(), folder);
}

}  // namespace
}  // namespace lumiva

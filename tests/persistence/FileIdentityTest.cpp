/*
 * Checks when a file counts as changed by another program, by comparing the identity taken when it
 * was seen with one taken later. A different size, time or underlying file counts as a change, and
 * so does a file where there was none. A file that is gone, or has a folder in its place, does
 * not.
 */
#include "persistence/FileIdentity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "WorldTestSupport.h"

namespace lumiva {
namespace {

namespace fs = std::filesystem;

class FileIdentityTest : public test::TempFolderTest {};

// Sets the file's modification time to `time`, so that only what a case means to change differs.
void sameTimeAs(const std::string& path, fs::file_time_type time)
{
    fs::last_write_time(path, time);
}

TEST_F(FileIdentityTest, OnlyAFileAnotherProgramChangedSinceItWasSeenCountsAsChanged)
{
    const std::string file = path("settinkit.dat");
    struct Case {
        const char* what;
        std::function<void(fs::file_time_type before)> change;
        bool changed;
    };
    const Case cases[] = {
        {"unchanged", [](fs::file_time_type) {}, false},
        {"changed size",
         [&](fs::file_time_type before) {
             // 34 bytes against 33, with the old time put back, so only the size can reveal the
             // change.
             test::writeBytes(file, test::Bytes(34, 1));
             sameTimeAs(file, before);
         },
         true},
        {"changed time",
         [&](fs::file_time_type before) { sameTimeAs(file, before + std::chrono::seconds(5)); }, true},
        {"replaced by another file of the same size and time",
         [&](fs::file_time_type before) {
             // Both files exist at once, so they are distinct to the system. After the rename,
             // size and time match the old file's.
             test::writeBytes(path("other"), test::Bytes(33, 2));
             sameTimeAs(path("other"), before);
             fs::rename(path("other"), file);
         },
         true},
        {"removed", [&](fs::file_time_type) { fs::remove(file); }, false},
        {"a folder in its place",
         [&](fs::file_time_type) {
             fs::remove(file);
             fs::create_directory(file);
         },
         false},
    };
    for (const Case& c : cases) {
        // The folder case leaves a folder under this name, which writeBytes could not write to.
        fs::remove_all(file);
        test::writeBytes(file, test::Bytes(33, 1));
        const fs::file_time_type before = fs::last_write_time(file);
        // The identity must be taken before the change, as it is what the later one is compared
        // with.
        const std::optional<FileIdentity> seen = identityOf(file);
        ASSERT_TRUE(seen);
        c.change(before);
        EXPECT_EQ(changedByAnother(seen, identityOf(file)), c.changed) << c.what;
    }
}

TEST_F(FileIdentityTest, AFileThatAppearedWhereNoneWasSeenCountsAsChanged)
{
    const std::string file = path("settinkit.dat");
    EXPECT_FALSE(changedByAnother(std::nullopt, identityOf(file)));
    // Even an empty file counts as having appeared.
    test::writeBytes(file, {});
    EXPECT_TRUE(changedByAnother(std::nullopt, identityOf(file)));
}

}  // namespace
}  // namespace lumiva

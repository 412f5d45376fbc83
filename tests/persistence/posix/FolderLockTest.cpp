#include "persistence/posix/FolderLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <set>

#include "persistence/FileAccess.h"
#include "persistence/Recovery.h"
#include "support/TempFolder.h"

namespace lumiva {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The POSIX side of the autosave's races: the lock on the folder's own descriptor, and the folders that
// fsync() must reach, seen through /proc.
class FolderLockTest : public test::TempFolderTest {};

// The lock's rules: one holder at a time, across descriptors of the same process too; a look that does not
// wait finds it taken; it goes with its holder.
TEST_F(FolderLockTest, TheFolderLockHasOneHolderAtATime)
{
    const auto open = [&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); };
    const int a = open(), b = open();
    std::future<bool> waiting;
    {
        const FolderLock first(a, FolderLock::Wait::Not);
        EXPECT_TRUE(first.held());
        EXPECT_FALSE(FolderLock(b, FolderLock::Wait::Not).held()) << "a second holder";
        waiting =
            std::async(std::launch::async, [&] { return FolderLock(b, FolderLock::Wait::UntilFree).held(); });
        EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
            << "a holder that waits did not wait";
    }
    EXPECT_TRUE(waiting.get()) << "the waiting holder never got the lock";
    EXPECT_TRUE(FolderLock(b, FolderLock::Wait::Not).held()) << "the lock outlived its holder";
    ::close(a);
    ::close(b);
}

// Each folder that a write makes, or adds a name to, is flushed, so that the new name survives a crash.
TEST_F(FolderLockTest, EveryFolderARecoveryFileAddsToIsFlushed)
{
    std::set<fs::path> synced;
    const SyncCall recording = [&](int fd) {
        synced.insert(fs::read_symlink("/proc/self/fd/" + std::to_string(fd)));
        return systemSync(fd);
    };
    const PlacedFile placed =
        writeRecoveryFile(path("data/lumiva/recovered"), Bytes{1, 2}, 0, "/somewhere", recording);
    ASSERT_FALSE(placed.failure);
    for (const char* folder :
         {"", "data", "data/lumiva", "data/lumiva/recovered", "data/lumiva/.recovered-from"})
        EXPECT_TRUE(synced.count(*folder ? dir / folder : dir)) << "not flushed: " << folder;
    EXPECT_TRUE(synced.count(placed.name)) << "the file itself";
}

}  // namespace
}  // namespace lumiva

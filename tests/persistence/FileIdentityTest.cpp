#include "persistence/FileIdentity.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "WorldTestSupport.h"

namespace lumiva {
namespace {

namespace fs = std::filesystem;

class FileIdentityTest : public test::TempFolderTest {};

// Sets the file's modification time to that of `like`, so that only what a case means to change differs.
void sameTimeAs(const std::string& path, const struct stat& like)
{
    const timespec times[2] = {like.st_atim, like.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(FileIdentityTest, OnlyAFileAnotherProgramChangedSinceItWasSeenCountsAsChanged)
{
    const std::string file = path("settinkit.dat");
    struct Case {
        const char* what;
        std::function<void(const struct stat& before)> change;
        bool changed;
    };
    const Case cases[] = {
        {"unchanged", [](const struct stat&) {}, false},
        {"changed size",
         [&](const struct stat& before) {
             test::writeBytes(file, test::Bytes(34, 1));
             sameTimeAs(file, before);
         },
         true},
        {"changed time",
         [&](const struct stat& before) {
             struct stat later = before;
             later.st_mtim.tv_sec += 5;
             sameTimeAs(file, later);
         },
         true},
        {"replaced by another file of the same size and time",
         [&](const struct stat& before) {
             test::writeBytes(path("other"), test::Bytes(33, 2));
             sameTimeAs(path("other"), before);
             fs::rename(path("other"), file);
         },
         true},
        {"removed", [&](const struct stat&) { fs::remove(file); }, false},
        {"a folder in its place",
         [&](const struct stat&) {
             fs::remove(file);
             fs::create_directory(file);
         },
         false},
    };
    for (const Case& c : cases) {
        fs::remove_all(file);
        test::writeBytes(file, test::Bytes(33, 1));
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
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
    test::writeBytes(file, {});
    EXPECT_TRUE(changedByAnother(std::nullopt, identityOf(file)));
}

}  // namespace
}  // namespace lumiva

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "persistence/WorldFile.h"
#include "persistence/WorldFormat.h"
#include "persistence/WorldTestSupport.h"

namespace lumiva {
namespace {

using test::Bytes;
using test::FileBytes;
namespace fs = std::filesystem;

// What only POSIX file systems have: names that are bytes of any encoding, permission bits, symbolic links
// any user may make, and a limit on a file's size.
class PosixWorldFileTest : public test::TempFolderTest {
protected:
    Scene scene;
};

TEST_F(PosixWorldFileTest, NamesAreTheFileSystemsBytesSpacesAndAllWhateverTheirEncoding)
{
    test::makeBusy(scene, 2);
    const std::string name = path("oma kentt\xe4 \xff.dat");  // Latin-1 bytes, not UTF-8
    ASSERT_EQ(SavetaMaailma(scene, name).result, SaveResult::Saved);
    EXPECT_EQ(names(), std::vector<std::string>{"oma kentt\xe4 \xff.dat"});
    Scene copy;
    ASSERT_EQ(LataaMaailma(copy, name).result, LoadResult::Loaded);
    EXPECT_EQ(copy.count(), 3);
}

TEST_F(PosixWorldFileTest, SavingKeepsTheReplacedFilesPermissions)
{
    test::writeBytes(path("w"), {});
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(path("w"), mode);
    ASSERT_EQ(SavetaMaailma(scene, path("w")).result, SaveResult::Saved);
    EXPECT_EQ(fs::status(path("w")).permissions(), mode);
}

TEST_F(PosixWorldFileTest, SavingThroughALinkReplacesTheFileItPointsToAndKeepsTheLink)
{
    fs::create_directories(path("real/worlds"));
    test::writeBytes(path("real/worlds/w"), Bytes(113, 0xAB));
    fs::create_symlink("worlds/w", path("real/middle"));  // relative to the link's own folder
    fs::create_symlink(path("real/middle"), path("link"));
    ASSERT_EQ(SavetaMaailma(scene, path("link")).result, SaveResult::Saved);
    EXPECT_TRUE(fs::is_symlink(path("link")));
    EXPECT_TRUE(fs::is_symlink(path("real/middle")));
    EXPECT_EQ(test::readBytes(path("real/worlds/w")), encodeWorld(scene));
    EXPECT_EQ(names(), (std::vector<std::string>{"link", "real"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(path("real/worlds")), {}), 1)
        << "no temporary file is left";
}

TEST_F(PosixWorldFileTest, SavingThroughALinkToNothingCreatesItsTarget)
{
    fs::create_symlink("new", path("link"));
    ASSERT_EQ(SavetaMaailma(scene, path("link")).result, SaveResult::Saved);
    EXPECT_TRUE(fs::is_symlink(path("link")));
    EXPECT_EQ(test::readBytes(path("new")), encodeWorld(scene));
}

TEST_F(PosixWorldFileTest, SavingThroughALoopOfLinksFailsAndLeavesThem)
{
    fs::create_symlink("b", path("a"));
    fs::create_symlink("a", path("b"));
    EXPECT_EQ(SavetaMaailma(scene, path("a")).result, SaveResult::Failed);
    EXPECT_TRUE(fs::is_symlink(path("a")));
    EXPECT_TRUE(fs::is_symlink(path("b")));
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
}

// The write itself fails halfway: a file-size limit binds root too. In a child process, so that the limit
// and the ignored signal do not reach the rest of the tests.
// Exits 0 when the save reports failure, 1 when it claims success.
[[noreturn]] void saveUnderASizeLimit(const Scene& scene, const std::string& name, rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::_Exit(SavetaMaailma(scene, name).result == SaveResult::Failed ? 0 : 1);
}

TEST_F(PosixWorldFileTest, AWriteThatFailsHalfwayLeavesTheOldFileIntact)
{
    const Bytes old = FileBytes{}.i32(0).planet(1, 2, 3, 4, 5).tail(6, 7, 255).bytes;
    test::writeBytes(path("w"), old);
    for (int i = 0; i < Scene::maxPlanetIndex; ++i) test::addPlanet(scene, {1, 1, 1, 1}, 1);
    EXPECT_EXIT(saveUnderASizeLimit(scene, path("w"), 4096), testing::ExitedWithCode(0), "");
    EXPECT_EQ(test::readBytes(path("w")), old);
    EXPECT_EQ(names(), std::vector<std::string>{"w"}) << "the temporary file is removed";
}

}  // namespace
}  // namespace lumiva

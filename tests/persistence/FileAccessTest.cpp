/*
 * Checks on real files in a temporary folder how a file is kept aside, written under a new name,
 * or overwritten in place. The first two choose a free name themselves and report it in a
 * PlacedFile, so both the name and the contents are compared. Failures come from a write call
 * passed in by the test, which reports a full disk partway. Sizes follow from the world format: 13
 * bytes plus 20 for each planet, so oldWorld is 33 bytes.
 */
#include "persistence/FileAccess.h"

#include "persistence/AtomicReplace.h"
#include "persistence/FreeName.h"
#include "persistence/InPlaceWrite.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "FileAccessWorlds.h"
#include "support/FailingWrites.h"
#include "support/FileSystems.h"
#include "support/SystemErrors.h"

namespace lumiva {
namespace {

using test::Bytes;
namespace fs = std::filesystem;

class FileAccessTest : public test::TempFolderTest {};

using test::oldWorld;
using test::worldOfPlanets;

TEST_F(FileAccessTest, KeptAsideCopiesTakeTheFirstFreeNumberAndNeverReplaceAnEarlierOne)
{
    struct Case {
        std::vector<std::string> earlier;
        std::string kept;
    };
    // In the last row only number 1 is taken, so the plain name is still free and is used: the
    // search starts at the bare name, not after the highest number.
    const Case cases[] = {
        {{}, "settinkit.dat.rikki"},
        {{"settinkit.dat.rikki"}, "settinkit.dat.rikki.1"},
        {{"settinkit.dat.rikki", "settinkit.dat.rikki.1"}, "settinkit.dat.rikki.2"},
        {{"settinkit.dat.rikki.1"}, "settinkit.dat.rikki"},
    };
    for (const auto& [fileSystem, calls] : test::renameCallsOfEachFileSystem()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fileSystem) + ": " + c.kept);
            // The rows share one folder, and a copy left by the row before could push the expected
            // number up.
            for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
            // Earlier copy i holds three bytes of value i, so a replaced or swapped copy shows in
            // its contents.
            for (std::size_t i = 0; i < c.earlier.size(); ++i)
                test::writeBytes(path(c.earlier[i]), Bytes(3, i));
            test::writeBytes(path("settinkit.dat"), oldWorld);

            const PlacedFile kept = keepAside(path("settinkit.dat"), path("settinkit.dat.rikki"), calls);
            EXPECT_FALSE(kept.failure);
            EXPECT_EQ(kept.name, path(c.kept));
            EXPECT_EQ(test::readBytes(path(c.kept)), oldWorld);
            EXPECT_FALSE(fs::exists(path("settinkit.dat")));
            for (std::size_t i = 0; i < c.earlier.size(); ++i)
                EXPECT_EQ(test::readBytes(path(c.earlier[i])), Bytes(3, i))
                    << c.earlier[i] << " was replaced";
            EXPECT_EQ(names().size(), c.earlier.size() + 1) << "a reserved name was left behind";
        }
    }
}

TEST_F(FileAccessTest, ANewFileTakesTheFirstFreeNumberBeforeItsExtension)
{
    test::writeBytes(path("a.dat"), Bytes{1});
    test::writeBytes(path("a-1.dat"), Bytes{2});
    const PlacedFile made = writeNewFile(path("a"), ".dat", oldWorld);
    EXPECT_FALSE(made.failure);
    EXPECT_EQ(made.name, path("a-2.dat"));
    EXPECT_EQ(test::readBytes(path("a-2.dat")), oldWorld);
    EXPECT_EQ(test::readBytes(path("a.dat")), Bytes{1});
    EXPECT_EQ(test::readBytes(path("a-1.dat")), Bytes{2});
}

TEST_F(FileAccessTest, ANewFileThatCannotBeWrittenWholeIsRemoved)
{
    // The world is 73 bytes and the write fails after 10, so a partial file has to be cleaned up.
    const PlacedFile made = writeNewFile(path("a"), ".dat", worldOfPlanets(3), test::failingAfter(10));
    ASSERT_TRUE(made.failure);
    EXPECT_EQ(*made.failure, test::diskFull());
    EXPECT_TRUE(names().empty());
}

// Old files shorter and longer than the new world, the failure early and late in the write.
TEST_F(FileAccessTest, WritingInPlaceThatFailsPartWayPutsTheOldBytesBack)
{
    const Bytes newWorld = worldOfPlanets(5);  // 113 bytes
    struct Case {
        Bytes old;
        std::size_t allowed;
    };
    // With 33 old bytes and 60 allowed, the write fails beyond the old end, so putting back must
    // also shorten the file. With 193 old bytes and 112 allowed, it fails one byte before the new
    // world is complete.
    const Case cases[] = {
        {oldWorld, 0}, {oldWorld, 60}, {worldOfPlanets(9), 1}, {worldOfPlanets(9), 112}, {{}, 50},
    };
    for (const Case& c : cases) {
        test::writeBytes(path("w"), c.old);
        const std::optional<Reason> failure =
            writeInPlace(path("w"), newWorld, test::failingAfter(c.allowed));
        EXPECT_EQ(failure, test::diskFull()) << c.old.size() << " " << c.allowed;
        EXPECT_EQ(test::readBytes(path("w")), c.old) << c.old.size() << " " << c.allowed;
    }
}

TEST_F(FileAccessTest, WritingInPlaceLeavesExactlyTheNewBytes)
{
    // The 193 bytes must shrink to 33, and the empty file must grow to them.
    for (const Bytes& old : {worldOfPlanets(9), Bytes{}}) {
        test::writeBytes(path("w"), old);
        EXPECT_FALSE(writeInPlace(path("w"), oldWorld));
        EXPECT_EQ(test::readBytes(path("w")), oldWorld) << old.size();
    }
}

}  // namespace
}  // namespace lumiva

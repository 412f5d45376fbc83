#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "WorldTestSupport.h"
#include "persistence/WorldFile.h"
#include "persistence/WorldFormat.h"

namespace lumiva {
namespace {

using test::Bytes;
using test::FileBytes;
using test::SceneState;
namespace fs = std::filesystem;

class WorldFileTest : public test::TempFolderTest {
protected:
    Scene scene;
};

TEST_F(WorldFileTest, SavedWorldsLoadBackWhole)
{
    for (int planets : {0, 2, 300}) {
        Scene original;
        test::makeBusy(original, planets);
        original.Planeetta(0)->moveAndSize({7, 8, 90, 100});
        const std::string name = path("world" + std::to_string(planets));
        ASSERT_EQ(SavetaMaailma(original, name).result, SaveResult::Saved);
        EXPECT_EQ(fs::file_size(name), 33u + 20u * planets);

        Scene copy;
        ASSERT_EQ(LataaMaailma(copy, name).result, LoadResult::Loaded);
        EXPECT_TRUE(SceneState(copy).planets == SceneState(original).planets) << planets;
        EXPECT_EQ(copy.Öörth.box(), (Box{7, 8, 90, 100}));
        EXPECT_EQ(copy.LaukaisuVoima, original.LaukaisuVoima);
        EXPECT_EQ(copy.LaukaisuKulma, original.LaukaisuKulma);
        EXPECT_TRUE(copy.checked.ÖörthiJoo);
    }
}

TEST_F(WorldFileTest, NamesAreTheFileSystemsBytesSpacesAndAllWhateverTheirEncoding)
{
    test::makeBusy(scene, 2);
    const std::string name = path("oma kentt\xe4 \xff.dat");  // Latin-1 bytes, not UTF-8
    ASSERT_EQ(SavetaMaailma(scene, name).result, SaveResult::Saved);
    EXPECT_EQ(names(), std::vector<std::string>{"oma kentt\xe4 \xff.dat"});
    Scene copy;
    ASSERT_EQ(LataaMaailma(copy, name).result, LoadResult::Loaded);
    EXPECT_EQ(copy.count(), 3);
}

TEST_F(WorldFileTest, LoadingLeavesTheSatelliteWhereItWas)
{
    test::writeBytes(path("w"), FileBytes{}.i32(0).planet(10, 20, 30, 40, 5).tail(1, 2, 0).bytes);
    scene.Satelliitti.move(123, 456);
    ASSERT_EQ(LataaMaailma(scene, path("w")).result, LoadResult::Loaded);
    EXPECT_EQ(scene.Satelliitti.box(), (Box{123, 456, 9, 9}));
    EXPECT_EQ(scene.LaukaisuKulma, 2);
}

TEST_F(WorldFileTest, AnEmptyFileOnlyMovesTheEarthPicture)
{
    test::makeBusy(scene, 2);
    SceneState expected(scene);
    expected.earth = scene.Planeetta(0)->box();
    test::writeBytes(path("empty"), {});
    EXPECT_EQ(LataaMaailma(scene, path("empty")).result, LoadResult::Empty);
    EXPECT_TRUE(SceneState(scene) == expected);
    EXPECT_EQ(fs::file_size(path("empty")), 0u);
}

TEST_F(WorldFileTest, AMissingFileIsReportedAndNotCreated)
{
    const SceneState before(scene);
    EXPECT_EQ(LataaMaailma(scene, path("nothing")).result, LoadResult::Missing);
    EXPECT_TRUE(SceneState(scene) == before);
    EXPECT_TRUE(names().empty());
}

TEST_F(WorldFileTest, AFolderInPlaceOfTheFileCannotBeRead)
{
    fs::create_directory(path("folder"));
    const SceneState before(scene);
    EXPECT_EQ(LataaMaailma(scene, path("folder")).result, LoadResult::ReadFailed);
    EXPECT_TRUE(SceneState(scene) == before);
}

TEST_F(WorldFileTest, AReadOnlyFileLoads)
{
    test::writeBytes(path("ro"), FileBytes{}.i32(-1).tail(3, 0, 1).bytes);
    fs::permissions(path("ro"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(LataaMaailma(scene, path("ro")).result, LoadResult::Loaded);
    EXPECT_EQ(scene.LaukaisuVoima, 3);
}

TEST_F(WorldFileTest, AFileOfPlanetsZeroToThreeReplacesPlanetsZeroToSeven)
{
    test::makeBusy(scene, 7);
    FileBytes f;
    f.i32(3);
    for (int i = 0; i <= 3; ++i) f.planet(100 * i, 50 * i, 10 + i, 20 + i, 0x00112233u + i);
    test::writeBytes(path("four"), f.tail(4, 0.75f, 0).bytes);

    ASSERT_EQ(LataaMaailma(scene, path("four")).result, LoadResult::Loaded);
    ASSERT_EQ(scene.count(), 4);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(scene.Planeetta(i)->box(), (Box{100.0f * i, 50.0f * i, 10.0f + i, 20.0f + i})) << i;
        EXPECT_EQ(scene.Planeetta(i)->fill(), 0x00112233u + i) << i;
        EXPECT_TRUE(scene.Planeetta(i)->shown()) << i;
    }
}

TEST_F(WorldFileTest, ANegativeCountKeepsPlanetZeroAndReadsTheTail)
{
    test::makeBusy(scene, 4);
    const Box planet0 = scene.Planeetta(0)->box();
    test::writeBytes(path("neg"), FileBytes{}.i32(-3).tail(-8, 1.5f, 0).bytes);
    ASSERT_EQ(LataaMaailma(scene, path("neg")).result, LoadResult::Loaded);
    EXPECT_EQ(scene.count(), 1);
    EXPECT_EQ(scene.Planeetta(0)->box(), planet0);
    EXPECT_EQ(scene.Planeetta(0)->fill(), Scene::earthBlue);
    EXPECT_EQ(scene.LaukaisuVoima, -8);
    EXPECT_EQ(scene.LaukaisuKulma, 1.5f);
    EXPECT_FALSE(scene.checked.ÖörthiJoo);
    EXPECT_EQ(scene.Öörth.box(), planet0);
}

TEST_F(WorldFileTest, ARefusedFileLeavesTheSceneUntouched)
{
    test::makeBusy(scene, 5);
    const SceneState before(scene);
    for (const test::BadFile& bad : test::badFiles()) {
        test::writeBytes(path(bad.name), bad.bytes);
        EXPECT_EQ(LataaMaailma(scene, path(bad.name)).result, LoadResult::Refused) << bad.name;
        EXPECT_TRUE(SceneState(scene) == before) << bad.name;
    }
}

TEST_F(WorldFileTest, SavingOverALongerFileLeavesExactlyTheNewWorld)
{
    test::writeBytes(path("w"), Bytes(113, 0xAB));
    ASSERT_EQ(SavetaMaailma(scene, path("w")).result, SaveResult::Saved);
    EXPECT_EQ(test::readBytes(path("w")), encodeWorld(scene));
    EXPECT_EQ(names(), std::vector<std::string>{"w"});
}

TEST_F(WorldFileTest, SavingKeepsTheReplacedFilesPermissions)
{
    test::writeBytes(path("w"), {});
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(path("w"), mode);
    ASSERT_EQ(SavetaMaailma(scene, path("w")).result, SaveResult::Saved);
    EXPECT_EQ(fs::status(path("w")).permissions(), mode);
}

TEST_F(WorldFileTest, SavingThroughALinkReplacesTheFileItPointsToAndKeepsTheLink)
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

TEST_F(WorldFileTest, SavingThroughALinkToNothingCreatesItsTarget)
{
    fs::create_symlink("new", path("link"));
    ASSERT_EQ(SavetaMaailma(scene, path("link")).result, SaveResult::Saved);
    EXPECT_TRUE(fs::is_symlink(path("link")));
    EXPECT_EQ(test::readBytes(path("new")), encodeWorld(scene));
}

TEST_F(WorldFileTest, SavingThroughALoopOfLinksFailsAndLeavesThem)
{
    fs::create_symlink("b", path("a"));
    fs::create_symlink("a", path("b"));
    EXPECT_EQ(SavetaMaailma(scene, path("a")).result, SaveResult::Failed);
    EXPECT_TRUE(fs::is_symlink(path("a")));
    EXPECT_TRUE(fs::is_symlink(path("b")));
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(WorldFileTest, AFolderStandingWhereTheFileShouldBeIsLeftAsItWas)
{
    fs::create_directory(path("w"));
    test::writeBytes(path("w/inside"), Bytes{1, 2, 3});
    EXPECT_EQ(SavetaMaailma(scene, path("w")).result, SaveResult::Failed);
    EXPECT_TRUE(fs::is_directory(path("w")));
    EXPECT_EQ(test::readBytes(path("w/inside")), (Bytes{1, 2, 3}));
    EXPECT_EQ(names(), std::vector<std::string>{"w"}) << "the temporary file is removed";
}

TEST_F(WorldFileTest, SavingIntoAMissingFolderFails)
{
    EXPECT_EQ(SavetaMaailma(scene, path("gone/w")).result, SaveResult::Failed);
    EXPECT_TRUE(names().empty());
}

// Exits 0 when the save reports failure, 1 when it claims success.
[[noreturn]] void saveUnderASizeLimit(const Scene& scene, const std::string& name, rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::_Exit(SavetaMaailma(scene, name).result == SaveResult::Failed ? 0 : 1);
}

// The write itself fails halfway: a file-size limit binds root too. In a child process, so that the limit
// and the ignored signal do not reach the rest of the tests.
TEST_F(WorldFileTest, AWriteThatFailsHalfwayLeavesTheOldFileIntact)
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

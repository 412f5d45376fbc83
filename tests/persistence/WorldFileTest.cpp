/*
 * Exercises SavetaMaailma() and LataaMaailma() on real files in a temporary folder. A test either
 * saves a scene and reads the result back, or places hand-built bytes and loads them; many then
 * compare the scene with a SceneState taken beforehand, or the folder's entries with names(). The
 * rule they pin down is that Missing, ReadFailed and Refused leave the scene unchanged, Empty
 * changes only the earth picture, and Loaded applies what the file holds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "WorldTestSupport.h"
#include "persistence/WorldFile.h"
#include "persistence/WorldFormat.h"
#include "support/ReadOnly.h"

namespace lumiva {
namespace {

using test::Bytes;
using test::FileBytes;
using test::SceneState;
namespace fs = std::filesystem;

class WorldFileTest : public test::TempFolderTest {
protected:
    // GoogleTest constructs the fixture anew for each test, so no test sees a scene that another
    // has changed.
    Scene scene;
};

TEST_F(WorldFileTest, SavedWorldsLoadBackWhole)
{
    for (int planets : {0, 2, 300}) {
        Scene original;
        test::makeBusy(original, planets);
        // Planet 0 gets a box of its own here, so the later check of Öörth shows that the picture
        // follows planet 0 on loading.
        original.Planeetta(0)->moveAndSize({7, 8, 90, 100});
        const std::string name = path("world" + std::to_string(planets));
        ASSERT_EQ(SavetaMaailma(original, name).result, SaveResult::Saved);
        // 4 bytes of count, 20 a planet and a 9-byte tail. Planet 0 is there besides the added
        // ones, so 0 added planets give 4 + 20 + 9 = 33 bytes and 300 give 6033.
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

TEST_F(WorldFileTest, LoadingLeavesTheSatelliteWhereItWas)
{
    test::writeBytes(path("w"), FileBytes{}.i32(0).planet(10, 20, 30, 40, 5).tail(1, 2, 0).bytes);
    // The file has no field for the satellite, so a position set before loading must still be
    // there afterwards.
    scene.Satelliitti.move(123, 456);
    ASSERT_EQ(LataaMaailma(scene, path("w")).result, LoadResult::Loaded);
    EXPECT_EQ(scene.Satelliitti.box(), (Box{123, 456, 9, 9}));
    EXPECT_EQ(scene.LaukaisuKulma, 2);
}

TEST_F(WorldFileTest, AnEmptyFileOnlyMovesTheEarthPicture)
{
    test::makeBusy(scene, 2);
    SceneState expected(scene);
    // The one difference allowed: Öörth takes the box of planet 0, which the empty file itself
    // says nothing about.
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
    // Trying to load must not leave an empty file behind.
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
    // A count of -1 announces no planet records, so these 13 bytes (count and tail) are a whole
    // world.
    test::writeBytes(path("ro"), FileBytes{}.i32(-1).tail(3, 0, 1).bytes);
    test::makeReadOnly(path("ro"));
    EXPECT_EQ(LataaMaailma(scene, path("ro")).result, LoadResult::Loaded);
    EXPECT_EQ(scene.LaukaisuVoima, 3);
}

TEST_F(WorldFileTest, AFileOfPlanetsZeroToThreeReplacesPlanetsZeroToSeven)
{
    test::makeBusy(scene, 7);
    FileBytes f;
    // The count field holds the highest planet index, not the number of planets: 3 announces the
    // four records 0 to 3.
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
    // Kept from before the load, because the file brings no record that could supply planet 0's
    // box.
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
    // One scene takes all the bad files in turn, so a change made by one of them would also show
    // in the checks after it.
    for (const test::BadFile& bad : test::badFiles()) {
        test::writeBytes(path(bad.name), bad.bytes);
        EXPECT_EQ(LataaMaailma(scene, path(bad.name)).result, LoadResult::Refused) << bad.name;
        EXPECT_TRUE(SceneState(scene) == before) << bad.name;
    }
}

TEST_F(WorldFileTest, SavingOverALongerFileLeavesExactlyTheNewWorld)
{
    // 80 bytes more than the 33 that a world with planet 0 alone needs, so a leftover end of the
    // old content would show in the comparison.
    test::writeBytes(path("w"), Bytes(113, 0xAB));
    ASSERT_EQ(SavetaMaailma(scene, path("w")).result, SaveResult::Saved);
    EXPECT_EQ(test::readBytes(path("w")), encodeWorld(scene));
    EXPECT_EQ(names(), std::vector<std::string>{"w"});
}

TEST_F(WorldFileTest, AFolderStandingWhereTheFileShouldBeIsLeftAsItWas)
{
    fs::create_directory(path("w"));
    // With a file inside, the test can tell an untouched folder from one that was removed and made
    // again.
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

}  // namespace
}  // namespace lumiva

/*
 * Checks the byte format without touching the disk: encodeWorld() turns a scene into bytes,
 * decodeWorld() turns bytes into a status and a World, and applyWorld() puts a World into a scene.
 * The writer is compared with bytes spelled out by hand or by FileBytes, and the reader is fed
 * from FileBytes, so an error made alike in both directions cannot cancel itself out. Only the
 * last test joins the three steps into a round trip. A decoded world is looked at only once its
 * status is known to be World.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "WorldTestSupport.h"
#include "persistence/WorldFormat.h"

namespace lumiva {
namespace {

using test::Bytes;
using test::FileBytes;
using test::SceneState;

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

TEST(WorldFormat, WritesTheExampleWorldByteForByte)
{
    Scene scene;
    scene.Planeetta(0)->moveAndSize({312.4f, 240, 55, 55});
    scene.Planeetta(0)->setFill(0x00800000);  // red 0, green 0, blue 128
    scene.LaukaisuVoima = 10;
    scene.LaukaisuKulma = 0.5f;
    scene.checked.ÖörthiJoo = true;
    // Count 0, then the box 312, 240, 55, 55, the colour, the power, the angle and the flag, low
    // byte first. 312.4 rounds to 312 = 0x138, hence 38 01 00 00; the colour 0x00800000 ends in 80
    // 00; 0.5f has the bits 0x3F000000, hence 00 00 00 3F.
    const Bytes expected{0x00, 0x00, 0x00, 0x00, 0x38, 0x01, 0x00, 0x00, 0xF0, 0x00, 0x00,
                         0x00, 0x37, 0x00, 0x00, 0x00, 0x37, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x80, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, 0xFF};
    EXPECT_EQ(encodeWorld(scene), expected);
}

TEST(WorldFormat, WritesTwentyBytesAPlanetInIndexOrder)
{
    Scene scene;
    test::addPlanet(scene, {1, 2, 3, 4}, 0x00030201);
    test::addPlanet(scene, {-5, -6, 7, 8}, 0x00060504);
    scene.LaukaisuVoima = int32Min;
    // Minus zero equals zero as a float but differs in its sign bit, so only the comparison of
    // bytes shows that the sign is written.
    scene.LaukaisuKulma = -0.0f;
    const Bytes expected = FileBytes{}
                               .i32(2)
                               .planet(312, 240, 55, 55, Scene::earthBlue)
                               .planet(1, 2, 3, 4, 0x00030201)
                               .planet(-5, -6, 7, 8, 0x00060504)
                               .tail(int32Min, -0.0f, 0)
                               .bytes;
    // 4 for the count, 3 * 20 for planet 0 and the two added ones, 9 for the tail.
    EXPECT_EQ(encodeWorld(scene).size(), 73u);
    EXPECT_EQ(encodeWorld(scene), expected);
}

// One value put into a box and the integer that must stand in the file for it.
struct RoundingCase {
    float value;
    std::int32_t written;
    // GoogleTest finds this by name and shows a failing case as "10.5 -> 10" instead of a dump of
    // its bytes.
    friend void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.value << " -> " << c.written; }
};

class BoxRounding : public testing::TestWithParam<RoundingCase> {};

TEST_P(BoxRounding, EveryBoxValueRoundsToNearestHalvesToEven)
{
    const RoundingCase c = GetParam();
    Scene scene;
    // Left and top take the value with its sign, width and height its magnitude, so a single case
    // covers all four fields without a negative size.
    const float size = std::fabs(c.value);
    ASSERT_TRUE(scene.Planeetta(0)->moveAndSize({c.value, c.value, size, size}));
    // Rounding halves to even is symmetric, so -3.5 gives -4 for the position and 4 for the size.
    // The lower limit is the exception: -3e9 is held at int32Min, but its magnitude 3e9 at
    // int32Max, and std::abs(int32Min) would overflow.
    const std::int32_t sizeWritten = c.written == int32Min ? int32Max : std::abs(c.written);
    const Bytes expected = FileBytes{}
                               .i32(0)
                               .planet(c.written, c.written, sizeWritten, sizeWritten, Scene::earthBlue)
                               .tail(0, 0, 0)
                               .bytes;
    EXPECT_EQ(encodeWorld(scene), expected);
}

// 10.5 and 11.5 lie halfway and go to the even neighbours 10 and 12, where rounding halves up
// would give 11 and 12. 2.5001 is past the half and goes to 3.
INSTANTIATE_TEST_SUITE_P(Table, BoxRounding,
                         testing::Values(RoundingCase{312.4f, 312}, RoundingCase{10.5f, 10},
                                         RoundingCase{11.5f, 12}, RoundingCase{-2.5f, -2},
                                         RoundingCase{-3.5f, -4}, RoundingCase{0.5f, 0},
                                         RoundingCase{-0.4f, 0}, RoundingCase{2.5001f, 3},
                                         RoundingCase{16777216.0f, 16777216},
                                         // Beyond the file's range: the nearest value it can hold.
                                         RoundingCase{3e9f, int32Max}, RoundingCase{-3e9f, int32Min}));

TEST(WorldFormat, WritesTheEarthFlagAs255Or0)
{
    Scene scene;
    scene.checked.ÖörthiJoo = true;
    EXPECT_EQ(encodeWorld(scene).back(), 255);
    scene.checked.ÖörthiJoo = false;
    EXPECT_EQ(encodeWorld(scene).back(), 0);
}

TEST(WorldFormat, ReadsAnyNonzeroFlagAsChecked)
{
    // The writer produces only 0 and 255; 1, 2 and 128 show that the reader tests for nonzero
    // rather than for one value or one bit.
    for (int flag : {0, 1, 2, 128, 255}) {
        const DecodedWorld d =
            decodeWorld(FileBytes{}.i32(-1).tail(0, 0, static_cast<std::uint8_t>(flag)).bytes);
        ASSERT_EQ(d.status, DecodeStatus::World);
        EXPECT_EQ(d.world.ÖörthiJoo, flag != 0) << flag;
    }
}

TEST(WorldFormat, ReadsEveryFieldAndDropsTheColourTopByte)
{
    const float angle = std::bit_cast<float>(0x00000001u);  // the smallest subnormal, kept bit for bit
    const DecodedWorld d = decodeWorld(FileBytes{}
                                           .i32(1)
                                           .planet(-7, 8, 9, 10, 0xFF123456)
                                           .planet(int32Min, int32Max, 0, int32Max, 0x00ABCDEF)
                                           .tail(int32Max, angle, 3)
                                           .bytes);
    ASSERT_EQ(d.status, DecodeStatus::World);
    // The first colour loses its top byte, 0xFF123456 becoming 0x00123456. The second record holds
    // the extreme positions and a width of 0, which is allowed because only negative sizes are
    // refused.
    const std::vector<PlanetRecord> expected{{-7, 8, 9, 10, 0x00123456},
                                             {int32Min, int32Max, 0, int32Max, 0x00ABCDEF}};
    EXPECT_EQ(d.world.planets, expected);
    EXPECT_EQ(d.world.LaukaisuVoima, int32Max);
    // Compared as bits, so that a value flushed to zero or otherwise altered on the way cannot
    // pass.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(d.world.LaukaisuKulma), 1u);
    EXPECT_TRUE(d.world.ÖörthiJoo);
}

TEST(WorldFormat, ANegativeCountReadsNoPlanetAndTheTailFromOffsetFour)
{
    for (std::int32_t count : {-1, -2, int32Min}) {
        // The tail follows the count directly, which makes a file of 13 bytes. However negative
        // the count is, it must not be used to work out an offset: int32Min + 1 records of 20
        // bytes would lead far outside the data.
        const DecodedWorld d = decodeWorld(FileBytes{}.i32(count).tail(42, 1.25f, 7).bytes);
        ASSERT_EQ(d.status, DecodeStatus::World) << count;
        EXPECT_TRUE(d.world.planets.empty());
        EXPECT_EQ(d.world.LaukaisuVoima, 42);
        EXPECT_EQ(d.world.LaukaisuKulma, 1.25f);
        EXPECT_TRUE(d.world.ÖörthiJoo);
    }
}

TEST(WorldFormat, IgnoresBytesAfterTheFlag)
{
    Bytes bytes = FileBytes{}.i32(0).planet(1, 2, 3, 4, 5).tail(6, 7, 0).bytes;
    // Room for four more planet records. The count of 0 still means one planet, and the flag is
    // the byte right after the angle, not the last byte of the file.
    bytes.insert(bytes.end(), 80, 0xEE);
    const DecodedWorld d = decodeWorld(bytes);
    ASSERT_EQ(d.status, DecodeStatus::World);
    EXPECT_EQ(d.world.planets.size(), 1u);
    EXPECT_FALSE(d.world.ÖörthiJoo);
}

TEST(WorldFormat, AnEmptyFileIsNoWorldAndNoFault)
{
    EXPECT_EQ(decodeWorld({}).status, DecodeStatus::Empty);
}

TEST(WorldFormat, RefusesEveryFileThatIsNotAWholeWorld)
{
    // Bad files that are refused for something other than their length. The keys must match the
    // names in badFiles() exactly, since a name not found here is expected to give TooShort.
    const std::map<std::string, DecodeStatus> reasons{
        {"CountAboveTheLargestIndex", DecodeStatus::TooManyPlanets},
        {"LargestCountWithFewBytes", DecodeStatus::TooManyPlanets},
        {"NegativeWidth", DecodeStatus::NegativeSize},
        {"NegativeHeight", DecodeStatus::NegativeSize},
        {"InfiniteAngle", DecodeStatus::AngleNotFinite},
        {"MinusInfiniteAngle", DecodeStatus::AngleNotFinite},
        {"AngleNotANumber", DecodeStatus::AngleNotFinite},
    };
    for (const test::BadFile& bad : test::badFiles()) {
        const auto reason = reasons.find(bad.name);
        // LargestCountWithFewBytes is too short as well, yet TooManyPlanets is expected: the count
        // has to be checked against its limit before a length is worked out from it.
        EXPECT_EQ(decodeWorld(bad.bytes).status,
                  reason == reasons.end() ? DecodeStatus::TooShort : reason->second)
            << bad.name;
    }
}

TEST(WorldFormat, AcceptsTheLargestWorld)
{
    FileBytes f;
    // The highest index allowed, 32767, announces 32768 records.
    f.i32(Scene::maxPlanetIndex);
    for (int i = 0; i <= Scene::maxPlanetIndex; ++i)
        f.planet(i, -i, i % 50, 1, static_cast<std::uint32_t>(i));
    f.tail(1, 2, 3);
    // Makes sure that the file sits exactly on the limit: 4 + 32768 * 20 + 9 = 655373 bytes.
    ASSERT_EQ(f.bytes.size(), worldLayout::maxBytes);
    const DecodedWorld d = decodeWorld(f.bytes);
    ASSERT_EQ(d.status, DecodeStatus::World);
    ASSERT_EQ(d.world.planets.size(), 32768u);
    // The last record differs from its neighbours in position and colour, so reading that slipped
    // by a record would be noticed. Its width is 32767 % 50 = 17.
    EXPECT_EQ(d.world.planets.back(), (PlanetRecord{32767, -32767, 32767 % 50, 1, 32767}));
}

TEST(ApplyWorld, ReplacesEightPlanetsByTheFilesFour)
{
    Scene scene;
    test::makeBusy(scene, 7);
    scene.Planeetta(5)->setShown(false);
    // Taken after makeBusy() but before applyWorld(), so it holds the satellite and marker boxes
    // that must survive.
    const SceneState before(scene);
    World world;
    world.planets = {
        {1, 2, 3, 4, 0x000000FF}, {5, 6, 7, 8, 0x0000FF00}, {9, 10, 11, 12, 0x00FF0000}, {13, 14, 0, 0, 0}};
    world.LaukaisuVoima = 9;
    world.LaukaisuKulma = -1.5f;
    world.ÖörthiJoo = false;
    applyWorld(world, scene);

    ASSERT_EQ(scene.count(), 4);
    for (int i = 0; i < 4; ++i) {
        const PlanetRecord& r = world.planets[static_cast<std::size_t>(i)];
        const Shape& p = *scene.Planeetta(i);
        EXPECT_EQ(p.box(), (Box{float(r.Left), float(r.Top), float(r.Width), float(r.Height)})) << i;
        EXPECT_EQ(p.fill(), r.fill) << i;
        EXPECT_TRUE(p.shown()) << i;
    }
    EXPECT_EQ(scene.LaukaisuVoima, 9);
    EXPECT_EQ(scene.LaukaisuKulma, -1.5f);
    EXPECT_FALSE(scene.checked.ÖörthiJoo);
    // The earth picture has no record of its own; it takes the box of planet 0.
    EXPECT_EQ(scene.Öörth.box(), (Box{1, 2, 3, 4}));
    // What a world does not hold stays as it was.
    EXPECT_EQ(scene.Satelliitti.box(), before.satellite);
    EXPECT_EQ(scene.Kohdistin.box(), before.marker);
    EXPECT_TRUE(scene.Kohdistin.shown());
    // The selection and drag values are those set by makeBusy().
    EXPECT_EQ(scene.Valittu, 3);
    EXPECT_EQ(scene.RaahausTila, -2);
}

TEST(ApplyWorld, WithoutPlanetsKeepsPlanetZeroAndRemovesTheRest)
{
    Scene scene;
    test::makeBusy(scene, 3);
    scene.Planeetta(0)->moveAndSize({1, 2, 30, 40});
    // No planets are added and the flag is left at its default, which has to clear the flag that
    // makeBusy() set.
    World world;
    world.LaukaisuVoima = 5;
    world.LaukaisuKulma = 0.25f;
    applyWorld(world, scene);
    ASSERT_EQ(scene.count(), 1);
    EXPECT_EQ(scene.Planeetta(0)->box(), (Box{1, 2, 30, 40}));
    EXPECT_EQ(scene.Planeetta(0)->fill(), Scene::earthBlue);
    EXPECT_EQ(scene.Öörth.box(), (Box{1, 2, 30, 40}));
    EXPECT_EQ(scene.LaukaisuVoima, 5);
    EXPECT_EQ(scene.LaukaisuKulma, 0.25f);
    EXPECT_FALSE(scene.checked.ÖörthiJoo);
}

// Holds only for whole numbers within the file's range: a fraction would be rounded on writing and
// the boxes would then differ.
TEST(WorldFormat, AWholePixelWorldSurvivesWritingAndReading)
{
    for (int planets : {0, 1, 5, Scene::maxPlanetIndex}) {
        Scene original;
        // Boxes include zero sizes but no negative ones. The colour is cut to 24 bits because the
        // reader drops the top byte; for i = 1 the product 0x9E3779B1 leaves 0x3779B1. The factor
        // is odd, so no two planets of a scene share a colour.
        for (int i = 1; i <= planets; ++i)
            test::addPlanet(original, {float(i % 1000), float(-i), float(i % 77), float(i % 3)},
                            static_cast<Colour>(i * 2654435761u) & 0x00FFFFFF);
        original.Planeetta(0)->moveAndSize({-3, 4, 100, 90});
        original.LaukaisuVoima = planets;
        original.LaukaisuKulma = 3.14159f;
        // Set for 1, 5 and 32767 planets and clear for 0, so both values of the flag make the
        // trip.
        original.checked.ÖörthiJoo = planets % 2 == 1;

        Scene copy;
        const DecodedWorld d = decodeWorld(encodeWorld(original));
        ASSERT_EQ(d.status, DecodeStatus::World);
        applyWorld(d.world, copy);
        EXPECT_TRUE(SceneState(copy).planets == SceneState(original).planets) << planets;
        EXPECT_EQ(copy.Öörth.box(), original.Planeetta(0)->box());
        EXPECT_EQ(copy.LaukaisuVoima, original.LaukaisuVoima);
        EXPECT_EQ(copy.LaukaisuKulma, original.LaukaisuKulma);
        EXPECT_EQ(copy.checked.ÖörthiJoo, original.checked.ÖörthiJoo);
    }
}

}  // namespace
}  // namespace lumiva

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "flight/FrameStep.h"

namespace lumiva {
namespace {

// A satellite of the designed 9 x 9 at (100, 100), so its centre is (104.5, 104.5), at rest, with planet 0
// switched off; each test adds the planets it needs from index 1 on.
class FrameStepTest : public testing::Test {
protected:
    FrameStepTest()
    {
        scene.Satelliitti.move(100, 100);
        scene.checked.ÖörthiJoo = false;
    }

    void addPlanet(const Box& box) { scene.createPlanet()->moveAndSize(box); }
    /// A planet whose centre is (cx, cy), with the given width and height.
    void addPlanetCentredAt(float cx, float cy, float width, float height)
    {
        addPlanet({cx - width / 2, cy - height / 2, width, height});
    }
    void step() { pullAndMove(scene, W); }

    static constexpr float W = 9;
    static constexpr float centre = 104.5f;
    Scene scene;
};

TEST_F(FrameStepTest, WithNoPullingPlanetTheSatelliteStepsByItsVelocity)
{
    scene.NopeusX = 2.25f;
    scene.NopeusY = -1.5f;
    step();
    EXPECT_EQ(scene.Satelliitti.Left(), 102.25f);
    EXPECT_EQ(scene.Satelliitti.Top(), 98.5f);
    EXPECT_EQ(scene.NopeusX, 2.25f);
    EXPECT_EQ(scene.NopeusY, -1.5f);
}

TEST_F(FrameStepTest, PlanetOnTheSameRowPullsAlongXByHundredTimesSizeOverNudgedDistanceSquared)
{
    // 100 pixels to the right, 20 x 20: nudged distance 100.01, pull 100 * 20 / 100.01².
    addPlanetCentredAt(centre + 100, centre, 20, 20);
    step();
    EXPECT_NEAR(scene.NopeusX, 0.19996000599920008, 1e-7);
    EXPECT_EQ(scene.NopeusY, 0.0f);  // dy is exactly 0: no nudge, no pull along y
    EXPECT_NEAR(scene.Satelliitti.Left(), 100.19996, 1e-4);
    EXPECT_EQ(scene.Satelliitti.Top(), 100.0f);
}

TEST_F(FrameStepTest, PlanetInTheSameColumnGetsNoNudgeInXAndPullsOnlyAlongY)
{
    // 100 pixels below, 20 x 20: dx is exactly 0, so only dy is nudged, to 100.01.
    addPlanetCentredAt(centre, centre + 100, 20, 20);
    step();
    EXPECT_EQ(scene.NopeusX, 0.0f);
    EXPECT_NEAR(scene.NopeusY, 0.19996000599920008, 1e-7);
    EXPECT_EQ(scene.Satelliitti.Left(), 100.0f);
}

TEST_F(FrameStepTest, DiagonalPullFollowsTheNudgedDirection)
{
    // 30 right and 40 down become 30.01 and 40.01: |v| = 2000 / (30.01² + 40.01²) along (30.01, 40.01).
    addPlanetCentredAt(centre + 30, centre + 40, 20, 20);
    step();
    EXPECT_NEAR(scene.NopeusX, 0.4797568902111316, 1e-7);
    EXPECT_NEAR(scene.NopeusY, 0.6396225650565602, 1e-7);
}

TEST_F(FrameStepTest, PlanetAboveAndLeftPullsUpAndLeft)
{
    addPlanetCentredAt(centre - 30, centre - 40, 20, 20);
    step();
    EXPECT_NEAR(scene.NopeusX, -0.4797568902111316, 1e-7);
    EXPECT_NEAR(scene.NopeusY, -0.6396225650565602, 1e-7);
}

TEST_F(FrameStepTest, PlanetZeroPullsOnlyWhileMaaVaikuttaaIsChecked)
{
    scene.Planeetta(0)->moveAndSize({centre + 90, centre - 10, 20, 20});
    step();
    EXPECT_EQ(scene.NopeusX, 0.0f);
    scene.checked.ÖörthiJoo = true;
    step();
    EXPECT_GT(scene.NopeusX, 0.19f);
}

TEST_F(FrameStepTest, CoincidingCentresPullNothingAndKeepEverythingFinite)
{
    addPlanetCentredAt(centre, centre, 20, 20);
    scene.NopeusX = 0.5f;
    step();
    EXPECT_EQ(scene.NopeusX, 0.5f);
    EXPECT_EQ(scene.NopeusY, 0.0f);
    EXPECT_EQ(scene.Satelliitti.Left(), 100.5f);
}

TEST_F(FrameStepTest, TwoIdenticalPlanetsPullTwiceAsHard)
{
    addPlanetCentredAt(centre + 60, centre - 25, 30, 40);
    step();
    const float single = scene.NopeusY;

    Scene twice;
    twice.checked.ÖörthiJoo = false;
    twice.Satelliitti.move(100, 100);
    for (int i = 0; i < 2; ++i) twice.createPlanet()->moveAndSize(scene.Planeetta(1)->box());
    pullAndMove(twice, W);
    EXPECT_NEAR(twice.NopeusY, 2 * single, 1e-6 * std::abs(single));
    EXPECT_LT(twice.NopeusY, 0.0f);
}

TEST_F(FrameStepTest, PullGoesWithTheMeanOfWidthAndHeight)
{
    // 4 x 100 and 52 x 52 have the same mean side, 52, and here the same centre.
    addPlanetCentredAt(centre + 80, centre + 10, 4, 100);
    step();
    Scene square;
    square.checked.ÖörthiJoo = false;
    square.Satelliitti.move(100, 100);
    square.createPlanet()->moveAndSize({centre + 80 - 26, centre + 10 - 26, 52, 52});
    pullAndMove(square, W);
    EXPECT_EQ(scene.NopeusX, square.NopeusX);
    EXPECT_EQ(scene.NopeusY, square.NopeusY);
}

TEST_F(FrameStepTest, VelocityIsRoundedTo32BitsAfterEveryPlanet)
{
    // Each planet adds 100 / 47298.01² = 4.47e-8, under half the spacing of floats above 1 (2^-24), so
    // each sum rounds back to 1. Rounded once per frame the two would add up to more and reach 1 + 2^-23.
    scene.NopeusX = 1;
    addPlanetCentredAt(centre + 47298, centre, 1, 1);
    addPlanetCentredAt(centre + 47298, centre, 1, 1);
    step();
    EXPECT_EQ(scene.NopeusX, 1.0f);
    EXPECT_EQ(scene.Satelliitti.Left(), 101.0f);
}

TEST_F(FrameStepTest, CentreOfTheSatelliteUsesItsWidthForBothAxes)
{
    // A satellite taller than wide: its height plays no part, so a planet level with Top + W/2 pulls only
    // along x.
    scene.Satelliitti.setHeight(30);
    addPlanetCentredAt(centre + 50, centre, 10, 10);
    step();
    EXPECT_EQ(scene.NopeusY, 0.0f);
    EXPECT_GT(scene.NopeusX, 0.0f);
}

// Centres that are half a pixel apart when worked out exactly but the same once held as 32-bit floats:
// the planet pulls nothing. Kept in 64 bits, either centre would leave a half-pixel difference and a
// pull of thousands of pixels per frame.
TEST_F(FrameStepTest, CentresAreComparedAsTheir32BitValues)
{
    struct Case {
        const char* what;
        Box planet;
        float satelliteLeft;
        float W;
    };
    const Case cases[] = {
        // 2^24 + 4.5 lies between the floats 2^24 + 4 and 2^24 + 6: sx is 2^24 + 4, the planet's centre.
        {"satellite's centre", {16777210, -5.5f, 20, 20}, 16777216, 9},
        // 2^24 + 0.5 rounds to the even 2^24: cx is the satellite's centre 2^24.
        {"planet's centre", {16777216, 3.5f, 1, 1}, 16777212, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.checked.ÖörthiJoo = false;
        s.Satelliitti.move(c.satelliteLeft, 0);
        s.createPlanet()->moveAndSize(c.planet);
        pullAndMove(s, c.W);
        EXPECT_EQ(s.NopeusX, 0.0f);
        EXPECT_EQ(s.NopeusY, 0.0f);
    }
}

std::uint32_t bits(float f)
{
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Numbers from a fixed pseudo-random sequence for the scenes below: coordinates and sides at the scale
// set, and satellite widths from 1 to 21.
struct RandomScenes {
    std::uint64_t state;
    double scale = 1;

    double unit()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
    float coordinate() { return static_cast<float>((unit() - 0.3) * scale); }
    float side() { return static_cast<float>(unit() * scale / 4 + unit() * 3); }
    float width() { return static_cast<float>(1 + unit() * 20); }
};

/// A satellite of width `W` with its corner at (`left`, `top`) and the velocity `v`, among `planets`, the
/// first of them planet 0.
struct OneFrame {
    float W, left, top;
    float vx, vy;
    bool earthPulls;
    std::vector<Box> planets;

    /// NopeusX, NopeusY, Left and Top after the frame on `path`.
    std::vector<std::uint32_t> on(PullPath path) const
    {
        Scene s;
        s.checked.ÖörthiJoo = earthPulls;
        s.Satelliitti.move(left, top);
        if (!planets.empty()) s.Planeetta(0)->moveAndSize(planets[0]);
        for (std::size_t i = 1; i < planets.size(); ++i) s.createPlanet()->moveAndSize(planets[i]);
        s.NopeusX = vx;
        s.NopeusY = vy;
        pullAndMove(s, W, path);
        return {bits(s.NopeusX), bits(s.NopeusY), bits(s.Satelliitti.Left()), bits(s.Satelliitti.Top())};
    }
};

/// The vectorised paths that this processor runs; the portable path, which runs everywhere, is what they
/// are held to.
std::vector<PullPath> vectorPaths()
{
    std::vector<PullPath> paths;
    for (PullPath path : allPullPaths)
        if (path != PullPath::Portable && canRun(path)) paths.push_back(path);
    return paths;
}

// Scenes of every size around the few planets that each path takes at once, on every vectorised path
// this processor runs, against the portable path, bit for bit. They hold the planets where a shortcut
// would show: centres that coincide with the satellite's (which pull nothing, and must leave a velocity
// of -0 as it is), planets level with it in x or y, and boxes so far out that the sums overflow to
// infinities and not-a-numbers. Whether the portable path itself works the pull out right, to the last
// bit, the golden paths tell.
TEST(FrameStepPrecisionTest, EveryPathGivesThePortableVelocityBitForBit)
{
    RandomScenes random{0x9E3779B97F4A7C15ULL};
    const double scales[] = {3, 700, 1e5, 1.6e7, 1e38};
    const std::vector<PullPath> paths = vectorPaths();
    int coincident = 0, infinite = 0;
    std::vector<int> mismatches(paths.size());
    for (int n = 0; n < 2000; ++n) {
        random.scale = scales[n % 5];
        OneFrame f{random.width(), random.coordinate(), random.coordinate(), 0, 0, n % 3 != 0, {}};
        const float sx = f.left + f.W / 2;
        const float sy = f.top + f.W / 2;
        const int count = n % 50 == 49 ? 301 : 1 + n % 11;
        for (int i = 0; i < count; ++i) {
            const double kind = random.unit();
            if (kind < 0.02)
                f.planets.push_back(
                    {3e38f, random.coordinate(), 3e38f, random.side()});  // its centre overflows
            else if (kind < 0.1)
                f.planets.push_back({sx - 5, sy - 5, 10, 10});
            else if (kind < 0.2)
                f.planets.push_back({random.coordinate(), sy - 3, random.side(), 6});
            else if (kind < 0.3)
                f.planets.push_back({sx - 2, random.coordinate(), 4, random.side()});
            else
                f.planets.push_back({random.coordinate(), random.coordinate(), random.side(), random.side()});
        }
        const bool negativeZero = n % 7 == 0;
        f.vx = negativeZero ? -0.0f : static_cast<float>(random.unit() * 6 - 3);
        f.vy = negativeZero ? -0.0f : static_cast<float>(random.unit() * 6 - 3);
        for (std::size_t i = f.earthPulls ? 0 : 1; i < f.planets.size(); ++i) {
            const Box& p = f.planets[i];
            if (static_cast<float>(p.Width / 2.0 + p.Left) == sx &&
                static_cast<float>(p.Height / 2.0 + p.Top) == sy)
                ++coincident;
        }

        const std::vector<std::uint32_t> portable = f.on(PullPath::Portable);
        if (!std::isfinite(std::bit_cast<float>(portable[0]))) ++infinite;
        for (std::size_t k = 0; k < paths.size(); ++k) {
            if (f.on(paths[k]) != portable && ++mismatches[k] <= 5)
                ADD_FAILURE() << nameOf(paths[k]) << " path, scene " << n << " of " << count << " planets";
        }
    }
    for (std::size_t k = 0; k < paths.size(); ++k) EXPECT_EQ(mismatches[k], 0) << nameOf(paths[k]) << " path";
    // Among them the one the flight takes here, unless that is the portable path itself.
    EXPECT_TRUE(chosenPath() == PullPath::Portable ||
                std::find(paths.begin(), paths.end(), chosenPath()) != paths.end());
    // The fixture reaches what it is for.
    EXPECT_GT(coincident, 100);
    EXPECT_GT(infinite, 10);
}

// Sides within a few units of the smallest float, whose halves a 32-bit float cannot hold, beside a
// satellite centred on (0, 0), where the centre's last bit decides whether the planet pulls at all: with
// Left = -1 unit and Width = 3 units, Width / 2 + Left is half a unit, which rounds to 0, while a Width
// halved in 32 bits first would round up to 2 units and leave 1. Each such planet takes every place
// among normal ones, so that it shares the few planets taken at once with them on every path.
TEST(FrameStepPrecisionTest, SidesTooSmallToHalveIn32BitsGiveThePortableVelocity)
{
    const float unit = std::numeric_limits<float>::denorm_min();
    const Box tiny[] = {
        {-unit, -unit, 3 * unit, 3 * unit},    // centre (0, 0): no pull
        {-unit, 40, 3 * unit, 20},             // level with the satellite
        {25, -unit, 6, 3 * unit},              // in its column
        {unit, unit, unit, 5 * unit},          // centre (2 units, 4 units)
        {-30, 12, std::numeric_limits<float>::min(), 8},
    };
    const Box normal[] = {{100, 50, 20, 10}, {-300, 80, 7, 7}, {60, -90, 30, 50}, {-45, -20, 9, 13}};
    const float W = 9;
    for (PullPath path : allPullPaths) {
        if (!canRun(path)) continue;
        // Alone, the planet centred on the satellite leaves the velocity as it was, -0 included; with its
        // centre a unit off, its pull of about 1e-39 would turn the -0 into a number.
        const OneFrame alone{W, -W / 2, -W / 2, -0.0f, 1.25f, true, {tiny[0]}};
        EXPECT_EQ(alone.on(path),
                  (std::vector<std::uint32_t>{bits(-0.0f), bits(1.25f), bits(-W / 2), bits(1.25f - W / 2)}))
            << nameOf(path) << " path";
        if (path == PullPath::Portable) continue;
        for (const Box& odd : tiny) {
            for (std::size_t place = 0; place <= std::size(normal); ++place) {
                OneFrame f{W, -W / 2, -W / 2, -0.0f, 1.25f, true, {std::begin(normal), std::end(normal)}};
                f.planets.insert(f.planets.begin() + static_cast<std::ptrdiff_t>(place), odd);
                EXPECT_EQ(f.on(path), f.on(PullPath::Portable))
                    << nameOf(path) << " path, " << odd.Left << " at " << place;
            }
        }
    }
}

TEST_F(FrameStepTest, SameSceneGivesTheSamePathBitForBit)
{
    auto fly = [](Scene& s) {
        s.checked.ÖörthiJoo = true;
        s.Satelliitti.move(400.25f, 300.75f);
        s.NopeusX = 3.1f;
        s.NopeusY = -0.7f;
        const Box boxes[] = {{500, 200, 60, 40}, {250, 420, 33, 33}, {700, 650, 120, 90}};
        for (const Box& b : boxes) s.createPlanet()->moveAndSize(b);
        std::vector<float> path;
        for (int frame = 0; frame < 500; ++frame) {
            pullAndMove(s, W);
            path.insert(path.end(), {s.Satelliitti.Left(), s.Satelliitti.Top(), s.NopeusX, s.NopeusY});
        }
        return path;
    };
    Scene a, b;
    const std::vector<float> first = fly(a);
    const std::vector<float> second = fly(b);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace lumiva

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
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

// The pull worked out again, value by value, at the widths the physics fixes: the centres, the size and
// the differences as 32-bit floats; the nudge, d, the unit vector and k = ((size * 100) * W) / (d * d) in
// 64 bits; the velocity rounded to 32 bits after each planet.
struct Velocity {
    float x, y;
};

/// What one planet adds to the velocity, in 64 bits; nothing when its centre is the satellite's.
std::optional<std::pair<double, double>> referenceChange(const Box& p, float sx, float sy, float W)
{
    const double Lp = p.Left, Tp = p.Top, Wp = p.Width, Hp = p.Height;
    const float cx = static_cast<float>(Wp / 2 + Lp);
    const float cy = static_cast<float>(Hp / 2 + Tp);
    const float size = static_cast<float>((Hp + Wp) / 2);
    const float dx32 = cx - sx;
    const float dy32 = cy - sy;
    if (dx32 == 0 && dy32 == 0) return std::nullopt;
    const double dx = dx32 == 0 ? 0.0 : dx32 > 0 ? dx32 + 0.01 : dx32 - 0.01;
    const double dy = dy32 == 0 ? 0.0 : dy32 > 0 ? dy32 + 0.01 : dy32 - 0.01;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double k = ((static_cast<double>(size) * 100) * W) / (d * d);
    return std::pair{((dx / d) * k) / W, ((dy / d) * k) / W};
}

Velocity referencePull(Velocity v, const Box& p, float sx, float sy, float W)
{
    if (const auto change = referenceChange(p, sx, sy, W)) {
        v.x = static_cast<float>(v.x + change->first);
        v.y = static_cast<float>(v.y + change->second);
    }
    return v;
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

// Scenes from a fixed pseudo-random sequence, at scales from a few pixels to beyond 2^24, where every
// rounding of the rule shows in the last bits of the velocity or the position.
TEST(FrameStepPrecisionTest, FrameMatchesThePullWorkedOutAtTheStatedWidths)
{
    RandomScenes random{0x2545F4914F6CDD1DULL};
    const double scales[] = {3, 700, 1e5, 1.6e7, 5e7};
    int mismatches = 0;
    for (int n = 0; n < 3000; ++n) {
        random.scale = scales[n % 5];
        const float W = random.width();
        const Box satellite{random.coordinate(), random.coordinate(), W, W};
        std::vector<Box> planets;
        for (int i = 0; i < 4; ++i)
            planets.push_back({random.coordinate(), random.coordinate(), random.side(), random.side()});
        const Velocity launch{static_cast<float>(random.unit() * 6 - 3),
                              static_cast<float>(random.unit() * 6 - 3)};

        Scene s;
        s.checked.ÖörthiJoo = n % 2 == 0;
        s.Satelliitti.move(satellite.Left, satellite.Top);
        s.Planeetta(0)->moveAndSize(planets[0]);
        for (std::size_t i = 1; i < planets.size(); ++i) s.createPlanet()->moveAndSize(planets[i]);
        s.NopeusX = launch.x;
        s.NopeusY = launch.y;
        pullAndMove(s, W);

        const float sx = satellite.Left + W / 2;
        const float sy = satellite.Top + W / 2;
        Velocity v = launch;
        for (std::size_t i = s.checked.ÖörthiJoo ? 0 : 1; i < planets.size(); ++i)
            v = referencePull(v, planets[i], sx, sy, W);
        const float left = static_cast<float>(static_cast<double>(satellite.Left) + v.x);
        const float top = static_cast<float>(static_cast<double>(satellite.Top) + v.y);

        const bool same = bits(s.NopeusX) == bits(v.x) && bits(s.NopeusY) == bits(v.y) &&
                          bits(s.Satelliitti.Left()) == bits(left) && bits(s.Satelliitti.Top()) == bits(top);
        if (!same && ++mismatches <= 5)
            ADD_FAILURE() << "scene " << n << ": velocity " << s.NopeusX << ", " << s.NopeusY << " for "
                          << v.x << ", " << v.y << "; corner " << s.Satelliitti.Left() << ", "
                          << s.Satelliitti.Top() << " for " << left << ", " << top;
    }
    EXPECT_EQ(mismatches, 0);
}

// Planets found by a search for pulls whose 32-bit result depends on the order in which k and the
// velocity change are formed: each would come out one unit in the last place off if W were cancelled
// out, k divided by W before the unit vector is applied, d² divided out as d twice, or the unit vector
// folded into k. The satellite's centre is (367, 267.5), W is 9, and the velocity starts at 0.
TEST(FrameStepPrecisionTest, KIsFormedInTheWrittenOrder)
{
    const Box planets[] = {
        {2424.75f, 1266.25f, 10, 7},  // W cancelled; k / W first
        {1587.75f, 1190.25f, 14, 7},  // divided by d twice
        {2336.75f, 417.75f, 36, 7},   // no unit vector
    };
    for (const Box& p : planets) {
        Scene s;
        s.checked.ÖörthiJoo = false;
        s.Satelliitti.move(362.5f, 263);
        s.createPlanet()->moveAndSize(p);
        pullAndMove(s, 9);
        const Velocity expected = referencePull({0, 0}, p, 367, 267.5f, 9);
        EXPECT_EQ(bits(s.NopeusX), bits(expected.x)) << p.Left << ", " << p.Top;
        EXPECT_EQ(bits(s.NopeusY), bits(expected.y)) << p.Left << ", " << p.Top;
    }
}

// A velocity of minus the change rounded to 32 bits leaves, after the sum, the change's low bits: the
// 32-bit velocity then shows the last bits of the 64-bit change, which any other order of operations or
// a fused multiply-add (one rounding where the rule has two) would change in most of these scenes.
TEST(FrameStepPrecisionTest, VelocityShowsTheLastBitsOfTheChangeOnEveryPath)
{
    RandomScenes random{0xD1B54A32D192ED03ULL};
    random.scale = 2000;
    for (PullPath path : allPullPaths) {
        if (!canRun(path)) continue;
        int mismatches = 0;
        for (int n = 0; n < 500; ++n) {
            const float W = random.width();
            const float left = random.coordinate(), top = random.coordinate();
            const Box p{random.coordinate(), random.coordinate(), random.side(), random.side()};
            const float sx = left + W / 2, sy = top + W / 2;
            const auto change = referenceChange(p, sx, sy, W);
            if (!change) continue;
            const Velocity before{-static_cast<float>(change->first), -static_cast<float>(change->second)};
            const Velocity expected = referencePull(before, p, sx, sy, W);

            Scene s;
            s.checked.ÖörthiJoo = false;
            s.Satelliitti.move(left, top);
            s.createPlanet()->moveAndSize(p);
            s.NopeusX = before.x;
            s.NopeusY = before.y;
            pullAndMove(s, W, path);
            const bool same = bits(s.NopeusX) == bits(expected.x) && bits(s.NopeusY) == bits(expected.y);
            if (!same && ++mismatches <= 5)
                ADD_FAILURE() << nameOf(path) << " path, scene " << n << ": velocity " << s.NopeusX << ", "
                              << s.NopeusY << " for " << expected.x << ", " << expected.y;
        }
        EXPECT_EQ(mismatches, 0) << nameOf(path) << " path";
    }
}

// Scenes of every size around the few planets that each path takes at once, on every path this processor
// runs, against the plain loop above, bit for bit. They hold the planets where a shortcut would show:
// centres that coincide with the satellite's (which pull nothing, and must leave a velocity of -0 as it
// is), planets level with it in x or y, and boxes so far out that the sums overflow to infinities and
// not-a-numbers.
TEST(FrameStepPrecisionTest, EveryPathGivesThePlainLoopsVelocityBitForBit)
{
    RandomScenes random{0x9E3779B97F4A7C15ULL};
    const double scales[] = {3, 700, 1e5, 1.6e7, 1e38};
    std::vector<PullPath> tried;
    int coincident = 0, infinite = 0;
    for (PullPath path : allPullPaths) {
        if (!canRun(path)) continue;
        tried.push_back(path);
        int mismatches = 0;
        for (int n = 0; n < 2000; ++n) {
            random.scale = scales[n % 5];
            const float W = random.width();
            const float left = random.coordinate(), top = random.coordinate();
            const float sx = left + W / 2;
            const float sy = top + W / 2;
            const int count = n % 50 == 49 ? 301 : 1 + n % 11;
            std::vector<Box> planets;
            for (int i = 0; i < count; ++i) {
                const double kind = random.unit();
                if (kind < 0.02)
                    planets.push_back(
                        {3e38f, random.coordinate(), 3e38f, random.side()});  // its centre overflows
                else if (kind < 0.1)
                    planets.push_back({sx - 5, sy - 5, 10, 10});
                else if (kind < 0.2)
                    planets.push_back({random.coordinate(), sy - 3, random.side(), 6});
                else if (kind < 0.3)
                    planets.push_back({sx - 2, random.coordinate(), 4, random.side()});
                else
                    planets.push_back(
                        {random.coordinate(), random.coordinate(), random.side(), random.side()});
            }
            const bool negativeZero = n % 7 == 0;
            const Velocity launch = negativeZero ? Velocity{-0.0f, -0.0f}
                                                 : Velocity{static_cast<float>(random.unit() * 6 - 3),
                                                            static_cast<float>(random.unit() * 6 - 3)};

            Scene s;
            s.checked.ÖörthiJoo = n % 3 != 0;
            s.Satelliitti.move(left, top);
            if (!planets.empty()) s.Planeetta(0)->moveAndSize(planets[0]);
            for (std::size_t i = 1; i < planets.size(); ++i) s.createPlanet()->moveAndSize(planets[i]);
            s.NopeusX = launch.x;
            s.NopeusY = launch.y;
            pullAndMove(s, W, path);

            Velocity v = launch;
            for (std::size_t i = s.checked.ÖörthiJoo ? 0 : 1; i < planets.size(); ++i) {
                const Box& p = planets[i];
                if (static_cast<float>(p.Width / 2.0 + p.Left) == sx &&
                    static_cast<float>(p.Height / 2.0 + p.Top) == sy)
                    ++coincident;
                v = referencePull(v, p, sx, sy, W);
            }
            if (!std::isfinite(v.x)) ++infinite;
            const float l = static_cast<float>(static_cast<double>(left) + v.x);
            const float t = static_cast<float>(static_cast<double>(top) + v.y);
            const bool same = bits(s.NopeusX) == bits(v.x) && bits(s.NopeusY) == bits(v.y) &&
                              bits(s.Satelliitti.Left()) == bits(l) && bits(s.Satelliitti.Top()) == bits(t);
            if (!same && ++mismatches <= 5)
                ADD_FAILURE() << nameOf(path) << " path, scene " << n << " of " << count
                              << " planets: velocity " << s.NopeusX << ", " << s.NopeusY << " for " << v.x
                              << ", " << v.y;
        }
        EXPECT_EQ(mismatches, 0) << nameOf(path) << " path";
    }
    // Among them the portable path, which runs everywhere, and the one the flight takes here.
    EXPECT_TRUE(std::find(tried.begin(), tried.end(), PullPath::Portable) != tried.end());
    EXPECT_TRUE(std::find(tried.begin(), tried.end(), chosenPath()) != tried.end());
    // The fixture reaches what it is for.
    EXPECT_GT(coincident, 100);
    EXPECT_GT(infinite, 10);
}

// Sides within a few units of the smallest float, whose halves a 32-bit float cannot hold, beside a
// satellite centred on (0, 0), where the centre's last bit decides whether the planet pulls at all: with
// Left = -1 unit and Width = 3 units, Width / 2 + Left is half a unit, which rounds to 0, while a Width
// halved in 32 bits first would round up to 2 units and leave 1. Each such planet takes every place
// among normal ones, so that it shares the few planets taken at once with them on every path.
TEST(FrameStepPrecisionTest, SidesTooSmallToHalveIn32BitsGiveThePlainLoopsVelocity)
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
        for (const Box& odd : tiny) {
            for (std::size_t place = 0; place <= std::size(normal); ++place) {
                std::vector<Box> planets(std::begin(normal), std::end(normal));
                planets.insert(planets.begin() + static_cast<std::ptrdiff_t>(place), odd);
                Scene s;
                s.checked.ÖörthiJoo = true;
                s.Satelliitti.move(-W / 2, -W / 2);
                s.Planeetta(0)->moveAndSize(planets[0]);
                for (std::size_t i = 1; i < planets.size(); ++i) s.createPlanet()->moveAndSize(planets[i]);
                s.NopeusX = -0.0f;
                s.NopeusY = 1.25f;
                pullAndMove(s, W, path);

                Velocity v{-0.0f, 1.25f};
                for (const Box& p : planets) v = referencePull(v, p, 0, 0, W);
                EXPECT_EQ(bits(s.NopeusX), bits(v.x))
                    << nameOf(path) << " path, " << odd.Left << " at " << place;
                EXPECT_EQ(bits(s.NopeusY), bits(v.y))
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

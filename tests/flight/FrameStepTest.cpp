#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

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

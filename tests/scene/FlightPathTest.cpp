#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "scene/FlightPath.h"

namespace lumiva {
namespace {

// Everything the path told, in order: a piece as its two ends, a clearing as an empty entry.
struct Recorder : PathListener {
    struct Told {
        bool cleared = false;
        PathPoint from, to;
    };
    std::vector<Told> told;
    void extended(PathPoint from, PathPoint to) override { told.push_back({false, from, to}); }
    void cleared() override { told.push_back({true, {}, {}}); }
};

class FlightPathTest : public testing::Test {
protected:
    FlightPathTest() { path.attach(&recorder); }
    FlightPath path;
    Recorder recorder;
};

TEST_F(FlightPathTest, OffItKeepsNothingAndTellsNothing)
{
    EXPECT_FALSE(path.on());
    path.begin({10, 10});
    path.add({20, 10});
    path.add({30, 10});
    EXPECT_TRUE(path.points().empty());
    EXPECT_TRUE(recorder.told.empty());
}

TEST_F(FlightPathTest, OnItJoinsTheCentresFrameByFrameAndTellsEachNewPiece)
{
    path.setOn(true);
    path.begin({10.5f, 10.5f});
    path.add({18.5f, 11.5f});
    path.add({26.5f, 13.5f});
    EXPECT_EQ(path.points(), (std::vector<PathPoint>{{10.5f, 10.5f}, {18.5f, 11.5f}, {26.5f, 13.5f}}));
    ASSERT_EQ(recorder.told.size(), 2u);
    EXPECT_EQ(recorder.told[0].from, (PathPoint{10.5f, 10.5f}));
    EXPECT_EQ(recorder.told[0].to, (PathPoint{18.5f, 11.5f}));
    EXPECT_EQ(recorder.told[1].from, (PathPoint{18.5f, 11.5f}));
    EXPECT_EQ(recorder.told[1].to, (PathPoint{26.5f, 13.5f}));
}

// J turned on during a flight: the line starts at the next centre.
TEST_F(FlightPathTest, TurnedOnWithoutALaunchItStartsAtTheNextCentre)
{
    path.setOn(true);
    path.add({5, 5});
    EXPECT_EQ(path.points(), (std::vector<PathPoint>{{5, 5}}));
    EXPECT_TRUE(recorder.told.empty());
}

TEST_F(FlightPathTest, ANewLaunchAndTurningItOffForgetTheLastPath)
{
    path.setOn(true);
    path.begin({0, 0});
    path.add({10, 0});
    path.begin({100, 100});
    EXPECT_EQ(path.points(), (std::vector<PathPoint>{{100, 100}}));
    ASSERT_EQ(recorder.told.size(), 2u);
    EXPECT_TRUE(recorder.told[1].cleared);

    path.add({110, 100});
    path.setOn(false);
    EXPECT_TRUE(path.points().empty());
    EXPECT_TRUE(recorder.told.back().cleared);
    EXPECT_FALSE(path.on());
    // Turning an empty path off has nothing to clear.
    const std::size_t told = recorder.told.size();
    path.setOn(false);
    EXPECT_EQ(recorder.told.size(), told);
}

// A new launch angle puts a flying satellite on its launch point: the line breaks there, and no piece is
// told that would join the two sides.
TEST_F(FlightPathTest, AJumpBreaksTheLine)
{
    path.setOn(true);
    path.begin({10, 10});
    path.add({20, 10});
    path.jumpTo({300, 300});
    path.add({310, 300});
    const std::vector<PathPoint>& points = path.points();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_TRUE(FlightPath::isBreak(points[2]));
    EXPECT_EQ(points[3], (PathPoint{300, 300}));
    ASSERT_EQ(recorder.told.size(), 2u);
    EXPECT_EQ(recorder.told[1].from, (PathPoint{300, 300}));
    EXPECT_EQ(recorder.told[1].to, (PathPoint{310, 300}));
}

// A centre on the same whole pixel as the last point kept adds nothing; the next one is joined to that
// point, so the line never strays by more than a pixel.
struct MergeCase {
    PathPoint last, next;
    bool kept;
};

class FlightPathMergeTest : public testing::TestWithParam<MergeCase> {};

TEST_P(FlightPathMergeTest, ACentreOnTheLastPointsPixelIsMerged)
{
    FlightPath path;
    path.setOn(true);
    path.begin(GetParam().last);
    path.add(GetParam().next);
    EXPECT_EQ(path.points().size(), GetParam().kept ? 2u : 1u);
    EXPECT_EQ(path.points().front(), GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Pixels, FlightPathMergeTest,
                         testing::Values(MergeCase{{0.2f, 0.2f}, {0.9f, 0.9f}, false},
                                         MergeCase{{5, 5}, {5, 5}, false},
                                         MergeCase{{0.9f, 0.5f}, {1.0f, 0.5f}, true},
                                         MergeCase{{0.5f, 0.9f}, {0.5f, 1.0f}, true},
                                         MergeCase{{-0.5f, 3.5f}, {-0.1f, 3.2f}, false},
                                         MergeCase{{-0.1f, 3.5f}, {0.1f, 3.5f}, true},
                                         MergeCase{{100.5f, 7.5f}, {92.5f, 7.5f}, true}));

TEST_F(FlightPathTest, ACentreThatIsNotANumberIsLeftOut)
{
    path.setOn(true);
    path.begin({1, 1});
    path.add({std::numeric_limits<float>::quiet_NaN(), 3});
    path.add({3, std::numeric_limits<float>::infinity()});
    path.add({9, 9});
    EXPECT_EQ(path.points(), (std::vector<PathPoint>{{1, 1}, {9, 9}}));
}

// An orbit that flies for hours: a circle of radius 300 at 6 pixels a frame, round and round for far more
// frames than the bound holds. The memory stays within the bound, the line keeps its first and latest
// centres, and what is kept is the flight's own centres in their order.
TEST_F(FlightPathTest, AnOrbitOfHoursStaysWithinTheBound)
{
    path.attach(nullptr);
    path.setOn(true);
    const double step = 6.0 / 300;
    auto at = [&](long frame) {
        return PathPoint{float(640 + 300 * std::cos(frame * step)),
                         float(500 + 300 * std::sin(frame * step))};
    };
    path.begin(at(0));
    const long frames = long(FlightPath::maxPoints) * 5;
    std::size_t mostHeld = 0;
    for (long f = 1; f <= frames; ++f) {
        path.add(at(f));
        mostHeld = std::max(mostHeld, path.points().capacity());
    }
    EXPECT_LE(mostHeld * sizeof(PathPoint), std::size_t{2} << 20);
    const std::vector<PathPoint>& points = path.points();
    EXPECT_LE(points.size(), FlightPath::maxPoints);
    EXPECT_GT(points.size(), FlightPath::maxPoints / 2);
    EXPECT_EQ(points.front(), at(0));
    EXPECT_EQ(points.back(), at(frames));
    // Each kept point is a centre of the flight, found in order.
    long lastIndexSeen = 0;
    bool inOrder = true;
    for (std::size_t i = 0; i < points.size() && inOrder; i += 997) {
        long f = lastIndexSeen;
        while (f <= frames && !(at(f) == points[i])) ++f;
        inOrder = f <= frames;
        lastIndexSeen = f;
    }
    EXPECT_TRUE(inOrder);
}

// Halving keeps the ends of every piece: a break made early in a long orbit stays between the same two
// centres.
TEST_F(FlightPathTest, HalvingKeepsTheBreaks)
{
    path.attach(nullptr);
    path.setOn(true);
    path.begin({0.5f, 0.5f});
    path.add({10.5f, 0.5f});
    path.jumpTo({500.5f, 500.5f});
    auto at = [](long f) {
        return PathPoint{float(500 + 200 * std::cos(f * 0.02)), float(500 + 200 * std::sin(f * 0.02))};
    };
    for (long f = 1; f <= long(FlightPath::maxPoints) * 3; ++f) path.add(at(f));
    const std::vector<PathPoint>& points = path.points();
    ASSERT_LE(points.size(), FlightPath::maxPoints);
    ASSERT_GE(points.size(), 4u);
    EXPECT_EQ(points[0], (PathPoint{0.5f, 0.5f}));
    EXPECT_EQ(points[1], (PathPoint{10.5f, 0.5f}));
    EXPECT_TRUE(FlightPath::isBreak(points[2]));
    EXPECT_EQ(points[3], (PathPoint{500.5f, 500.5f}));
    EXPECT_EQ(std::count_if(points.begin(), points.end(), FlightPath::isBreak), 1);
}

// A jump in every frame leaves little that halving could drop: the bound holds all the same.
TEST_F(FlightPathTest, AJumpInEveryFrameStaysWithinTheBound)
{
    path.attach(nullptr);
    path.setOn(true);
    path.begin({0, 0});
    std::size_t mostHeld = 0;
    for (long f = 1; f <= long(FlightPath::maxPoints) * 2; ++f) {
        path.jumpTo({float(f % 1000), float(f / 1000 % 1000)});
        path.add({float(f % 1000) + 3, float(f / 1000 % 1000) + 3});
        mostHeld = std::max(mostHeld, path.points().capacity());
    }
    EXPECT_LE(mostHeld, FlightPath::maxPoints);
    EXPECT_FALSE(FlightPath::isBreak(path.points().back()));
    EXPECT_FALSE(FlightPath::isBreak(path.points().front()));
}

}  // namespace
}  // namespace lumiva

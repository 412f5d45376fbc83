/*
 * Drives MouseMove with the left button held and checks what a drag writes into the scene. Each
 * test sets up a drag under way with holdAt, sends one or more moves, and then compares the
 * planet, the marker and the recorded pointer. For planet 0 the Earth's shape and the satellite
 * are compared too. Where the order of the writes matters, a DamageWatch is attached around the
 * move alone and collects the changes as they are reported.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editing/MouseMove.h"
#include "scene/Operations.h"
#include "tests/editing/EditingFixture.h"

namespace lumiva {
namespace {

constexpr int leftButton = 1;

// Presses at the anchor with grip `grip` on planet `index`, as the hover and the press before a drag leave
// it.
void holdAt(Scene& scene, int index, std::int32_t grip, float x, std::int16_t y)
{
    // The next move reads all of these: which planet to change, which of its edges, and the point
    // from which the distance is measured.
    scene.Valittu = static_cast<std::int16_t>(index);
    scene.RaahausTila = grip;
    scene.HiiriX = x;
    scene.HiiriY = y;
}

struct DragCase {
    const char* name;
    // 1 is the left edge, 2 the right, 3 the top, 4 the bottom and 5 the whole planet. The corners
    // are negative: -1 bottom right, -2 bottom left, -3 top right, -4 top left.
    std::int32_t grip;
    float dx, dy;
    Box after;  // of the planet that starts at (100, 200, 40, 50)
};

class DragRowTest : public EditingFixture, public testing::WithParamInterface<DragCase> {};

TEST_P(DragRowTest, WritesTheGripsRow)
{
    const DragCase& c = GetParam();
    // The fixture already holds planet 0, the Earth's, so the rows run on a planet that carries
    // nothing else along.
    const int index = addPlanet({100, 200, 40, 50});
    holdAt(scene, index, c.grip, 300, 400);
    MouseMove(scene, toolkit, leftButton, 300 + c.dx, 400 + c.dy);
    EXPECT_EQ(planet(index).box(), c.after);
    EXPECT_EQ(scene.Kohdistin.box(), c.after) << "the marker follows";
    EXPECT_EQ(scene.HiiriX, 300 + c.dx);
    EXPECT_EQ(scene.HiiriY, 400 + c.dy);
    EXPECT_EQ(scene.RaahausTila, c.grip) << "a drag never changes the grip";
    EXPECT_TRUE(toolkit.pointerHistory.empty()) << "the pointer keeps the hover's shape";
}

// A left or top edge moves the position and takes the same amount off the size: by 10, left 100
// becomes 110 and width 40 becomes 30. Each write stands alone, so a refused size does not undo
// the position: by 50, left becomes 150, but the width of 40 - 50 = -10 is refused and stays 40.
// Zero is still a valid size.
INSTANTIATE_TEST_SUITE_P(
    Rows, DragRowTest,
    testing::Values(DragCase{"LeftEdgeByTen", 1, 10, 0, {110, 200, 30, 50}},
                    DragCase{"LeftEdgeIgnoresDy", 1, 10, 7, {110, 200, 30, 50}},
                    DragCase{"RightEdge", 2, 6, 7, {100, 200, 46, 50}},
                    DragCase{"TopEdge", 3, 6, -8, {100, 192, 40, 58}},
                    DragCase{"BottomEdge", 4, 6, 8, {100, 200, 40, 58}},
                    DragCase{"TopRightCorner", -3, 5, -5, {100, 195, 45, 55}},
                    DragCase{"TopLeftCorner", -4, 5, 6, {105, 206, 35, 44}},
                    DragCase{"BottomLeftCorner", -2, -5, 6, {95, 200, 45, 56}},
                    DragCase{"BottomRightCorner", -1, -5, 6, {100, 200, 35, 56}},
                    DragCase{"Inside", 5, -12, 9, {88, 209, 40, 50}},
                    DragCase{"UnknownGripWritesNothing", 6, 5, 5, {100, 200, 40, 50}},
                    DragCase{"NegativeWidthIsRefusedTheLeftStillMoves", 1, 50, 0, {150, 200, 40, 50}},
                    DragCase{"NegativeHeightIsRefusedTheOthersStillApply", -3, 5, 60, {100, 260, 45, 50}},
                    DragCase{"ZeroWidthIsAccepted", 2, -40, 0, {100, 200, 0, 50}}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

struct RowOrderCase {
    const char* name;
    std::int32_t grip;
    std::vector<Box>
        steps;  // the planet, starting at (100, 200, 40, 50), after each write of a drag by (5, 6)
};

class DragRowOrderTest : public EditingFixture, public testing::WithParamInterface<RowOrderCase> {};

TEST_P(DragRowOrderTest, EachWriteIsItsOwnStepInTheRowsOrder)
{
    const int index = addPlanet({100, 200, 40, 50});
    holdAt(scene, index, GetParam().grip, 300, 400);
    // A shape reports each change as its box before and after.
    std::vector<Box> after;
    // Reports come in pairs, so the flag keeps every second box. It flips for the planets' layer
    // only; a report from another layer would otherwise upset the pairing.
    bool isAfter = false;
    DamageWatch watch;
    watch.onChange = [&](Layer layer, const Box& box) {
        if (layer != Layer::Planets) return;
        if (isAfter) after.push_back(box);
        isAfter = !isAfter;
    };
    // Attached after the planet is added and held, so that the list holds the drag's writes alone.
    scene.attach(&watch);
    MouseMove(scene, toolkit, leftButton, 305, 406);
    // The watch is local to the test, so the scene must let go of its address before the test
    // returns.
    scene.attach(nullptr);
    EXPECT_EQ(after, GetParam().steps);
}

// Horizontal writes come before vertical ones, and a position before the size that makes up for
// it. A drag by (5, 6) on the top right corner first widens to 45, then lowers the top to 206,
// then cuts the height to 44.
INSTANTIATE_TEST_SUITE_P(
    Rows, DragRowOrderTest,
    testing::Values(
        RowOrderCase{
            "TopLeft", -4, {{105, 200, 40, 50}, {105, 200, 35, 50}, {105, 206, 35, 50}, {105, 206, 35, 44}}},
        RowOrderCase{"TopRight", -3, {{100, 200, 45, 50}, {100, 206, 45, 50}, {100, 206, 45, 44}}},
        RowOrderCase{"BottomLeft", -2, {{105, 200, 40, 50}, {105, 200, 35, 50}, {105, 200, 35, 56}}},
        RowOrderCase{"BottomRight", -1, {{100, 200, 45, 50}, {100, 200, 45, 56}}},
        RowOrderCase{"Left", 1, {{105, 200, 40, 50}, {105, 200, 35, 50}}},
        RowOrderCase{"Right", 2, {{100, 200, 45, 50}}},
        RowOrderCase{"Top", 3, {{100, 206, 40, 50}, {100, 206, 40, 44}}},
        RowOrderCase{"Bottom", 4, {{100, 200, 40, 56}}},
        RowOrderCase{"Inside", 5, {{105, 200, 40, 50}, {105, 206, 40, 50}}}),
    [](const testing::TestParamInfo<RowOrderCase>& info) { return std::string(info.param.name); });

// HiiriY holds whole numbers, so each vertical distance starts from a rounded y, while the planet
// keeps its fraction: its top goes from 200 to 210.5, then to 212, and stays there. A tie goes to
// the even neighbour, so 410.5 is recorded as 410 but 411.5 as 412.
TEST_F(EditingFixture, DeltasRunFromThePreviousEventAndYRoundsHalfToEven)
{
    const int index = addPlanet({100, 200, 40, 50});
    holdAt(scene, index, 5, 300, 400);
    MouseMove(scene, toolkit, leftButton, 300.5f, 410.5f);  // dy 10.5, then y 410.5 is recorded as 410
    EXPECT_EQ(scene.HiiriY, 410);
    MouseMove(scene, toolkit, leftButton, 301, 411.5f);  // dy 1.5, recorded as 412
    EXPECT_EQ(scene.HiiriY, 412);
    MouseMove(scene, toolkit, leftButton, 301, 412);  // dy 0
    EXPECT_EQ(planet(index).box(), (Box{101, 212, 40, 50}));
}

TEST_F(EditingFixture, ZeroDeltaDragRefitsTheMarker)
{
    const int index = addPlanet({100, 200, 40, 50});
    // A box that fits no planet, so that the marker can end up right only if a drag of no distance
    // still places it.
    scene.Kohdistin.moveAndSize({1, 2, 3, 4});
    holdAt(scene, index, -4, 300, 400);
    MouseMove(scene, toolkit, leftButton, 300, 400);
    EXPECT_EQ(planet(index).box(), (Box{100, 200, 40, 50}));
    EXPECT_EQ(scene.Kohdistin.box(), (Box{100, 200, 40, 50}));
}

// Where the satellite sits on the rim of the Earth box at angle a, worked out apart from the code.
Box launchPoint(const Box& earth, double a)
{
    // The box centre plus half the size times the cosine or sine gives the point on the rim; 4.5,
    // half the satellite's 9, turns that centre into a corner. Top grows downwards, so a positive
    // sine lies below the centre.
    return {static_cast<float>(earth.Left + earth.Width / 2.0 * (1 + std::cos(a)) - 4.5),
            static_cast<float>(earth.Top + earth.Height / 2.0 * (1 + std::sin(a)) - 4.5), 9, 9};
}

TEST_F(EditingFixture, DraggingTheEarthsBodyWhileIdleCarriesTheEarthAndTheSatellite)
{
    scene.LaukaisuKulma = 0.5f;
    holdAt(scene, 0, -1, 300, 300);
    // Width and height grow by different amounts, 55 + 10 and 55 + 5, so the rim is an ellipse and
    // the satellite's place depends on both.
    MouseMove(scene, toolkit, leftButton, 310, 305);  // bottom-right corner: 65 x 60
    const Box grown{312, 240, 65, 60};
    EXPECT_EQ(planet(0).box(), grown);
    EXPECT_EQ(scene.Öörth.box(), grown);
    const Box expected = launchPoint(grown, 0.5);
    EXPECT_NEAR(scene.Satelliitti.Left(), expected.Left, 1e-4);
    EXPECT_NEAR(scene.Satelliitti.Top(), expected.Top, 1e-4);
    EXPECT_EQ(scene.Satelliitti.Width(), 9);
}

TEST_F(EditingFixture, ZeroDeltaDragOfTheEarthsBodyStillReplacesTheEarthAndTheSatellite)
{
    // The Earth and the satellite are put out of place first, since a drag of no distance gives
    // planet 0 the box it already had and would otherwise prove nothing.
    scene.Öörth.moveAndSize({0, 0, 10, 10});
    scene.Satelliitti.move(1, 1);
    holdAt(scene, 0, 5, 300, 300);
    MouseMove(scene, toolkit, leftButton, 300, 300);
    EXPECT_EQ(scene.Öörth.box(), planet(0).box());
    // The satellite sits at the rim's rightmost point, angle 0: its centre is at the Earth's right
    // edge and at half its height.
    EXPECT_EQ(scene.Satelliitti.Left(), 312 + 55 - 4.5f);
    EXPECT_EQ(scene.Satelliitti.Top(), 240 + 27.5f - 4.5f);
}

TEST_F(EditingFixture, DraggingTheEarthsBodyFitsTheMarkerThenRecordsThePointerThenCarriesTheEarth)
{
    // The Earth's shape takes planet 0's box, because the watch below recognises it by exactly
    // that box.
    scene.Öörth.moveAndSize(planet(0).box());
    scene.Kohdistin.setShown(true);
    const Box markerBefore = scene.Kohdistin.box(), satelliteBefore = scene.Satelliitti.box();
    holdAt(scene, 0, 5, 300, 300);
    // Which shape changed, told apart by its box before the change, and where the pointer was recorded then.
    std::vector<std::pair<const char*, float>> order;
    // Unlike the watch in the row order test, this one pairs the reports of all layers, so the
    // flag must flip on every call.
    bool isBefore = true;
    DamageWatch watch;
    watch.onChange = [&](Layer layer, const Box& box) {
        if (isBefore) {
            const char* what = layer == Layer::Planets        ? "planet"
                               : box == markerBefore          ? "marker"
                               : box == Box{312, 240, 55, 55} ? "earth"
                               : box == satelliteBefore       ? "satellite"
                                                              : nullptr;
            // A shape changed by several writes in a row is listed once, with the pointer as it
            // was at the first of them.
            if (what && (order.empty() || order.back().first != what)) order.emplace_back(what, scene.HiiriX);
        }
        isBefore = !isBefore;
    };
    scene.attach(&watch);
    MouseMove(scene, toolkit, leftButton, 310, 300);
    scene.attach(nullptr);
    using Step = std::pair<const char*, float>;
    // HiiriX goes from 300 to 310 between the marker and the earth, which shows that the pointer
    // is recorded after the marker is fitted and before the Earth is carried.
    const std::vector<Step> expected{{"planet", 300}, {"marker", 300}, {"earth", 310}, {"satellite", 310}};
    ASSERT_EQ(order.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_STREQ(order[i].first, expected[i].first) << i;
        EXPECT_EQ(order[i].second, expected[i].second) << order[i].first;
    }
}

TEST_F(EditingFixture, DraggingTheEarthsBodyDuringAFlightLeavesTheSatelliteToTheFlight)
{
    // This flag means that a flight is running. The Earth still follows its planet by (-20, 10),
    // but the satellite's place now belongs to the flight.
    scene.checked.KäyntiinSeis = true;
    scene.Satelliitti.move(700, 50);
    holdAt(scene, 0, 5, 300, 300);
    MouseMove(scene, toolkit, leftButton, 280, 310);
    EXPECT_EQ(planet(0).box(), (Box{292, 250, 55, 55}));
    EXPECT_EQ(scene.Öörth.box(), (Box{292, 250, 55, 55}));
    EXPECT_EQ(scene.Satelliitti.Left(), 700);
    EXPECT_EQ(scene.Satelliitti.Top(), 50);
}

TEST_F(EditingFixture, DraggingAnotherPlanetLeavesTheEarthAlone)
{
    // The dragged planet is not planet 0, so a move by (50, 50) must not reach the Earth or the
    // satellite.
    const int index = addPlanet({100, 200, 40, 50});
    scene.Öörth.moveAndSize(planet(0).box());
    KohdistaSatelliitti(scene);
    const Box satellite = scene.Satelliitti.box();
    holdAt(scene, index, 5, 300, 300);
    MouseMove(scene, toolkit, leftButton, 350, 350);
    EXPECT_EQ(scene.Öörth.box(), planet(0).box());
    EXPECT_EQ(scene.Satelliitti.box(), satellite);
}

TEST_F(EditingFixture, StaleValittuMovesNothingButRecordsThePointer)
{
    addPlanet({100, 200, 40, 50});
    scene.Kohdistin.moveAndSize({1, 2, 3, 4});
    // Only planets 0 and 1 exist, so index 5 points past the end. The move then skips the planet
    // and the marker but still records the pointer, from which the next distance is measured.
    holdAt(scene, 5, 5, 300, 300);
    MouseMove(scene, toolkit, leftButton, 320, 330);
    EXPECT_EQ(planet(0).box(), (Box{312, 240, 55, 55}));
    EXPECT_EQ(planet(1).box(), (Box{100, 200, 40, 50}));
    EXPECT_EQ(scene.Kohdistin.box(), (Box{1, 2, 3, 4}));
    EXPECT_EQ(scene.HiiriX, 320);
    EXPECT_EQ(scene.HiiriY, 330);
    // The same holds below the range.
    scene.Valittu = -1;
    MouseMove(scene, toolkit, leftButton, 321, 331);
    EXPECT_EQ(scene.HiiriX, 321);
    EXPECT_EQ(planet(0).box(), (Box{312, 240, 55, 55}));
}

TEST_F(EditingFixture, AnOverflowingWriteIsSkippedAndTheRestApply)
{
    const int index = addPlanet({3e38f, 200, 40, 50});
    holdAt(scene, index, 5, 0, 300);
    // 3e38 + 1e38 is beyond the largest float, about 3.4e38, so the left edge stays as it was. The
    // top still moves by 10, and the pointer is recorded in full.
    MouseMove(scene, toolkit, leftButton, 1e38f, 310);
    EXPECT_EQ(planet(index).Left(), 3e38f);
    EXPECT_EQ(planet(index).Top(), 210);
    EXPECT_EQ(scene.HiiriX, 1e38f);
}

}  // namespace
}  // namespace lumiva

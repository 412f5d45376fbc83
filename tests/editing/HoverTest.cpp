/*
 * Checks hovering, which is MouseMove with no button held, and the button states in which the same
 * call must leave the scene alone. A hover records the pointer in HiiriX and HiiriY, scans the
 * planets for one under it, fits and shows the marker there, then sets the grip and last the
 * pointer shape. The tests read the outcome back from the scene's fields and from the fake
 * toolkit, whose pointerHistory tells how often a shape was set. Planet 0 is there from the start
 * at 312..367 by 240..295, so planets added by a test begin at index 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editing/MouseMove.h"
#include "tests/editing/EditingFixture.h"

namespace lumiva {
namespace {

constexpr int noButton = 0;

// One pointer position on one box, with the grip and shape expected there. The name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct GripCase {
    const char* name;
    Box box;
    float x, y;  // relative to the box's top-left corner
    // Corners are negative: -4 top left, -3 top right, -2 bottom left, -1 bottom right. Edges are
    // 1 left, 2 right, 3 top, 4 bottom, and 5 is the inside.
    std::int32_t grip;
    PointerShape pointer;
};

class GripTest : public EditingFixture, public testing::WithParamInterface<GripCase> {};

TEST_P(GripTest, GripAndPointerShape)
{
    const GripCase& c = GetParam();
    const int index = addPlanet(c.box);
    MouseMove(scene, toolkit, noButton, c.box.Left + c.x, c.box.Top + c.y);
    EXPECT_EQ(scene.Valittu, index);
    EXPECT_EQ(scene.RaahausTila, c.grip);
    EXPECT_EQ(toolkit.pointer, c.pointer);
    // One hover sets the shape once, straight to the final one, with no Arrow in between.
    EXPECT_EQ(toolkit.pointerHistory.size(), 1u);
}

// A planet 20 wide and 30 high far from planet 0: L = 500, R = 520, T = 600, B = 630.
constexpr Box wide{500, 600, 20, 30};
using P = PointerShape;

// Each band reaches 2 inwards from its border, both ends included: on the box 500..520, x = 518 is
// still the right band and 517 is the inside. Where two bands cross, the corner wins over the
// edges.
INSTANTIATE_TEST_SUITE_P(
    Grips, GripTest,
    testing::Values(
        GripCase{"TopLeftCornerAtItsFarPoint", wide, 2, 2, -4, P::SizeFDiag},
        GripCase{"TopLeftCornerAtTheBorder", wide, 0, 0, -4, P::SizeFDiag},
        GripCase{"TopEdgeJustPastTheCorner", wide, 3, 2, 3, P::SizeVer},
        GripCase{"InsideJustPastBothBands", wide, 3, 3, 5, P::SizeAll},
        GripCase{"TopRightCorner", wide, 20, 0, -3, P::SizeBDiag},
        GripCase{"TopRightCornerInnerPoint", wide, 18, 2, -3, P::SizeBDiag},
        GripCase{"BottomLeftCorner", wide, 0, 30, -2, P::SizeBDiag},
        GripCase{"BottomLeftCornerInnerPoint", wide, 2, 28, -2, P::SizeBDiag},
        GripCase{"BottomRightCorner", wide, 20, 30, -1, P::SizeFDiag},
        GripCase{"BottomRightCornerInnerPoint", wide, 18, 28, -1, P::SizeFDiag},
        GripCase{"LeftBorderLine", wide, 0, 15, 1, P::SizeHor},
        GripCase{"LeftBandInnerLine", wide, 2, 15, 1, P::SizeHor},
        GripCase{"RightBorderLine", wide, 20, 15, 2, P::SizeHor},
        GripCase{"RightBandInnerLine", wide, 18, 15, 2, P::SizeHor},
        GripCase{"TopBorderLine", wide, 10, 0, 3, P::SizeVer},
        GripCase{"BottomBorderLine", wide, 10, 30, 4, P::SizeVer},
        GripCase{"BottomBandInnerLine", wide, 10, 28, 4, P::SizeVer},
        GripCase{"InsideNextToTheRightBand", wide, 17, 15, 5, P::SizeAll},
        GripCase{"Middle", wide, 10, 15, 5, P::SizeAll},
        // 4 wide: the left and right bands meet and the left one wins; 4 high: the top rows win.
        GripCase{"FourWideMiddleIsTheLeftBand", Box{500, 600, 4, 30}, 2, 15, 1, P::SizeHor},
        GripCase{"FourWideRightOfMiddleIsTheRightBand", Box{500, 600, 4, 30}, 3, 15, 2, P::SizeHor},
        GripCase{"FourWideTopIsTheTopLeftCorner", Box{500, 600, 4, 30}, 2, 1, -4, P::SizeFDiag},
        GripCase{"FourWideTopRightOfMiddle", Box{500, 600, 4, 30}, 3, 1, -3, P::SizeBDiag},
        GripCase{"FourHighMiddleIsTheTopBand", Box{500, 600, 20, 4}, 10, 2, 3, P::SizeVer},
        GripCase{"FourHighBelowMiddleIsTheBottomBand", Box{500, 600, 20, 4}, 10, 3, 4, P::SizeVer},
        // Sub-pixel boxes: the zones are measured from the box, not from whole pixels.
        GripCase{"SubPixelTopLeftCorner", Box{500.5f, 600.25f, 20, 30}, 2, 2, -4, P::SizeFDiag},
        GripCase{"SubPixelPastTheCorner", Box{500.5f, 600.25f, 20, 30}, 2.5f, 2, 3, P::SizeVer}),
    [](const testing::TestParamInfo<GripCase>& info) { return std::string(info.param.name); });

// With a width of 2 the left band, 500..502, covers the whole box, and left is tested before
// right, so no right or plain top and bottom grip can come up. The rows split into 600..602 for
// the top corner, 603..607 for the left edge and 608..610 for the bottom corner.
TEST_F(EditingFixture, TwoPixelWidePlanetOffersOnlyTheLeftGrips)
{
    addPlanet({500, 600, 2, 10});
    for (int y = 600; y <= 610; ++y)
        for (int x = 500; x <= 502; ++x) {
            MouseMove(scene, toolkit, noButton, static_cast<float>(x), static_cast<float>(y));
            const std::int32_t grip = scene.RaahausTila;
            EXPECT_TRUE(grip == -4 || grip == -2 || grip == 1) << x << "," << y << ": " << grip;
            EXPECT_EQ(grip == -4, y <= 602) << x << "," << y;
            EXPECT_EQ(grip == -2, y >= 608) << x << "," << y;
        }
}

// HiiriX keeps the fraction while HiiriY is a whole number, so 610.5 becomes 610, the even
// neighbour. The marker takes the planet's box unrounded.
TEST_F(EditingFixture, HoverRecordsThePointerAndFitsAndShowsTheMarker)
{
    addPlanet({500.5f, 600, 20.25f, 30});
    MouseMove(scene, toolkit, noButton, 510.75f, 610.5f);
    EXPECT_EQ(scene.HiiriX, 510.75f);
    EXPECT_EQ(scene.HiiriY, 610) << "half to even";
    EXPECT_EQ(scene.Valittu, 1);
    EXPECT_TRUE(scene.Kohdistin.shown());
    EXPECT_EQ(scene.Kohdistin.box(), (Box{500.5f, 600, 20.25f, 30}));
}

// Two different y values are at work in one call: the rounded one decides whether a planet is hit,
// the unrounded one which grip it gives. At x = 510 neither side band applies and 599.5 is above
// the top band, which leaves the inside grip, 5.
TEST_F(EditingFixture, ScanTestsTheRoundedYButTheGripsTheEventsOwn)
{
    addPlanet({500, 600, 20, 30});
    // y 599.5 rounds to 600, on the top border line; the event's own y lies above every top zone.
    MouseMove(scene, toolkit, noButton, 510, 599.5f);
    EXPECT_EQ(scene.Valittu, 1);
    EXPECT_EQ(scene.RaahausTila, 5);
    MouseMove(scene, toolkit, noButton, 500, 599.5f);
    EXPECT_EQ(scene.RaahausTila, 1) << "the left band does not look at y";
}

TEST_F(EditingFixture, LowestIndexWinsWhereBoxesOverlap)
{
    addPlanet({500, 600, 40, 40});
    addPlanet({520, 620, 40, 40});
    // The point lies in both boxes, 500..540 and 520..560 across; the later point, 550,650, lies
    // in the second alone.
    MouseMove(scene, toolkit, noButton, 530, 630);
    EXPECT_EQ(scene.Valittu, 1);
    MouseMove(scene, toolkit, noButton, 550, 650);
    EXPECT_EQ(scene.Valittu, 2);
    EXPECT_EQ(scene.Kohdistin.box(), (Box{520, 620, 40, 40}));
}

TEST_F(EditingFixture, TheEarthsBodyWinsOverAPlanetOnTopOfIt)
{
    addPlanet({300, 230, 80, 80});
    scene.Öörth.moveAndSize(planet(0).box());
    // Inside both the added planet, 300..380 by 230..310, and planet 0; index 0 must win although
    // planet 1 was added later.
    MouseMove(scene, toolkit, noButton, 330, 260);
    EXPECT_EQ(scene.Valittu, 0);
    EXPECT_EQ(scene.Kohdistin.box(), planet(0).box());
}

// Valittu outlives the hover, so a command given after the pointer has left still has planet 2 to
// act on. The two entries in the history are the shape set over the planet and the Arrow set on
// leaving.
TEST_F(EditingFixture, LeavingAllPlanetsHidesTheMarkerButKeepsValittu)
{
    addPlanet({500, 600, 20, 30});
    addPlanet({700, 600, 20, 30});
    MouseMove(scene, toolkit, noButton, 710, 610);
    MouseMove(scene, toolkit, noButton, 5, 5);
    EXPECT_FALSE(scene.Kohdistin.shown());
    EXPECT_EQ(scene.Kohdistin.box(), (Box{700, 600, 20, 30})) << "a hidden marker keeps its box";
    EXPECT_EQ(toolkit.pointer, PointerShape::Arrow);
    EXPECT_EQ(scene.RaahausTila, 0);
    EXPECT_EQ(scene.Valittu, 2);
    EXPECT_EQ(scene.HiiriX, 5);
    EXPECT_EQ(toolkit.pointerHistory.size(), 2u);
}

TEST_F(EditingFixture, OnePixelPastTheBorderIsOutside)
{
    addPlanet({500, 600, 20, 30});
    for (auto [x, y] : {std::pair{499.f, 610.f}, {521.f, 610.f}, {510.f, 599.f}, {510.f, 631.f}}) {
        // Set anew for each point, so that the 0 expected below must come from this move and not
        // from the one before.
        scene.RaahausTila = 5;
        MouseMove(scene, toolkit, noButton, x, y);
        EXPECT_EQ(scene.RaahausTila, 0) << x << "," << y;
    }
}

// Floats just above 2 are about 2.4e-7 apart. L is more than half such a step, so the float sum L
// + 2 rounds up to the next float, while a double would keep 2.00000015 and leave the pointer
// outside the band.
TEST_F(EditingFixture, GripBoundsAreThirtyTwoBitSums)
{
    // L + 2 rounds up to the float just above 2, so that float lies in the left band and, with the same
    // top, in the top-left corner; summed in 64 bits it would lie past both.
    constexpr float L = 1.5e-7f;
    const float justAbove2 = std::nextafter(2.0f, 3.0f);
    ASSERT_EQ(L + 2, justAbove2);
    addPlanet({L, 600, 20, 30});
    MouseMove(scene, toolkit, noButton, justAbove2, 615);
    EXPECT_EQ(scene.RaahausTila, 1);
    planet(1).setTop(L);
    MouseMove(scene, toolkit, noButton, justAbove2, justAbove2);
    EXPECT_EQ(scene.RaahausTila, -4);
}

TEST_F(EditingFixture, PointerOutsideTheSixteenBitRangeKeepsTheRecordedY)
{
    addPlanet({500, 600, 20, 30});
    // Misses the planet, since x is 5, but leaves 610 in HiiriY for the next move to fall back on.
    MouseMove(scene, toolkit, noButton, 5, 610);
    // The scan then tests the y recorded before, and the grips the event's own.
    MouseMove(scene, toolkit, noButton, 510, 40000);
    EXPECT_EQ(scene.HiiriX, 510);
    EXPECT_EQ(scene.HiiriY, 610);
    EXPECT_EQ(scene.Valittu, 1);
    // 40000 is beyond the bottom border as well, so the bottom band must end at the border: a test
    // for y >= 628 alone would give grip 4 here.
    EXPECT_EQ(scene.RaahausTila, 5);
}

// A fake toolkit that runs `onPointer` just before the pointer shape changes.
struct WatchedToolkit : FakeToolkit {
    std::function<void()> onPointer;
    void setPointerShape(PointerShape shape) override
    {
        // Runs before the base class records the shape, so what the callback sees in
        // pointerHistory does not yet count the change under way.
        if (onPointer) onPointer();
        FakeToolkit::setPointerShape(shape);
    }
};

// Takes snapshots of the scene from inside the two callbacks, one for a repaint and one for a
// pointer change, and so proves the order of steps that the end state cannot show.
TEST(HoverOrderTest, MarkerFirstThenGripThenPointer)
{
    Scene scene;
    WatchedToolkit toolkit;
    Shape& p = *scene.createPlanet();
    p.moveAndSize({500, 600, 20, 30});
    p.setShown(true);
    DamageWatch watch;
    struct Seen {
        std::int16_t valittu;
        std::int32_t grip;
        std::size_t pointers;
        Box marker;
        bool markerShown;
    };
    std::vector<Seen> atMarker, atPointer;
    auto seen = [&] {
        return Seen{scene.Valittu, scene.RaahausTila, toolkit.pointerHistory.size(), scene.Kohdistin.box(),
                    scene.Kohdistin.shown()};
    };
    watch.onChange = [&](Layer, const Box&) { atMarker.push_back(seen()); };
    toolkit.onPointer = [&] { atPointer.push_back(seen()); };
    // Attached only after the planet is in place, so that creating and showing it leaves no
    // snapshots.
    scene.attach(&watch);

    // Onto the planet: `Valittu`, the marker fitted, the marker shown, the grip, the pointer.
    MouseMove(scene, toolkit, 0, 510, 601);
    ASSERT_EQ(atMarker.size(), 1u) << "the hidden marker is fitted unseen, then shown";
    EXPECT_EQ(atMarker[0].valittu, 1);
    EXPECT_EQ(atMarker[0].marker, (Box{500, 600, 20, 30}));
    EXPECT_EQ(atMarker[0].grip, 0);
    EXPECT_EQ(atMarker[0].pointers, 0u);
    ASSERT_EQ(atPointer.size(), 1u);
    // y = 601 is in the top band, 600..602, and the grip is already set when the shape changes.
    EXPECT_EQ(atPointer[0].grip, 3);

    // Off all planets: the marker hidden, the default pointer, then the grip cleared.
    atMarker.clear();
    atPointer.clear();
    MouseMove(scene, toolkit, 0, 5, 5);
    ASSERT_EQ(atMarker.size(), 1u);
    EXPECT_FALSE(atMarker[0].markerShown);
    EXPECT_EQ(atMarker[0].pointers, 1u);
    EXPECT_EQ(atMarker[0].grip, 3);
    ASSERT_EQ(atPointer.size(), 1u);
    EXPECT_FALSE(atPointer[0].markerShown);
    // The grip still has its old value while the Arrow is being set; it is cleared after that, as
    // the next check shows.
    EXPECT_EQ(atPointer[0].grip, 3);
    EXPECT_EQ(scene.RaahausTila, 0);
    EXPECT_EQ(scene.Valittu, 1);
    // The watch is declared after the scene and so destroyed before it; detaching keeps the scene
    // from holding a pointer to a dead listener.
    scene.attach(nullptr);
}

struct Recorder : DamageListener {
    int changes = 0;
    void changed(Layer, const Box&) override { ++changes; }
};

// The marker already fits and is shown after the first hover, so later ones must not report
// damage, even when the pointer goes from the inside to the left band at x = 501.
TEST_F(EditingFixture, HoveringOnTheSamePlanetRepaintsNothing)
{
    addPlanet({500, 600, 20, 30});
    MouseMove(scene, toolkit, noButton, 510, 610);
    Recorder damage;
    scene.attach(&damage);
    MouseMove(scene, toolkit, noButton, 511, 611);
    MouseMove(scene, toolkit, noButton, 501, 611);
    EXPECT_EQ(damage.changes, 0);
    scene.attach(nullptr);
}

// The parameter is a button mask: 1 is left, 2 right and 4 middle, so 3 is left with right.
class OtherButtonsTest : public EditingFixture, public testing::WithParamInterface<int> {};

TEST_P(OtherButtonsTest, ChangeNothing)
{
    addPlanet({500, 600, 20, 30});
    // Values that a hover at 510,610 would replace with 510, 610 and planet 1. With grip 5 on
    // planet 0 a drag is prepared too, which is why the boxes of both planets are checked below.
    scene.HiiriX = 1;
    scene.HiiriY = 2;
    scene.Valittu = 0;
    scene.RaahausTila = 5;
    MouseMove(scene, toolkit, GetParam(), 510, 610);
    EXPECT_EQ(scene.HiiriX, 1);
    EXPECT_EQ(scene.HiiriY, 2);
    EXPECT_EQ(scene.Valittu, 0);
    EXPECT_EQ(scene.RaahausTila, 5);
    EXPECT_FALSE(scene.Kohdistin.shown());
    EXPECT_TRUE(toolkit.pointerHistory.empty());
    EXPECT_EQ(planet(1).box(), (Box{500, 600, 20, 30}));
    EXPECT_EQ(planet(0).box(), (Box{312, 240, 55, 55}));
}

// Right, middle, left with right, left with middle, all three.
INSTANTIATE_TEST_SUITE_P(States, OtherButtonsTest, testing::Values(2, 4, 3, 5, 7));

// The hover over empty space leaves grip 0, and with the left button down the moves neither look
// for a planet nor record the pointer. A drag therefore cannot pick up a planet it merely passes
// over: x = 505, 510 and 515 are all within the box.
TEST_F(EditingFixture, LeftButtonFromEmptySpaceAcrossAPlanetChangesNothing)
{
    addPlanet({500, 600, 20, 30});
    MouseMove(scene, toolkit, noButton, 5, 5);
    for (float x : {495.f, 505.f, 510.f, 515.f}) MouseMove(scene, toolkit, 1, x, 610);
    EXPECT_EQ(planet(1).box(), (Box{500, 600, 20, 30}));
    EXPECT_FALSE(scene.Kohdistin.shown());
    EXPECT_EQ(toolkit.pointer, PointerShape::Arrow);
    EXPECT_EQ(scene.HiiriX, 5);
}

}  // namespace
}  // namespace lumiva

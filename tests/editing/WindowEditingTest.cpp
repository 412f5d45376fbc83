/*
 * Drives the window's mouse handlers against a fake toolkit and checks what they do to the
 * planets. Calls go into `pää`; results are read from the `scene` it shares with the tests and
 * from the pointer shape left in the toolkit. Each test starts with planet 0 at (312, 240, 55, 55)
 * and planet 1 at (500, 600, 40, 50).
 */
#include <gtest/gtest.h>

#include "app/Paa.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

// The editing as the window's handlers drive it: hover, press, drag, release, popup commands.
class WindowEditingTest : public testing::Test {
protected:
    void SetUp() override
    {
        Shape* p = scene.createPlanet();
        p->moveAndSize({500, 600, 40, 50});
        p->setShown(true);
    }
    void choose(Command command, float x, float y)
    {
        // Queued before the press, since callers check the command's effect as soon as this
        // returns.
        toolkit.popupAnswers = {static_cast<int>(command)};
        pää.MouseDown(2, x, y);
    }

    // Built in this order: `pää` takes the toolkit and `scene` refers into `pää`, so each must
    // follow the one it uses.
    FakeToolkit toolkit;
    Pää pää{toolkit};
    Scene& scene = pää.scene();
};

TEST_F(WindowEditingTest, HoverPressDragRelease)
{
    pää.MouseMove(0, 520, 601);  // the top band
    EXPECT_EQ(scene.RaahausTila, 3);
    EXPECT_EQ(toolkit.pointer, PointerShape::SizeVer);
    pää.MouseDown(1, 520, 602);
    pää.MouseMove(1, 530, 590);  // the first drag runs from the press point
    pää.MouseMove(1, 540, 585);
    // From 602 up to 585 is 17 pixels: the top goes to 600 - 17 = 583, the height to 50 + 17 = 67,
    // and the bottom stays at 650. The sideways movement changes nothing.
    EXPECT_EQ(scene.Planeetta(1)->box(), (Box{500, 583, 40, 67}));
    EXPECT_EQ(scene.Kohdistin.box(), scene.Planeetta(1)->box());
    pää.MouseUp(1, 540, 585);
    pää.MouseMove(1, 560, 560);
    EXPECT_EQ(scene.Planeetta(1)->box(), (Box{500, 583, 40, 67})) << "the release ended the drag";
    EXPECT_EQ(toolkit.pointer, PointerShape::SizeVer) << "until the next hover";
}

TEST_F(WindowEditingTest, DragKeepsItsPlanetWhenThePointerLeavesIt)
{
    pää.MouseMove(0, 520, 620);
    pää.MouseDown(1, 520, 620);
    pää.MouseMove(1, 100, 100);
    EXPECT_EQ(scene.Planeetta(1)->box(), (Box{80, 80, 40, 50}));
    EXPECT_EQ(scene.Planeetta(0)->box(), (Box{312, 240, 55, 55}));
}

TEST_F(WindowEditingTest, NewPlanetFromThePopupSitsAtTheRightClickedPoint)
{
    pää.MouseMove(0, 5, 5);
    choose(Command::UusiPlaneetta, 700.25f, 300.5f);
    ASSERT_EQ(scene.upperBound(), 2);
    EXPECT_EQ(scene.Planeetta(2)->box(), (Box{700.25f, 300, 40, 50}));
    EXPECT_TRUE(scene.Planeetta(2)->shown());
}

TEST_F(WindowEditingTest, DeleteThenDragWithTheStaleSelectionMovesNothing)
{
    pää.MouseMove(0, 520, 620);
    choose(Command::PoistaMenu, 520, 620);
    ASSERT_EQ(scene.count(), 1);
    // No hover since: the grip and `Valittu` still name the deleted planet.
    scene.RaahausTila = 5;
    pää.MouseDown(1, 520, 620);
    pää.MouseMove(1, 530, 630);
    EXPECT_EQ(scene.Planeetta(0)->box(), (Box{312, 240, 55, 55}));
    // 530 is the x of the move, not of the press, so the move was handled although no planet
    // followed it.
    EXPECT_EQ(scene.HiiriX, 530);
    // A second "Poista" from the same stale selection deletes nothing.
    choose(Command::PoistaMenu, 530, 630);
    EXPECT_EQ(scene.count(), 1);
}

TEST_F(WindowEditingTest, RemoveAllFromThePopupAsksFirst)
{
    // Used in order: the refusal leaves both planets, the consent leaves one.
    toolkit.yesNoAnswers = {false, true};
    choose(Command::Teekoo, 5, 5);
    EXPECT_EQ(scene.count(), 2);
    choose(Command::Teekoo, 5, 5);
    EXPECT_EQ(scene.count(), 1);
}

}  // namespace
}  // namespace lumiva

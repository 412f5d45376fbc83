// The flight's path in the real window: drawn over the planets and under the satellite, kept after the
// flight, cleared by the next launch and by J, redrawn whole after a resize; and with the path off, the
// window exactly as without it.
#include <gtest/gtest.h>
#include <QPainter>
#include <QTest>

#include "TestWindow.h"
#include "app/Paa.h"
#include "scene/Operations.h"

using namespace lumiva;

namespace {

QColor colourOf(Colour c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The colour of logical pixel x, y, read at its centre on a screen of any whole scale.
QColor at(const QImage& image, int x, int y)
{
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(int((x + 0.5) * ratio), int((y + 0.5) * ratio));
}

const QColor line = colourOf(FlightPath::lineColour);
const QColor yellow = colourOf(Scene::satelliteYellow);
const QColor black(Qt::black);

// The designed scene at 800 x 600 without the autosave, J pressed as the user presses it.
struct Window : test::TestWindow {
    Window() : TestWindow({800, 600}, Start::Bare)
    {
        scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
        KohdistaSatelliitti(scene);
    }
    void pressJ() { QTest::keyClick(&view, Qt::Key_J); }
    // Paints what changed since the last picture, as the screen would, and returns the whole window.
    QImage shown()
    {
        QTest::qWait(1);
        return picture();
    }
};

// A path drawn by hand, on pixel centres so that a one-pixel line covers exactly one row.
void drawAcross(Scene& scene)
{
    scene.path.begin({100.5f, 100.5f});
    scene.path.add({300.5f, 100.5f});
}

}  // namespace

TEST(PathViewTest, TheLineLiesOverThePlanetsAndTheEarthAndUnderTheSatellite)
{
    Window w;
    Shape* planet = w.scene.createPlanet();
    planet->moveAndSize({150, 80, 40, 40});
    planet->setFill(0x000000FF);
    planet->setShown(true);
    w.scene.Planeetta(0)->moveAndSize({220, 80, 40, 40});
    w.scene.Öörth.moveAndSize({220, 80, 40, 40});
    w.scene.Satelliitti.move(200.5f - 4.5f, 100.5f - 4.5f);
    w.pressJ();
    drawAcross(w.scene);
    const QImage image = w.shown();
    EXPECT_EQ(at(image, 170, 100), line) << "over the planet";
    EXPECT_EQ(at(image, 170, 110), QColor(Qt::red)) << "the planet beside the line";
    EXPECT_EQ(at(image, 200, 100), yellow) << "the satellite over the line";
    EXPECT_EQ(at(image, 240, 100), line) << "over the Earth";
    EXPECT_NE(at(image, 240, 110), black) << "the Earth beside the line";
    EXPECT_EQ(at(image, 280, 100), line);
    EXPECT_EQ(at(image, 280, 99), black);
    EXPECT_EQ(at(image, 280, 101), black);
    EXPECT_EQ(at(image, 310, 100), black) << "beyond the last centre";
    // Clearly dimmer than the satellite's yellow, and yellow itself.
    EXPECT_LT(line.red(), 180);
    EXPECT_LT(line.green(), 180);
    EXPECT_GT(line.red(), 2 * line.blue());
}

// A real flight with the path on: after the satellite has left the window and gone back to the launch
// point, the line from the launch point to the edge is still there.
TEST(PathViewTest, TheLineStaysAfterTheFlightAndGoesWithTheNextLaunchOrJ)
{
    Window w;
    const QImage before = w.shown();
    w.pressJ();
    w.scene.LaukaisuVoima = 8;
    w.pää.DblClick();  // returns when the satellite has left the window
    const QImage after = w.shown();
    EXPECT_EQ(at(after, 367, 267), yellow) << "the satellite is back on the launch point";
    for (int x : {400, 600, 795}) {
        EXPECT_EQ(at(after, x, 267), line) << x;
        EXPECT_EQ(at(after, x, 266), black) << x;
    }

    // The next launch, straight down: the line across goes, the new one shows.
    w.scene.LaukaisuKulma = float(std::numbers::pi / 2);
    KohdistaSatelliitti(w.scene);
    w.pää.DblClick();
    const QImage second = w.shown();
    EXPECT_EQ(at(second, 600, 267), black);
    EXPECT_EQ(at(second, 339, 500), line);

    // J: the line goes and the window is as it was before any path.
    w.pressJ();
    w.scene.LaukaisuKulma = 0;
    KohdistaSatelliitti(w.scene);
    EXPECT_EQ(w.shown(), before);
}

TEST(PathViewTest, WithThePathOffAFlightLeavesTheWindowAsItWas)
{
    Window w;
    const QImage before = w.shown();
    w.scene.LaukaisuVoima = 8;
    w.pää.DblClick();
    EXPECT_EQ(w.shown(), before);
}

// The window tells a key held down from a new press: the keyboard's repeats of J leave the path as it is.
TEST(PathViewTest, HoldingJDownSwitchesThePathOnce)
{
    Window w;
    w.pressJ();
    ASSERT_TRUE(w.scene.path.on());
    for (int i = 0; i < 3; ++i)
        QTest::simulateEvent(&w.view, true, Qt::Key_J, Qt::NoModifier, QStringLiteral("j"), true);
    EXPECT_TRUE(w.scene.path.on());
}

// After a resize the layer no longer fits: the line is drawn again from the points, where it was, with its
// breaks.
TEST(PathViewTest, AResizeRedrawsTheWholeLine)
{
    Window w;
    w.pressJ();
    drawAcross(w.scene);
    w.scene.path.jumpTo({100.5f, 200.5f});
    w.scene.path.add({300.5f, 200.5f});
    w.view.resize(640, 480);
    QTest::qWait(20);
    const QImage image = w.shown();
    ASSERT_EQ(w.view.width(), 640);
    EXPECT_EQ(at(image, 120, 100), line);
    EXPECT_EQ(at(image, 290, 100), line);
    EXPECT_EQ(at(image, 200, 200), line);
    // Nothing joins the end of the first piece to the start of the second.
    EXPECT_EQ(at(image, 200, 150), black);
}


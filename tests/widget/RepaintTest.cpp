// The window repaints only around what changed, and what it then shows is what a whole repaint shows: the
// screen (the offscreen platform's backing store, painted piece by piece) against a fresh paint of it all.
// The test runs at a scale of 1 and again on a screen scaled by 1.5 and by 2, with the planets drawn from
// the window's layer and straight from the scene.
#include <gtest/gtest.h>
#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <tuple>

#include "scene/Operations.h"
#include "scene/Scene.h"
#include "support/NoEvents.h"
#include "toolkit/qt/SceneView.h"

using namespace lumiva;

namespace {

// These tests change the scene directly; the window's events go nowhere.
using test::NoEvents;

// Collects the areas that the window repaints.
struct PaintWatch : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// The whole pixels around a box that its drawing may reach: antialiasing and the marker's pen.
QRect around(const Box& b)
{
    const int left = int(std::floor(b.Left)) - 3, top = int(std::floor(b.Top)) - 3;
    const int right = int(std::ceil(b.Left + b.Width)) + 3, bottom = int(std::ceil(b.Top + b.Height)) + 3;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The largest difference of a colour channel between two pictures, and the first pixel where it shows.
struct Difference {
    int amount = 0;
    QPoint at;
};

Difference largestDifference(const QImage& a, const QImage& b)
{
    Difference largest;
    const int width = std::min(a.width(), b.width()), height = std::min(a.height(), b.height());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            if (d > largest.amount) largest = {d, QPoint(x, y)};
        }
    return largest;
}

// The scene every case starts from. Everything lies within the top-left 390 x 290 logical pixels: on a
// scaled screen the offscreen platform's grab gives only the window's logical size in device pixels.
struct Stage {
    Scene scene;

    Stage()
    {
        scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
        KohdistaSatelliitti(scene);
        addPlanet({40.5f, 50.25f, 60, 45}, 0x000000FF);
        addPlanet({80, 70, 50.75f, 50.75f}, 0x00FF0000);
        Kohdista(scene, *scene.Planeetta(2));
        scene.Kohdistin.setShown(true);
    }

    void addPlanet(const Box& box, Colour fill)
    {
        Shape* p = scene.createPlanet();
        p->moveAndSize(box);
        p->setFill(fill);
        p->setShown(true);
    }
};

struct RepaintCase {
    const char* name;
    std::function<void(Scene&)> change;
    std::vector<Box> changed;  // the boxes, old and new, of what the change touches
};

void PrintTo(const RepaintCase& c, std::ostream* os)
{
    *os << c.name;
}

enum class Drawing { Layer, Straight };

// The number of planets from which a window keeps a layer, for a window that draws them `drawing`.
std::size_t layerFromPlanets(Drawing drawing)
{
    return drawing == Drawing::Layer ? 0 : std::numeric_limits<std::size_t>::max();
}

class RepaintTest : public testing::TestWithParam<std::tuple<RepaintCase, Drawing>> {
protected:
    void SetUp() override
    {
        view.setLayerFromPlanets(layerFromPlanets(std::get<1>(GetParam())));
        view.attach(stage.scene, events);
        view.resize(800, 600);
        view.installEventFilter(&watch);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.painted.isEmpty(); }));
        watch.painted = QRegion();
    }

    QImage onScreen()
    {
        return view.screen()
            ->grabWindow(view.winId(), 0, 0, view.width(), view.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // A new window on the same scene draws everything from scratch, caches included.
    QImage drawnAfresh()
    {
        SceneView fresh;
        fresh.setLayerFromPlanets(layerFromPlanets(std::get<1>(GetParam())));
        fresh.attach(stage.scene, events);
        fresh.resize(view.size());
        return fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    Stage stage;
    NoEvents events;
    SceneView view;
    PaintWatch watch;
};

TEST_P(RepaintTest, RepaintsOnlyAroundTheChangeAndShowsTheWholeTruth)
{
    const RepaintCase& c = std::get<0>(GetParam());
    c.change(stage.scene);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.painted.isEmpty(); }));
    QCoreApplication::processEvents();

    QRegion allowed;
    for (const Box& b : c.changed) allowed += around(b);
    const QRect beyond = watch.painted.subtracted(allowed).boundingRect();
    EXPECT_TRUE(beyond.isEmpty()) << "repainted beyond the change: " << beyond.x() << "," << beyond.y() << " "
                                  << beyond.width() << "x" << beyond.height();
    // The Earth picture's smooth stretch may round one unit apart when it is drawn in pieces.
    const Difference d = largestDifference(onScreen(), drawnAfresh());
    EXPECT_LE(d.amount, 2) << "at device pixel " << d.at.x() << "," << d.at.y();
}

const Box satellite{362.5f, 263, 9, 9};
const Box planet0{312, 240, 55, 55};
const Box planet1{40.5f, 50.25f, 60, 45};
const Box planet2{80, 70, 50.75f, 50.75f};

INSTANTIATE_TEST_SUITE_P(
    Changes, RepaintTest,
    testing::Combine(testing::Values(RepaintCase{"PlanetMoves",
                                [](Scene& s) { s.Planeetta(2)->move(150.3f, 120.6f); },
                                {planet2, {150.3f, 120.6f, 50.75f, 50.75f}}},
                    RepaintCase{"PlanetGrows",
                                [](Scene& s) { s.Planeetta(1)->setWidth(80.5f); },
                                {planet1, {40.5f, 50.25f, 80.5f, 45}}},
                    RepaintCase{"PlanetUnderAnotherRecoloured",
                                [](Scene& s) { s.Planeetta(1)->setFill(0x0000FF00); },
                                {planet1}},
                    RepaintCase{"PlanetHidden", [](Scene& s) { s.Planeetta(2)->setShown(false); }, {planet2}},
                    RepaintCase{"PlanetRemoved", [](Scene& s) { s.removeLastPlanet(); }, {planet2}},
                    RepaintCase{"SatelliteFliesOverPlanets",
                                [](Scene& s) { s.Satelliitti.move(60.5f, 60.25f); },
                                {satellite, {60.5f, 60.25f, 9, 9}}},
                    // The marker is fitted one property at a time, and each step is a change of its own.
                    RepaintCase{"MarkerMovesToAnotherPlanet",
                                [](Scene& s) { Kohdista(s, *s.Planeetta(1)); },
                                {planet2,
                                 {40.5f, 70, 50.75f, 50.75f},
                                 {40.5f, 50.25f, 50.75f, 50.75f},
                                 {40.5f, 50.25f, 60, 50.75f},
                                 planet1}},
                    RepaintCase{"MarkerHidden", [](Scene& s) { s.Kohdistin.setShown(false); }, {planet2}},
                    RepaintCase{"EarthDraggedOverPlanets",
                                [](Scene& s) {
                                    s.Planeetta(0)->moveAndSize({70.25f, 90.5f, 60, 60});
                                    s.Öörth.moveAndSize({70.25f, 90.5f, 60, 60});
                                },
                                {planet0, {70.25f, 90.5f, 60, 60}}},
                    RepaintCase{"ManyPlanetsAtOnce",
                                [](Scene& s) {
                                    for (int i = 0; i < 150; ++i) {
                                        Shape* p = s.createPlanet();
                                        p->moveAndSize({float(i * 2.5), 200, 12.5f, 12.5f});
                                        p->setFill(0x00FFFF00u - Colour(i));
                                        p->setShown(true);
                                    }
                                },
                                {{0, 0, 800, 600}}}),
                     testing::Values(Drawing::Layer, Drawing::Straight)),
    [](const testing::TestParamInfo<std::tuple<RepaintCase, Drawing>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Drawing::Layer ? "FromTheLayer" : "Straight");
    });

}  // namespace

// The window's planets, drawn from a layer that is redrawn only where planets change, or straight from the
// scene where the window is repainted, against the same scene drawn afresh. Run at the screen's own scale
// and again with --scale=1.5, on a screen scaled by a fraction.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <functional>
#include <limits>

#include "TestWindow.h"
#include "app/Paa.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SceneView.h"

using namespace lumiva;

namespace {

// The program's window without the start-up steps: nothing is read or written.
struct Window : test::TestWindow {
    explicit Window(std::size_t layerFromPlanets, QSize size = {400, 300}) : TestWindow(size, Start::Bare)
    {
        view.setLayerFromPlanets(layerFromPlanets);
    }

    // Overlapping planets of many sizes, at whole and fractional positions, after those already there.
    void addPlanets(int count)
    {
        const int first = scene.upperBound() + 1;
        for (int i = first; i < first + count; ++i) {
            Shape* p = scene.createPlanet();
            p->moveAndSize({float(i * 37 % 420) - 20 + float(i % 7) * 0.3f,
                            float(i * 53 % 320) - 20 + float(i % 5) * 0.45f,
                            6 + float(i * 11 % 50) + float(i % 3) * 0.25f, 6 + float(i * 17 % 40)});
            p->setFill(Colour(i * 0x00352A1Fu) & 0x00FFFFFF);
            p->setShown(true);
        }
    }

    // The same scene with every planet drawn anew.
    QImage redrawnPicture()
    {
        view.attach(scene, pää);
        return picture();
    }
};

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// The number of planets from which the window keeps a layer: always, or never.
class PlanetLayerTest : public testing::TestWithParam<std::size_t> {};

TEST_P(PlanetLayerTest, ChangedPlacesLookAsIfEverythingWereDrawnAnew)
{
    Window w(GetParam());
    w.addPlanets(60);
    w.picture();
    for (int step = 1; step <= 60; ++step) {
        Shape& p = *w.scene.Planeetta(1 + step * 7 % 60);
        const float d = float(step % 7 - 3) * (step % 3 ? 1.0f : 0.35f);
        p.setLeft(p.Left() + d);
        p.setTop(p.Top() - d * 0.5f);
        p.setWidth(p.Width() + 0.5f);
        if (step % 4 == 0) QApplication::processEvents();
        if (step % 10 == 0) {
            const QImage changed = w.picture();
            ASSERT_EQ(differingPixels(changed, w.redrawnPicture()), 0)
                << "after step " << step << " at a device pixel ratio of " << w.view.devicePixelRatioF();
        }
    }
}

TEST_P(PlanetLayerTest, DraggedPlanetLeavesNoTrace)
{
    Window w(GetParam());
    w.addPlanets(30);
    w.pää.MouseMove(0, 10.5f, 10.5f);
    Shape& p = *w.scene.Planeetta(1);
    const QPointF grip(p.Left() + p.Width() / 2, p.Top() + p.Height() / 2);
    w.pää.MouseMove(0, float(grip.x()), float(grip.y()));
    ASSERT_EQ(w.scene.RaahausTila, 5);
    w.pää.MouseDown(1, float(grip.x()), float(grip.y()));
    for (int i = 1; i <= 40; ++i) {
        w.pää.MouseMove(1, float(grip.x()) + float(i) * 3, float(grip.y()) + float(i) * 2);
        QApplication::processEvents();
    }
    w.pää.MouseUp(1, 0, 0);
    const QImage dragged = w.picture();
    EXPECT_EQ(differingPixels(dragged, w.redrawnPicture()), 0)
        << "at a device pixel ratio of " << w.view.devicePixelRatioF();
}

INSTANTIATE_TEST_SUITE_P(Drawing, PlanetLayerTest,
                         testing::Values(0, std::numeric_limits<std::size_t>::max()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::string(info.param == 0 ? "FromTheLayer" : "Straight");
                         });

// A world that grows past the number where the window takes a layer, changes, shrinks below it, changes
// again and grows past it again looks at every step as a window that never saw the steps before would
// draw it: no layer is left over from an earlier world.
TEST(PlanetLayerGrowthTest, WorldCrossingToAndFromTheLayerLooksDrawnAnew)
{
    // Each step is taken in both windows; the second draws straight and is drawn afresh for each look.
    Window w(40), again(std::numeric_limits<std::size_t>::max());
    auto both = [&](const std::function<void(Window&)>& step) {
        step(w);
        step(again);
    };
    auto shift = [](int first, float by) {
        return [=](Window& v) {
            for (int i = first; i <= v.scene.upperBound() && i < first + 10; ++i) {
                Shape& p = *v.scene.Planeetta(i);
                p.move(p.Left() + by, p.Top() + by / 2);
            }
        };
    };
    auto shrink = [](Window& v) {
        while (v.scene.upperBound() > 20) v.scene.removeLastPlanet();
    };
    struct Step {
        const char* name;
        std::function<void(Window&)> change;
    };
    const Step steps[] = {
        {"few planets", [](Window& v) { v.addPlanets(30); }},
        {"past the number", [](Window& v) { v.addPlanets(30); }},
        {"moved on the layer", shift(1, 7.5f)},
        {"below it again", shrink},
        {"moved without a layer", shift(5, -11.25f)},
        {"past it once more", [](Window& v) { v.addPlanets(40); }},
        {"moved on the new layer", shift(30, 3.25f)},
    };
    for (const Step& step : steps) {
        both(step.change);
        EXPECT_EQ(differingPixels(w.picture(), again.redrawnPicture()), 0)
            << step.name << " at a device pixel ratio of " << w.view.devicePixelRatioF();
    }
}

// A crowded world, where a small change is redrawn from the planets that the window's grid has near it:
// planets moved a little and far, hidden, moved while hidden and shown again, removed and added, and the
// window resized, each step looking as the same world drawn afresh.
TEST(PlanetLayerGrowthTest, CrowdedWorldChangedInSmallPlacesLooksDrawnAnew)
{
    // A window large beside the changes, so that each is a small repaint.
    Window w(0, {1200, 900}), again(std::numeric_limits<std::size_t>::max(), {1200, 900});
    struct Step {
        const char* name;
        std::function<void(Window&)> change;
    };
    auto planet = [](Window& v, int i) -> Shape& { return *v.scene.Planeetta(i); };
    const Step steps[] = {
        {"many planets", [](Window& v) { v.addPlanets(1500); }},
        {"one moved a little",
         [&](Window& v) { planet(v, 700).move(planet(v, 700).Left() + 3, planet(v, 700).Top() + 1.5f); }},
        {"the top one moved a little",
         [&](Window& v) { planet(v, 1).move(planet(v, 1).Left() - 2.25f, planet(v, 1).Top()); }},
        // Moves and other changes of one planet, or of two, before one repaint; planets near the top of
        // the pile, which show.
        {"one in the pile moved a pixel at a time, repainted each time",
         [&](Window& v) {
             for (int i = 0; i < 6; ++i) {
                 planet(v, 3).move(planet(v, 3).Left() + (i % 2 ? -1.0f : 1.0f), planet(v, 3).Top() + 0.25f);
                 v.picture();
             }
         }},
        {"one moved in small steps before a repaint",
         [&](Window& v) {
             for (int i = 0; i < 4; ++i)
                 planet(v, 4).move(planet(v, 4).Left() + 0.4f, planet(v, 4).Top() - 1);
         }},
        {"one moved and recoloured before a repaint",
         [&](Window& v) {
             planet(v, 5).move(planet(v, 5).Left() + 1, planet(v, 5).Top());
             planet(v, 5).setFill(0x0000FF00);
         }},
        {"one recoloured and then moved before a repaint",
         [&](Window& v) {
             planet(v, 6).setFill(0x00FF00FF);
             planet(v, 6).move(planet(v, 6).Left() - 1, planet(v, 6).Top());
         }},
        {"one moved, and the one above it moved",
         [&](Window& v) {
             planet(v, 8).move(planet(v, 8).Left() + 2, planet(v, 8).Top());
             planet(v, 7).move(planet(v, 7).Left() - 2, planet(v, 7).Top() + 1);
         }},
        {"one moved and hidden before a repaint",
         [&](Window& v) {
             planet(v, 9).move(planet(v, 9).Left() + 1, planet(v, 9).Top());
             planet(v, 9).setShown(false);
         }},
        {"one moved and resized before a repaint",
         [&](Window& v) {
             planet(v, 10).move(planet(v, 10).Left() + 1, planet(v, 10).Top());
             planet(v, 10).setWidth(planet(v, 10).Width() + 6);
         }},
        {"one moved far",
         [&](Window& v) {
             planet(v, 900).move(planet(v, 900).Left() + 120.5f, planet(v, 900).Top() - 80.25f);
         }},
        {"one hidden", [&](Window& v) { planet(v, 1200).setShown(false); }},
        {"moved while hidden",
         [&](Window& v) { planet(v, 1200).move(planet(v, 1200).Left() - 90, planet(v, 1200).Top() + 110); }},
        {"shown again there", [&](Window& v) { planet(v, 1200).setShown(true); }},
        {"the last ones removed",
         [](Window& v) {
             for (int i = 0; i < 5; ++i) v.scene.removeLastPlanet();
         }},
        {"new ones added", [](Window& v) { v.addPlanets(3); }},
        // Hundreds deep, so that the planets in front cover a small repaint whole.
        {"a deep pile",
         [](Window& v) {
             for (int i = 0; i < 400; ++i) {
                 Shape* p = v.scene.createPlanet();
                 p->moveAndSize({800 + float(i * 29 % 61) + float(i % 4) * 0.25f,
                                 500 + float(i * 41 % 67) + float(i % 3) * 0.4f, 55, 55});
                 p->setFill(Colour(i * 0x00472B13u) & 0x00FFFFFF);
                 p->setShown(true);
             }
         }},
        {"one in the middle of the deep pile moved a pixel at a time, repainted each time",
         [&](Window& v) {
             const int middle = v.scene.upperBound() - 200;
             for (int i = 0; i < 6; ++i) {
                 planet(v, middle).move(planet(v, middle).Left() + (i % 2 ? -1.0f : 1.0f),
                                        planet(v, middle).Top() + (i < 3 ? 0.0f : 1.0f));
                 v.picture();
             }
         }},
        {"the front one of the deep pile moved a pixel",
         [&](Window& v) {
             const int front = v.scene.upperBound() - 399;
             planet(v, front).move(planet(v, front).Left() + 1, planet(v, front).Top());
         }},
        {"the window resized",
         [](Window& v) {
             v.view.resize(1180, 890);
             QApplication::processEvents();
         }},
        {"one moved after the resize",
         [&](Window& v) { planet(v, 300).move(planet(v, 300).Left() + 1, 100); }},
    };
    for (const Step& step : steps) {
        step.change(w);
        step.change(again);
        EXPECT_EQ(differingPixels(w.picture(), again.redrawnPicture()), 0)
            << step.name << " at a device pixel ratio of " << w.view.devicePixelRatioF();
    }
}

}  // namespace

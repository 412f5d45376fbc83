// The window's planet layer, redrawn only where planets change, against the same scene drawn afresh.
// Run at the screen's own scale and again with --scale=1.5, on a screen scaled by a fraction.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include "TestWindow.h"
#include "app/Paa.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SceneView.h"

using namespace lumiva;

namespace {

// The program's window without the start-up steps: nothing is read or written.
struct Window : test::TestWindow {
    Window() : TestWindow({400, 300}, Start::Bare) {}

    // Overlapping planets of many sizes, at whole and fractional positions.
    void addPlanets(int count)
    {
        for (int i = 1; i <= count; ++i) {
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

TEST(PlanetLayerTest, ChangedPlacesLookAsIfEverythingWereDrawnAnew)
{
    Window w;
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

TEST(PlanetLayerTest, DraggedPlanetLeavesNoTrace)
{
    Window w;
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

}  // namespace

// The real window on Qt's offscreen platform with 32767 planets: a hover or drag event with the repaint it
// causes, a full expose, and a full redraw of the planet layer.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "app/Paa.h"
#include "bench/editing/CrowdedScene.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SceneView.h"

namespace lumiva {
namespace {

// Counts the paints a view receives, to tell that a measured event was drawn.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The window as main() wires it, maximised on a 1280 x 1005 client area, without the autosave.
struct CrowdedWindow {
    SceneView view;
    QtToolkit toolkit{view};
    Pää pää{toolkit};
    Scene& scene = pää.scene();
    PaintCounter counter;

    CrowdedWindow()
    {
        fillWithPlanets(scene);
        scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
        view.attach(scene, pää);
        view.installEventFilter(&counter);
        view.setGeometry(0, 0, 1280, 1005);
        view.show();
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    void move(Qt::MouseButtons buttons, float x, float y)
    {
        const QPointF at(x, y);
        QMouseEvent event(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }
    void press(float x, float y)
    {
        const QPointF at(x, y);
        QMouseEvent event(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }
    // The centre of planet `index`.
    QPointF centre(int index)
    {
        const Box& b = scene.Planeetta(index)->box();
        return {b.Left + b.Width / 2, b.Top + b.Height / 2};
    }
};

// One window for every benchmark: building the scene and its first layer takes longer than a benchmark.
CrowdedWindow& window()
{
    static CrowdedWindow* w = new CrowdedWindow;  // lives until the process ends
    return *w;
}

void expectPainted(benchmark::State& state, int paintsBefore)
{
    if (window().counter.paints - paintsBefore < static_cast<int>(state.iterations()))
        state.SkipWithError("an event was not painted");
}

// Hovering from a planet in the middle of the pile to another: the marker moves, the planets stay.
void BM_HoverEventWithRepaint(benchmark::State& state)
{
    CrowdedWindow& w = window();
    const QPointF a = w.centre(16000), b = w.centre(16001);
    w.move(Qt::NoButton, float(b.x()), float(b.y()));
    w.settle();
    bool atA = false;
    const int paintsBefore = w.counter.paints;
    for (auto _ : state) {
        const QPointF p = atA ? b : a;
        atA = !atA;
        w.move(Qt::NoButton, float(p.x()), float(p.y()));
        QCoreApplication::processEvents();
    }
    expectPainted(state, paintsBefore);
}
BENCHMARK(BM_HoverEventWithRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// Dragging a planet in the middle of the pile by one pixel to and fro: the layer is redrawn where it was
// and where it goes, and the marker follows.
void BM_DragEventWithRepaint(benchmark::State& state)
{
    CrowdedWindow& w = window();
    const QPointF c = w.centre(16384);
    w.move(Qt::NoButton, float(c.x()), float(c.y()));
    w.press(float(c.x()), float(c.y()));
    w.settle();
    float x = float(c.x());
    const float y = float(c.y());
    const int paintsBefore = w.counter.paints;
    for (auto _ : state) {
        x += x == float(c.x()) ? 1 : -1;
        w.move(Qt::LeftButton, x, y);
        QCoreApplication::processEvents();
    }
    expectPainted(state, paintsBefore);
    w.pää.MouseUp(1, x, y);
}
BENCHMARK(BM_DragEventWithRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// An expose of the whole window, with the planet layer up to date.
void BM_FullExpose(benchmark::State& state)
{
    CrowdedWindow& w = window();
    w.settle();
    for (auto _ : state) w.view.repaint();
}
BENCHMARK(BM_FullExpose)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every planet drawn again, as after a resize or a change to thousands of planets at once.
void BM_FullLayerRedraw(benchmark::State& state)
{
    CrowdedWindow& w = window();
    int height = 1005;
    for (auto _ : state) {
        height = height == 1005 ? 1004 : 1005;
        w.view.resize(1280, height);
        w.view.repaint();
    }
    w.view.resize(1280, 1005);
    w.settle();
}
BENCHMARK(BM_FullLayerRedraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

}  // namespace
}  // namespace lumiva

// The flight's path in the real window on Qt's offscreen platform: a full repaint with a long path, one
// frame's drawing with the path on against the same with it off, the redraw of the whole line after a
// resize, and the memory the points hold after a flight of hours.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/Paa.h"
#include "scene/Operations.h"
#include "toolkit/qt/QtToolkit.h"
#include "toolkit/qt/SceneView.h"

namespace lumiva {
namespace {

// A rosette round the middle of a 1280 x 1005 client area, about 4 pixels a frame: an orbit that never
// quite closes, so that a long flight covers a wide ring and no two frames merge.
PathPoint orbitCentre(long frame)
{
    const double a = frame * 0.0123, r = 300 + 150 * std::sin(frame * 0.00171);
    return {float(640 + r * std::cos(a)), float(500 + r * std::sin(a))};
}

// The window as main() wires it with five planets, maximised on a 1280 x 1005 client area, without the
// autosave.
struct PathWindow {
    SceneView view;
    QtToolkit toolkit{view};
    Pää pää{toolkit};
    Scene& scene = pää.scene();
    long frame = 0;

    PathWindow()
    {
        const Box boxes[] = {{300, 260, 60, 60},
                             {560, 150, 110, 110},
                             {700, 430, 70, 70},
                             {420, 520, 140, 140},
                             {180, 120, 50, 50}};
        for (const Box& b : boxes) {
            Shape* p = scene.createPlanet();
            p->moveAndSize(b);
            p->setFill(0x000040FF);
            p->setShown(true);
        }
        scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
        KohdistaSatelliitti(scene);
        view.attach(scene, pää);
        view.setGeometry(0, 0, 1280, 1005);
        view.show();
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // A path of `frames` frames when `frames` is positive; off otherwise.
    void pathOf(long frames)
    {
        scene.path.setOn(frames > 0);
        scene.path.begin(orbitCentre(0));
        for (frame = 1; frame <= frames; ++frame) scene.path.add(orbitCentre(frame));
        view.repaint();
        settle();
    }
    // One frame as the flight makes it: the satellite steps on, its centre joins the path, the window paints.
    void step()
    {
        const PathPoint c = orbitCentre(++frame);
        scene.Satelliitti.move(c.x - 4.5f, c.y - 4.5f);
        scene.path.add(c);
        QCoreApplication::processEvents();
    }
};

PathWindow& window()
{
    static PathWindow* w = new PathWindow;  // lives until the process ends
    return *w;
}

// An expose of the whole window; argument 0 is the path off, otherwise its length in frames.
void BM_FullRepaint(benchmark::State& state)
{
    PathWindow& w = window();
    w.pathOf(state.range(0));
    for (auto _ : state) w.view.repaint();
    state.counters["points"] = double(w.scene.path.points().size());
}
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame's step and drawing, after a path of 100,000 frames, or with the path off (argument 0).
void BM_Frame(benchmark::State& state)
{
    PathWindow& w = window();
    w.pathOf(state.range(0));
    for (auto _ : state) w.step();
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A resize: the planet layer and, with a path of 100,000 frames, the whole line drawn again from the
// points.
void BM_ResizeRedraw(benchmark::State& state)
{
    PathWindow& w = window();
    w.pathOf(state.range(0));
    int height = 1005;
    for (auto _ : state) {
        height = height == 1005 ? 1004 : 1005;
        w.view.resize(1280, height);
        w.view.repaint();
    }
    w.view.resize(1280, 1005);
    w.settle();
}
BENCHMARK(BM_ResizeRedraw)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

// The memory of the points after a flight of `frames` frames (a million is eleven hours at 25 frames a
// second): it grows to the bound and no further.
void BM_PointsMemory(benchmark::State& state)
{
    FlightPath path;
    for (auto _ : state) {
        path.setOn(false);
        path.setOn(true);
        path.begin(orbitCentre(0));
        for (long f = 1; f <= state.range(0); ++f) path.add(orbitCentre(f));
    }
    state.counters["points"] = double(path.points().size());
    state.counters["MiB"] = double(path.points().capacity() * sizeof(PathPoint)) / (1 << 20);
}
BENCHMARK(BM_PointsMemory)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace lumiva

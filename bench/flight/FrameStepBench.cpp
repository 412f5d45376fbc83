#include <benchmark/benchmark.h>

#include <vector>

#include "flight/FrameStep.h"

namespace lumiva {
namespace {

// A scene with the given number of pulling planets ("Maa vaikuttaa" checked, so planet 0 counts), spread
// over a 1280 x 1005 window in a fixed pattern.
void addPlanets(Scene& scene, int planets)
{
    scene.checked.ÖörthiJoo = true;
    for (int i = 1; i < planets; ++i) {
        const float left = static_cast<float>((i * 97) % 1200);
        const float top = static_cast<float>((i * 61) % 950);
        const float size = static_cast<float>(10 + i % 50);
        scene.createPlanet()->moveAndSize({left, top, size, size});
    }
}

// One frame's pull and move on the given path. The satellite is put back before every frame so that
// each one does the same work with ordinary, finite values.
void pullAndMoveOn(benchmark::State& state, PullPath path)
{
    if (!canRun(path)) {
        state.SkipWithError("this processor cannot run the path");
        return;
    }
    const int planets = static_cast<int>(state.range(0));
    Scene scene;
    addPlanets(scene, planets);
    const float W = scene.Satelliitti.Width();
    for (auto _ : state) {
        scene.Satelliitti.move(640.25f, 500.75f);
        scene.NopeusX = 1.5f;
        scene.NopeusY = -0.5f;
        pullAndMove(scene, W, path);
        benchmark::DoNotOptimize(scene.NopeusX);
        benchmark::DoNotOptimize(scene.NopeusY);
    }
    state.SetItemsProcessed(state.iterations() * planets);
    state.counters["planets"] = planets;
}

void BM_PullAndMove(benchmark::State& state)
{
    pullAndMoveOn(state, chosenPath());
}
BENCHMARK(BM_PullAndMove)->Arg(1)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);

void BM_PullAndMovePortable(benchmark::State& state)
{
    pullAndMoveOn(state, PullPath::Portable);
}
BENCHMARK(BM_PullAndMovePortable)->Arg(32767)->Unit(benchmark::kMicrosecond);

void BM_PullAndMoveBaseline(benchmark::State& state)
{
    pullAndMoveOn(state, PullPath::Baseline);
}
BENCHMARK(BM_PullAndMoveBaseline)->Arg(32767)->Unit(benchmark::kMicrosecond);

void BM_PullAndMoveAvx2(benchmark::State& state)
{
    pullAndMoveOn(state, PullPath::Avx2);
}
BENCHMARK(BM_PullAndMoveAvx2)->Arg(32767)->Unit(benchmark::kMicrosecond);

// What no frame can beat: the velocity's sums alone, one planet after another, each rounded to 32 bits,
// over pulls worked out beforehand.
void BM_InOrderSumFloor(benchmark::State& state)
{
    const int planets = static_cast<int>(state.range(0));
    std::vector<double> pullX, pullY;
    for (int i = 0; i < planets; ++i) {
        pullX.push_back(1e-3 * (i % 7 - 3));
        pullY.push_back(1e-3 * (i % 5 - 2));
    }
    for (auto _ : state) {
        float x = 1.5f, y = -0.5f;
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        for (int i = 0; i < planets; ++i) {
            x = static_cast<float>(x + pullX[static_cast<std::size_t>(i)]);
            y = static_cast<float>(y + pullY[static_cast<std::size_t>(i)]);
        }
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
    state.SetItemsProcessed(state.iterations() * planets);
    state.counters["planets"] = planets;
}
BENCHMARK(BM_InOrderSumFloor)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumiva

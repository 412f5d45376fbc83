#include <benchmark/benchmark.h>

#include "flight/FrameStep.h"

namespace lumiva {
namespace {

// One frame's pull and move with the given number of pulling planets ("Maa vaikuttaa" checked, so planet 0
// counts), spread over a 1280 x 1005 window in a fixed pattern. The satellite is put back before every
// frame so that each one does the same work with ordinary, finite values.
void BM_PullAndMove(benchmark::State& state)
{
    const int planets = static_cast<int>(state.range(0));
    Scene scene;
    scene.checked.ÖörthiJoo = true;
    for (int i = 1; i < planets; ++i) {
        const float left = static_cast<float>((i * 97) % 1200);
        const float top = static_cast<float>((i * 61) % 950);
        const float size = static_cast<float>(10 + i % 50);
        scene.createPlanet()->moveAndSize({left, top, size, size});
    }
    const float W = scene.Satelliitti.Width();
    for (auto _ : state) {
        scene.Satelliitti.move(640.25f, 500.75f);
        scene.NopeusX = 1.5f;
        scene.NopeusY = -0.5f;
        pullAndMove(scene, W);
        benchmark::DoNotOptimize(scene.NopeusX);
        benchmark::DoNotOptimize(scene.NopeusY);
    }
    state.SetItemsProcessed(state.iterations() * planets);
    state.counters["planets"] = planets;
}
BENCHMARK(BM_PullAndMove)->Arg(1)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumiva

// One hover event over a window of 32767 planets: the scan, the marker and the grip, without drawing.
#include <benchmark/benchmark.h>

#include "bench/editing/CrowdedScene.h"
#include "editing/MouseMove.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

// Hovers at the same place again and again, a pixel to and fro, so every event is a real move.
void hoverBackAndForth(benchmark::State& state, Scene& scene)
{
    FakeToolkit toolkit;
    float x = emptyX;
    for (auto _ : state) {
        MouseMove(scene, toolkit, 0, x, emptyY);
        x = x == emptyX ? emptyX + 1 : emptyX;
        toolkit.pointerHistory.clear();
    }
}

// Over empty space the scan visits every planet before it gives up: the slowest hover there is.
void BM_HoverOverEmptySpace(benchmark::State& state)
{
    Scene scene;
    fillWithPlanets(scene);
    hoverBackAndForth(state, scene);
    benchmark::DoNotOptimize(scene.RaahausTila);
}
BENCHMARK(BM_HoverOverEmptySpace)->Unit(benchmark::kMicrosecond);

// Over the highest planet alone: the whole scan, then the marker is fitted and the grip found.
void BM_HoverOverTheHighestPlanet(benchmark::State& state)
{
    Scene scene;
    fillWithPlanets(scene);
    scene.Planeetta(scene.upperBound())->move(emptyX - 20, emptyY - 20);
    hoverBackAndForth(state, scene);
    if (scene.Valittu != scene.upperBound()) state.SkipWithError("the hover missed the highest planet");
}
BENCHMARK(BM_HoverOverTheHighestPlanet)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumiva

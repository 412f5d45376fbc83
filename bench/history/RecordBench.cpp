// Noting a finished change in a world of 32767 planets: a release or a command that changed nothing, a
// drag of one planet, and an undo and redo of that drag.
#include <benchmark/benchmark.h>

#include "editing/CrowdedScene.h"
#include "history/History.h"

namespace lumiva {
namespace {

void unchangedWorld(benchmark::State& state)
{
    Scene scene;
    fillWithPlanets(scene);
    History history(scene);
    for (auto _ : state) benchmark::DoNotOptimize(history.record(scene));
}
BENCHMARK(unchangedWorld)->Unit(benchmark::kMicrosecond);

void dragOfOnePlanet(benchmark::State& state)
{
    Scene scene;
    fillWithPlanets(scene);
    History history(scene);
    float x = 0;
    for (auto _ : state) {
        scene.Planeetta(16000)->setLeft(x += 1);
        benchmark::DoNotOptimize(history.record(scene));
    }
}
BENCHMARK(dragOfOnePlanet)->Unit(benchmark::kMicrosecond);

void undoAndRedoOfADrag(benchmark::State& state)
{
    Scene scene;
    fillWithPlanets(scene);
    History history(scene);
    scene.Planeetta(16000)->setLeft(3);
    history.record(scene);
    for (auto _ : state) {
        history.undo(scene);
        history.redo(scene);
    }
}
BENCHMARK(undoAndRedoOfADrag)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumiva

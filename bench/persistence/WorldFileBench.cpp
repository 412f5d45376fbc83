// Saving and loading the largest world, 32768 planets (655 KB), through the real file system: the save
// includes the flush to disk and the rename, the load the read, the checks and the rebuilt scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "persistence/WorldFile.h"
#include "persistence/WorldFormat.h"

namespace lumiva {
namespace {

void fillToTheLastIndex(Scene& scene)
{
    for (int i = 1; i <= Scene::maxPlanetIndex; ++i) {
        Shape* p = scene.createPlanet();
        p->moveAndSize({float(i % 1200) + 0.25f, float(i % 900), 20, 30});
        p->setFill(static_cast<Colour>(i) * 2654435761u & 0x00FFFFFF);
        p->setShown(true);
    }
}

std::string benchFile()
{
    return (std::filesystem::temp_directory_path() / ("lumiva-bench-" + std::to_string(::getpid()) + ".dat"))
        .string();
}

void SaveLargestWorld(benchmark::State& state)
{
    Scene scene;
    fillToTheLastIndex(scene);
    const std::string name = benchFile();
    for (auto _ : state)
        if (SavetaMaailma(scene, name).result != SaveResult::Saved) state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(worldLayout::maxBytes));
    std::filesystem::remove(name);
}
BENCHMARK(SaveLargestWorld)->Unit(benchmark::kMillisecond);

void LoadLargestWorld(benchmark::State& state)
{
    Scene saved;
    fillToTheLastIndex(saved);
    const std::string name = benchFile();
    if (SavetaMaailma(saved, name).result != SaveResult::Saved) state.SkipWithError("save failed");
    Scene scene;
    for (auto _ : state)
        if (LataaMaailma(scene, name).result != LoadResult::Loaded) state.SkipWithError("load failed");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(worldLayout::maxBytes));
    std::filesystem::remove(name);
}
BENCHMARK(LoadLargestWorld)->Unit(benchmark::kMillisecond);

// The two halves without the file system, to show where the time goes.
void EncodeLargestWorld(benchmark::State& state)
{
    Scene scene;
    fillToTheLastIndex(scene);
    for (auto _ : state) benchmark::DoNotOptimize(encodeWorld(scene));
}
BENCHMARK(EncodeLargestWorld)->Unit(benchmark::kMillisecond);

void DecodeAndApplyLargestWorld(benchmark::State& state)
{
    Scene saved;
    fillToTheLastIndex(saved);
    const std::vector<std::uint8_t> bytes = encodeWorld(saved);
    Scene scene;
    for (auto _ : state) applyWorld(decodeWorld(bytes).world, scene);
}
BENCHMARK(DecodeAndApplyLargestWorld)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumiva

#include "flight/FrameStep.h"

#include "flight/PullPaths.h"

namespace lumiva {
namespace {

pull::Function functionOf(PullPath path)
{
    switch (path) {
#if defined(__x86_64__)
    case PullPath::Baseline: return pull::baseline;
    case PullPath::Avx2: return pull::avx2;
#endif
#if defined(__aarch64__)
    case PullPath::Neon: return pull::neon;
#endif
    default: return pull::portable;
    }
}

// The processor does not change under a running program: its features are asked once, when the program
// starts, and no frame asks again.
const PullPath fastest = fastestPath();
const pull::Function chosen = functionOf(fastest);

void pullAndMoveWith(Scene& scene, float W, pull::Function pullOfPlanets)
{
    Shape& satellite = scene.Satelliitti;
    const float sx = satellite.Left() + W / 2;
    const float sy = satellite.Top() + W / 2;

    // Planet 0 is the Earth's gravity body and pulls only while "Maa vaikuttaa" is checked.
    const int last = scene.upperBound();
    const int first = scene.checked.ÖörthiJoo ? 0 : 1;
    const pull::Velocity after =
        pullOfPlanets(scene.planets(), first, last, sx, sy, W, {scene.NopeusX, scene.NopeusY});
    scene.NopeusX = after.x;
    scene.NopeusY = after.y;

    // Each sum formed in 64 bits and kept in the shape as a 32-bit float; moved in one step, so that the
    // view hears of the old and the new box alone, not of a box between them too.
    satellite.move(static_cast<float>(static_cast<double>(satellite.Left()) + scene.NopeusX),
                   static_cast<float>(static_cast<double>(satellite.Top()) + scene.NopeusY));
}

}  // namespace

const char* nameOf(PullPath path)
{
    switch (path) {
    case PullPath::Portable: return "portable";
    case PullPath::Baseline: return "baseline x86-64";
    case PullPath::Avx2: return "AVX2";
    case PullPath::Neon: return "NEON";
    }
    return "unknown";
}

bool canRun(PullPath path)
{
    switch (path) {
    case PullPath::Portable: return true;
#if defined(__x86_64__)
    case PullPath::Baseline: return true;
    case PullPath::Avx2:
        // Also right when asked before the program's constructors have run.
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
#endif
#if defined(__aarch64__)
    case PullPath::Neon: return true;
#endif
    default: return false;
    }
}

PullPath fastestPath()
{
    // Not NEON: measured only under qemu so far, where it takes longer than the portable path; whether it
    // is faster on an arm64 processor itself is still to be measured (docs/performance.md).
    for (PullPath path : {PullPath::Avx2, PullPath::Baseline})
        if (canRun(path)) return path;
    return PullPath::Portable;
}

PullPath chosenPath()
{
    return fastest;
}

void pullAndMove(Scene& scene, float W)
{
    pullAndMoveWith(scene, W, chosen);
}

void pullAndMove(Scene& scene, float W, PullPath path)
{
    pullAndMoveWith(scene, W, functionOf(path));
}

}  // namespace lumiva

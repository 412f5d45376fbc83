#pragma once

#include "scene/Scene.h"

namespace lumiva {

/// The instruction sets the pull of the planets is built for. Every one gives the same velocity bit for
/// bit; the vectorised ones only get there sooner. The portable path runs on every processor, the others
/// only on the processors of their set.
enum class PullPath {
    Portable,  ///< plain C++, one planet after another
    Baseline,  ///< x86-64's baseline set (SSE2), two planets at a time
    Avx2,      ///< x86-64 with AVX2, four planets at a time
    Neon,      ///< arm64's NEON, two planets at a time
};

/// Every path, also those that this processor cannot run, for tests and benchmarks to try each in turn.
inline constexpr PullPath allPullPaths[] = {PullPath::Portable, PullPath::Baseline, PullPath::Avx2,
                                            PullPath::Neon};

/// The path's name, for messages.
const char* nameOf(PullPath path);
/// Whether this processor can run `path`.
bool canRun(PullPath path);
/// The fastest path this processor can run, of those measured.
PullPath fastestPath();
/// The path that `pullAndMove` takes: the fastest, chosen once when the program starts.
PullPath chosenPath();

/// One frame's physics: the pull of every pulling planet on the satellite's centre, then one step of the
/// satellite by its velocity. `W` is the satellite's width at launch, standing for its size in both axes.
void pullAndMove(Scene& scene, float W);
/// The same on a chosen path, which this processor must be able to run.
void pullAndMove(Scene& scene, float W, PullPath path);

}  // namespace lumiva

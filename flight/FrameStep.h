#pragma once

#include "scene/Scene.h"

namespace lumiva {

/// The instruction sets the pull of the planets is built for. Both give the same velocity bit for bit;
/// the newer one only gets there sooner.
enum class PullPath { Baseline, Avx2 };

/// Whether this processor can run `path`.
bool canRun(PullPath path);
/// The fastest path this processor can run.
PullPath fastestPath();

/// One frame's physics: the pull of every pulling planet on the satellite's centre, then one step of the
/// satellite by its velocity. `W` is the satellite's width at launch, standing for its size in both axes.
void pullAndMove(Scene& scene, float W);
/// The same on a chosen path, which this processor must be able to run.
void pullAndMove(Scene& scene, float W, PullPath path);

}  // namespace lumiva

#pragma once

#include "scene/Scene.h"

namespace lumiva {

/// Adds the pull of a planet with box `planet` on a satellite centred at (sx, sy) to `NopeusX` and
/// `NopeusY`. `W` is the satellite's width at launch.
void pullTowards(Scene& scene, const Box& planet, float sx, float sy, float W);

/// One frame's physics: the pull of every pulling planet on the satellite's centre, then one step of the
/// satellite by its velocity. `W` is the satellite's width at launch, standing for its size in both axes.
void pullAndMove(Scene& scene, float W);

}  // namespace lumiva

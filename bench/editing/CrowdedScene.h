#pragma once

#include <random>

#include "scene/Scene.h"

namespace lumiva {

/// Fills `scene` up to the highest index there can be with 55 x 55 planets of many colours, spread at
/// random (the same every run) over a 1280 x 1005 window, leaving a margin of 100 pixels free of planets.
inline void fillWithPlanets(Scene& scene)
{
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> x(100, 1280 - 100 - 55), y(100, 1005 - 100 - 55);
    std::uniform_int_distribution<Colour> colour(0, 0x00FFFFFF);
    while (Shape* p = scene.createPlanet()) {
        p->moveAndSize({x(random), y(random), 55, 55});
        p->setFill(colour(random));
        p->setShown(true);
    }
}

/// A point inside the margin, where no planet lies.
constexpr float emptyX = 50, emptyY = 50;

}  // namespace lumiva

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scene/Scene.h"

namespace lumiva {

/// One planet exactly as the scene holds it: the float box, the colour and the shown flag.
struct PlanetState {
    Box box;
    Colour fill = 0;
    bool shown = true;
};

/// The world's fields outside the planets: the launch settings and "Maa vaikuttaa".
struct LaunchState {
    std::int32_t LaukaisuVoima = 0;
    float LaukaisuKulma = 0;
    bool ÖörthiJoo = false;
};

/// Bit for bit: a restored world must be the one that was, so 0 and -0 differ and a NaN equals itself.
bool sameState(const PlanetState& a, const PlanetState& b);
bool sameState(const LaunchState& a, const LaunchState& b);

PlanetState planetState(const Shape& planet);
LaunchState launchState(const Scene& scene);

/// Makes planets `from` and up those of `planets` (creating and removing planets to match its count) and
/// sets the launch settings; the Earth picture goes onto planet 0's box. Planets below `from` are not
/// touched: the caller knows they are the same already.
void showWorld(Scene& scene, const std::vector<PlanetState>& planets, std::size_t from,
               const LaunchState& launch);

}  // namespace lumiva

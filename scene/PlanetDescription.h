#pragma once

#include <string>

#include "scene/Shape.h"

namespace lumiva {

/// The Finnish name of the colour nearest to `colour` that a person would say: "punainen",
/// "tummansininen", "vaaleanvihreä", "harmaa".
std::string colourName(Colour colour);

/// What a screen reader says of planet `index`: its number (the Earth's for planet 0), its colour and its
/// size in whole pixels.
std::string planetDescription(const Shape& planet, int index);

}  // namespace lumiva

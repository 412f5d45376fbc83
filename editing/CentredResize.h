#pragma once

#include "scene/Scene.h"

namespace lumiva {

/// Gives planet `index` the size `width` x `height` about the centre of its box: a size below 0 becomes 0,
/// where the planet shrinks to its centre. The marker follows when it is on the planet, and so does the
/// Earth when the planet is planet 0. False when there is no such planet or the new box is not a number.
bool resizeAboutCentre(Scene& scene, int index, float width, float height);

}  // namespace lumiva

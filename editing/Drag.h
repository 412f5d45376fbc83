#pragma once

#include "scene/Scene.h"

namespace lumiva {

/// A pointer move with the left button held: moves or resizes planet `Valittu` by the movement since the
/// recorded pointer, in the way its grip `RaahausTila` names; the marker follows, and so does the Earth
/// when the planet is planet 0.
void drag(Scene& scene, float X, float Y);

}  // namespace lumiva

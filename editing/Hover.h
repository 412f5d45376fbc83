#pragma once

#include "scene/Scene.h"
#include "toolkit/Toolkit.h"

namespace lumiva {

/// The index of the first planet, in index order, whose box holds (X, Y); the count when none does.
int planetUnder(const Scene& scene, float X, float Y);

/// A pointer move with no button held: selects the planet under the pointer, fits and shows the marker
/// on it, and records the grip under the pointer in `RaahausTila` with its pointer shape.
void hover(Scene& scene, Toolkit& toolkit, float X, float Y);

}  // namespace lumiva

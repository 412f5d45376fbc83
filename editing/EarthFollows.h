#pragma once

#include "scene/Scene.h"

namespace lumiva {

/// Planet 0 changed its box: the Earth picture goes onto it, and while no flight runs the satellite waits
/// on the Earth's rim.
void earthFollows(Scene& scene);

}  // namespace lumiva

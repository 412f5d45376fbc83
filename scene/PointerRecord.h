#pragma once

#include "scene/Scene.h"

namespace lumiva {

/// Records the pointer in `HiiriX` and `HiiriY`, y rounded half to even; a y outside the 16-bit range
/// leaves `HiiriY` as it was.
void recordPointer(Scene& scene, float X, float Y);

}  // namespace lumiva

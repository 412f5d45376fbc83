/*
 * Stores the pointer position in the scene; y 2.5 becomes 2.
 */
#include "scene/PointerRecord.h"

#include "scene/Rounding.h"

namespace lumiva {

void recordPointer(Scene& scene, float X, float Y)
{
    scene.HiiriX = X;
    if (auto y = roundHalfEven<std::int16_t>(Y)) scene.HiiriY = *y;
}

}  // namespace lumiva

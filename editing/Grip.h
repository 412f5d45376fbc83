#pragma once

#include <cstdint>

#include "scene/Shape.h"
#include "toolkit/Toolkit.h"

namespace lumiva {

/// The grip codes kept in `RaahausTila`: which corner, edge or inside of a planet a drag takes hold of.
namespace Grip {
constexpr std::int32_t none = 0;
constexpr std::int32_t topLeft = -4;
constexpr std::int32_t topRight = -3;
constexpr std::int32_t bottomLeft = -2;
constexpr std::int32_t bottomRight = -1;
constexpr std::int32_t left = 1;
constexpr std::int32_t right = 2;
constexpr std::int32_t top = 3;
constexpr std::int32_t bottom = 4;
constexpr std::int32_t inside = 5;
}  // namespace Grip

/// The grip of `planet` at the pointer (X, Y): a 3 x 3 pixel zone at each corner, a 3 pixel band along each
/// edge, the inside otherwise; earlier grips win overlaps. A point just off the box, which the scan's
/// rounded y let onto the planet, is the inside unless a band's one coordinate holds it.
std::int32_t gripAt(const Shape& planet, float X, float Y);

/// The pointer shape that tells what a drag with `grip` will do.
PointerShape pointerFor(std::int32_t grip);

}  // namespace lumiva

/*
 * Turns a pointer position into a grip code, and a grip code into a pointer shape. The corners are
 * tested before the edge bands, which would otherwise claim them, and a position that matches
 * neither counts as the inside.
 */
#include "editing/Grip.h"

#include "scene/Operations.h"

namespace lumiva {

std::int32_t gripAt(const Shape& planet, float X, float Y)
{
    // Every bound is a 32-bit float sum or difference, and every comparison is inclusive.
    const float L = planet.Left();
    const float R = planet.Left() + planet.Width();
    const float T = planet.Top();
    const float B = planet.Top() + planet.Height();
    if (inessä2(X, Y, L, T, 2, 2)) return Grip::topLeft;
    if (inessä2(X, Y, R - 2, T, 2, 2)) return Grip::topRight;
    if (inessä2(X, Y, L, B - 2, 2, 2)) return Grip::bottomLeft;
    if (inessä2(X, Y, R - 2, B - 2, 2, 2)) return Grip::bottomRight;
    // The edge bands look at one coordinate only.
    if (X >= L && X <= L + 2) return Grip::left;
    // On a box 3 wide at Left 10, x = 11 is in both side bands, 10 to 12 and 11 to 13: left wins.
    if (X >= R - 2 && X <= R) return Grip::right;
    if (Y >= T && Y <= T + 2) return Grip::top;
    if (Y >= B - 2 && Y <= B) return Grip::bottom;
    return Grip::inside;
}

PointerShape pointerFor(std::int32_t grip)
{
    switch (grip) {
    case Grip::topLeft:
    case Grip::bottomRight: return PointerShape::SizeFDiag;
    case Grip::topRight:
    case Grip::bottomLeft: return PointerShape::SizeBDiag;
    case Grip::left:
    case Grip::right: return PointerShape::SizeHor;
    case Grip::top:
    case Grip::bottom: return PointerShape::SizeVer;
    case Grip::inside: return PointerShape::SizeAll;
    // Grip::none ends up here.
    default: return PointerShape::Arrow;
    }
}

}  // namespace lumiva

#include "scene/AngleDirection.h"

#include <cmath>

namespace lumiva {

#if defined(__GLIBC__)
namespace {

struct QuarterTurn {
    double angle;  // a 32-bit float, as the scene keeps the launch angle
    Direction direction;
};

// float(atan(1) * degrees / 45) for 0, 90, 180, 270 and 360 degrees, and the GNU C library's cosine and sine
// of each (a float is not pi/2 exactly: the values miss 0 and 1 by a hair). Other C libraries round some of
// them otherwise, and are asked.
constexpr QuarterTurn quarterTurns[] = {
    {0x0p+0, {0x1p+0, 0x0p+0}},
    {0x1.921fb6p+0, {-0x1.777a5cf72ceccp-25, 0x1.ffffffffffff7p-1}},
    {0x1.921fb6p+1, {-0x1.fffffffffffdep-1, -0x1.777a5cf72cec6p-24}},
    {0x1.2d97c8p+2, {0x1.99bc5b961b1adp-27, -0x1.fffffffffffffp-1}},
    {0x1.921fb6p+2, {0x1.fffffffffff76p-1, 0x1.777a5cf72ceadp-23}},
};

}  // namespace
#endif

Direction angleDirection(double angle)
{
#if defined(__GLIBC__)
    for (const QuarterTurn& turn : quarterTurns)
        if (angle == turn.angle && !std::signbit(angle)) return turn.direction;
#endif
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace lumiva

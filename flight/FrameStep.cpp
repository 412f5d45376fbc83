#include "flight/FrameStep.h"

#include <cmath>

namespace lumiva {
namespace {

double sign(float v)
{
    return (v > 0) - (v < 0);
}

}  // namespace

// Each planet adds 100 * size / d² pixels per frame to the velocity, along the unit vector from the
// satellite's centre to the planet's centre, where size is the mean of the box's width and height and d
// is the distance with each non-zero difference nudged 0.01 pixel further from 0. W is multiplied in
// and divided out again; it cancels but changes the rounding, and the path must be the same everywhere.
//
// Precisions: the planet's centre and size are formed in 64 bits and kept as 32-bit floats; dx and dy
// are 32-bit differences; from the nudge on everything is 64-bit; the velocity is rounded to 32 bits
// after every planet, not once per frame.
void pullTowards(Scene& scene, const Box& planet, float sx, float sy, float W)
{
    const float cx = static_cast<float>(planet.Width / 2.0 + planet.Left);
    const float cy = static_cast<float>(planet.Height / 2.0 + planet.Top);
    const float size = static_cast<float>((static_cast<double>(planet.Height) + planet.Width) / 2);
    const float dx32 = cx - sx;
    const float dy32 = cy - sy;
    // Centres that coincide give d = 0 and no direction: such a planet pulls nothing this frame.
    if (dx32 == 0 && dy32 == 0) return;

    const double dx = dx32 + 0.01 * sign(dx32);
    const double dy = dy32 + 0.01 * sign(dy32);
    const double d = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / d;
    const double uy = dy / d;
    const double k = ((size * 100.0) * W) / (d * d);
    scene.NopeusX = static_cast<float>(scene.NopeusX + (ux * k) / W);
    scene.NopeusY = static_cast<float>(scene.NopeusY + (uy * k) / W);
}

void pullAndMove(Scene& scene, float W)
{
    Shape& satellite = scene.Satelliitti;
    const float sx = satellite.Left() + W / 2;
    const float sy = satellite.Top() + W / 2;

    // Planet 0 is the Earth's gravity body and pulls only while "Maa vaikuttaa" is checked.
    const int last = scene.upperBound();
    const int first = scene.checked.ÖörthiJoo ? 0 : 1;
    const std::vector<Shape>& planets = scene.planets();
    for (int i = first; i <= last; ++i)
        pullTowards(scene, planets[static_cast<std::size_t>(i)].box(), sx, sy, W);

    // Left first, then Top, each sum formed in 64 bits and kept in the shape as a 32-bit float.
    satellite.setLeft(static_cast<float>(static_cast<double>(satellite.Left()) + scene.NopeusX));
    satellite.setTop(static_cast<float>(static_cast<double>(satellite.Top()) + scene.NopeusY));
}

}  // namespace lumiva

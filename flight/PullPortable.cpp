#include <cmath>

#include "flight/PullPaths.h"

namespace lumiva::pull {

// Each planet adds 100 * size / d² pixels per frame to the velocity, along the unit vector from the
// satellite's centre to the planet's centre, where size is the mean of the box's width and height and d
// is the distance with each non-zero difference nudged 0.01 pixel further from 0. W is multiplied in
// and divided out again; it cancels but changes the rounding, and the path must be the same everywhere.
//
// Precisions: the planet's centre and size are formed in 64 bits and kept as 32-bit floats; dx and dy
// are 32-bit differences; from the nudge on everything is 64-bit; the velocity is rounded to 32 bits
// after every planet, x before y.
//
// Centres that coincide give d = 0 and no direction: such a planet pulls nothing that frame.
Velocity portable(const std::vector<Shape>& planets, int first, int last, float sx, float sy, float W,
                  Velocity v)
{
    const double Wd = W;
    for (int i = first; i <= last; ++i) {
        const Box& p = planets[static_cast<std::size_t>(i)].box();
        const double Lp = p.Left, Tp = p.Top, Wp = p.Width, Hp = p.Height;
        const float cx = static_cast<float>(Wp / 2 + Lp);
        const float cy = static_cast<float>(Hp / 2 + Tp);
        const float size = static_cast<float>((Hp + Wp) / 2);
        const float dx32 = cx - sx;
        const float dy32 = cy - sy;
        if (dx32 == 0 && dy32 == 0) continue;
        // A difference that is not a number stays one, whichever way it is nudged.
        const double dx = dx32 == 0 ? 0.0 : dx32 > 0 ? dx32 + 0.01 : dx32 - 0.01;
        const double dy = dy32 == 0 ? 0.0 : dy32 > 0 ? dy32 + 0.01 : dy32 - 0.01;
        const double d = std::sqrt(dx * dx + dy * dy);
        const double k = ((static_cast<double>(size) * 100) * Wd) / (d * d);
        v.x = static_cast<float>(v.x + ((dx / d) * k) / Wd);
        v.y = static_cast<float>(v.y + ((dy / d) * k) / Wd);
    }
    return v;
}

}  // namespace lumiva::pull

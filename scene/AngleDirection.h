#pragma once

namespace lumiva {

struct Direction {
    double cos = 1;
    double sin = 0;
};

/// std::cos and std::sin of `angle`, bit for bit. With the GNU C library a whole quarter turn, as the launch
/// angle's dialog forms it from 0, 90, 180, 270 or 360 degrees (straight up is 270), is answered from a
/// table of what they give there: placing the satellite on the Earth's rim is then no call into the maths
/// library, whose tables would otherwise come into memory at start-up for that one call (a quarter of a
/// megabyte, for a window that then sits idle).
Direction angleDirection(double angle);

}  // namespace lumiva

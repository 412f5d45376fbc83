#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "scene/AngleDirection.h"

namespace lumiva {
namespace {

// The launch angle as the dialog forms it from degrees.
float fromDegrees(double degrees)
{
    return static_cast<float>((std::atan(1.0) * degrees) / 45);
}

// Whatever the angle, the satellite stands where the C library's cosine and sine put it: bit for bit, at
// the quarter turns that are answered without it, at the floats beside them, and elsewhere.
TEST(AngleDirectionTest, GivesTheCLibrarysCosineAndSineBitForBit)
{
    std::vector<double> angles = {-0.0, 0.5, 1.0, 2.0, 3.0, 5.5, 7.0, -1.5707963705062866, 1e4, 0.0001};
    for (double degrees : {0.0, 45.0, 90.0, 180.0, 270.0, 360.0, 12.5, 359.9}) {
        const float angle = fromDegrees(degrees);
        angles.push_back(angle);
        angles.push_back(std::nextafter(angle, std::numeric_limits<float>::infinity()));
        angles.push_back(std::nextafter(angle, -std::numeric_limits<float>::infinity()));
    }
    for (double angle : angles) {
        // Through a volatile, so that the compiler does not work the expected values out itself.
        volatile double asked = angle;
        const Direction direction = angleDirection(asked);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(direction.cos), std::bit_cast<std::uint64_t>(std::cos(asked)))
            << std::hexfloat << angle;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(direction.sin), std::bit_cast<std::uint64_t>(std::sin(asked)))
            << std::hexfloat << angle;
    }
}

}  // namespace
}  // namespace lumiva

#include "editing/RandomColour.h"

#include <algorithm>

#include "scene/Rounding.h"

namespace lumiva {
namespace {

Colour component(float r)
{
    // A float times 255 is exact in 64 bits, so only the rounding (half to even) decides: 0.5 gives 128.
    const double scaled = std::clamp(static_cast<double>(r) * 255, 0.0, 255.0);
    return roundHalfEven<std::uint8_t>(scaled).value_or(0);
}

}  // namespace

Colour randomColour(Toolkit& toolkit)
{
    const Colour red = component(toolkit.nextRandom());
    const Colour green = component(toolkit.nextRandom());
    const Colour blue = component(toolkit.nextRandom());
    return red + 256 * green + 65536 * blue;
}

}  // namespace lumiva

/*
 * Turns a planet into a Finnish phrase for a screen reader. The text starts with the number, takes
 * the colour word from the fill and the size from the box, and ends with a note when the planet is
 * hidden. Brightness is judged first, then saturation, then hue, so black and the greys are
 * settled before a hue is worked out.
 */
#include "scene/PlanetDescription.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumiva {

namespace {

struct Hue {
    float from;  // degrees on the colour wheel where the name begins
    const char* name;
};

// Round the wheel from red; the last band is red again.
constexpr std::array<Hue, 9> hues{{
    {0, "punainen"},
    {15, "oranssi"},
    {45, "keltainen"},
    {70, "vihreä"},
    {165, "turkoosi"},
    {195, "sininen"},
    {255, "violetti"},
    {290, "purppura"},
    {335, "punainen"},
}};

std::string wholePixels(float value)
{
    // NaN and the infinities have no integer for lround to give.
    if (!std::isfinite(value)) return "?";
    return std::to_string(static_cast<long long>(std::lround(std::clamp(value, -1e15f, 1e15f))));
}

}  // namespace

std::string colourName(Colour colour)
{
    const float r = float(colour & 0xFF) / 255, g = float((colour >> 8) & 0xFF) / 255,
                b = float((colour >> 16) & 0xFF) / 255;
    const float high = std::max({r, g, b}), low = std::min({r, g, b});
    const float value = high, saturation = high > 0 ? (high - low) / high : 0;
    if (value < 0.15f) return "musta";
    if (saturation < 0.2f) return value > 0.85f ? "valkoinen" : value < 0.4f ? "tummanharmaa" : "harmaa";
    float hue = 0;
    // Never 0 here, since the grey test has returned for low saturation. Adding 6 below keeps the
    // red case positive: magenta gives -1 + 6 = 5, so 300 degrees.
    const float span = high - low;
    if (high == r)
        hue = 60 * std::fmod((g - b) / span + 6, 6.0f);
    else if (high == g)
        hue = 60 * ((b - r) / span + 2);
    else
        hue = 60 * ((r - g) / span + 4);
    const char* name = hues.front().name;
    // The bands ascend, so the last one begun wins. 0x00800000 has hue 240 and value 0.5:
    // "sininen", then "tummansininen".
    for (const Hue& h : hues)
        if (hue >= h.from) name = h.name;
    // Dark orange is brown, as a person says it.
    if (value < 0.7f && std::string(name) == "oranssi") return "ruskea";
    if (value < 0.6f) return std::string("tumman") + name;
    if (saturation < 0.5f) return std::string("vaalean") + name;
    return name;
}

std::string planetDescription(const Shape& planet, int index)
{
    std::string text = index == 0 ? "Maa, planeetta 0" : "Planeetta " + std::to_string(index);
    text += ", " + colourName(planet.fill()) + ", " + wholePixels(planet.Width()) + " × " +
            wholePixels(planet.Height()) + " kuvapistettä";
    if (!planet.shown()) text += ", piilossa";
    return text;
}

}  // namespace lumiva

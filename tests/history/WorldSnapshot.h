/*
 * Copies out of a Scene the values a test compares, so that two moments of one world can be
 * checked with ==. The constructor takes the planets in the scene's order and keeps no reference
 * to the scene, so later changes there leave a snapshot as it was. Comparing and printing use the
 * copy alone.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <ostream>
#include <vector>

#include "scene/Scene.h"

namespace lumiva::test {

/// The world as a test sees it, compared bit for bit: what an undo must give back exactly.
struct WorldSnapshot {
    struct Planet {
        // Bits instead of floats: == then tells 0.0f (0x00000000) from -0.0f (0x80000000), and a
        // NaN equals one with the same bits.
        std::uint32_t left, top, width, height;
        Colour fill;
        bool shown;
        friend bool operator==(const Planet&, const Planet&) = default;
    };
    std::vector<Planet> planets;
    std::int32_t power = 0;
    std::uint32_t angle = 0;
    bool earthPulls = false;

    explicit WorldSnapshot(const Scene& scene)
        : power(scene.LaukaisuVoima),
          angle(std::bit_cast<std::uint32_t>(scene.LaukaisuKulma)),
          earthPulls(scene.checked.ÖörthiJoo)
    {
        for (const Shape& p : scene.planets())
            planets.push_back({std::bit_cast<std::uint32_t>(p.Left()), std::bit_cast<std::uint32_t>(p.Top()),
                               std::bit_cast<std::uint32_t>(p.Width()),
                               std::bit_cast<std::uint32_t>(p.Height()), p.fill(), p.shown()});
    }
    // Planet order counts: the same planets in another order compare unequal.
    friend bool operator==(const WorldSnapshot&, const WorldSnapshot&) = default;
    friend std::ostream& operator<<(std::ostream& out, const WorldSnapshot& w)
    {
        out << w.planets.size() << " planets";
        // Of eight planets the count says 8 but only the first six are listed.
        for (std::size_t i = 0; i < w.planets.size() && i < 6; ++i) {
            const Planet& p = w.planets[i];
            // std::hex stays set on the stream; without std::dec after the fill, a power of 16
            // would print as 10.
            out << " [" << std::bit_cast<float>(p.left) << ' ' << std::bit_cast<float>(p.top) << ' '
                << std::bit_cast<float>(p.width) << ' ' << std::bit_cast<float>(p.height) << " #" << std::hex
                << p.fill << std::dec << (p.shown ? "" : " hidden") << ']';
        }
        return out << " power " << w.power << " angle " << std::bit_cast<float>(w.angle) << " earth "
                   << w.earthPulls;
    }
};

}  // namespace lumiva::test

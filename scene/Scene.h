#pragma once

#include <cstdint>
#include <vector>

#include "scene/FlightPath.h"
#include "scene/Shape.h"

namespace lumiva {

/// Everything the window shows and every Part reads and changes: the planets, the Earth picture,
/// the satellite, the selection marker, the two check marks the logic tests, and the window-level fields.
class Scene {
    DamageSink sink_;  // first of the members: every shape keeps a pointer to it

public:
    /// The highest planet index there can be: indexes are 16-bit signed.
    static constexpr int maxPlanetIndex = 32767;

    /// The designed scene: planet 0 alone, the Earth picture, the satellite, the hidden marker; every field
    /// 0.
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Where changes of the look are reported; nothing is reported while none is attached.
    void attach(DamageListener* listener) { sink_.attach(listener); }

    /// The highest planet index (0 when planet 0 is alone).
    std::int16_t upperBound() const { return static_cast<std::int16_t>(planets_.size() - 1); }
    /// The number of planets, always at least 1.
    int count() const { return static_cast<int>(planets_.size()); }
    /// The planet at `index`, or null when there is none: callers skip the step then.
    Shape* Planeetta(int index);
    const Shape* Planeetta(int index) const;
    /// All planets in index order, for readers that visit every one.
    const std::vector<Shape>& planets() const { return planets_; }

    /// Creates the planet at the next index, hidden and with planet 0's look; null when the indexes are used
    /// up.
    Shape* createPlanet();
    /// Removes the highest planet; planet 0 is never removed.
    void removeLastPlanet();
    /// Removes planets `first` and up (never planet 0).
    void removePlanetsFrom(int first);

    Shape Öörth;
    Shape Satelliitti;
    Shape Kohdistin;
    /// The line the satellite draws while the path is on: no part of the world, and off at every start.
    FlightPath path;

    /// The check marks of the menu items that the logic tests: the flight's running flag, and "Maa
    /// vaikuttaa".
    struct Checks {
        bool KäyntiinSeis = false;
        bool ÖörthiJoo = false;
    } checked;

    float HiiriX = 0;
    std::int16_t HiiriY = 0;
    std::int16_t Valittu = 0;
    std::int32_t RaahausTila = 0;
    float NopeusX = 0;
    float NopeusY = 0;
    std::int32_t Kuvanopeus = 0;
    std::int32_t LaukaisuVoima = 0;
    float LaukaisuKulma = 0;

private:
    std::vector<Shape> planets_;

public:
    // The designed looks, shared by the scene's construction and by whoever needs to recognise them.
    static constexpr Colour satelliteYellow = 0x0000FFFF;
    static constexpr Colour markerGreen = 0x0000C000;
    static constexpr Colour earthBlue = 0x00800000;
    static constexpr float markerPen = 2;
};

}  // namespace lumiva

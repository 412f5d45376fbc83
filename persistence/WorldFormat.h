#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "scene/Scene.h"

namespace lumiva {

/// One planet as the world file holds it: a whole-pixel box and a colour word.
struct PlanetRecord {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    Colour fill = 0;

    friend bool operator==(const PlanetRecord&, const PlanetRecord&) = default;
};

/// A world decoded from a file, not yet applied to any scene. No planets means a file whose highest index
/// was negative: it replaces the planets above planet 0 and leaves planet 0 as it is.
struct World {
    std::vector<PlanetRecord> planets;
    std::int32_t LaukaisuVoima = 0;
    float LaukaisuKulma = 0;
    bool ÖörthiJoo = false;
};

/// The world file's layout: a headerless run of little-endian fields.
namespace worldLayout {
inline constexpr std::size_t countBytes = 4;    // the highest planet index U, 32-bit signed
inline constexpr std::size_t recordBytes = 20;  // left, top, width, height, colour
inline constexpr std::size_t tailBytes = 9;     // launch power, launch angle, Earth-attracts flag
/// The length of a world whose highest planet index is `upperBound` (the tail alone when it is negative).
constexpr std::size_t bytesFor(std::int64_t upperBound)
{
    const std::size_t records = upperBound < 0 ? 0 : static_cast<std::size_t>(upperBound) + 1;
    return countBytes + records * recordBytes + tailBytes;
}
/// No file needs more than this: bytes after the largest possible world are never read.
inline constexpr std::size_t maxBytes = bytesFor(Scene::maxPlanetIndex);
}  // namespace worldLayout

/// Writes the scene's world: every box value rounded to an integer, halves to even; the rest bit for bit.
std::vector<std::uint8_t> encodeWorld(const Scene& scene);

/// Why a file's bytes are or are not a world.
enum class DecodeStatus {
    World,           // a whole world
    Empty,           // no bytes at all: nothing to change
    TooShort,        // fewer bytes than its planet count needs
    TooManyPlanets,  // a highest index above what a scene can hold
    NegativeSize,    // a width or height below zero
    AngleNotFinite,  // a launch angle that is infinite or not a number
};

struct DecodedWorld {
    DecodeStatus status = DecodeStatus::Empty;
    World world;  // meaningful only when status is World
};

/// Checks and decodes a file's bytes as a whole before anything uses them; bytes after the flag are ignored.
DecodedWorld decodeWorld(std::span<const std::uint8_t> bytes);

/// Replaces the scene's world by `world`: planets above 0 removed, the file's planets shown from index 0,
/// the launch settings and "Maa vaikuttaa" set, the Earth picture moved onto planet 0's box.
/// The satellite, the marker, `Valittu` and `RaahausTila` are left alone.
void applyWorld(const World& world, Scene& scene);

}  // namespace lumiva

/*
 * Shared tools for the tests of world files. FileBytes composes a file by hand, readBytes() and
 * writeBytes() move whole files between disk and memory, and badFiles() supplies named files that
 * loading must refuse. On the scene side, makeBusy() sets recognisable values and SceneState
 * copies a scene's values, so a test takes one SceneState, runs the code and compares it with
 * another. The helpers are inline because several test sources include this header.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "scene/Scene.h"
#include "support/TempFolder.h"

namespace lumiva::test {

using Bytes = std::vector<std::uint8_t>;

/// Builds a world file field by field, little-endian, independently of the program's writer.
class FileBytes {
public:
    // Shifting the unsigned value gives the same bytes on a machine of either byte order: 312 =
    // 0x138 becomes 38 01 00 00. The calls return *this so that they chain, also on a temporary,
    // which lives until the end of the full expression; copy its bytes within that expression.
    FileBytes& i32(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
        return *this;
    }
    FileBytes& u32(std::uint32_t v) { return i32(static_cast<std::int32_t>(v)); }
    // Stores the bit pattern, not a converted number, so infinities, NaN and -0.0f reach the file
    // as they are.
    FileBytes& f32(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }
    FileBytes& u8(std::uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    FileBytes& planet(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                      std::uint32_t colour)
    {
        return i32(left).i32(top).i32(width).i32(height).u32(colour);
    }
    FileBytes& tail(std::int32_t power, float angle, std::uint8_t flag)
    {
        return i32(power).f32(angle).u8(flag);
    }

    Bytes bytes;
};

// A file that cannot be opened reads as an empty vector, the same as an empty file.
inline Bytes readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    // Truncating drops any earlier content, and the stream closes on return, so the bytes can be
    // read back at once.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Names as the program gives them, in UTF-8.
inline Bytes readBytes(const std::string& name)
{
    return readBytes(utf8Path(name));
}
// Needed for string literals, which convert equally well to a path and to a std::string; without
// this overload such a call would be ambiguous.
inline Bytes readBytes(const char* name)
{
    return readBytes(utf8Path(name));
}
inline void writeBytes(const std::string& name, const Bytes& bytes)
{
    writeBytes(utf8Path(name), bytes);
}
inline void writeBytes(const char* name, const Bytes& bytes)
{
    writeBytes(utf8Path(name), bytes);
}

/// Everything of a scene that reading a world could change or must leave alone, for comparing wholes.
struct SceneState {
    // Values copied out of a Shape, so they stay as they were when the scene later changes or
    // removes the planet.
    struct Planet {
        Box box;
        Colour fill;
        bool shown;
        friend bool operator==(const Planet&, const Planet&) = default;
    };
    std::vector<Planet> planets;
    Box earth, satellite, marker;
    bool markerShown;
    bool earthAttracts, running;
    std::int16_t valittu;
    std::int32_t raahausTila, power;
    float angle;

    // Copies everything and keeps no reference to the scene; later changes show only in a new
    // SceneState.
    explicit SceneState(const Scene& s)
        : earth(s.Öörth.box()),
          satellite(s.Satelliitti.box()),
          marker(s.Kohdistin.box()),
          markerShown(s.Kohdistin.shown()),
          earthAttracts(s.checked.ÖörthiJoo),
          running(s.checked.KäyntiinSeis),
          valittu(s.Valittu),
          raahausTila(s.RaahausTila),
          power(s.LaukaisuVoima),
          angle(s.LaukaisuKulma)
    {
        for (const Shape& p : s.planets()) planets.push_back({p.box(), p.fill(), p.shown()});
    }
    // Member by member, including the number and order of the planets. A NaN angle would make a
    // state unequal even to itself.
    friend bool operator==(const SceneState&, const SceneState&) = default;
};

/// A file that is not a whole world, with the reason it must be refused for.
struct BadFile {
    // Serves as the file's name on disk, as the text in failure messages and as the key for the
    // expected status, so it must be unique.
    const char* name;
    Bytes bytes;
};

inline std::vector<BadFile> badFiles()
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Three complete records with the questionable size in the second or third, so a check of the
    // first record alone would miss it. The return type is deduced as a plain FileBytes, a copy; a
    // reference would outlive the temporary it points into.
    const auto threePlanets = [](std::int32_t secondWidth, std::int32_t thirdHeight) {
        return FileBytes{}
            .i32(2)
            .planet(0, 0, 5, 5, 1)
            .planet(1, 1, secondWidth, 5, 2)
            .planet(2, 2, 5, thirdHeight, 3);
    };
    return {
        {"OneByte", FileBytes{}.u8(0).bytes},
        {"ThreeBytesOfTheCount", FileBytes{}.u8(0).u8(0).u8(0).bytes},
        {"CountAloneNoPlanet", FileBytes{}.i32(0).bytes},
        {"OnePlanetLastByteMissing",
         [] {
             // A whole one-planet world of 33 bytes cut to 32, so that only the flag is missing.
             Bytes b = FileBytes{}.i32(0).planet(1, 2, 3, 4, 5).tail(1, 0, 255).bytes;
             b.pop_back();
             return b;
         }()},
        {"ThreePlanetsRecordMissing",
         FileBytes{}.i32(2).planet(0, 0, 5, 5, 1).planet(1, 1, 5, 5, 2).tail(1, 0, 0).bytes},
        {"NegativeCountTwelveBytes", FileBytes{}.i32(-1).i32(7).f32(1).bytes},
        {"CountAboveTheLargestIndex",
         [] {
             FileBytes f;
             // A count of 32768 announces 32769 records, and the loop writes them all. The length
             // is therefore right and only the limit on the count can refuse the file.
             f.i32(Scene::maxPlanetIndex + 1);
             for (int i = 0; i <= Scene::maxPlanetIndex + 1; ++i) f.planet(0, 0, 1, 1, 0);
             return f.tail(0, 0, 0).bytes;
         }()},
        {"LargestCountWithFewBytes",
         FileBytes{}.i32(std::numeric_limits<std::int32_t>::max()).tail(0, 0, 0).bytes},
        {"NegativeWidth", threePlanets(-1, 5).tail(0, 0, 0).bytes},
        {"NegativeHeight", threePlanets(5, std::numeric_limits<std::int32_t>::min()).tail(0, 0, 0).bytes},
        {"InfiniteAngle", FileBytes{}.i32(0).planet(0, 0, 5, 5, 1).tail(0, inf, 0).bytes},
        {"MinusInfiniteAngle", FileBytes{}.i32(-5).tail(0, -inf, 0).bytes},
        {"AngleNotANumber",
         FileBytes{}.i32(0).planet(0, 0, 5, 5, 1).tail(0, std::numeric_limits<float>::quiet_NaN(), 0).bytes},
    };
}

/// Adds a shown planet with the given box and colour.
inline void addPlanet(Scene& scene, Box box, Colour fill)
{
    Shape* p = scene.createPlanet();
    // A fatal assertion returns from this helper only; the calling test goes on with the failure
    // recorded.
    ASSERT_NE(p, nullptr);
    p->moveAndSize(box);
    p->setFill(fill);
    p->setShown(true);
}

/// A scene that differs from the designed one everywhere a world can reach, and in what it must not.
inline void makeBusy(Scene& scene, int planets)
{
    // Adds to the planets already there, so a new scene ends with planets + 1. Planet 2 gets the
    // box 20, 40, 7, 8 and the colour 0x00020406. From i = 256 on the product reaches the top
    // byte, which the mask clears because files do not keep it.
    for (int i = 1; i <= planets; ++i)
        addPlanet(scene, {10.0f * i, 20.0f * i, 5.0f + i, 6.0f + i}, (0x00010203u * i) & 0x00FFFFFF);
    scene.LaukaisuVoima = -77;
    scene.LaukaisuKulma = 2.5f;
    scene.checked.ÖörthiJoo = true;
    // From here on come values that a world file does not hold and that loading must leave alone.
    scene.Valittu = 3;
    scene.RaahausTila = -2;
    scene.Kohdistin.setShown(true);
    scene.Kohdistin.move(1, 2);
    scene.Satelliitti.move(500, 400);
}

}  // namespace lumiva::test

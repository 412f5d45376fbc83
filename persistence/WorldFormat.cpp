#include "persistence/WorldFormat.h"

#include <bit>
#include <cmath>
#include <limits>

#include "scene/Rounding.h"

namespace lumiva {
namespace {

// Little-endian whatever the machine, assembled byte by byte; compilers turn these into plain moves.
class Writer {
public:
    explicit Writer(std::size_t size) : bytes_(size) {}

    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) bytes_[at_ + i] = static_cast<std::uint8_t>(v >> (8 * i));
        at_ += 4;
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void u8(std::uint8_t v) { bytes_[at_++] = v; }

    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;  // sized once: the layout fixes the length before writing starts
    std::size_t at_ = 0;
};

// Reads fields in order from bytes whose length the caller has already checked.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint32_t u32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{bytes_[at_ + i]} << (8 * i);
        at_ += 4;
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }
    std::uint8_t u8() { return bytes_[at_++]; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// The file holds whole pixels. A box value beyond the 32-bit range cannot come from dragging within a
// window, but if it does, the nearest value the file can hold is written rather than an undefined one.
std::int32_t toFilePixels(float value)
{
    if (auto rounded = roundHalfEven<std::int32_t>(value)) return *rounded;
    if (std::isnan(value)) return 0;
    return value > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}

constexpr Colour colourBits = 0x00FFFFFF;  // a colour word's top byte carries nothing
constexpr std::uint8_t flagSet = 255;

DecodedWorld refused(DecodeStatus status)
{
    return {status, {}};
}

}  // namespace

std::vector<std::uint8_t> encodeWorld(const Scene& scene)
{
    const std::vector<Shape>& planets = scene.planets();
    Writer out(worldLayout::bytesFor(scene.upperBound()));
    out.i32(scene.upperBound());
    for (const Shape& p : planets) {
        out.i32(toFilePixels(p.Left()));
        out.i32(toFilePixels(p.Top()));
        out.i32(toFilePixels(p.Width()));
        out.i32(toFilePixels(p.Height()));
        out.u32(p.fill());
    }
    out.i32(scene.LaukaisuVoima);
    out.f32(scene.LaukaisuKulma);
    out.u8(scene.checked.ÖörthiJoo ? flagSet : 0);
    return out.take();
}

DecodedWorld decodeWorld(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty()) return refused(DecodeStatus::Empty);
    if (bytes.size() < worldLayout::countBytes) return refused(DecodeStatus::TooShort);

    Reader in(bytes);
    const std::int32_t upperBound = in.i32();
    if (upperBound > Scene::maxPlanetIndex) return refused(DecodeStatus::TooManyPlanets);
    // The length is checked before the count is used for anything, so a lying count costs nothing.
    if (bytes.size() < worldLayout::bytesFor(upperBound)) return refused(DecodeStatus::TooShort);

    DecodedWorld result{DecodeStatus::World, {}};
    World& world = result.world;
    if (upperBound >= 0) world.planets.resize(static_cast<std::size_t>(upperBound) + 1);
    for (PlanetRecord& r : world.planets) {
        r.Left = in.i32();
        r.Top = in.i32();
        r.Width = in.i32();
        r.Height = in.i32();
        r.fill = in.u32() & colourBits;
        if (r.Width < 0 || r.Height < 0) return refused(DecodeStatus::NegativeSize);
    }
    world.LaukaisuVoima = in.i32();
    world.LaukaisuKulma = in.f32();
    world.ÖörthiJoo = in.u8() != 0;
    if (!std::isfinite(world.LaukaisuKulma)) return refused(DecodeStatus::AngleNotFinite);
    return result;
}

void applyWorld(const World& world, Scene& scene)
{
    scene.removePlanetsFrom(1);
    for (std::size_t i = 0; i < world.planets.size(); ++i) {
        const PlanetRecord& r = world.planets[i];
        // decodeWorld allows no more planets than the scene can hold, so creation cannot fail here.
        Shape* p = i == 0 ? scene.Planeetta(0) : scene.createPlanet();
        if (!p) break;
        // The file's integers become floats, exactly below 2^24 pixels and to the nearest float above.
        p->moveAndSize({static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Width),
                        static_cast<float>(r.Height)});
        p->setFill(r.fill);
        p->setShown(true);
    }
    scene.LaukaisuVoima = world.LaukaisuVoima;
    scene.LaukaisuKulma = world.LaukaisuKulma;
    scene.checked.ÖörthiJoo = world.ÖörthiJoo;
    scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
}

}  // namespace lumiva

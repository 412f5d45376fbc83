// Feeds arbitrary bytes to the world reader. Whatever it accepts must apply to a scene and come back
// through the writer as the same world, apart from box values beyond what a float holds exactly.
#include <bit>
#include <cstdlib>

#include "persistence/WorldFormat.h"

namespace {

void require(bool condition)
{
    if (!condition) std::abort();
}

void checkWrittenBack(const lumiva::World& world, const lumiva::Scene& scene)
{
    const lumiva::DecodedWorld again = lumiva::decodeWorld(lumiva::encodeWorld(scene));
    require(again.status == lumiva::DecodeStatus::World);
    const std::size_t planets = world.planets.empty() ? 1 : world.planets.size();
    require(again.world.planets.size() == planets);
    for (std::size_t i = 0; i < world.planets.size(); ++i) {
        const lumiva::PlanetRecord& a = world.planets[i];
        const lumiva::PlanetRecord& b = again.world.planets[i];
        require(a.fill == b.fill);
        require(b.Width >= 0 && b.Height >= 0);
        // Integers below 2^24 pass through a float unchanged.
        const auto small = [](std::int32_t v) { return v > -(1 << 24) && v < (1 << 24); };
        if (small(a.Left)) require(a.Left == b.Left);
        if (small(a.Width)) require(a.Width == b.Width);
    }
    require(again.world.LaukaisuVoima == world.LaukaisuVoima);
    require(std::bit_cast<std::uint32_t>(again.world.LaukaisuKulma) ==
            std::bit_cast<std::uint32_t>(world.LaukaisuKulma));
    require(again.world.ÖörthiJoo == world.ÖörthiJoo);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const lumiva::DecodedWorld decoded = lumiva::decodeWorld({data, size});
    if (decoded.status != lumiva::DecodeStatus::World) return 0;
    lumiva::Scene scene;
    lumiva::applyWorld(decoded.world, scene);
    require(scene.Öörth.box() == scene.Planeetta(0)->box());
    checkWrittenBack(decoded.world, scene);
    return 0;
}

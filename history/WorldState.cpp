/*
 * Copies a scene's planets and launch settings into plain values, compares such copies, and writes
 * them back into a scene. The copies hold no pointer to a planet, so they stay usable after it is
 * removed. Writing back matches planets by index alone.
 */
#include "history/WorldState.h"

#include <bit>

namespace lumiva {

namespace {

bool sameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool sameBits(const Box& a, const Box& b)
{
    return sameBits(a.Left, b.Left) && sameBits(a.Top, b.Top) && sameBits(a.Width, b.Width) &&
           sameBits(a.Height, b.Height);
}

}  // namespace

bool sameState(const PlanetState& a, const PlanetState& b)
{
    return sameBits(a.box, b.box) && a.fill == b.fill && a.shown == b.shown;
}

bool sameState(const LaunchState& a, const LaunchState& b)
{
    return a.LaukaisuVoima == b.LaukaisuVoima && sameBits(a.LaukaisuKulma, b.LaukaisuKulma) &&
           a.ÖörthiJoo == b.ÖörthiJoo;
}

PlanetState planetState(const Shape& planet)
{
    return {planet.box(), planet.fill(), planet.shown()};
}

LaunchState launchState(const Scene& scene)
{
    return {scene.LaukaisuVoima, scene.LaukaisuKulma, scene.checked.ÖörthiJoo};
}

void showWorld(Scene& scene, const std::vector<PlanetState>& planets, std::size_t from,
               const LaunchState& launch)
{
    const int count = static_cast<int>(planets.size());
    scene.removePlanetsFrom(count);
    // `from` must not exceed the scene's planet count, or a created planet would land below index
    // i. With 2 planets there, 4 wanted and `from` 1, planet 1 is reused and 2 and 3 are created.
    for (int i = static_cast<int>(from); i < count; ++i) {
        // Created planets are hidden until shown below; a hidden one reports nothing as it moves.
        Shape* p = i < scene.count() ? scene.Planeetta(i) : scene.createPlanet();
        if (!p) break;  // not reached: the world came from a scene, which has room for it
        const PlanetState& s = planets[static_cast<std::size_t>(i)];
        // Hiding comes before the move, so a planet that ends hidden moves unreported.
        if (!s.shown) p->setShown(false);
        p->moveAndSize(s.box);
        p->setFill(s.fill);
        p->setShown(s.shown);
    }
    scene.LaukaisuVoima = launch.LaukaisuVoima;
    scene.LaukaisuKulma = launch.LaukaisuKulma;
    scene.checked.ÖörthiJoo = launch.ÖörthiJoo;
    // Runs even when `from` is above 0, and needs planet 0 to exist.
    scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
}

}  // namespace lumiva

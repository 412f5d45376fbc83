#include "editing/PlanetCommands.h"

#include "editing/RandomColour.h"
#include "scene/Operations.h"

namespace lumiva {
namespace {

// Planet `Valittu` when it exists and may be deleted: `Valittu` is not adjusted when planets are
// removed, and planet 0 is never deleted.
bool deletable(const Scene& scene)
{
    return scene.Valittu >= 1 && scene.Valittu <= scene.upperBound();
}

}  // namespace

void UusiPlaneettaClick(Scene& scene, Toolkit& toolkit)
{
    // Null when the 16-bit indexes are used up: then there is no new planet.
    Shape* planet = scene.createPlanet();
    if (!planet) return;
    const Shape& below = *scene.Planeetta(scene.upperBound() - 1);
    planet->moveAndSize({scene.HiiriX, static_cast<float>(scene.HiiriY), below.Width(), below.Height()});
    planet->setFill(randomColour(toolkit));
    planet->setShown(true);
    Kohdista(scene, *planet);
}

void PoistaMenuClick(Scene& scene, Toolkit&)
{
    if (!deletable(scene)) return;
    // Every planet above moves down one index with its box and colour, so the order of the rest stays.
    const int top = scene.upperBound();
    for (int i = scene.Valittu; i < top; ++i) {
        Shape& to = *scene.Planeetta(i);
        const Shape& from = *scene.Planeetta(i + 1);
        to.moveAndSize(from.box());
        to.setFill(from.fill());
    }
    scene.removeLastPlanet();
}

void VäritäClick(Scene& scene, Toolkit& toolkit)
{
    const Shape* planet = scene.Planeetta(scene.Valittu);
    if (!planet) return;
    const std::optional<Colour> chosen = toolkit.chooseColour(planet->fill());
    // Looked up again: nothing may keep a planet across a dialog.
    if (Shape* still = scene.Planeetta(scene.Valittu); chosen && still) still->setFill(*chosen);
}

void TeekooClick(Scene& scene, Toolkit& toolkit)
{
    // No by default: a stray Return must not wipe the world.
    if (toolkit.askYesNo("Varmana teekoo kaikki planut?", Answer::No)) scene.removePlanetsFrom(1);
}

}  // namespace lumiva

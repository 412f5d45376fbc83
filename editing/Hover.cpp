#include "editing/Hover.h"

#include "editing/Grip.h"
#include "scene/PointerRecord.h"
#include "scene/Operations.h"

namespace lumiva {

int planetUnder(const Scene& scene, float X, float Y)
{
    const std::vector<Shape>& planets = scene.planets();
    const int count = static_cast<int>(planets.size());
    int i = 0;
    while (i < count && !inessä(X, Y, planets[static_cast<std::size_t>(i)])) ++i;
    return i;
}

void hover(Scene& scene, Toolkit& toolkit, float X, float Y)
{
    recordPointer(scene, X, Y);
    // The scan tests the recorded point, y rounded; the grips below test the event's own y.
    const int i = planetUnder(scene, scene.HiiriX, scene.HiiriY);
    const Shape* planet = scene.Planeetta(i);
    if (!planet) {
        // `Valittu` keeps the last planet found: the popup and the planet commands still read it.
        scene.Kohdistin.setShown(false);
        toolkit.setPointerShape(PointerShape::Arrow);
        scene.RaahausTila = Grip::none;
        return;
    }
    scene.Valittu = static_cast<std::int16_t>(i);
    Kohdista(scene, *planet);
    scene.Kohdistin.setShown(true);
    scene.RaahausTila = gripAt(*planet, X, Y);
    toolkit.setPointerShape(pointerFor(scene.RaahausTila));
}

}  // namespace lumiva

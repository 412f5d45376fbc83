/*
 * Copies planet 0's box to the Earth picture; planet 0 must exist.
 */
#include "editing/EarthFollows.h"

#include "scene/Operations.h"

namespace lumiva {

void earthFollows(Scene& scene)
{
    scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
    if (!scene.checked.KäyntiinSeis) KohdistaSatelliitti(scene);
}

}  // namespace lumiva

#include "editing/CentredResize.h"

#include <algorithm>
#include <cmath>

#include "editing/EarthFollows.h"
#include "scene/Operations.h"

namespace lumiva {

bool resizeAboutCentre(Scene& scene, int index, float width, float height)
{
    Shape* planet = scene.Planeetta(index);
    if (!planet) return false;
    const Box& was = planet->box();
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    // Half the growth on each side: a growth of 2 moves the left edge by exactly 1.
    const Box box{was.Left - (width - was.Width) / 2, was.Top - (height - was.Height) / 2, width, height};
    if (!(std::isfinite(box.Left) && std::isfinite(box.Top) && std::isfinite(width) && std::isfinite(height)))
        return false;
    planet->moveAndSize(box);
    if (scene.Kohdistin.shown() && scene.Valittu == index) Kohdista(scene, *planet);
    if (index == 0) earthFollows(scene);
    return true;
}

}  // namespace lumiva

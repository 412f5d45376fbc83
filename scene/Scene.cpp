/*
 * Builds the designed scene and keeps its list of planets. Planet 0 exists from construction on
 * and removals stop short of it, so createPlanet can copy its look from the front. A new planet
 * starts hidden, so nothing is reported until it is shown.
 */
#include "scene/Scene.h"

namespace lumiva {

Scene::Scene()
    : Öörth(sink_, Layer::Overlay, {312, 248, 48, 48}, 0, true),
      Satelliitti(sink_, Layer::Overlay, {336, 248, 9, 9}, satelliteYellow, true),
      Kohdistin(sink_, Layer::Overlay, {312, 232, 65, 73}, markerGreen, false)
{
    // Adding a planet beyond the reserved room moves them all, and pointers from Planeetta and
    // createPlanet then dangle.
    planets_.reserve(64);
    planets_.emplace_back(sink_, Layer::Planets, Box{312, 240, 55, 55}, earthBlue, true);
}

Shape* Scene::Planeetta(int index)
{
    if (index < 0 || index >= count()) return nullptr;
    return &planets_[static_cast<std::size_t>(index)];
}

const Shape* Scene::Planeetta(int index) const
{
    if (index < 0 || index >= count()) return nullptr;
    return &planets_[static_cast<std::size_t>(index)];
}

Shape* Scene::createPlanet()
{
    if (upperBound() >= maxPlanetIndex) return nullptr;
    const Shape& first = planets_.front();
    planets_.emplace_back(sink_, Layer::Planets, first.box(), first.fill(), false);
    return &planets_.back();
}

void Scene::removeLastPlanet()
{
    if (planets_.size() > 1) removePlanetsFrom(count() - 1);
}

void Scene::removePlanetsFrom(int first)
{
    if (first < 1) first = 1;
    // Reported before the erase, while the shapes still exist to be passed by reference.
    for (int i = first; i < count(); ++i) {
        const Shape& p = planets_[static_cast<std::size_t>(i)];
        if (p.shown()) sink_.report(p, Layer::Planets, p.box());
    }
    if (first < count()) planets_.erase(planets_.begin() + first, planets_.end());
}

}  // namespace lumiva

#pragma once

#include <vector>

#include "scene/Scene.h"
#include "toolkit/Toolkit.h"

namespace lumiva {

/// The menu items whose Click runs a command, named as the items are.
enum class Command {
    KäyntiinSeis,
    LaukaisuVoimaSäätö,
    LaukaisuKulmaSetti,
    ÖörthiJoo,
    UusiPlaneetta,
    PoistaMenu,
    Väritä,
    Teekoo,
    Saveta,
    Loud,
    QIt,
};

/// The menu `Vali` as a popup tree, with the check marks from the scene and "Planeetta" enabled or not.
std::vector<MenuEntry> valiMenu(const Scene& scene, bool planuMenuEnabled);

}  // namespace lumiva

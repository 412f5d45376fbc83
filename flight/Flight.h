#pragma once

#include "scene/Scene.h"
#include "toolkit/Toolkit.h"

namespace lumiva {

/// The Click of "Käynnissä": starts a flight and runs it until it ends, or stops the one running.
void KäyntiinSeisClick(Scene& scene, Toolkit& toolkit);

}  // namespace lumiva

#pragma once

#include "scene/Scene.h"
#include "toolkit/Toolkit.h"

namespace lumiva {

/// "Uusi planeetta": a randomly coloured planet at the recorded pointer.
void UusiPlaneettaClick(Scene& scene, Toolkit& toolkit);
/// "Poista": deletes planet `Valittu`.
void PoistaMenuClick(Scene& scene, Toolkit& toolkit);
/// "Vaihda väri": recolours planet `Valittu` through the colour dialog.
void VäritäClick(Scene& scene, Toolkit& toolkit);
/// "Poista kaikki planeetat": removes every planet but planet 0 after asking.
void TeekooClick(Scene& scene, Toolkit& toolkit);

}  // namespace lumiva

#pragma once

#include "scene/Scene.h"
#include "toolkit/Toolkit.h"

namespace lumiva {

/// The Click of "Laukaisuvoima...": asks for the launch power until the answer is numeric.
void LaukaisuVoimaSäätöClick(Scene& scene, Toolkit& toolkit);

/// The Click of "Laukaisukulma...": asks for the launch angle in degrees until it lies in 0..360.
void LaukaisuKulmaSettiClick(Scene& scene, Toolkit& toolkit);

}  // namespace lumiva

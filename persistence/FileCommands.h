#pragma once

#include "scene/Scene.h"
#include "toolkit/Toolkit.h"

namespace lumiva {

/// "Tallenna kenttä...": saves the world to a file chosen in the save dialog.
void SavetaClick(Scene& scene, Toolkit& toolkit);
/// "Lataa kenttä...": loads a world from a file chosen in the open dialog.
void LoudClick(Scene& scene, Toolkit& toolkit);
/// At start-up: restores the world from "settinkit.dat" in the current directory.
void restoreAutosave(Scene& scene, Toolkit& toolkit);
/// At close: writes the world to "settinkit.dat" in the current directory.
void writeAutosave(const Scene& scene, Toolkit& toolkit);

}  // namespace lumiva

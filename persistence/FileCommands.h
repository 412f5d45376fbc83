#pragma once

#include "scene/Scene.h"
#include "toolkit/Toolkit.h"

namespace lumiva {

/// The autosave file, named relative to the current directory at the moment each autosave step runs.
inline constexpr const char* autosaveName = "settinkit.dat";
/// Where start-up keeps an autosave that is not a whole world, before the close autosave replaces it.
inline constexpr const char* refusedAutosaveName = "settinkit.dat.rikki";

/// "Tallenna kenttä...": saves the world to a file chosen in the save dialog; a failed save is warned of.
void SavetaClick(Scene& scene, Toolkit& toolkit);
/// "Lataa kenttä...": loads a world from a file chosen in the open dialog; a refused file is warned of.
void LoudClick(Scene& scene, Toolkit& toolkit);
/// At start-up: restores the world from "settinkit.dat" in the current directory, creating the file empty
/// when it is missing. A file that cannot be used leaves the designed scene and brings one warning; one that
/// is not a whole world is first kept aside under `refusedAutosaveName`. In every
/// case the Earth picture ends on planet 0's box.
void restoreAutosave(Scene& scene, Toolkit& toolkit);
/// At close: writes the world to "settinkit.dat" in the current directory; a failure is warned of.
void writeAutosave(const Scene& scene, Toolkit& toolkit);

}  // namespace lumiva

#pragma once

#include <optional>
#include <string>

#include "persistence/AutosaveWrite.h"
#include "persistence/Reason.h"
#include "scene/Scene.h"
#include "toolkit/Toolkit.h"

namespace lumiva {

/// Where start-up keeps an autosave that is not a whole world, before the close autosave replaces it;
/// numbered ".1", ".2", ... after it when earlier ones are there.
inline constexpr const char* refusedAutosaveName = "settinkit.dat.rikki";

/// Where the file dialogs open.
enum class DialogFolder {
    /// The program's own folder when files can be saved there (a build tree), else the current directory.
    ProgramOrCurrent,
    /// The user's documents folder when there is one, else the home folder: after a start from the desktop
    /// menu, whose current directory is Lumiva's hidden data folder.
    DocumentsOrHome,
};

/// "Tallenna kenttä...": saves the world to a file chosen in the save dialog; a failed save is warned of.
void SavetaClick(Scene& scene, Toolkit& toolkit, DialogFolder start = DialogFolder::ProgramOrCurrent);
/// "Lataa kenttä...": loads a world from a file chosen in the open dialog; a refused file is warned of.
void LoudClick(Scene& scene, Toolkit& toolkit, DialogFolder start = DialogFolder::ProgramOrCurrent);
/// Loads the world in the file `nimi` as "Lataa kenttä..." loads the chosen one: a file that is missing, cannot
/// be read or is not a whole world is warned of and leaves the scene as it was.
void openWorld(Scene& scene, Toolkit& toolkit, const std::string& nimi);
/// At start-up: restores the world from "settinkit.dat" in the current directory, creating the file empty
/// when it is missing. A file that cannot be used leaves the designed scene and brings one warning; one that
/// is not a whole world is first kept aside under `refusedAutosaveName`, and one that cannot be read (or
/// kept aside) is marked in `state` as not to be replaced; otherwise `state` remembers the file as found.
/// In every case the Earth picture ends on planet 0's box.
void restoreAutosave(Scene& scene, Toolkit& toolkit, AutosaveState& state);
/// At close: writes the world to "settinkit.dat" in the current directory. When that fails, or `state` says
/// the file must not be replaced or another program has changed it, the world goes to the session's
/// recovery file in recoveryFolder(); the warning names both files and the reasons, and says plainly when
/// the world could be written nowhere. A recovery file the window has told of already is not told again.
void writeAutosave(const Scene& scene, Toolkit& toolkit, AutosaveState& state);
/// At an end with no window to speak in (a signal, the session's end, a lost display): writes as
/// writeAutosave does and returns what went wrong, for standard error; nothing when all went well.
std::optional<std::string> writeAutosaveUnattended(const Scene& scene, AutosaveState& state);

}  // namespace lumiva

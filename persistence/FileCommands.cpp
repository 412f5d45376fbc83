#include "persistence/FileCommands.h"

#include <unistd.h>

#include <filesystem>

#include "persistence/DocumentsFolder.h"
#include "persistence/ExamplesFolder.h"
#include "persistence/FreeName.h"
#include "persistence/WorldFile.h"
#include "persistence/WorldFormat.h"

namespace lumiva {
namespace {

// The dialogs start in the program's own folder when worlds can be saved there, as in a build tree;
// an installed program's folder (/usr/bin) takes no files, so they start in the current directory then.
// After a start from the desktop menu the current directory is Lumiva's hidden data folder, where the
// user would never find a world again.
std::string dialogFolder(Toolkit& toolkit, DialogFolder start)
{
    if (start == DialogFolder::DocumentsOrHome) return documentsOrHome();
    std::string folder = toolkit.programFolder();
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return folder;
    std::error_code error;
    folder = std::filesystem::current_path(error).string();
    return error ? "." : folder;
}

// Both dialogs show every file, whatever its name: "*.*" would hide names without a dot.
FileDialogOptions fileDialog(Toolkit& toolkit, DialogFolder start)
{
    return {"Valitse filu", "Kaikki filut", "*", dialogFolder(toolkit, start)};
}

template <class Outcome>
void warnIfNeeded(Toolkit& toolkit, const Outcome& outcome, const std::string& nimi)
{
    if (auto text = warningFor(outcome, nimi)) toolkit.warning(*text);
}

void doNotReplace(AutosaveState& state, const Reason& reason)
{
    state.mayReplace = false;
    state.notReplacedBecause = reason;
}

// The file is left for the user to look at; whatever the close autosave writes goes elsewhere.
constexpr const char* leftAlone = " Sen päälle ei tallenneta suljettaessa.";

}  // namespace

void SavetaClick(Scene& scene, Toolkit& toolkit, DialogFolder start)
{
    const auto nimi = toolkit.saveFileName(fileDialog(toolkit, start));
    if (!nimi) return;
    warnIfNeeded(toolkit, SavetaMaailma(scene, *nimi), *nimi);
}

void LoudClick(Scene& scene, Toolkit& toolkit, DialogFolder start)
{
    FileDialogOptions dialog = fileDialog(toolkit, start);
    if (auto examples = examplesFolder(toolkit.programFolder())) dialog.places.push_back({"Esimerkit", *examples});
    const auto nimi = toolkit.openFileName(dialog);
    if (!nimi) return;
    openWorld(scene, toolkit, *nimi);
}

void openWorld(Scene& scene, Toolkit& toolkit, const std::string& nimi)
{
    warnIfNeeded(toolkit, LataaMaailma(scene, nimi), nimi);
}

void restoreAutosave(Scene& scene, Toolkit& toolkit, AutosaveState& state)
{
    const LoadOutcome loaded = LataaMaailma(scene, autosaveName);
    switch (loaded.result) {
    case LoadResult::Loaded: break;
    case LoadResult::Empty: state.firstStart = true; break;
    case LoadResult::Missing:
        state.firstStart = true;
        // The first run in a directory leaves the empty autosave there. Should that fail (a read-only
        // directory), nothing is lost yet: the close autosave will say so if it cannot write either.
        createEmptyFile(autosaveName);
        break;
    case LoadResult::ReadFailed:
        // A file that could not be read may still hold the user's world: closing must not write over it.
        doNotReplace(state, loaded.reason);
        toolkit.warning(*warningFor(loaded, autosaveName) + leftAlone);
        break;
    case LoadResult::Refused: {
        // The close autosave would otherwise write over the only copy of what the user had.
        const PlacedFile kept = keepAside(autosaveName, refusedAutosaveName);
        if (kept.failure) {
            doNotReplace(state, loaded.reason);
            toolkit.warning(*warningFor(loaded, autosaveName) +
                            " Sitä ei voitu siirtää talteen: " + reasonText(*kept.failure) + "." + leftAlone);
        } else {
            toolkit.warning(*warningFor(loaded, autosaveName) + " Se on tallessa nimellä \"" +
                            fullPath(kept.name) + "\".");
        }
        break;
    }
    }
    if (state.mayReplace) {
        state.watching = true;
        state.seen = identityOf(autosaveName);
    }
    scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
}

void writeAutosave(const Scene& scene, Toolkit& toolkit, AutosaveState& state)
{
    const AutosaveReport report = writeAutosaveWorld(encodeWorld(scene), state);
    if (report.problem && !report.alreadyTold) toolkit.warning(*report.problem);
}

std::optional<std::string> writeAutosaveUnattended(const Scene& scene, AutosaveState& state)
{
    return writeAutosaveWorld(encodeWorld(scene), state).problem;
}

}  // namespace lumiva

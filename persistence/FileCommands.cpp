#include "persistence/FileCommands.h"

#include <unistd.h>

#include <filesystem>

#include "persistence/FileAccess.h"
#include "persistence/WorldFile.h"

namespace lumiva {
namespace {

// The dialogs start in the program's own folder when worlds can be saved there, as in a build tree;
// an installed program's folder (/usr/bin) takes no files, so they start in the current directory then.
std::string dialogFolder(Toolkit& toolkit)
{
    std::string folder = toolkit.programFolder();
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return folder;
    std::error_code error;
    folder = std::filesystem::current_path(error).string();
    return error ? "." : folder;
}

// Both dialogs show every file, whatever its name: "*.*" would hide names without a dot.
FileDialogOptions fileDialog(Toolkit& toolkit)
{
    return {"Valitse filu", "Kaikki filut", "*", dialogFolder(toolkit)};
}

template <class Result>
void warnIfNeeded(Toolkit& toolkit, Result result, const std::string& nimi)
{
    if (auto text = warningFor(result, nimi)) toolkit.warning(*text);
}

}  // namespace

void SavetaClick(Scene& scene, Toolkit& toolkit)
{
    const auto nimi = toolkit.saveFileName(fileDialog(toolkit));
    if (!nimi) return;
    warnIfNeeded(toolkit, SavetaMaailma(scene, *nimi), *nimi);
}

void LoudClick(Scene& scene, Toolkit& toolkit)
{
    const auto nimi = toolkit.openFileName(fileDialog(toolkit));
    if (!nimi) return;
    warnIfNeeded(toolkit, LataaMaailma(scene, *nimi), *nimi);
}

void restoreAutosave(Scene& scene, Toolkit& toolkit, AutosaveState&)
{
    const LoadResult result = LataaMaailma(scene, autosaveName);
    if (result == LoadResult::Missing) {
        // The first run in a directory leaves the empty autosave there. Should that fail (a read-only
        // directory), nothing is lost yet: the close autosave will say so if it cannot write either.
        createEmptyFile(autosaveName);
    } else if (result == LoadResult::Refused && keepAside(autosaveName, refusedAutosaveName)) {
        // The close autosave would otherwise write over the only copy of what the user had.
        toolkit.warning(*warningFor(result, autosaveName) + " Se on tallessa nimellä \"" +
                        refusedAutosaveName + "\".");
    } else {
        warnIfNeeded(toolkit, result, autosaveName);
    }
    scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
}

void writeAutosave(const Scene& scene, Toolkit& toolkit, const AutosaveState& state)
{
    if (auto text = writeAutosaveUnattended(scene, state)) toolkit.warning(*text);
}

std::optional<std::string> writeAutosaveUnattended(const Scene& scene, const AutosaveState&)
{
    return warningFor(SavetaMaailma(scene, autosaveName), autosaveName);
}

}  // namespace lumiva

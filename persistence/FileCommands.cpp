#include "persistence/FileCommands.h"

#include <filesystem>

#include "persistence/AtomicReplace.h"
#include "persistence/DocumentsFolder.h"
#include "persistence/ExamplesFolder.h"
#include "persistence/FreeName.h"
#include "persistence/Recovery.h"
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
    if (folderTakesFiles(folder)) return folder;
    std::error_code error;
    const std::u8string current = std::filesystem::current_path(error).u8string();
    return error ? "." : std::string(current.begin(), current.end());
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
        // Read again rather than taken from the load: a file that was kept aside or created holds no world.
        const FileContents found = readFileStart(autosaveName, worldLayout::maxBytes + 1);
        if (found.status == FileContents::Status::Read) state.seenBytes = found.bytes;
    }
    removeTemporariesBeside(autosaveName);
    scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
}

bool offerToSaveElsewhere(const Scene& scene, Toolkit& toolkit, const std::string& problem,
                          DialogFolder start)
{
    const std::string question = problem +
                                 " Kenttä menetetään, ellei sitä tallenneta muualle. Tallennetaanko " +
                                 "se muualle (\"Tallenna kenttä...\")?";
    // A cancelled dialog asks again: only a No lets the world go.
    while (toolkit.askYesNo(question, Answer::Yes)) {
        const auto nimi = toolkit.saveFileName(fileDialog(toolkit, start));
        if (!nimi) continue;
        const SaveOutcome saved = SavetaMaailma(scene, *nimi);
        if (saved.result == SaveResult::Saved) return true;
        toolkit.warning(*warningFor(saved, *nimi) + " Kenttä menetettiin.");
        return false;
    }
    return false;
}

bool writeAutosave(const Scene& scene, Toolkit& toolkit, AutosaveState& state, DialogFolder start,
                   const std::function<void()>& onKept)
{
    const AutosaveReport report = writeAutosaveWorld(encodeWorld(scene), state);
    if (!report.kept) return offerToSaveElsewhere(scene, toolkit, *report.problem, start);
    if (onKept) onKept();
    if (report.problem && !report.alreadyTold) toolkit.warning(*report.problem);
    return true;
}

std::optional<std::string> unattendedText(const AutosaveReport& report)
{
    if (!report.problem || report.kept) return report.problem;
    return *report.problem + " Kenttä menetettiin.";
}

std::optional<std::string> writeAutosaveUnattended(const Scene& scene, AutosaveState& state)
{
    return unattendedText(writeAutosaveWorld(encodeWorld(scene), state));
}

bool offerNewerRecoveredWorld(Scene& scene, Toolkit& toolkit)
{
    const std::string folder = std::filesystem::path(fullPath(autosaveName)).parent_path().string();
    const std::optional<std::string> newer =
        newerRecoveredWorld(recoveryFolder(), folder, identityOf(autosaveName));
    if (!newer) return false;
    const std::string question = "Tiedostossa \"" + *newer +
                                 "\" on tämän kansion kenttä, joka on uudempi kuin \"" +
                                 fullPath(autosaveName) + "\". Ladataanko se?";
    if (!toolkit.askYesNo(question, Answer::No)) return false;
    const LoadOutcome loaded = LataaMaailma(scene, *newer);
    warnIfNeeded(toolkit, loaded, *newer);
    return loaded.result == LoadResult::Loaded;
}

}  // namespace lumiva

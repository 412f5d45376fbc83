#include "persistence/AutosaveWrite.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "persistence/AtomicReplace.h"
#include "persistence/Recovery.h"
#include "persistence/WorldFile.h"

namespace lumiva {
namespace {

using Bytes = std::vector<std::uint8_t>;

bool same(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// What the file holds now, up to one byte more than this session's own bytes: enough to tell them apart.
Bytes contentsNow(const AutosaveState& state)
{
    const std::size_t limit = std::max(state.seenBytes.size(), state.pendingBytes.size()) + 1;
    FileContents file = readFileStart(autosaveName, limit);
    return file.status == FileContents::Status::Read ? std::move(file.bytes) : Bytes{};
}

// Runs with the folder locked: no other Lumiva writes the file between this look and the replace.
// `ours` tells whether the file found is this session's own.
ReplaceDecision decide(std::span<const std::uint8_t> world, const AutosaveState& state,
                       const std::optional<FileIdentity>& found, bool& ours)
{
    // A file that has gone holds nothing to lose, and a session that started without looking knows nothing.
    if (!state.watching || !found) return ReplaceDecision::Replace;
    ours = true;
    if (found == state.seen)
        return same(world, state.seenBytes) ? ReplaceDecision::Keep : ReplaceDecision::Replace;
    // Another identity with this session's bytes is no other program's world: a touch, a copy of the same.
    const Bytes now = contentsNow(state);
    if (same(now, state.seenBytes) || (!state.pendingBytes.empty() && same(now, state.pendingBytes)))
        return same(world, now) ? ReplaceDecision::Keep : ReplaceDecision::Replace;
    ours = false;
    // A session that changed nothing has nothing to keep: the other program's world stays as it is.
    if (state.untouched && same(world, state.seenBytes)) return ReplaceDecision::Keep;
    return ReplaceDecision::Refuse;
}

std::string changedByAnotherText()
{
    return "Toinen ohjelma on muuttanut tiedostoa \"" + fullPath(autosaveName) +
           "\" sen jälkeen, kun Lumiva luki tai tallensi sen, joten sitä ei korvattu.";
}

// Why "settinkit.dat" is not the place for this write, or nothing when the world is there.
std::optional<std::string> writeToAutosaveFile(std::span<const std::uint8_t> world, AutosaveState& state,
                                               const SyncCall& sync)
{
    if (!state.mayReplace)
        return "Tiedostoa \"" + fullPath(autosaveName) + "\" ei korvattu, koska sitä ei voitu käyttää " +
               "käynnistettäessä: " + reasonText(state.notReplacedBecause) + ".";
    bool ours = false;
    const WatchedReplace done = replaceWatchedFile(
        autosaveName, world,
        [&](const std::optional<FileIdentity>& found) { return decide(world, state, found, ours); },
        systemWrite, sync);
    switch (done.result) {
    case WatchedReplace::Result::Kept:
        // The file holds this session's world as it is now, and is the one to watch from here on; another
        // program's file, kept because this session changed nothing, is not.
        if (ours) {
            state.seen = done.written;
            state.seenBytes.assign(world.begin(), world.end());
        }
        return std::nullopt;
    case WatchedReplace::Result::Replaced:
        state.seen = done.written ? done.written : identityOf(autosaveName);
        state.seenBytes.assign(world.begin(), world.end());
        state.untouched = false;
        return std::nullopt;
    case WatchedReplace::Result::Refused:
    case WatchedReplace::Result::Displaced: return changedByAnotherText();
    case WatchedReplace::Result::Failed: break;
    }
    return *warningFor(SaveOutcome{SaveResult::Failed, *done.failure}, autosaveName);
}

// The folder the autosave belongs to, so that a later start there can find its recovery file.
std::string autosaveFolder()
{
    return std::filesystem::path(fullPath(autosaveName)).parent_path().string();
}

}  // namespace

AutosaveReport writeAutosaveWorld(std::span<const std::uint8_t> world, AutosaveState& state,
                                  const SyncCall& sync)
{
    AutosaveReport report;
    if (state.recoveryFile.empty()) {
        const std::optional<std::string> diverted = writeToAutosaveFile(world, state, sync);
        if (!diverted) {
            report.kept = true;
            return report;
        }
        state.divertedBecause = *diverted;
    }

    // The session's recovery file is replaced whole like the autosave; should that fail, a new one is made.
    if (state.recoveryFile.empty() || replaceFile(state.recoveryFile, world, systemWrite, sync)) {
        const PlacedFile recovered =
            writeRecoveryFile(recoveryFolder(), world, std::time(nullptr), autosaveFolder(), sync);
        if (recovered.failure) {
            report.problem = state.divertedBecause + " Kenttää ei voitu tallentaa myöskään tiedostoon \"" +
                             recovered.name + "\": " + reasonText(*recovered.failure) + ".";
            return report;
        }
        state.recoveryFile = recovered.name;
    }
    state.untouched = false;
    report.kept = true;
    report.recoveryFile = state.recoveryFile;
    report.alreadyTold = state.told == state.recoveryFile;
    report.problem =
        state.divertedBecause + " Kenttä tallennettiin tiedostoon \"" + state.recoveryFile + "\".";
    return report;
}

}  // namespace lumiva

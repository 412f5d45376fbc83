#include "persistence/AutosaveWrite.h"

#include <ctime>

#include "persistence/AtomicReplace.h"
#include "persistence/Recovery.h"
#include "persistence/WorldFile.h"

namespace lumiva {
namespace {

// Why "settinkit.dat" is not the place for this write, or nothing when the world went there.
std::optional<std::string> writeToAutosaveFile(std::span<const std::uint8_t> world, AutosaveState& state,
                                               const SyncCall& sync)
{
    if (!state.mayReplace)
        return "Tiedostoa \"" + fullPath(autosaveName) + "\" ei korvattu, koska sitä ei voitu käyttää " +
               "käynnistettäessä: " + reasonText(state.notReplacedBecause) + ".";
    if (state.watching && changedByAnother(state.seen, identityOf(autosaveName)))
        return "Toinen ohjelma on muuttanut tiedostoa \"" + fullPath(autosaveName) +
               "\" sen jälkeen, kun Lumiva luki tai tallensi sen, joten sitä ei korvattu.";
    if (auto failure = replaceFile(autosaveName, world, systemWrite, sync))
        return *warningFor(SaveOutcome{SaveResult::Failed, *failure}, autosaveName);
    state.seen = identityOf(autosaveName);
    return std::nullopt;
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
        const PlacedFile recovered = writeRecoveryFile(recoveryFolder(), world, std::time(nullptr));
        if (recovered.failure) {
            report.problem = state.divertedBecause + " Kenttää ei voitu tallentaa myöskään tiedostoon \"" +
                             recovered.name + "\": " + reasonText(*recovered.failure) +
                             ". Kenttä menetettiin.";
            return report;
        }
        state.recoveryFile = recovered.name;
    }
    report.kept = true;
    report.recoveryFile = state.recoveryFile;
    report.alreadyTold = state.told == state.recoveryFile;
    report.problem =
        state.divertedBecause + " Kenttä tallennettiin tiedostoon \"" + state.recoveryFile + "\".";
    return report;
}

}  // namespace lumiva

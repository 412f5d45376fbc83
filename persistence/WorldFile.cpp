/*
 * Saves a scene's world, loads it back and words either outcome for the user. A load reads,
 * decodes and then applies, and a failure in the first two steps returns before the scene is
 * touched.
 */
#include "persistence/WorldFile.h"

#include "persistence/AtomicReplace.h"
#include "persistence/WorldFormat.h"

namespace lumiva {

SaveOutcome SavetaMaailma(const Scene& scene, const std::string& nimi)
{
    // replaceFile gives a reason only when it fails, so an empty optional means the world is in
    // place.
    if (auto failure = replaceFile(nimi, encodeWorld(scene))) return {SaveResult::Failed, *failure};
    return {SaveResult::Saved, {}};
}

LoadOutcome LataaMaailma(Scene& scene, const std::string& nimi)
{
    const FileContents file = readFileStart(nimi, worldLayout::maxBytes);
    switch (file.status) {
    case FileContents::Status::Missing: return {LoadResult::Missing, file.reason};
    case FileContents::Status::Failed: return {LoadResult::ReadFailed, file.reason};
    case FileContents::Status::Read: break;
    }

    const DecodedWorld decoded = decodeWorld(file.bytes);
    switch (decoded.status) {
    case DecodeStatus::World: applyWorld(decoded.world, scene); return {LoadResult::Loaded, {}};
    case DecodeStatus::Empty:
        // No planet changes here, but the Earth picture is still laid over planet 0, as applyWorld
        // does at its end.
        scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
        return {LoadResult::Empty, {}};
    // A short file, too many planets, a negative size and a non-finite angle all end here with the
    // same reason.
    default: return {LoadResult::Refused, Reason::notAWorld()};
    }
}

std::optional<std::string> warningFor(const SaveOutcome& outcome, const std::string& nimi)
{
    if (outcome.result == SaveResult::Saved) return std::nullopt;
    return "Kenttää ei voitu tallentaa tiedostoon \"" + fullPath(nimi) + "\": " + reasonText(outcome.reason) +
           ".";
}

std::optional<std::string> warningFor(const LoadOutcome& outcome, const std::string& nimi)
{
    const std::string named = "Tiedostoa \"" + fullPath(nimi) + "\"";
    switch (outcome.result) {
    case LoadResult::Loaded:
    case LoadResult::Empty: return std::nullopt;
    case LoadResult::Missing: return named + " ei löytynyt.";
    case LoadResult::ReadFailed: return named + " ei voitu lukea: " + reasonText(outcome.reason) + ".";
    case LoadResult::Refused: return named + " ei ladattu: " + reasonText(outcome.reason) + ".";
    }
    // Reached only by a value outside the enum.
    return std::nullopt;
}

}  // namespace lumiva

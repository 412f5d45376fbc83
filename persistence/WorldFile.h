#pragma once

#include <optional>
#include <string>

#include "persistence/Reason.h"
#include "scene/Scene.h"

namespace lumiva {

enum class SaveResult { Saved, Failed };

enum class LoadResult {
    Loaded,      // the file's world replaced the scene's
    Empty,       // an empty file: only the Earth picture was moved onto planet 0
    Missing,     // no file of that name; the scene is untouched
    ReadFailed,  // the file could not be read; the scene is untouched
    Refused,     // the file is not a whole world; the scene is untouched
};

/// A result with the reason behind it, which matters only when the step did not succeed.
template <class Result>
struct Outcome {
    Result result;
    Reason reason;
};
using SaveOutcome = Outcome<SaveResult>;
using LoadOutcome = Outcome<LoadResult>;

/// Writes the scene's world to the file `nimi`, replacing it whole or not at all.
SaveOutcome SavetaMaailma(const Scene& scene, const std::string& nimi);

/// Reads the file `nimi` into the scene. The file is checked whole first, so unless the result is
/// Loaded or Empty the scene is exactly as it was.
LoadOutcome LataaMaailma(Scene& scene, const std::string& nimi);

/// The warning to show the user for an outcome, naming the file by its full path and saying why; nothing
/// when all went well.
std::optional<std::string> warningFor(const SaveOutcome& outcome, const std::string& nimi);
std::optional<std::string> warningFor(const LoadOutcome& outcome, const std::string& nimi);

}  // namespace lumiva

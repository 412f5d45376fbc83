#pragma once

#include <optional>
#include <string>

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

/// Writes the scene's world to the file `nimi`, replacing it whole or not at all.
SaveResult SavetaMaailma(const Scene& scene, const std::string& nimi);

/// Reads the file `nimi` into the scene. The file is checked whole first, so unless the result is
/// Loaded or Empty the scene is exactly as it was.
LoadResult LataaMaailma(Scene& scene, const std::string& nimi);

/// The warning to show the user for a result, naming the file; nothing when all went well.
std::optional<std::string> warningFor(SaveResult result, const std::string& nimi);
std::optional<std::string> warningFor(LoadResult result, const std::string& nimi);

}  // namespace lumiva

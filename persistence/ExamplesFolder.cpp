#include "persistence/ExamplesFolder.h"

#include <filesystem>

namespace lumiva {

std::optional<std::string> examplesFolder(const std::string& programFolder)
{
    namespace fs = std::filesystem;
    for (const fs::path& candidate :
         {fs::path(programFolder) / "examples", fs::path(programFolder) / LUMIVA_EXAMPLES_FROM_PROGRAM}) {
        std::error_code error;
        if (fs::is_directory(candidate, error)) return candidate.lexically_normal().string();
    }
    return std::nullopt;
}

}  // namespace lumiva

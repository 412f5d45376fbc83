#include "persistence/ExamplesFolder.h"

#include <filesystem>

namespace lumiva {

std::optional<std::string> examplesFolder(const std::string& programFolder)
{
    namespace fs = std::filesystem;
    // The names are UTF-8 on every system; a plain string would be read in Windows' ANSI code page.
    const fs::path program(std::u8string(programFolder.begin(), programFolder.end()));
    for (const fs::path& candidate : {program / "examples", program / LUMIVA_EXAMPLES_FROM_PROGRAM}) {
        std::error_code error;
        if (!fs::is_directory(candidate, error)) continue;
        const std::u8string found = candidate.lexically_normal().u8string();
        return std::string(found.begin(), found.end());
    }
    return std::nullopt;
}

}  // namespace lumiva

/*
 * Chooses the folder to offer for the user's documents. documentsOrHome() reads user-dirs.dirs
 * from the configuration folder and hands its text to documentsEntry(), which only parses and
 * touches no file. The entry found is used only if it names an existing folder; otherwise the home
 * folder is the answer, or "." when no home is known.
 */
#include "persistence/DocumentsFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "persistence/DataFolder.h"

namespace lumiva {
namespace {

bool isFolder(const std::string& path)
{
    struct stat found {};
    return ::stat(path.c_str(), &found) == 0 && S_ISDIR(found.st_mode);
}

// A file that cannot be opened gives an empty string, so a missing user-dirs.dirs looks the same
// as one without an entry.
std::string readAll(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

std::optional<std::string> documentsEntry(std::string_view userDirs, const std::string& home)
{
    // Lines of the form XDG_DOCUMENTS_DIR="$HOME/Asiakirjat" or ="/an/absolute/path"; the last one counts.
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=\"";
    std::optional<std::string> found;
    while (!userDirs.empty()) {
        const std::size_t end = userDirs.find('\n');
        std::string_view line = userDirs.substr(0, end);
        // The last line may lack its newline: npos + 1 would wrap to 0 and the loop would never
        // end.
        userDirs = end == std::string_view::npos ? std::string_view() : userDirs.substr(end + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (!line.starts_with(key)) continue;
        line.remove_prefix(key.size());
        const std::size_t close = line.find('"');
        if (close == std::string_view::npos) continue;
        std::string value(line.substr(0, close));
        if (value.starts_with("$HOME"))
            value = home + value.substr(5);
        else if (!value.starts_with('/'))
            continue;
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        // An entry that is the home folder itself, such as "$HOME/" once its slash is cut, counts
        // as none and clears an earlier one.
        found = value == home ? std::nullopt : std::optional(value);
    }
    return found;
}

std::string documentsOrHome()
{
    const std::optional<std::string> home = userHome();
    if (!home) return ".";
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::string config = configHome && configHome[0] == '/' ? configHome : *home + "/.config";
    const std::optional<std::string> documents = documentsEntry(readAll(config + "/user-dirs.dirs"), *home);
    return documents && isFolder(*documents) ? *documents : *home;
}

}  // namespace lumiva

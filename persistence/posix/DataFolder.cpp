#include "persistence/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "persistence/Recovery.h"
#include "persistence/posix/FileCalls.h"

namespace lumiva {
namespace {

bool absolute(const char* path)
{
    return path && path[0] == '/';
}

}  // namespace

std::optional<std::string> lumivaDataFolder(const char* xdgDataHome, const char* home)
{
    if (absolute(xdgDataHome)) return std::string(xdgDataHome) + "/lumiva";
    if (absolute(home)) return std::string(home) + "/.local/share/lumiva";
    return std::nullopt;
}

std::optional<std::string> userHome()
{
    const char* home = std::getenv("HOME");
    if (!absolute(home)) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!absolute(home)) return std::nullopt;
    return std::string(home);
}

std::optional<std::string> lumivaDataFolder()
{
    const std::optional<std::string> home = userHome();
    return lumivaDataFolder(std::getenv("XDG_DATA_HOME"), home ? home->c_str() : nullptr);
}

PlacedFile makePrivateFolders(const std::string& folder, const SyncCall& sync)
{
    std::filesystem::path made;
    for (const auto& part : std::filesystem::path(folder)) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0) {
            // A file written into the new folder at once would otherwise survive a crash nowhere.
            files::syncFolder(files::folderOf(made.string()), sync);
            continue;
        }
        int error = errno;
        struct stat existing {};
        if (error == EEXIST && ::stat(made.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) continue;
        if (error == EEXIST) error = ENOTDIR;
        return {made.string(), Reason::system(error)};
    }
    return {folder, std::nullopt};
}

bool isFileInTheWay(const Reason& reason)
{
    return reason == Reason::system(ENOTDIR);
}

std::string recoveryFolder()
{
    // With no home folder known at all the path keeps its usual shape from the root, where writing fails
    // and the message says so.
    return lumivaDataFolder().value_or("/.local/share/lumiva") + "/recovered";
}

}  // namespace lumiva

#include "app/DesktopFolder.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>

namespace lumiva {
namespace {

std::string reasonFor(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return "ei oikeutta";
    case ENOTDIR: return "samanniminen tiedosto on tiellä";
    case EROFS: return "levy on vain luettava";
    case ENOSPC:
    case EDQUOT: return "levy on täynnä";
    case ENAMETOOLONG: return "nimi on liian pitkä";
    default: return "virhe " + std::to_string(error);
    }
}

}  // namespace

std::optional<std::string> desktopFolder(const char* xdgDataHome, const char* home)
{
    // The XDG rules ignore a relative XDG_DATA_HOME: it would depend on wherever the launch happened.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/lumiva";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/lumiva";
    return std::nullopt;
}

std::optional<std::string> enterFolder(const std::string& folder)
{
    std::filesystem::path made;
    for (const auto& part : std::filesystem::path(folder)) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0) continue;
        int error = errno;
        struct stat existing {};
        if (error == EEXIST && ::stat(made.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) continue;
        if (error == EEXIST) error = ENOTDIR;
        return "kansiota \"" + made.string() + "\" ei voi tehdä: " + reasonFor(error);
    }
    if (::chdir(folder.c_str()) != 0) return "kansioon \"" + folder + "\" ei pääse: " + reasonFor(errno);
    return std::nullopt;
}

}  // namespace lumiva

/*
 * Tells from stat() data alone, without reading contents, whether a file differs from an earlier
 * look at it.
 */
#include "persistence/FileIdentity.h"

#include <sys/stat.h>

namespace lumiva {

std::optional<FileIdentity> identityOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

bool changedByAnother(const std::optional<FileIdentity>& seen, const std::optional<FileIdentity>& now)
{
    // When `seen` is empty, a file present now counts as changed.
    return now && now != seen;
}

}  // namespace lumiva

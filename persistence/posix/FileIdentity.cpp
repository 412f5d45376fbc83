/*
 * Takes a file's identity by path and compares two such looks.
 */
#include "persistence/FileIdentity.h"

#include "persistence/posix/FileCalls.h"

namespace lumiva {

std::optional<FileIdentity> identityOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return files::identityOf(info);
}

bool changedByAnother(const std::optional<FileIdentity>& seen, const std::optional<FileIdentity>& now)
{
    // A file that has vanished does not count as changed; one that has newly appeared does.
    return now && now != seen;
}

}  // namespace lumiva

#include "persistence/AtomicReplace.h"

#include <fcntl.h>

#include <filesystem>
#include <random>

#include "persistence/FileCalls.h"
#include "persistence/InPlaceWrite.h"

namespace lumiva {
namespace {

using files::Descriptor;
using files::lastError;

// Writing in place would reach the file that a symbolic link points to, so the new file replaces that
// file and the link stays. A chain of links is followed to its end; a loop has no end and is refused.
std::optional<std::string> finalTarget(const std::string& path)
{
    namespace fs = std::filesystem;
    constexpr int maxLinks = 40;  // as many as the system itself follows in one name
    fs::path target(path);
    std::error_code error;
    for (int followed = 0; fs::is_symlink(target, error); ++followed) {
        const fs::path next = fs::read_symlink(target, error);
        if (error || followed == maxLinks) return std::nullopt;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.string();
}

// A short hidden name in the target's folder, whatever the target's name, so that the rename stays within
// one file system; O_EXCL makes sure that nothing else uses it.
int createTemporaryIn(int folder, std::string& name)
{
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = ".lumiva-" + std::to_string(random() % 1000000);
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::optional<Reason> writeThroughTemporary(int folder, int fd, const std::string& temporary,
                                            const std::string& name, std::span<const std::uint8_t> bytes,
                                            const WriteCall& write, const SyncCall& sync)
{
    Descriptor file(fd);
    std::optional<Reason> failure;
    if (!files::writeAll(file.get(), bytes, write) || sync(file.get()) != 0) failure = lastError();
    if (!file.close() && !failure) failure = lastError();
    if (!failure && ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) failure = lastError();
    if (failure) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return failure;
    }
    // Makes the rename itself survive a crash; a folder that cannot be synced costs only that.
    sync(folder);
    return std::nullopt;
}

}  // namespace

std::optional<Reason> replaceFile(const std::string& name, std::span<const std::uint8_t> bytes,
                                  const WriteCall& write, const SyncCall& sync)
{
    const std::optional<std::string> target = finalTarget(name);
    if (!target) return Reason::system(ELOOP);
    const std::string& path = *target;
    const std::string base = std::filesystem::path(path).filename().string();

    Descriptor folder(::open(files::folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return lastError();
    struct stat old {};
    const bool exists = ::fstatat(folder.get(), base.c_str(), &old, 0) == 0;
    if (!exists && errno != ENOENT) return lastError();
    if (exists) {
        if (auto refused = files::refusalOf(old)) return refused;
        // The rename below needs only the folder's permission, so the file's own is asked here: a file the
        // user may not write is not replaced either.
        if (::faccessat(folder.get(), base.c_str(), W_OK, AT_EACCESS) != 0) return lastError();
    }

    std::string temporary;
    const int fd = createTemporaryIn(folder.get(), temporary);
    if (fd < 0) {
        if (exists) return writeInPlace(path, bytes, write);
        return lastError();
    }
    // A replaced file keeps its permissions; a new one gets the usual ones under the umask. A file system
    // without permissions (a FAT stick) refuses this, which costs nothing there.
    if (exists) ::fchmod(fd, old.st_mode & 07777);
    return writeThroughTemporary(folder.get(), fd, temporary, base, bytes, write, sync);
}

}  // namespace lumiva

/*
 * Wraps the POSIX calls that the file operations are built on: whole reads and writes, checks of
 * file type and identity, renames with special rules and folder syncing. Where a read, write or
 * rename fails, the cause stays in errno, so a caller must fetch it before making another call.
 */
#include "persistence/posix/FileCalls.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>

namespace lumiva::files {

std::optional<Reason> refusalOf(const struct stat& info)
{
    if (S_ISDIR(info.st_mode)) return Reason::system(EISDIR);
    if (!S_ISREG(info.st_mode)) return Reason::notRegularFile();
    return std::nullopt;
}

bool readAll(int fd, std::vector<std::uint8_t>& into, std::size_t limit)
{
    // Grown as the bytes come, so that a small file (the world of a few planets) does not cost the limit's
    // worth of memory, 640 KB for a world file.
    constexpr std::size_t firstRead = 4096;
    into.clear();
    std::size_t filled = 0;
    while (filled < limit) {
        // With a limit of 10000 the buffer goes 4096, 8192, 10000. It grows whenever it is full,
        // so read() is never asked for 0 bytes, which would look like the end of the file.
        if (filled == into.size()) into.resize(std::min(limit, std::max(firstRead, 2 * into.size())));
        const ssize_t n = ::read(fd, into.data() + filled, into.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    into.resize(filled);
    return true;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes, const WriteCall& write)
{
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno of its own, and trying again could loop forever.
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

bool writeAllFromStart(int fd, std::span<const std::uint8_t> bytes, const WriteCall& write)
{
    // The file is not cut here: old bytes beyond the new ones stay until the caller truncates it.
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes, write);
}

std::string folderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // "world.dat" has an empty parent, which open() would not accept as a folder.
    return folder.empty() ? "." : folder;
}

}  // namespace lumiva::files

namespace lumiva::files {

FileIdentity identityOf(const struct stat& info)
{
    // Size and modification time are included so that a rewrite in place, which keeps device and
    // inode, can show as well.
    return FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

std::optional<FileIdentity> identityOf(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return identityOf(info);
}

std::optional<FileIdentity> identityAt(int folder, const std::string& name)
{
    struct stat info {};
    // Without flags a symbolic link is followed, so the identity is that of its target.
    if (::fstatat(folder, name.c_str(), &info, 0) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return identityOf(info);
}

namespace {

bool unsupported(int error)
{
    // EINVAL is also how renameat2() reports a flag the file system does not support.
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

NameSwap renameWith(int folder, const std::string& from, const std::string& to, unsigned flags)
{
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), flags) == 0) return NameSwap::Done;
    return unsupported(errno) ? NameSwap::Unsupported : NameSwap::Failed;
}

}  // namespace

NameSwap exchangeNames(int folder, const std::string& a, const std::string& b)
{
    return renameWith(folder, a, b, RENAME_EXCHANGE);
}

NameSwap renameNoReplace(int folder, const std::string& from, const std::string& to)
{
    return renameWith(folder, from, to, RENAME_NOREPLACE);
}

void syncFolder(const std::string& path, const SyncCall& sync)
{
    Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) sync(folder.get());
}

}  // namespace lumiva::files

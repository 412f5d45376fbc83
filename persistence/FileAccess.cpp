#include "persistence/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace lumiva {
namespace {

// Closes a descriptor when it goes out of scope, unless it was closed already.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    /// Closes now, reporting whether the last writes reached the file.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

Reason lastError()
{
    return Reason::system(errno);
}

// Only regular files hold worlds. Asked before opening, because opening a device can itself do something.
std::optional<Reason> refusalOf(const struct stat& info)
{
    if (S_ISDIR(info.st_mode)) return Reason::system(EISDIR);
    if (!S_ISREG(info.st_mode)) return Reason::notRegularFile();
    return std::nullopt;
}

bool readAll(int fd, std::vector<std::uint8_t>& into, std::size_t limit)
{
    std::size_t filled = 0;
    while (filled < limit) {
        const ssize_t n = ::read(fd, into.data() + filled, limit - filled);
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
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

bool writeAllFromStart(int fd, std::span<const std::uint8_t> bytes, const WriteCall& write)
{
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, bytes, write);
}

std::string folderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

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

// A hidden name in the target's folder, short whatever the target's name, so that the rename stays within
// one file system; O_EXCL makes sure that nothing else uses it.
std::string temporaryNameIn(const std::string& folder, std::mt19937& random)
{
    return folder + "/.lumiva-" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000) +
           ".tmp";
}

int createTemporary(const std::string& path, std::string& name)
{
    const std::string folder = folderOf(path);
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryNameIn(folder, random);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A replaced file keeps its permissions; a new one gets the usual ones under the umask.
void keepPermissions(int fd, const struct stat& old)
{
    ::fchmod(fd, old.st_mode & 07777);
}

// Makes the rename itself survive a crash; a folder that cannot be synced costs only that.
void syncFolder(const std::string& folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

std::optional<Reason> writeThroughTemporary(int fd, const std::string& temporary, const std::string& path,
                                            std::span<const std::uint8_t> bytes, const WriteCall& write)
{
    Descriptor file(fd);
    std::optional<Reason> failure;
    if (!writeAll(file.get(), bytes, write) || ::fsync(file.get()) != 0) failure = lastError();
    if (!file.close() && !failure) failure = lastError();
    if (!failure && ::rename(temporary.c_str(), path.c_str()) != 0) failure = lastError();
    if (failure) {
        ::unlink(temporary.c_str());
        return failure;
    }
    syncFolder(folderOf(path));
    return std::nullopt;
}

// The no-replace rename where the file system has it; elsewhere a hard link, which refuses an existing
// name just the same, followed by removing the old name.
bool renameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

// Tries `place` on the names `nameFor(0)`, `nameFor(1)`, ... while the name is taken. `place` reports
// failure through errno, as the system calls it wraps do.
template <class NameFor, class Place>
PlacedFile onFirstFreeName(NameFor nameFor, Place place)
{
    constexpr int maxNumber = 9999;  // beyond this many earlier files something else is wrong
    PlacedFile result;
    for (int number = 0; number <= maxNumber; ++number) {
        result.name = nameFor(number);
        if (place(result.name)) return result;
        if (errno != EEXIST) break;
    }
    result.failure = lastError();
    return result;
}

}  // namespace

ssize_t systemWrite(int fd, const std::uint8_t* data, std::size_t size)
{
    return ::write(fd, data, size);
}

FileContents readFileStart(const std::string& path, std::size_t limit)
{
    FileContents result;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) result.status = FileContents::Status::Missing;
        result.reason = lastError();
        return result;
    }
    if (auto refused = refusalOf(info)) {
        result.reason = *refused;
        return result;
    }
    // Not blocking on open, should the name have become a named pipe since it was looked at.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) result.status = FileContents::Status::Missing;
        result.reason = lastError();
        return result;
    }
    if (::fstat(fd.get(), &info) != 0) {
        result.reason = lastError();
        return result;
    }
    if (auto refused = refusalOf(info)) {
        result.reason = *refused;
        return result;
    }

    result.bytes.resize(limit);
    if (!readAll(fd.get(), result.bytes, limit)) {
        result.reason = lastError();
        result.bytes.clear();
        return result;
    }
    result.status = FileContents::Status::Read;
    return result;
}

std::optional<Reason> replaceFile(const std::string& name, std::span<const std::uint8_t> bytes,
                                  const WriteCall& write)
{
    const std::optional<std::string> target = finalTarget(name);
    if (!target) return Reason::system(ELOOP);
    const std::string& path = *target;

    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return lastError();
    if (exists) {
        if (auto refused = refusalOf(old)) return refused;
        // The rename below needs only the folder's permission, so the file's own is asked here: a file the
        // user may not write is not replaced either.
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return lastError();
    }

    std::string temporary;
    const int fd = createTemporary(path, temporary);
    if (fd < 0) {
        if (exists) return writeInPlace(path, bytes, write);
        return lastError();
    }
    if (exists) keepPermissions(fd, old);
    return writeThroughTemporary(fd, temporary, path, bytes, write);
}

std::optional<Reason> writeInPlace(const std::string& path, std::span<const std::uint8_t> bytes,
                                   const WriteCall& write)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return lastError();
    if (auto refused = refusalOf(info)) return refused;
    Descriptor fd(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) return lastError();
    if (::fstat(fd.get(), &info) != 0) return lastError();
    if (auto refused = refusalOf(info)) return refused;

    // Only the bytes the new world covers are written over before the file is cut, so only those need
    // keeping; whatever lies beyond them is still on disk until the cut.
    const auto oldSize = static_cast<std::size_t>(info.st_size);
    const std::size_t kept = std::min(oldSize, bytes.size());
    std::vector<std::uint8_t> old(kept);
    if (!readAll(fd.get(), old, kept)) return lastError();
    if (old.size() != kept) return Reason::system(EIO);  // shorter than it said a moment ago

    if (writeAllFromStart(fd.get(), bytes, write) && ::fsync(fd.get()) == 0 &&
        ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0) {
        if (::fsync(fd.get()) != 0 || !fd.close()) return lastError();
        return std::nullopt;
    }
    const Reason reason = lastError();
    // Putting the old bytes back is all that is left to try; the reason given is the first failure's.
    if (writeAllFromStart(fd.get(), old, write)) {
        [[maybe_unused]] const int cut = ::ftruncate(fd.get(), static_cast<off_t>(oldSize));
    }
    ::fsync(fd.get());
    return reason;
}

std::optional<Reason> createEmptyFile(const std::string& path)
{
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.valid() || !fd.close()) return lastError();
    return std::nullopt;
}

PlacedFile keepAside(const std::string& path, const std::string& kept)
{
    return onFirstFreeName(
        [&](int number) { return number == 0 ? kept : kept + "." + std::to_string(number); },
        [&](const std::string& name) { return renameWithoutReplacing(path, name); });
}

PlacedFile writeNewFile(const std::string& stem, const std::string& extension,
                        std::span<const std::uint8_t> bytes, const WriteCall& write)
{
    return onFirstFreeName(
        [&](int number) {
            std::string name = stem;
            if (number != 0) name.append("-").append(std::to_string(number));
            return name.append(extension);
        },
        [&](const std::string& name) {
            Descriptor fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (!fd.valid()) return false;
            if (writeAll(fd.get(), bytes, write) && ::fsync(fd.get()) == 0 && fd.close()) return true;
            const int error = errno;
            ::unlink(name.c_str());
            errno = error == EEXIST ? EIO : error;  // the name was free: a failed write must not look taken
            return false;
        });
}

std::string fullPath(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(name, error);
    return error ? name : full.string();
}

}  // namespace lumiva

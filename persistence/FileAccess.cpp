#include "persistence/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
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

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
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
void keepPermissions(int fd, const std::string& path)
{
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
}

// Makes the rename itself survive a crash; a folder that cannot be synced costs only that.
void syncFolder(const std::string& folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

FileContents readFileStart(const std::string& path, std::size_t limit)
{
    FileContents result;
    // Not blocking on open, so that a named pipe chosen by mistake is refused below rather than waited on.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) result.status = FileContents::Status::Missing;
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return result;

    result.bytes.resize(limit);
    if (!readAll(fd.get(), result.bytes, limit)) {
        result.bytes.clear();
        return result;
    }
    result.status = FileContents::Status::Read;
    return result;
}

bool replaceFile(const std::string& name, std::span<const std::uint8_t> bytes)
{
    const std::optional<std::string> target = finalTarget(name);
    if (!target) return false;
    const std::string& path = *target;
    std::string temporary;
    Descriptor fd(createTemporary(path, temporary));
    if (!fd.valid()) return false;
    keepPermissions(fd.get(), path);

    const bool written = writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    const bool closed = fd.close();
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

bool createEmptyFile(const std::string& path)
{
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    return fd.valid() && fd.close();
}

bool keepAside(const std::string& path, const std::string& kept)
{
    return ::rename(path.c_str(), kept.c_str()) == 0;
}

}  // namespace lumiva

#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persistence/FileAccess.h"
#include "persistence/FileIdentity.h"

// What the file operations share: a descriptor that closes itself, whole reads and writes, and the rule
// that only regular files hold worlds. For persistence's own files only.
namespace lumiva::files {

/// Closes a descriptor when it goes out of scope, unless it was closed already.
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

inline Reason lastError()
{
    return Reason::system(errno);
}

/// A folder, a named pipe or a device is refused: asked before opening, because opening a device can
/// itself do something.
std::optional<Reason> refusalOf(const struct stat& info);

/// Reads up to `limit` bytes into `into`, which is cut to what was read; false with errno set on failure.
bool readAll(int fd, std::vector<std::uint8_t>& into, std::size_t limit);

/// Writes all of `bytes` through `write`, from where the descriptor stands or from its start.
bool writeAll(int fd, std::span<const std::uint8_t> bytes, const WriteCall& write);
bool writeAllFromStart(int fd, std::span<const std::uint8_t> bytes, const WriteCall& write);

/// The folder part of `path`, "." when it has none.
std::string folderOf(const std::string& path);

}  // namespace lumiva::files

namespace lumiva::files {

/// The identity of what `info` describes, of the open file `fd`, and of the regular file `name` in the
/// open folder `folder` (nothing when there is no regular file of that name).
FileIdentity identityOf(const struct stat& info);
std::optional<FileIdentity> identityOf(int fd);
std::optional<FileIdentity> identityAt(int folder, const std::string& name);

/// How a rename that the file system may lack went.
enum class NameSwap { Done, Failed, Unsupported };

/// Swaps the names `a` and `b` in the open folder `folder` at once (renameat2 with RENAME_EXCHANGE);
/// Failed with errno set when either is missing.
NameSwap exchangeNames(int folder, const std::string& a, const std::string& b);
/// Renames `from` to `to` in the open folder `folder` unless `to` exists (renameat2 with RENAME_NOREPLACE);
/// Failed with errno EEXIST when it does.
NameSwap renameNoReplace(int folder, const std::string& from, const std::string& to);

/// Flushes the folder `path` to disk, so that a name just added to it survives a crash; a folder that
/// cannot be synced costs only that.
void syncFolder(const std::string& path, const SyncCall& sync = systemSync);

}  // namespace lumiva::files

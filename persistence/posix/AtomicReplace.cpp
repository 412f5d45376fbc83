#include "persistence/AtomicReplace.h"

#include <fcntl.h>

#include <filesystem>
#include <random>

#include "persistence/posix/FileCalls.h"
#include "persistence/posix/FolderLock.h"
#include "persistence/InPlaceWrite.h"

namespace lumiva {
namespace {

using files::Descriptor;
using files::lastError;
using Result = WatchedReplace::Result;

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

WatchedReplace failed(const Reason& reason)
{
    return {Result::Failed, reason, std::nullopt};
}

WatchedReplace failedNow()
{
    return failed(lastError());
}

// Removes the temporary that still holds this write's bytes, and passes `result` on.
WatchedReplace removedAfter(int folder, const std::string& temporary, WatchedReplace result)
{
    ::unlinkat(folder, temporary.c_str(), 0);
    return result;
}

// Puts the flushed temporary in the target's place. `found` is the file the check saw there; only a
// `watched` replace makes sure that it is still the one there. Whatever the result, the temporary name is
// gone afterwards but in the one case where another program's file would be lost with it.
WatchedReplace renameIntoPlace(int folder, const std::string& temporary, const std::string& name,
                               const std::optional<FileIdentity>& found, bool watched)
{
    using files::NameSwap;
    if (watched && !found) {
        // Nothing was there to lose; a file another program made since is not replaced either.
        switch (files::renameNoReplace(folder, temporary, name)) {
        case NameSwap::Done: return {Result::Replaced, std::nullopt, std::nullopt};
        case NameSwap::Failed:
            if (errno == EEXIST)
                return removedAfter(folder, temporary, {Result::Displaced, std::nullopt, std::nullopt});
            return removedAfter(folder, temporary, failedNow());
        case NameSwap::Unsupported: break;
        }
    }
    if (watched && found) {
        switch (files::exchangeNames(folder, temporary, name)) {
        case NameSwap::Done: {
            // The displaced file now has the temporary name; a write of another program after the check
            // shows in its identity.
            if (files::identityAt(folder, temporary) == found) {
                ::unlinkat(folder, temporary.c_str(), 0);
                return {Result::Replaced, std::nullopt, std::nullopt};
            }
            // Not expected to fail on a file system that has just swapped the two; should it, this world
            // stays in place and the other program's file under the temporary name, not removed here.
            if (files::exchangeNames(folder, temporary, name) != NameSwap::Done) return failedNow();
            ::unlinkat(folder, temporary.c_str(), 0);
            return {Result::Displaced, std::nullopt, std::nullopt};
        }
        case NameSwap::Failed:
            if (errno != ENOENT) return removedAfter(folder, temporary, failedNow());
            break;  // the file went meanwhile: nothing to lose
        case NameSwap::Unsupported:
            if (files::identityAt(folder, name) != found)
                return removedAfter(folder, temporary, {Result::Displaced, std::nullopt, std::nullopt});
            break;
        }
    }
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0)
        return removedAfter(folder, temporary, failedNow());
    return {Result::Replaced, std::nullopt, std::nullopt};
}

WatchedReplace writeThroughTemporary(int folder, int fd, const std::string& temporary,
                                     const std::string& name, std::span<const std::uint8_t> bytes,
                                     const std::optional<FileIdentity>& found, bool watched,
                                     const WriteCall& write, const SyncCall& sync)
{
    Descriptor file(fd);
    std::optional<Reason> failure;
    std::optional<FileIdentity> written;
    if (!files::writeAll(file.get(), bytes, write) || sync(file.get()) != 0) failure = lastError();
    if (!failure) written = files::identityOf(file.get());
    if (!file.close() && !failure) failure = lastError();
    if (failure) return removedAfter(folder, temporary, failed(*failure));
    WatchedReplace placed = renameIntoPlace(folder, temporary, name, found, watched);
    if (placed.result != Result::Replaced) return placed;
    // Makes the rename itself survive a crash; a folder that cannot be synced costs only that.
    sync(folder);
    placed.written = written;
    return placed;
}

}  // namespace

WatchedReplace replaceWatchedFile(const std::string& name, std::span<const std::uint8_t> bytes,
                                  const ReplaceCheck& check, const WriteCall& write, const SyncCall& sync)
{
    const std::optional<std::string> target = finalTarget(name);
    if (!target) return failed(Reason::system(ELOOP));
    const std::string& path = *target;
    const std::string base = std::filesystem::path(path).filename().string();

    Descriptor folder(::open(files::folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return failedNow();
    // From the look at the file to its replacement, no other Lumiva writes here.
    const FolderLock lock(folder.get(), FolderLock::Wait::UntilFree);
    if (lock.held()) removeStaleTemporaries(folder.get());

    struct stat old {};
    const bool exists = ::fstatat(folder.get(), base.c_str(), &old, 0) == 0;
    if (!exists && errno != ENOENT) return failedNow();
    if (exists) {
        if (auto refused = files::refusalOf(old)) return failed(*refused);
        // The rename below needs only the folder's permission, so the file's own is asked here: a file the
        // user may not write is not replaced either.
        if (::faccessat(folder.get(), base.c_str(), W_OK, AT_EACCESS) != 0) return failedNow();
    }
    const std::optional<FileIdentity> found = exists ? std::optional(files::identityOf(old)) : std::nullopt;
    // Without a check the caller has chosen to replace whatever is there, as the save dialog asks first.
    const bool watched = static_cast<bool>(check);
    switch (watched ? check(found) : ReplaceDecision::Replace) {
    case ReplaceDecision::Replace: break;
    case ReplaceDecision::Keep: return {Result::Kept, std::nullopt, found};
    case ReplaceDecision::Refuse: return {Result::Refused, std::nullopt, std::nullopt};
    }

    std::string temporary;
    const int fd = createTemporaryIn(folder.get(), temporary);
    if (fd < 0) {
        if (!exists) return failedNow();
        // No swap to check through here: only the moment until the file is opened is left to another.
        if (watched && files::identityAt(folder.get(), base) != found)
            return {Result::Displaced, std::nullopt, std::nullopt};
        if (auto failure = writeInPlace(path, bytes, write)) return failed(*failure);
        return {Result::Replaced, std::nullopt, identityOf(path)};
    }
    // A replaced file keeps its permissions; a new one gets the usual ones under the umask. A file system
    // without permissions (a FAT stick) refuses this, which costs nothing there.
    if (exists) ::fchmod(fd, old.st_mode & 07777);
    return writeThroughTemporary(folder.get(), fd, temporary, base, bytes, found, watched, write, sync);
}

std::optional<Reason> replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                                  const WriteCall& write, const SyncCall& sync)
{
    const WatchedReplace done = replaceWatchedFile(path, bytes, nullptr, write, sync);
    if (done.result == Result::Replaced) return std::nullopt;
    return done.failure.value_or(Reason::system(EIO));  // not reached: only a check refuses or keeps
}

void removeTemporariesBeside(const std::string& path)
{
    const std::optional<std::string> target = finalTarget(path);
    if (!target) return;
    Descriptor folder(::open(files::folderOf(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return;
    const FolderLock lock(folder.get(), FolderLock::Wait::Not);
    if (lock.held()) removeStaleTemporaries(folder.get());
}

}  // namespace lumiva

#include "persistence/AtomicReplace.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <random>
#include <thread>

#include "persistence/InPlaceWrite.h"
#include "persistence/win32/WinFiles.h"

namespace lumiva {
namespace {

using winfiles::Descriptor;
using winfiles::Handle;
using winfiles::lastFailure;
using winfiles::systemName;

// Writing in place would reach the file that a symbolic link points to, so the new file replaces that
// file and the link stays.
std::optional<std::string> finalTarget(const std::string& path, DWORD attributes)
{
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    Handle file(::CreateFileW(systemName(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) return std::nullopt;
    wchar_t target[32768];
    const DWORD n = ::GetFinalPathNameByHandleW(file.get(), target, 32768, FILE_NAME_NORMALIZED);
    if (n == 0 || n >= 32768) return std::nullopt;
    return winfiles::narrow(std::wstring(target, n));
}

// A short name in the target's folder, whatever the target's name, so that the replace stays within one
// volume; CREATE_NEW makes sure that nothing else uses it.
HANDLE createTemporaryIn(const std::string& folder, std::string& name)
{
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "\\.lumiva-" + std::to_string(random() % 1000000);
        const HANDLE file = winfiles::createNew(name);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// A virus scanner or an indexer that has just opened the old file holds it for a moment: the replace is
// tried again a few times before it counts as failed.
bool replaceBy(const std::string& temporary, const std::string& target)
{
    constexpr int attempts = 10;
    for (int attempt = 1;; ++attempt) {
        if (::MoveFileExW(systemName(temporary).c_str(), systemName(target).c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = ::GetLastError();
        if (attempt == attempts || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED &&
                                    error != ERROR_LOCK_VIOLATION))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::SetLastError(error);
    }
}

// Windows refuses to replace a file that another program holds open as if the user had no right to it: an
// attempt to open it for removal tells the two apart.
Reason whyNotReplaced(const std::string& target)
{
    const Reason reason = lastFailure();
    if (reason.error != ERROR_ACCESS_DENIED) return reason;
    Handle probe(::CreateFileW(systemName(target).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe.valid() && ::GetLastError() == ERROR_SHARING_VIOLATION) return Reason::system(ERROR_SHARING_VIOLATION);
    return reason;
}

// Names that a crash of a Lumiva may leave in a folder: ".lumiva-" and up to six digits.
bool isTemporaryName(const std::wstring& name)
{
    constexpr std::wstring_view prefix = L".lumiva-";
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 6) return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// Keeps the other Lumivas of this session from writing into one folder while this one does, so that the
// look at what a file holds and the replace that follows are one step for them. A mutex named after the
// folder's volume and file index puts no file into the user's folder; one whose holder crashed is taken
// over. The Windows side of the writes.
class FolderLock {
public:
    FolderLock(const std::string& folder, bool wait)
    {
        Handle opened(::CreateFileW(systemName(folder).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        BY_HANDLE_FILE_INFORMATION info{};
        if (!opened.valid() || !::GetFileInformationByHandle(opened.get(), &info)) return;
        const std::wstring name = L"Local\\Lumiva-folder-" + std::to_wstring(info.dwVolumeSerialNumber) + L"-" +
                                  std::to_wstring(std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow);
        mutex_ = ::CreateMutexW(nullptr, FALSE, name.c_str());
        if (!mutex_) return;
        const DWORD got = ::WaitForSingleObject(mutex_, wait ? INFINITE : 0);
        held_ = got == WAIT_OBJECT_0 || got == WAIT_ABANDONED;
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock()
    {
        if (held_) ::ReleaseMutex(mutex_);
        if (mutex_) ::CloseHandle(mutex_);
    }
    bool held() const { return held_; }

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};

// Only for a caller holding the folder's lock: no other Lumiva is writing there then, so every temporary
// is left from a crash.
void removeStaleTemporaries(const std::string& folder)
{
    WIN32_FIND_DATAW entry{};
    const std::wstring pattern = systemName(folder + "\\.lumiva-*");
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (isTemporaryName(entry.cFileName) && !(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ::DeleteFileW(systemName(folder + "\\" + winfiles::narrow(entry.cFileName)).c_str());
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
}

using Result = WatchedReplace::Result;

WatchedReplace failed(const Reason& reason)
{
    return {Result::Failed, reason, std::nullopt};
}

// Puts the flushed temporary in the target's place. `found` is the file the check saw there; only a
// `watched` replace makes sure that it is still the one there, just before the move: Windows has no swap
// of two names to check through, so another program has only the moment between the look and the move.
WatchedReplace moveIntoPlace(const std::string& temporary, const std::string& target,
                             const std::optional<FileIdentity>& found, bool watched)
{
    const auto removed = [&](WatchedReplace result) {
        ::DeleteFileW(systemName(temporary).c_str());
        return result;
    };
    if (watched && !found) {
        // Nothing was there to lose; a file another program made since is not replaced either.
        if (::MoveFileExW(systemName(temporary).c_str(), systemName(target).c_str(), MOVEFILE_WRITE_THROUGH))
            return {Result::Replaced, std::nullopt, std::nullopt};
        const DWORD error = ::GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            return removed({Result::Displaced, std::nullopt, std::nullopt});
        ::SetLastError(error);
        return removed(failed(lastFailure()));
    }
    if (watched && identityOf(target) != found) return removed({Result::Displaced, std::nullopt, std::nullopt});
    if (!replaceBy(temporary, target)) {
        const Reason reason = whyNotReplaced(target);
        return removed(failed(reason));
    }
    return {Result::Replaced, std::nullopt, std::nullopt};
}

WatchedReplace writeThroughTemporary(HANDLE created, const std::string& temporary, const std::string& target,
                                     std::span<const std::uint8_t> bytes, const std::optional<FileIdentity>& found,
                                     bool watched, const WriteCall& write, const SyncCall& sync)
{
    Handle handle(created);
    std::optional<Reason> failure;
    {
        Descriptor file(handle.release());
        if (!file.valid()) failure = lastFailure();
        ::SetLastError(0);
        if (!failure && (!winfiles::writeAll(file.get(), bytes, write) || sync(file.get()) != 0))
            failure = lastFailure();
        if (file.valid() && !file.close() && !failure) failure = lastFailure();
    }
    if (failure) {
        ::DeleteFileW(systemName(temporary).c_str());
        return failed(*failure);
    }
    // The move keeps the file what it is: its identity is the one the target has afterwards.
    const std::optional<FileIdentity> written = identityOf(temporary);
    WatchedReplace placed = moveIntoPlace(temporary, target, found, watched);
    if (placed.result == Result::Replaced) placed.written = written;
    return placed;
}

}  // namespace

WatchedReplace replaceWatchedFile(const std::string& name, std::span<const std::uint8_t> bytes,
                                  const ReplaceCheck& check, const WriteCall& write, const SyncCall& sync)
{
    if (auto refused = winfiles::refusalOfName(name)) return failed(*refused);
    DWORD attributes = ::GetFileAttributesW(systemName(name).c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && ::GetLastError() != ERROR_FILE_NOT_FOUND) return failed(lastFailure());
    const std::optional<std::string> target = exists ? finalTarget(name, attributes) : name;
    if (!target) return failed(lastFailure());
    if (exists && *target != name) attributes = ::GetFileAttributesW(systemName(*target).c_str());
    const std::string folder = winfiles::folderOf(*target);
    // From the look at the file to its replacement, no other Lumiva writes here.
    const FolderLock lock(folder, true);
    if (lock.held()) removeStaleTemporaries(folder);
    if (exists) {
        if (auto refused = winfiles::refusalOf(attributes)) return failed(*refused);
        // The replace needs only the folder's permission; a file marked read-only is not replaced either.
        if (attributes & FILE_ATTRIBUTE_READONLY) return failed(Reason::system(ERROR_ACCESS_DENIED));
    }
    const std::optional<FileIdentity> found = exists ? identityOf(*target) : std::nullopt;
    // Without a check the caller has chosen to replace whatever is there, as the save dialog asks first.
    const bool watched = static_cast<bool>(check);
    switch (watched ? check(found) : ReplaceDecision::Replace) {
    case ReplaceDecision::Replace: break;
    case ReplaceDecision::Keep: return {Result::Kept, std::nullopt, found};
    case ReplaceDecision::Refuse: return {Result::Refused, std::nullopt, std::nullopt};
    }

    std::string temporary;
    const HANDLE file = createTemporaryIn(folder, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        if (!exists) return failed(lastFailure());
        if (watched && identityOf(*target) != found) return {Result::Displaced, std::nullopt, std::nullopt};
        if (auto failure = writeInPlace(*target, bytes, write)) return failed(*failure);
        return {Result::Replaced, std::nullopt, identityOf(*target)};
    }
    return writeThroughTemporary(file, temporary, *target, bytes, found, watched, write, sync);
}

std::optional<Reason> replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                                  const WriteCall& write, const SyncCall& sync)
{
    const WatchedReplace done = replaceWatchedFile(path, bytes, nullptr, write, sync);
    if (done.result == Result::Replaced) return std::nullopt;
    return done.failure.value_or(Reason::system(ERROR_GEN_FAILURE));  // not reached: only a check refuses or keeps
}

void removeTemporariesBeside(const std::string& path)
{
    const std::string folder = winfiles::folderOf(path);
    const FolderLock lock(folder, false);
    if (lock.held()) removeStaleTemporaries(folder);
}

}  // namespace lumiva

#include "persistence/AtomicReplace.h"

#include <chrono>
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

std::optional<Reason> writeThroughTemporary(HANDLE created, const std::string& temporary,
                                            const std::string& target, std::span<const std::uint8_t> bytes,
                                            const WriteCall& write, const SyncCall& sync)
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
    if (!failure && !replaceBy(temporary, target)) failure = whyNotReplaced(target);
    if (failure) ::DeleteFileW(systemName(temporary).c_str());
    return failure;
}

}  // namespace

std::optional<Reason> replaceFile(const std::string& name, std::span<const std::uint8_t> bytes,
                                  const WriteCall& write, const SyncCall& sync)
{
    if (auto refused = winfiles::refusalOfName(name)) return refused;
    DWORD attributes = ::GetFileAttributesW(systemName(name).c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && ::GetLastError() != ERROR_FILE_NOT_FOUND) return lastFailure();
    const std::optional<std::string> target = exists ? finalTarget(name, attributes) : name;
    if (!target) return lastFailure();
    if (exists && *target != name) attributes = ::GetFileAttributesW(systemName(*target).c_str());
    if (exists) {
        if (auto refused = winfiles::refusalOf(attributes)) return refused;
        // The replace needs only the folder's permission; a file marked read-only is not replaced either.
        if (attributes & FILE_ATTRIBUTE_READONLY) return Reason::system(ERROR_ACCESS_DENIED);
    }

    std::string temporary;
    const HANDLE file = createTemporaryIn(winfiles::folderOf(*target), temporary);
    if (file == INVALID_HANDLE_VALUE) {
        if (exists) return writeInPlace(*target, bytes, write);
        return lastFailure();
    }
    return writeThroughTemporary(file, temporary, *target, bytes, write, sync);
}

}  // namespace lumiva

/*
 * Reads, creates and probes files by name, and supplies the plain write and sync calls that work
 * on a C file descriptor. A read checks the name, then the attributes behind the name, then the
 * opened handle, and turns the first refusal or system error into the result's reason. Errors are
 * fetched straight after the failing call, since the next call may overwrite them.
 */
#include "persistence/FileAccess.h"

#include <io.h>

#include <algorithm>
#include <climits>

#include "persistence/win32/WinFiles.h"

namespace lumiva {

using winfiles::Handle;
using winfiles::lastFailure;
using winfiles::refusalOf;
using winfiles::systemName;

std::ptrdiff_t systemWrite(int fd, const std::uint8_t* data, std::size_t size)
{
    // _write returns an int, so one call is held to INT_MAX bytes; a larger buffer is written in
    // part, and winfiles::writeAll calls again for the rest.
    return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

int systemSync(int fd)
{
    const HANDLE file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    return file != INVALID_HANDLE_VALUE && ::FlushFileBuffers(file) ? 0 : -1;
}

FileContents readFileStart(const std::string& path, std::size_t limit)
{
    FileContents result;
    if (auto refused = winfiles::refusalOfName(path)) {
        result.reason = *refused;
        return result;
    }
    const std::wstring name = systemName(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    const auto missing = [](const Reason& reason) {
        return reason.error == ERROR_FILE_NOT_FOUND || reason.error == ERROR_PATH_NOT_FOUND;
    };
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        result.reason = lastFailure();
        if (missing(result.reason)) result.status = FileContents::Status::Missing;
        return result;
    }
    if (auto refused = refusalOf(attributes)) {
        result.reason = *refused;
        return result;
    }
    // Another program may go on writing the file, or replace it, while this one reads it.
    Handle file(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // The file can vanish between the attribute query and this open, so a missing file is looked
    // for a second time.
    if (!file.valid()) {
        result.reason = lastFailure();
        if (missing(result.reason)) result.status = FileContents::Status::Missing;
        return result;
    }
    // The attributes above belong to the name, which may be a link; these belong to what was
    // really opened.
    if (auto refused = refusalOf(file.get())) {
        result.reason = *refused;
        return result;
    }
    // After a failed read the buffer still has its full size, partly unfilled, so it is emptied;
    // the reason is taken first.
    if (!winfiles::readAll(file.get(), result.bytes, limit)) {
        result.reason = lastFailure();
        result.bytes.clear();
        return result;
    }
    result.status = FileContents::Status::Read;
    return result;
}

std::optional<Reason> createEmptyFile(const std::string& path)
{
    Handle file(winfiles::createNew(path));
    if (!file.valid() || !file.close()) return lastFailure();
    return std::nullopt;
}

// Windows' permissions say little without the user's token and the folder's whole list of rights: a file
// made and removed at once tells for certain.
bool folderTakesFiles(const std::string& folder)
{
    // The process number keeps two running copies from colliding on one probe name.
    const std::string probe = folder + "\\.lumiva-" + std::to_string(::GetCurrentProcessId()) + "-kokeilu";
    winfiles::Handle file(::CreateFileW(systemName(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return file.valid();
}

std::string fullPath(const std::string& name)
{
    const std::wstring wideName = winfiles::wide(name);
    // With no buffer the call returns the length including the terminator, with one the length
    // without it: for "a.dat" in C:\w first 11, then 10, so the resize drops the terminator.
    const DWORD n = ::GetFullPathNameW(wideName.c_str(), 0, nullptr, nullptr);
    if (n == 0) return name;
    std::wstring full(n, L'\0');
    full.resize(::GetFullPathNameW(wideName.c_str(), n, full.data(), nullptr));
    return winfiles::narrow(full);
}

}  // namespace lumiva

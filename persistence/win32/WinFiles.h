#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "persistence/FileAccess.h"
#include "persistence/Reason.h"

// What persistence's Windows files share: names in UTF-8 turned into the system's wide names, handles
// that close themselves, and the system's error codes as reasons. On Windows a Reason of the system holds
// the code GetLastError() gave, not an errno value. For persistence's own files only.
namespace lumiva::winfiles {

/// A folder where a file was meant: ERROR_DIRECTORY_NOT_SUPPORTED, which MinGW's headers lack.
inline constexpr int errorIsFolder = 336;

/// UTF-8 to UTF-16 and back; the program's names are UTF-8 throughout.
std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

/// `path` as a name the wide calls take: backslashes, and an absolute path in the long form (\\?\) once it
/// is longer than the old limit of 260 characters, so that folders as deep as the system allows work.
std::wstring systemName(const std::string& path);

/// A name no file system of Windows can hold, refused before any call sees it: a part of it longer than 255
/// characters, or the whole longer than the long form allows (some calls would only say "not found"); and a
/// name of a device (CON, NUL.dat), which is no regular file.
std::optional<Reason> refusalOfName(const std::string& path);

/// Closes a handle when it goes out of scope, unless it was closed or handed on already.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (valid()) ::CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    /// Closes now, reporting whether the last writes reached the file.
    bool close() { return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }
    /// A C runtime descriptor for the write and flush calls, which now owns the handle.
    int release();

private:
    HANDLE handle_;
};

/// Closes a C runtime descriptor when it goes out of scope, unless it was closed already.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    HANDLE handle() const;
    /// Closes now, reporting whether the last writes reached the file.
    bool close();

private:
    int fd_;
};

/// Why the last call failed: GetLastError(), or the errno a stand-in call set, in the system's terms.
Reason lastFailure();

/// The reason a name is refused before it is opened: a folder, or something that is not a file on disk.
std::optional<Reason> refusalOf(DWORD attributes);
/// The same for an open handle, which may be something else than the name was a moment before.
std::optional<Reason> refusalOf(HANDLE file);

/// Writes all of `bytes` to `fd` through `write`.
bool writeAll(int fd, std::span<const std::uint8_t> bytes, const WriteCall& write);
/// Reads up to `limit` bytes into `into`, which is cut to what was read.
bool readAll(HANDLE file, std::vector<std::uint8_t>& into, std::size_t limit);

/// The folder part of `path`, "." when it has none.
std::string folderOf(const std::string& path);

/// Opens `path` for writing as a new file, failing when something of that name is there.
HANDLE createNew(const std::string& path);

}  // namespace lumiva::winfiles

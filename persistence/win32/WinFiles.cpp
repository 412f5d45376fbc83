/*
 * Holds the Windows groundwork for the persistence code: names converted from UTF-8 into the form
 * the system calls take, refusal of anything but regular files, ownership of handles and
 * descriptors, and loops that read or write whole buffers. Failures travel through GetLastError()
 * or errno, and lastFailure() turns them into a Reason, so it has to be called before anything
 * else can disturb them.
 */
#include "persistence/win32/WinFiles.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <climits>
#include <utility>

namespace lumiva::winfiles {
namespace {

// The old limit of a path, which the long form lifts.
constexpr std::size_t classicPathLimit = MAX_PATH - 12;  // room for a file name of 8.3 in a folder

// Puts the C library's errors into the same codes as the system's, so that a Reason needs only one
// set.
DWORD errorForErrno(int error)
{
    switch (error) {
    case EACCES: return ERROR_ACCESS_DENIED;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EIO: return ERROR_WRITE_FAULT;
    default: return ERROR_GEN_FAILURE;
    }
}

}  // namespace

std::wstring wide(const std::string& utf8)
{
    // The conversion call treats a length of zero as an error, so empty text is answered here.
    // Otherwise the first call measures and the second fills; with an explicit length no
    // terminator is counted.
    if (utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), result.data(), n);
    return result;
}

std::string narrow(const std::wstring& utf16)
{
    if (utf16.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                                        nullptr, nullptr);
    std::string result(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), result.data(), n, nullptr,
                          nullptr);
    return result;
}

std::wstring systemName(const std::string& path)
{
    std::wstring name = wide(path);
    for (wchar_t& c : name)
        if (c == L'/') c = L'\\';
    // MAX_PATH is 260, so names from 248 characters on get the long form. That form switches off
    // the system's own handling of "/", "." and relative names, which is why the slashes are
    // turned and the full path is fetched first.
    if (name.size() < classicPathLimit || name.starts_with(L"\\\\?\\")) return name;
    const DWORD n = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (n == 0) return name;
    std::wstring full(n, L'\0');
    full.resize(::GetFullPathNameW(name.c_str(), n, full.data(), nullptr));
    // \\server\share\f becomes \\?\UNC\server\share\f: the two leading backslashes give way to the
    // prefix.
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::optional<Reason> refusalOfName(const std::string& path)
{
    constexpr std::size_t longestPart = 255, longestPath = 32767;
    const std::wstring name = wide(path);
    std::size_t part = 0;
    for (const wchar_t c : name) {
        // Counts UTF-16 units since the last separator: a part of 255 passes, one of 256 is
        // refused.
        part = c == L'\\' || c == L'/' ? 0 : part + 1;
        if (part > longestPart) return Reason::system(ERROR_FILENAME_EXCED_RANGE);
    }
    if (name.size() > longestPath) return Reason::system(ERROR_FILENAME_EXCED_RANGE);
    // CON, NUL, COM1 and the other names Windows keeps for its devices, in any folder and with any extension
    // (NUL.dat): the full path of such a name is the device's own, under \\.\, where the calls would meet
    // a device, each with an error of its own.
    if (!name.empty() && !name.starts_with(L"\\\\?\\")) {
        std::wstring full(::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr), L'\0');
        if (!full.empty() &&
            ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr) &&
            full.starts_with(L"\\\\.\\"))
            return Reason::notRegularFile();
    }
    return std::nullopt;
}

// On success the descriptor owns the handle, so this object forgets it and it is not closed twice.
// On failure the result is negative and the handle stays here.
int Handle::release()
{
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle_), _O_BINARY);
    if (fd >= 0) handle_ = INVALID_HANDLE_VALUE;
    return fd;
}

Descriptor::~Descriptor()
{
    if (fd_ >= 0) ::_close(fd_);
}

HANDLE Descriptor::handle() const
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd_));
}

// The descriptor is forgotten before the outcome is known, so the destructor does not close it
// again even after a failure. Call this only while a descriptor is held.
bool Descriptor::close()
{
    return ::_close(std::exchange(fd_, -1)) == 0;
}

Reason lastFailure()
{
    const DWORD error = ::GetLastError();
    // The system's code wins; errno counts only when that is 0, which is why writeAll() clears it
    // before each write. With both at 0 the result is ERROR_GEN_FAILURE.
    return Reason::system(static_cast<int>(error != 0 ? error : errorForErrno(errno)));
}

std::optional<Reason> refusalOf(DWORD attributes)
{
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Reason::system(errorIsFolder);
    if (attributes & FILE_ATTRIBUTE_DEVICE) return Reason::notRegularFile();
    return std::nullopt;
}

std::optional<Reason> refusalOf(HANDLE file)
{
    // Asked first, because a pipe or console has no file information to give and would end as a
    // system error instead.
    if (::GetFileType(file) != FILE_TYPE_DISK) return Reason::notRegularFile();
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) return lastFailure();
    return refusalOf(info.dwFileAttributes);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes, const WriteCall& write)
{
    while (!bytes.empty()) {
        ::SetLastError(0);
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        // A write that takes nothing sets no error itself; EIO makes lastFailure() report a write
        // fault.
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

bool readAll(HANDLE file, std::vector<std::uint8_t>& into, std::size_t limit)
{
    // The whole limit is allocated before reading, so it should be near the size really wanted.
    into.resize(limit);
    std::size_t filled = 0;
    while (filled < limit) {
        DWORD n = 0;
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(limit - filled, 1u << 30));
        if (!::ReadFile(file, into.data() + filled, ask, &n, nullptr)) return false;
        // The end of the file is no failure: the result is just shorter than the limit, and a
        // caller that needs every byte must compare sizes.
        if (n == 0) break;
        filled += n;
    }
    into.resize(filled);
    return true;
}

// "C:\w\a.dat" gives "C:\w", "C:\a.dat" gives "C:\", and a bare "a.dat" gives ".".
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return ".";
    // "C:\" and "\" keep their separator: without it they would name another folder.
    if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

// CREATE_NEW fails if the name exists, so no earlier file is overwritten; the search for a free
// name relies on that error to go on to the next number.
HANDLE createNew(const std::string& path)
{
    if (auto refused = refusalOfName(path)) {
        ::SetLastError(static_cast<DWORD>(refused->error));
        return INVALID_HANDLE_VALUE;
    }
    // Others may read the file while it is written; nobody may write or remove it meanwhile.
    return ::CreateFileW(systemName(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace lumiva::winfiles

/*
 * Overwrites an existing file through its own handle and, if that fails before the new size is
 * set, tries to put the old bytes back. The order is what makes this possible: save the old start,
 * write, flush, and only then cut.
 */
#include "persistence/InPlaceWrite.h"

#include <algorithm>
#include <vector>

#include "persistence/win32/WinFiles.h"

namespace lumiva {
namespace {

using winfiles::Descriptor;
using winfiles::lastFailure;

bool rewind(HANDLE file)
{
    return ::SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) != 0;
}

bool cutAt(HANDLE file, std::uint64_t size)
{
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(size);
    return ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
}

}  // namespace

std::optional<Reason> writeInPlace(const std::string& path, std::span<const std::uint8_t> bytes,
                                   const WriteCall& write)
{
    const std::wstring name = winfiles::systemName(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return lastFailure();
    if (auto refused = winfiles::refusalOf(attributes)) return refused;
    winfiles::Handle opened(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!opened.valid()) return lastFailure();
    if (auto refused = winfiles::refusalOf(opened.get())) return refused;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(opened.get(), &size)) return lastFailure();

    // Only the bytes the new world covers are written over before the file is cut, so only those need
    // keeping; whatever lies beyond them is still on disk until the cut.
    const auto oldSize = static_cast<std::uint64_t>(size.QuadPart);
    // Old 1000 bytes and new 600: 600 are kept, and the last 400 stay on disk until the cut. Old
    // 600 and new 1000: all 600 are kept.
    const std::size_t kept = static_cast<std::size_t>(std::min<std::uint64_t>(oldSize, bytes.size()));
    std::vector<std::uint8_t> old;
    if (!winfiles::readAll(opened.get(), old, kept)) return lastFailure();
    if (old.size() != kept) return Reason::system(ERROR_READ_FAULT);  // shorter than it said a moment ago

    const HANDLE file = opened.get();
    // The descriptor takes over the handle; `file` stays usable beside it until the descriptor is
    // closed, and both share one file position, hence the rewinds.
    Descriptor fd(opened.release());
    if (!fd.valid()) return lastFailure();
    if (rewind(file) && winfiles::writeAll(fd.get(), bytes, write) && ::FlushFileBuffers(file) &&
        cutAt(file, bytes.size())) {
        // The old tail is gone by now, so a failure here is reported without restoring.
        if (!::FlushFileBuffers(file) || !fd.close()) return lastFailure();
        return std::nullopt;
    }
    // Taken before the restoring calls, which would overwrite the error.
    const Reason reason = lastFailure();
    if (rewind(file) && winfiles::writeAll(fd.get(), old, write)) cutAt(file, oldSize);
    ::FlushFileBuffers(file);
    return reason;
}

}  // namespace lumiva

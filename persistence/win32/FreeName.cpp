#include "persistence/FreeName.h"

#include <cerrno>

#include "persistence/win32/WinFiles.h"

namespace lumiva {
namespace {

using winfiles::systemName;

bool taken(DWORD error)
{
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

// Tries `place` on the names `nameFor(0)`, `nameFor(1)`, ... while the name is taken. `place` reports
// failure through GetLastError(), as the system calls it wraps do.
template <class NameFor, class Place>
PlacedFile onFirstFreeName(NameFor nameFor, Place place)
{
    constexpr int maxNumber = 9999;  // beyond this many earlier files something else is wrong
    PlacedFile result;
    for (int number = 0; number <= maxNumber; ++number) {
        result.name = nameFor(number);
        if (place(result.name)) return result;
        if (!taken(::GetLastError())) break;
    }
    result.failure = winfiles::lastFailure();
    return result;
}

int reportedThroughErrno(BOOL succeeded)
{
    if (succeeded) return 0;
    errno = taken(::GetLastError()) ? EEXIST : EIO;
    return -1;
}

}  // namespace

// A move without MOVEFILE_REPLACE_EXISTING never replaces a file, on every file system Windows writes, FAT
// included: no stand-in is needed.
RenameCalls systemRenameCalls()
{
    return {
        [](const char* from, const char* to) {
            return reportedThroughErrno(::MoveFileExW(systemName(from).c_str(), systemName(to).c_str(), 0));
        },
        [](const char* from, const char* to) {
            return reportedThroughErrno(::CreateHardLinkW(systemName(to).c_str(), systemName(from).c_str(), nullptr));
        },
    };
}

PlacedFile keepAside(const std::string& path, const std::string& kept, const RenameCalls& calls)
{
    return onFirstFreeName(
        [&](int number) { return number == 0 ? kept : kept + "." + std::to_string(number); },
        [&](const std::string& name) {
            ::SetLastError(0);
            if (calls.renameNoReplace(path.c_str(), name.c_str()) == 0) return true;
            // A stand-in reports through errno alone.
            if (::GetLastError() == 0 && errno == EEXIST) ::SetLastError(ERROR_FILE_EXISTS);
            return false;
        });
}

PlacedFile writeNewFile(const std::string& stem, const std::string& extension,
                        std::span<const std::uint8_t> bytes, const WriteCall& write, const SyncCall& sync)
{
    return onFirstFreeName(
        [&](int number) {
            std::string name = stem;
            if (number != 0) name.append("-").append(std::to_string(number));
            return name.append(extension);
        },
        [&](const std::string& name) {
            winfiles::Handle created(winfiles::createNew(name));
            if (!created.valid()) return false;
            winfiles::Descriptor fd(created.release());
            if (fd.valid() && winfiles::writeAll(fd.get(), bytes, write) && sync(fd.get()) == 0 && fd.close())
                return true;
            DWORD error = winfiles::lastFailure().error;
            if (fd.valid()) fd.close();
            ::DeleteFileW(systemName(name).c_str());
            // The name was free: a failed write must not look taken.
            ::SetLastError(taken(error) ? ERROR_WRITE_FAULT : error);
            return false;
        });
}

}  // namespace lumiva

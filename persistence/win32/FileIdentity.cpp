/*
 * Takes a fingerprint of a file on disk (volume, file index, size and write time) and compares two
 * of them to tell whether the file was replaced or rewritten in between. A folder, a device or a
 * file that cannot be opened has no fingerprint.
 */
#include "persistence/FileIdentity.h"

#include "persistence/win32/WinFiles.h"

namespace lumiva {

std::optional<FileIdentity> identityOf(const std::string& path)
{
    winfiles::Handle file(::CreateFileW(winfiles::systemName(path).c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file.get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    const auto join = [](DWORD high, DWORD low) { return std::uint64_t{high} << 32 | low; };
    // The write time counts in 100-nanosecond steps.
    const std::uint64_t written = join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    // The time is split into whole seconds, counted from 1601 as Windows does, and nanoseconds:
    // 25,000,003 steps give 2 s and 500,000,300 ns.
    return FileIdentity{info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
                        static_cast<std::int64_t>(join(info.nFileSizeHigh, info.nFileSizeLow)),
                        static_cast<std::int64_t>(written / 10'000'000),
                        static_cast<long>(written % 10'000'000 * 100)};
}

// A file that is gone now does not count as changed; one that has appeared since does.
bool changedByAnother(const std::optional<FileIdentity>& seen, const std::optional<FileIdentity>& now)
{
    return now && now != seen;
}

}  // namespace lumiva

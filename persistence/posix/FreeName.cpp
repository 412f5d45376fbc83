#include "persistence/FreeName.h"

#include <fcntl.h>

#include <cstdio>

#include "persistence/posix/FileCalls.h"

namespace lumiva {
namespace {

using files::Descriptor;

bool unsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EPERM || error == EOPNOTSUPP;
}

// Where neither call exists the name is first taken by an empty file of our own, made only if nothing of
// that name is there, and then the rename replaces that file alone.
bool renameOntoReservedName(const std::string& from, const std::string& to)
{
    Descriptor reserved(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!reserved.valid()) return false;
    reserved.close();
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    const int error = errno;
    ::unlink(to.c_str());
    errno = error;
    return false;
}

// The no-replace rename where the file system has it; elsewhere a hard link, which refuses an existing
// name just the same, followed by removing the old name; and where neither exists, a reserved name.
bool renameWithoutReplacing(const std::string& from, const std::string& to, const RenameCalls& calls)
{
    if (calls.renameNoReplace(from.c_str(), to.c_str()) == 0) return true;
    if (!unsupported(errno)) return false;
    if (calls.link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (!unsupported(errno)) return false;
    return renameOntoReservedName(from, to);
}

// Tries `place` on the names `nameFor(0)`, `nameFor(1)`, ... while the name is taken. `place` reports
// failure through errno, as the system calls it wraps do.
template <class NameFor, class Place>
PlacedFile onFirstFreeName(NameFor nameFor, Place place)
{
    constexpr int maxNumber = 9999;  // beyond this many earlier files something else is wrong
    PlacedFile result;
    for (int number = 0; number <= maxNumber; ++number) {
        result.name = nameFor(number);
        if (place(result.name)) return result;
        if (errno != EEXIST) break;
    }
    result.failure = files::lastError();
    return result;
}

}  // namespace

RenameCalls systemRenameCalls()
{
    return {
        [](const char* from, const char* to) {
            return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
        },
        [](const char* from, const char* to) { return ::link(from, to); },
    };
}

PlacedFile keepAside(const std::string& path, const std::string& kept, const RenameCalls& calls)
{
    PlacedFile placed =
        onFirstFreeName([&](int number) { return number == 0 ? kept : kept + "." + std::to_string(number); },
                        [&](const std::string& name) { return renameWithoutReplacing(path, name, calls); });
    if (!placed.failure) files::syncFolder(files::folderOf(placed.name));
    return placed;
}

PlacedFile writeNewFile(const std::string& stem, const std::string& extension,
                        std::span<const std::uint8_t> bytes, const WriteCall& write, const SyncCall& sync)
{
    PlacedFile placed = onFirstFreeName(
        [&](int number) {
            std::string name = stem;
            if (number != 0) name.append("-").append(std::to_string(number));
            return name.append(extension);
        },
        [&](const std::string& name) {
            Descriptor fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (!fd.valid()) return false;
            if (files::writeAll(fd.get(), bytes, write) && sync(fd.get()) == 0 && fd.close()) return true;
            const int error = errno;
            ::unlink(name.c_str());
            errno = error == EEXIST ? EIO : error;  // the name was free: a failed write must not look taken
            return false;
        });
    if (!placed.failure) files::syncFolder(files::folderOf(placed.name), sync);
    return placed;
}

}  // namespace lumiva

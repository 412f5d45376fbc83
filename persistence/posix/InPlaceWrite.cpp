#include "persistence/InPlaceWrite.h"

#include <fcntl.h>

#include <algorithm>
#include <vector>

#include "persistence/posix/FileCalls.h"

namespace lumiva {

using files::Descriptor;
using files::lastError;
using files::refusalOf;

std::optional<Reason> writeInPlace(const std::string& path, std::span<const std::uint8_t> bytes,
                                   const WriteCall& write)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return lastError();
    if (auto refused = refusalOf(info)) return refused;
    Descriptor fd(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) return lastError();
    if (::fstat(fd.get(), &info) != 0) return lastError();
    if (auto refused = refusalOf(info)) return refused;

    // Only the bytes the new world covers are written over before the file is cut, so only those need
    // keeping; whatever lies beyond them is still on disk until the cut.
    const auto oldSize = static_cast<std::size_t>(info.st_size);
    const std::size_t kept = std::min(oldSize, bytes.size());
    std::vector<std::uint8_t> old;
    if (!files::readAll(fd.get(), old, kept)) return lastError();
    if (old.size() != kept) return Reason::system(EIO);  // shorter than it said a moment ago

    if (files::writeAllFromStart(fd.get(), bytes, write) && ::fsync(fd.get()) == 0 &&
        ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0) {
        if (::fsync(fd.get()) != 0 || !fd.close()) return lastError();
        return std::nullopt;
    }
    const Reason reason = lastError();
    if (files::writeAllFromStart(fd.get(), old, write)) {
        [[maybe_unused]] const int cut = ::ftruncate(fd.get(), static_cast<off_t>(oldSize));
    }
    ::fsync(fd.get());
    return reason;
}

}  // namespace lumiva

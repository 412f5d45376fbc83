#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persistence/Reason.h"

namespace lumiva {

/// What reading a file gave.
struct FileContents {
    enum class Status { Read, Missing, Failed } status = Status::Failed;
    std::vector<std::uint8_t> bytes;  // the file's first bytes, up to the limit asked for
    Reason reason;                    // why, when it failed
};

/// A file made under a name of its own choosing, or why it was not.
struct PlacedFile {
    std::string name;               // the name used, or the last one tried
    std::optional<Reason> failure;  // nothing when the file is in place
};

/// One write() to a descriptor: how many bytes went, or -1 with errno set. The system's own unless a test
/// stands in one that fails part-way.
using WriteCall = std::function<ssize_t(int fd, const std::uint8_t* data, std::size_t size)>;
ssize_t systemWrite(int fd, const std::uint8_t* data, std::size_t size);

/// Reads up to `limit` bytes from the start of the regular file `path`, opened for reading only. Any other
/// kind of file is refused before it is opened, and opening never waits.
FileContents readFileStart(const std::string& path, std::size_t limit);

/// Makes `path` hold exactly `bytes`: written to a new file in the same folder, flushed to disk, then
/// renamed over `path`. When no new file can be made there, the existing file is written in place instead.
/// On failure `path` is left as it was and the reason is returned. A file the user may not write, and a
/// name that is not a regular file, are refused before anything is written. When `path` is a symbolic
/// link, the file it points to is the one replaced, and the link stays.
[[nodiscard]] std::optional<Reason> replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                                                const WriteCall& write = systemWrite);

/// Overwrites the regular file `path` with `bytes` and cuts it to their length. The old bytes that the write
/// reaches are kept in memory and put back, with the old length, when writing, flushing or cutting fails;
/// the reason is returned.
[[nodiscard]] std::optional<Reason> writeInPlace(const std::string& path, std::span<const std::uint8_t> bytes,
                                                 const WriteCall& write = systemWrite);

/// Creates `path` empty when nothing of that name exists; the reason when it could not be created.
std::optional<Reason> createEmptyFile(const std::string& path);

/// Renames `path` to `kept`, or to `kept`.1, `kept`.2, ..., the first name that is free: an earlier file of
/// any of those names is never replaced, even by another process renaming at the same moment.
PlacedFile keepAside(const std::string& path, const std::string& kept);

/// Writes `bytes` to a new file `stem` + `extension`, or `stem`-1 + `extension`, ..., the first name that is
/// free, and flushes it to disk; a file that could not be written whole is removed again.
PlacedFile writeNewFile(const std::string& stem, const std::string& extension,
                        std::span<const std::uint8_t> bytes, const WriteCall& write = systemWrite);

/// `name` as an absolute path from the current directory, for telling the user which file was meant.
std::string fullPath(const std::string& name);

}  // namespace lumiva

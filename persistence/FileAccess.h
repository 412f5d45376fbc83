#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lumiva {

/// What reading a file gave.
struct FileContents {
    enum class Status { Read, Missing, Failed } status = Status::Failed;
    std::vector<std::uint8_t> bytes;  // the file's first bytes, up to the limit asked for
};

/// Reads up to `limit` bytes from the start of the regular file `path`, opened for reading only.
FileContents readFileStart(const std::string& path, std::size_t limit);

/// Makes `path` hold exactly `bytes`: written to a new file in the same folder, flushed to disk, then
/// renamed over `path`. On failure `path` is left as it was and the new file is removed; false then.
/// When `path` is a symbolic link, the file it points to is the one replaced, and the link stays.
[[nodiscard]] bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

/// Creates `path` empty when nothing of that name exists; false when it could not be created.
bool createEmptyFile(const std::string& path);

/// Renames `path` to `kept`, replacing whatever had that name; false when it could not be renamed.
bool keepAside(const std::string& path, const std::string& kept);

}  // namespace lumiva

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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

/// One write() to a descriptor: how many bytes went, or -1 with errno set. The system's own unless a test
/// stands in one that fails part-way.
using WriteCall = std::function<std::ptrdiff_t(int fd, const std::uint8_t* data, std::size_t size)>;
std::ptrdiff_t systemWrite(int fd, const std::uint8_t* data, std::size_t size);

/// One fsync() of a file or a folder: 0, or -1 with errno set. The system's own unless a benchmark stands
/// in a slow disk.
using SyncCall = std::function<int(int fd)>;
int systemSync(int fd);

/// Reads up to `limit` bytes from the start of the regular file `path`, opened for reading only. Any other
/// kind of file is refused before it is opened, and opening never waits.
FileContents readFileStart(const std::string& path, std::size_t limit);

/// Creates `path` empty when nothing of that name exists; the reason when it could not be created.
std::optional<Reason> createEmptyFile(const std::string& path);

/// Whether the user may make files in `folder`.
bool folderTakesFiles(const std::string& folder);

/// `name` as an absolute path from the current directory, for telling the user which file was meant.
std::string fullPath(const std::string& name);

}  // namespace lumiva

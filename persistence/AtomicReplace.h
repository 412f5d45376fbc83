#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "persistence/FileAccess.h"

namespace lumiva {

/// Makes `path` hold exactly `bytes`: written to a new file in the same folder, flushed to disk, then
/// renamed over `path`, and the folder flushed too. When no new file can be made there, the existing file
/// is written in place instead. On failure `path` is left as it was and the reason is returned. A file the
/// user may not write, and a name that is not a regular file, are refused before anything is written. When
/// `path` is a symbolic link, the file it points to is the one replaced, and the link stays. The work is
/// done relative to the folder, so a path as long as the system allows saves like a short one.
[[nodiscard]] std::optional<Reason> replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                                                const WriteCall& write = systemWrite,
                                                const SyncCall& sync = systemSync);

}  // namespace lumiva

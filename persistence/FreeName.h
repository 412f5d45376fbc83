#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "persistence/FileAccess.h"

namespace lumiva {

/// A file made under a name of its own choosing, or why it was not.
struct PlacedFile {
    std::string name;               // the name used, or the last one tried
    std::optional<Reason> failure;  // nothing when the file is in place
};

/// The calls that give a file a new name without replacing another: the system's own unless a test stands
/// in those of a file system that lacks them (a FAT stick has neither the no-replace rename nor hard links).
struct RenameCalls {
    /// renameat2() with RENAME_NOREPLACE: 0, or -1 with errno set.
    std::function<int(const char* from, const char* to)> renameNoReplace;
    /// link(): 0, or -1 with errno set.
    std::function<int(const char* from, const char* to)> link;
};
RenameCalls systemRenameCalls();

/// Renames `path` to `kept`, or to `kept`.1, `kept`.2, ..., the first name that is free: an earlier file of
/// any of those names is never replaced, even by another process renaming at the same moment. The folder is
/// flushed to disk afterwards.
PlacedFile keepAside(const std::string& path, const std::string& kept,
                     const RenameCalls& calls = systemRenameCalls());

/// Writes `bytes` to a new file `stem` + `extension`, or `stem`-1 + `extension`, ..., the first name that is
/// free, and flushes it and its folder to disk; a file that could not be written whole is removed again.
PlacedFile writeNewFile(const std::string& stem, const std::string& extension,
                        std::span<const std::uint8_t> bytes, const WriteCall& write = systemWrite,
                        const SyncCall& sync = systemSync);

}  // namespace lumiva

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "persistence/FileAccess.h"
#include "persistence/FileIdentity.h"

namespace lumiva {

/// Makes `path` hold exactly `bytes`: written to a new file in the same folder, flushed to disk, then
/// renamed over `path`, and the folder flushed too. When no new file can be made there, the existing file
/// is written in place instead. On failure `path` is left as it was and the reason is returned. A file the
/// user may not write, and a name that is not a regular file, are refused before anything is written. When
/// `path` is a symbolic link, the file it points to is the one replaced, and the link stays. The work is
/// done relative to the folder, so a path as long as the system allows saves like a short one. Another
/// Lumiva writing into the same folder waits until this write is over, and temporaries left there by a
/// crash are removed.
[[nodiscard]] std::optional<Reason> replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                                                const WriteCall& write = systemWrite,
                                                const SyncCall& sync = systemSync);

/// What a watched replace may do with the file it finds in its place.
enum class ReplaceDecision {
    Replace,  // write the new bytes over it
    Keep,     // it holds what is wanted already: nothing is written
    Refuse,   // it is another program's: it stays, and nothing is written
};

/// Looks at the file found in the target's place, with the folder locked against other Lumivas: its
/// identity, nothing when there is none. An empty check replaces whatever is there, unwatched.
using ReplaceCheck = std::function<ReplaceDecision(const std::optional<FileIdentity>& found)>;

struct WatchedReplace {
    enum class Result {
        Replaced,
        Kept,       // the check said Keep
        Refused,    // the check said Refuse
        Displaced,  // another program wrote the file after the check: its file is back in place
        Failed,
    } result = Result::Failed;
    std::optional<Reason> failure;        // why, when it failed
    std::optional<FileIdentity> written;  // the new file, once it is in place
};

/// As replaceFile(), but the check decides first, and the file that the new one displaces must be the one
/// the check saw. Where the file system can swap two names at once, the swap leaves the displaced file under
/// the temporary name, where it is looked at again; when another program wrote it after the check, the two
/// are swapped back and the displaced file stays whole in its place. Elsewhere it is looked at once more
/// just before the rename, which leaves another program only the moment between the two.
WatchedReplace replaceWatchedFile(const std::string& path, std::span<const std::uint8_t> bytes,
                                  const ReplaceCheck& check, const WriteCall& write = systemWrite,
                                  const SyncCall& sync = systemSync);

/// Removes the temporaries that a crash left beside `path`, when no other Lumiva is writing there; never
/// waits for one that is.
void removeTemporariesBeside(const std::string& path);

}  // namespace lumiva

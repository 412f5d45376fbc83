#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persistence/FileAccess.h"
#include "persistence/FileIdentity.h"
#include "persistence/Reason.h"

namespace lumiva {

/// The autosave file, named relative to the current directory at the moment each autosave step runs.
inline constexpr const char* autosaveName = "settinkit.dat";

/// What the session knows of "settinkit.dat", which decides where an autosave may write.
struct AutosaveState {
    /// False when start-up found a "settinkit.dat" that it could not read, or a refused one that it could
    /// not keep aside: no autosave may replace it, and they write the world to a recovery file instead.
    bool mayReplace = true;
    /// Why start-up could not use the file, when `mayReplace` is false.
    Reason notReplacedBecause;
    /// Whether start-up looked at the file: only then does `seen` say what it held.
    bool watching = false;
    /// The file as start-up found it or this session's last write left it; nothing when there was none.
    std::optional<FileIdentity> seen;
    /// What it held then: a file of another identity that holds these same bytes (touched, or copied over
    /// with the same world) is still this session's.
    std::vector<std::uint8_t> seenBytes;
    /// The bytes of a write of this session that may still be under way on another thread, which the file
    /// may hold by now: they are this session's too.
    std::vector<std::uint8_t> pendingBytes;
    /// Whether no write of this session has reached a file yet: a world still equal to `seenBytes` is then
    /// the one start-up found, and there is nothing to keep of it, whatever the file holds now.
    bool untouched = true;
    /// Once an autosave went to a recovery file, the session's later ones replace that file.
    std::string recoveryFile;
    /// Why the world is not in "settinkit.dat", for the message, once it has gone elsewhere.
    std::string divertedBecause;
    /// The recovery file that the window has told the user of.
    std::string told;
    /// True when there was no world to restore: no file, or an empty one, so the designed scene shows as
    /// at the very first start.
    bool firstStart = false;
};

/// What one autosave write did.
struct AutosaveReport {
    /// What the user should know, naming the files and the reasons; nothing when "settinkit.dat" holds
    /// the world. When the world was kept nowhere, it says where it could not be written, and the caller
    /// says what follows.
    std::optional<std::string> problem;
    /// Whether the world is on disk, in "settinkit.dat" or a recovery file.
    bool kept = false;
    /// The recovery file the world went to, when it went to one.
    std::string recoveryFile;
    /// Whether the window has already told the user of that same recovery file.
    bool alreadyTold = false;
};

/// Writes the world's bytes `world` as an autosave: to "settinkit.dat" when it may be replaced and no
/// other program has changed it since the session last saw it, otherwise, and when that write fails, to
/// the session's recovery file in recoveryFolder(). Every write is whole: a new file, flushed, renamed.
/// Nothing is written when the file holds the world already, nor when the session has not changed the
/// world it found at start-up.
AutosaveReport writeAutosaveWorld(std::span<const std::uint8_t> world, AutosaveState& state,
                                  const SyncCall& sync = systemSync);

}  // namespace lumiva

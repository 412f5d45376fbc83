#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>

#include "persistence/FileIdentity.h"
#include "persistence/FreeName.h"

namespace lumiva {

/// Where a world goes that could not be saved where it belonged: `$XDG_DATA_HOME/lumiva/recovered`, or
/// `~/.local/share/lumiva/recovered` when that is not set to an absolute path; on Windows
/// `%APPDATA%\Lumiva\recovered`. Each system's data folder gives it.
std::string recoveryFolder();

/// Writes `bytes` to a new file in `folder` (made first, private to the user, when missing), named from the
/// local time `when`:
/// "settinkit-2026-12-23-051932.dat", or with -1, -2, ... before the extension when that name is taken.
/// Never over an existing file. A note of the same name in the hidden folder ".recovered-from" beside
/// `folder` names `origin`, the folder whose autosave the world belongs to, when one is given.
PlacedFile writeRecoveryFile(const std::string& folder, std::span<const std::uint8_t> bytes, std::time_t when,
                             const std::string& origin = {}, const SyncCall& sync = systemSync);

/// The newest recovery file in `folder` whose note names `origin` and that was modified after `autosave`
/// was (any one, when there is no autosave); nothing when there is none.
std::optional<std::string> newerRecoveredWorld(const std::string& folder, const std::string& origin,
                                               const std::optional<FileIdentity>& autosave);

}  // namespace lumiva

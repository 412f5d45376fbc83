#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>

#include "persistence/FreeName.h"

namespace lumiva {

/// Where a world goes that could not be saved where it belonged: `$XDG_DATA_HOME/lumiva/recovered`, or
/// `~/.local/share/lumiva/recovered` when that is not set to an absolute path.
std::string recoveryFolder();

/// Writes `bytes` to a new file in `folder` (made first, private to the user, when missing), named from the
/// local time `when`:
/// "settinkit-2026-12-23-051932.dat", or with -1, -2, ... before the extension when that name is taken.
/// Never over an existing file.
PlacedFile writeRecoveryFile(const std::string& folder, std::span<const std::uint8_t> bytes,
                             std::time_t when);

}  // namespace lumiva

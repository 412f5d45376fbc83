#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "persistence/FileAccess.h"

namespace lumiva {

/// Overwrites the regular file `path` with `bytes` and cuts it to their length. The old bytes that the write
/// reaches are kept in memory and put back, with the old length, when writing, flushing or cutting fails;
/// the reason is returned.
[[nodiscard]] std::optional<Reason> writeInPlace(const std::string& path, std::span<const std::uint8_t> bytes,
                                                 const WriteCall& write = systemWrite);

}  // namespace lumiva

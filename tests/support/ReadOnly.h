#pragma once

#include <filesystem>

namespace lumiva::test {

/// Marks the file `path` as one the user may read but not write (the permission bits on POSIX, the
/// read-only attribute on Windows), and back.
void makeReadOnly(const std::filesystem::path& path);
void makeWritable(const std::filesystem::path& path);

}  // namespace lumiva::test

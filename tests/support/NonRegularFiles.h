#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace lumiva::test {

/// A kind of name that is neither a regular file nor a folder, which Lumiva neither reads nor writes.
struct NonRegularFile {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    std::filesystem::file_type type;
};

/// Those this system's file systems hold: a named pipe on POSIX; none on Windows, whose pipes live outside
/// the file systems.
std::vector<NonRegularFile> nonRegularFiles();

}  // namespace lumiva::test

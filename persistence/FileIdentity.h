#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumiva {

/// What tells one version of a file from another without reading it: which file it is (device and inode,
/// or volume serial and file index), its size and its last modification.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

/// The identity of the regular file `path` (a symbolic link is followed); nothing when there is no regular
/// file of that name.
std::optional<FileIdentity> identityOf(const std::string& path);

/// Whether writing over the file now found as `now` would lose what another program put there since this
/// one last saw it as `seen`. A file that has gone holds nothing to lose.
bool changedByAnother(const std::optional<FileIdentity>& seen, const std::optional<FileIdentity>& now);

}  // namespace lumiva

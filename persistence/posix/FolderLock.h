#pragma once

#include <string>

namespace lumiva {

/// Keeps the other Lumivas from writing into one folder while this one does, so that the look at what a
/// file holds and the replace that follows are one step for them. A lock on the folder's own descriptor
/// puts no file into the user's folder. Where the file system refuses that (NFS, for one, locks only files
/// opened for writing), the copies on this machine lock a file named after the folder's device and inode in
/// the user's runtime folder instead; where there is none either, nothing is locked. The lock goes with
/// the object. The POSIX side of the writes: flock().
class FolderLock {
public:
    enum class Wait { UntilFree, Not };

    /// Locks the open folder `folder`, waiting for another Lumiva's write to end unless `wait` says not.
    FolderLock(int folder, Wait wait);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    /// Whether no other Lumiva that locks can be writing in the folder now: false when another one held the
    /// lock and this one was not to wait, and when nothing could be locked.
    bool held() const { return held_; }

private:
    int locked_ = -1;   // the descriptor the lock is on, the folder's or the runtime file's
    int ownFile_ = -1;  // the runtime file, when it is the one locked
    bool held_ = false;
};

/// The hidden temporary names that replaceFile() writes through: ".lumiva-" and up to six digits.
bool isTemporaryName(const std::string& name);

/// Removes every file of a temporary name from the open folder `folder`. Only for a caller holding its
/// FolderLock: no other Lumiva is writing there then, so every one of them is left from a crash.
void removeStaleTemporaries(int folder);

}  // namespace lumiva

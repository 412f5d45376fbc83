#include "persistence/posix/FolderLock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lumiva {
namespace {

int lockOn(int fd, FolderLock::Wait wait)
{
    const int how = LOCK_EX | (wait == FolderLock::Wait::Not ? LOCK_NB : 0);
    int result;
    do result = ::flock(fd, how);
    while (result != 0 && errno == EINTR);
    return result;
}

// A file system that has no locks of this kind, or none on a descriptor opened only for reading.
bool refused(int error)
{
    return error == EBADF || error == ENOLCK || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS;
}

// The folder by its device and inode, so that every name of it gives the same file.
int openRuntimeLockFile(int folder)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (!runtime || runtime[0] != '/' || ::fstat(folder, &info) != 0) return -1;
    const std::string name = std::string(runtime) + "/lumiva-" + std::to_string(info.st_dev) + "-" +
                             std::to_string(info.st_ino) + ".lock";
    return ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

FolderLock::FolderLock(int folder, Wait wait)
{
    if (lockOn(folder, wait) == 0) {
        locked_ = folder;
        held_ = true;
        return;
    }
    if (!refused(errno)) return;  // EWOULDBLOCK: another Lumiva is writing
    ownFile_ = openRuntimeLockFile(folder);
    if (ownFile_ >= 0 && lockOn(ownFile_, wait) == 0) {
        locked_ = ownFile_;
        held_ = true;
    }
}

FolderLock::~FolderLock()
{
    if (held_) ::flock(locked_, LOCK_UN);
    if (ownFile_ >= 0) ::close(ownFile_);
}

bool isTemporaryName(const std::string& name)
{
    constexpr std::string_view prefix = ".lumiva-";
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 6 || name.rfind(prefix, 0) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

void removeStaleTemporaries(int folder)
{
    // The listing gets a descriptor of its own, which closedir() closes; `folder` stays the caller's.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(dir))
        if (isTemporaryName(entry->d_name)) ::unlinkat(folder, entry->d_name, 0);
    ::closedir(dir);
}

}  // namespace lumiva

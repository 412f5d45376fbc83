/*
 * Reads the start of a file into memory, creates empty files and wraps the plain write and sync
 * calls. readFileStart() looks at the file type twice, by name before opening and again on the
 * open descriptor. Only a missing file and a finished read set the status; every other failure
 * leaves it at its default and fills in the reason.
 */
#include "persistence/FileAccess.h"

#include <fcntl.h>

#include <filesystem>

#include "persistence/posix/FileCalls.h"

namespace lumiva {

using files::Descriptor;
using files::lastError;
using files::refusalOf;

std::ptrdiff_t systemWrite(int fd, const std::uint8_t* data, std::size_t size)
{
    return ::write(fd, data, size);
}

int systemSync(int fd)
{
    return ::fsync(fd);
}

FileContents readFileStart(const std::string& path, std::size_t limit)
{
    FileContents result;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) result.status = FileContents::Status::Missing;
        result.reason = lastError();
        return result;
    }
    if (auto refused = refusalOf(info)) {
        result.reason = *refused;
        return result;
    }
    // Not blocking on open, should the name have become a named pipe since it was looked at.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) result.status = FileContents::Status::Missing;
        result.reason = lastError();
        return result;
    }
    // The name may lead to another file by now; this answer is about the one that is read.
    if (::fstat(fd.get(), &info) != 0) {
        result.reason = lastError();
        return result;
    }
    if (auto refused = refusalOf(info)) {
        result.reason = *refused;
        return result;
    }

    // A file longer than the limit is no failure: its first bytes come back with status Read.
    if (!files::readAll(fd.get(), result.bytes, limit)) {
        result.reason = lastError();
        result.bytes.clear();
        return result;
    }
    result.status = FileContents::Status::Read;
    return result;
}

std::optional<Reason> createEmptyFile(const std::string& path)
{
    // O_EXCL makes an existing name fail with EEXIST and leaves that file untouched.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.valid() || !fd.close()) return lastError();
    files::syncFolder(files::folderOf(path));
    return std::nullopt;
}

bool folderTakesFiles(const std::string& folder)
{
    // Adding a name to a folder needs both write and search permission.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string fullPath(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(name, error);
    return error ? name : full.string();
}

}  // namespace lumiva

#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "persistence/FileAccess.h"

namespace lumiva::test {

// A write call that lets `allowed` bytes through and then fails once, as a disk filling up does; later
// calls work again, as they do once something else has freed space.
inline WriteCall failingAfter(std::size_t allowed)
{
    return [allowed, failed = false](int fd, const std::uint8_t* data, std::size_t size) mutable -> ssize_t {
        if (failed || size <= allowed) {
            if (!failed) allowed -= size;
            return systemWrite(fd, data, size);
        }
        if (allowed > 0) {
            const ssize_t n = systemWrite(fd, data, allowed);
            allowed = 0;
            return n;
        }
        failed = true;
        errno = ENOSPC;
        return -1;
    };
}

}  // namespace lumiva::test

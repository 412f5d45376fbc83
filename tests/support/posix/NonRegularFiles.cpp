/*
 * Offers a named pipe as the one non-regular file, paired with the call that makes it and its
 * type.
 */
#include "support/NonRegularFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace lumiva::test {

std::vector<NonRegularFile> nonRegularFiles()
{
    return {{"a named pipe",
             [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << path; },
             std::filesystem::file_type::fifo}};
}

}  // namespace lumiva::test

/*
 * Switches a file between modes 0444 and 0644 by replacing its whole permission set, so an execute
 * bit survives neither call.
 */
#include "support/ReadOnly.h"

namespace lumiva::test {

namespace fs = std::filesystem;

void makeReadOnly(const fs::path& path)
{
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

void makeWritable(const fs::path& path)
{
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
}

}  // namespace lumiva::test

#include "support/ReadOnly.h"

#include <windows.h>

namespace lumiva::test {

// Windows has no permission bits of the kind: a file the user may not write carries the read-only
// attribute, which every program's writes meet.
void makeReadOnly(const std::filesystem::path& path)
{
    ::SetFileAttributesW(path.c_str(), ::GetFileAttributesW(path.c_str()) | FILE_ATTRIBUTE_READONLY);
}

void makeWritable(const std::filesystem::path& path)
{
    ::SetFileAttributesW(path.c_str(), ::GetFileAttributesW(path.c_str()) & ~FILE_ATTRIBUTE_READONLY);
}

}  // namespace lumiva::test

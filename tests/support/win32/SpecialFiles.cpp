/*
 * Gives an empty list, so a loop over it runs no case.
 */
#include "support/SpecialFiles.h"

namespace lumiva::test {

std::vector<SpecialFile> specialFiles()
{
    return {};
}

}  // namespace lumiva::test

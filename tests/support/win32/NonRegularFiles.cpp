/*
 * Gives an empty list, so a loop over it runs no case.
 */
#include "support/NonRegularFiles.h"

namespace lumiva::test {

std::vector<NonRegularFile> nonRegularFiles()
{
    return {};
}

}  // namespace lumiva::test

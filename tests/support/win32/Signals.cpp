/*
 * Gives no signals, so a loop over them does nothing on Windows.
 */
#include "support/Signals.h"

namespace lumiva::test {

std::vector<int> terminationSignals()
{
    return {};
}

}  // namespace lumiva::test

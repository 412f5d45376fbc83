/*
 * Lists the POSIX signals that by default end a process.
 */
#include "support/Signals.h"

#include <csignal>

namespace lumiva::test {

std::vector<int> terminationSignals()
{
    return {SIGTERM, SIGINT, SIGHUP};
}

}  // namespace lumiva::test

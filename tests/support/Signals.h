#pragma once

#include <vector>

namespace lumiva::test {

/// The signals that end the program from outside while it keeps its world (SIGTERM, SIGINT, SIGHUP), on a
/// system that has them; none on Windows, where the session's end reaches the program as a message.
std::vector<int> terminationSignals();

}  // namespace lumiva::test

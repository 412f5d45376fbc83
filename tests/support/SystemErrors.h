#pragma once

#include <ostream>
#include <string>

#include "persistence/Reason.h"

namespace lumiva {

/// A reason as a failed expectation shows it: its kind, its number and its Finnish words.
inline void PrintTo(const Reason& reason, std::ostream* out)
{
    *out << "Reason(" << static_cast<int>(reason.kind) << ", " << reason.error << ": " << reasonText(reason)
         << ")";
}

}  // namespace lumiva

namespace lumiva::test {

// The system's reasons that the tests expect, in each system's own terms: errno values on POSIX, the codes
// of GetLastError() on Windows. A stand-in call fails by setting errno, which both systems understand.

Reason diskFull();
Reason accessDenied();
Reason nameTooLong();
Reason deviceFault();
Reason isAFolder();
/// A file standing where a folder of the path should be.
Reason notAFolder();
/// One with no Finnish words of its own, and the number and the system's text that then stand for it.
Reason withoutFinnishWords();
std::string systemTextOf(const Reason& reason);

}  // namespace lumiva::test

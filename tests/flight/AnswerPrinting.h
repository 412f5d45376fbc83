#pragma once

#include <cstdio>
#include <ostream>
#include <string_view>

namespace lumiva {

/// Shows a typed answer in test names and messages: quoted, with blanks and other bytes visible.
inline void printAnswer(std::string_view text, std::ostream* os)
{
    *os << '"';
    for (unsigned char c : text) {
        if (c > ' ' && c < 0x7f && c != '"') {
            *os << c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            *os << escaped;
        }
    }
    *os << '"';
}

}  // namespace lumiva

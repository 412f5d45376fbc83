#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace lumiva {

/// Rounds to the nearest integer, halves to the even neighbour; nothing when the result does not fit in T.
template <class T>
std::optional<T> roundHalfEven(double value)
{
    // rint rounds in the default mode, to nearest with ties to even.
    const double r = std::rint(value);
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max())))
        return std::nullopt;
    return static_cast<T>(r);
}

}  // namespace lumiva

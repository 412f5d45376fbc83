#pragma once

#include <optional>
#include <string_view>

namespace lumiva {

/// The number a typed answer stands for, or nothing when the answer is not numeric.
///
/// Numeric: optional blanks (spaces, tabs) at either end, an optional sign, decimal digits with at most
/// one decimal separator, "." or "," (Finnish users type a comma), at least one digit, and an optional
/// exponent "e" or "E" with an optional sign and at least one digit. The empty text, infinities, NaN
/// and numbers too large for a 64-bit float are not numeric; numbers too small for one read as 0.
/// The same function serves as the test and the conversion, so the two always agree.
std::optional<double> numericValue(std::string_view answer);

}  // namespace lumiva

#pragma once

#include <ctime>

namespace lumiva {

/// The local time of `when`, safely from any thread (the autosave's writer included).
std::tm localTime(std::time_t when);

}  // namespace lumiva

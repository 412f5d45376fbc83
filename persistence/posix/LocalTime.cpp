/*
 * Converts a time to local calendar fields without localtime()'s shared buffer.
 */
#include "persistence/LocalTime.h"

namespace lumiva {

std::tm localTime(std::time_t when)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    return local;
}

}  // namespace lumiva

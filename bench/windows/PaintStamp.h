#pragma once

#include <windows.h>

#include <cstdio>

namespace lumiva::bench {

/// Prints "paint NS" with the performance counter in nanoseconds, for the frame intervals.
inline void stampPaint()
{
    LARGE_INTEGER now{}, frequency{};
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    std::printf("paint %lld\n", static_cast<long long>(static_cast<double>(now.QuadPart) * 1e9 /
                                                       static_cast<double>(frequency.QuadPart)));
    std::fflush(stdout);
}

}  // namespace lumiva::bench

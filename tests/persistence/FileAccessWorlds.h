#pragma once

#include "WorldTestSupport.h"

namespace lumiva::test {

// The worlds the file calls are tried with: one of a single planet, and others of any size.
inline const Bytes oldWorld = FileBytes{}.i32(0).planet(1, 2, 3, 4, 5).tail(6, 7, 255).bytes;

inline Bytes worldOfPlanets(int planets)
{
    FileBytes f;
    f.i32(planets - 1);
    for (int i = 0; i < planets; ++i) f.planet(i, 2 * i, 10, 10, 0x00ABCDEFu);
    return f.tail(3, 0.25f, 0).bytes;
}

}  // namespace lumiva::test

#pragma once

#include <vector>

#include "scene/Shape.h"

// The pull of the planets on the satellite, one function for each instruction set it is built for. Every
// one gives the same velocity bit for bit; FrameStep chooses among them.
namespace lumiva::pull {

struct Velocity {
    float x, y;
};

/// The velocity `v` after the pull of planets `first` to `last` on a satellite centred on (sx, sy), whose
/// width at launch is `W`.
using Function = Velocity (*)(const std::vector<Shape>& planets, int first, int last, float sx, float sy,
                              float W, Velocity v);

/// One planet after another in plain C++: builds and runs on every processor.
Velocity portable(const std::vector<Shape>& planets, int first, int last, float sx, float sy, float W,
                  Velocity v);

#if defined(__x86_64__)
/// Two planets at a time with x86-64's baseline set (SSE2), which every x86-64 processor has.
Velocity baseline(const std::vector<Shape>& planets, int first, int last, float sx, float sy, float W,
                  Velocity v);
/// Four planets at a time with AVX2.
Velocity avx2(const std::vector<Shape>& planets, int first, int last, float sx, float sy, float W,
              Velocity v);
#endif

#if defined(__aarch64__)
/// Two planets at a time with arm64's NEON, which every arm64 processor has.
Velocity neon(const std::vector<Shape>& planets, int first, int last, float sx, float sy, float W,
              Velocity v);
#endif

}  // namespace lumiva::pull

#pragma once

#include <optional>
#include <vector>

#include "persistence/WorldFormat.h"

namespace lumiva {

/// A flight flown without a window: the satellite's centre at the start of every frame, and the frame in
/// which it left the client area, if it did.
struct FlownPath {
    struct Point {
        float x, y;
    };
    std::vector<Point> centres;
    std::optional<int> leftAfter;
};

/// Launches the satellite from the Earth's rim of `world`, as the program does, and flies it with the
/// program's own frame step in a client area of `width` x `height` for at most `frames` frames.
FlownPath flyHeadless(const World& world, float width, float height, int frames);

}  // namespace lumiva

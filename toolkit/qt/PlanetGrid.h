#pragma once

#include <cstdint>
#include <vector>

#include "scene/Shape.h"

namespace lumiva {

/// Which planets may lie in which part of the window, so that a small repaint reads the few planets near
/// it rather than every planet of a crowded world, most of which it would not touch. The grid holds each
/// planet in the cells its box met when the grid was built, and in those of every place it was reported
/// at since: a superset of where the planets are, which the caller narrows down by their boxes.
class PlanetGrid {
public:
    /// Builds the grid anew over a window of `width` x `height` logical pixels.
    void rebuild(const std::vector<Shape>& planets, float width, float height);
    /// Notes that planet `index` lies at `box` now; its earlier place need not be forgotten. After many
    /// notes the grid gives up and needs a rebuild.
    void note(std::size_t index, const Box& box);
    /// Whether the grid is built for a window of that size and still holds every planet.
    bool usable(float width, float height) const { return built_ && width == width_ && height == height_; }
    /// Sets `out` to the planets that may meet the box from (left, top) to (right, bottom), each once, in
    /// index order.
    void near(float left, float top, float right, float bottom, std::vector<std::uint32_t>& out);

private:
    // The cells a box meets, as a column and row range; false for a box that meets no cell.
    bool cellsOf(float left, float top, float right, float bottom, int& c0, int& r0, int& c1, int& r1) const;
    void insert(std::uint32_t index, const Box& box);

    bool built_ = false;
    float width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> anywhere_;  // planets whose box is not a number: they are always looked at
    std::size_t notes_ = 0, noteLimit_ = 0;
    std::vector<std::uint64_t> seen_;  // a bit for each planet that near() takes, cleared as it reads them
};

}  // namespace lumiva

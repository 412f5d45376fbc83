#include "toolkit/qt/PlanetGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace lumiva {

namespace {

// About a planet across: a repaint around one reads a few cells.
constexpr float cellSide = 64;
// Antialiasing and the repaint's own margin reach this far past a box, so the cells cover the window and
// a margin around it; a planet wholly beyond that touches nothing a repaint draws.
constexpr float margin = 4;

}  // namespace

void PlanetGrid::rebuild(const std::vector<Shape>& planets, float width, float height)
{
    width_ = width;
    height_ = height;
    columns_ = std::max(1, int(std::ceil((width + 2 * margin) / cellSide)));
    rows_ = std::max(1, int(std::ceil((height + 2 * margin) / cellSide)));
    cells_.assign(std::size_t(columns_) * std::size_t(rows_), {});
    anywhere_.clear();
    for (std::size_t i = 0; i < planets.size(); ++i)
        if (planets[i].shown()) insert(std::uint32_t(i), planets[i].box());
    notes_ = 0;
    noteLimit_ = planets.size() + 1024;
    built_ = true;
}

void PlanetGrid::note(std::size_t index, const Box& box)
{
    if (!built_) return;
    // A world loaded or rebuilt whole is cheaper to index afresh than to note planet by planet.
    if (++notes_ > noteLimit_) {
        built_ = false;
        cells_.clear();
        anywhere_.clear();
        return;
    }
    insert(std::uint32_t(index), box);
}

bool PlanetGrid::cellsOf(float left, float top, float right, float bottom, int& c0, int& r0, int& c1,
                         int& r1) const
{
    const float x0 = (left + margin) / cellSide, x1 = (right + margin) / cellSide;
    const float y0 = (top + margin) / cellSide, y1 = (bottom + margin) / cellSide;
    if (!(x1 >= 0 && y1 >= 0 && x0 < float(columns_) && y0 < float(rows_))) return false;
    // Clamped while still floats: a box far out would not fit an int.
    c0 = int(std::max(0.0f, x0));
    r0 = int(std::max(0.0f, y0));
    c1 = int(std::min(float(columns_ - 1), x1));
    r1 = int(std::min(float(rows_ - 1), y1));
    return true;
}

void PlanetGrid::insert(std::uint32_t index, const Box& b)
{
    const float right = b.Left + b.Width, bottom = b.Top + b.Height;
    if (!(std::isfinite(b.Left) && std::isfinite(b.Top) && std::isfinite(right) && std::isfinite(bottom))) {
        anywhere_.push_back(index);
        return;
    }
    int c0, r0, c1, r1;
    if (!cellsOf(b.Left, b.Top, right, bottom, c0, r0, c1, r1)) return;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            // A planet dragged about is noted again and again in the same cells: once is enough.
            auto& cell = cells_[std::size_t(r) * std::size_t(columns_) + std::size_t(c)];
            if (cell.empty() || cell.back() != index) cell.push_back(index);
        }
}

void PlanetGrid::near(float left, float top, float right, float bottom, std::vector<std::uint32_t>& out)
{
    // A planet lies in several cells, and a crowded cell holds hundreds: each is marked by a bit of its
    // own, and the marks read back in index order, which also spares the caller a sort.
    auto take = [&](std::uint32_t index) {
        const std::size_t word = index / 64;
        if (word >= seen_.size()) seen_.resize(word + 1, 0);
        seen_[word] |= std::uint64_t(1) << (index % 64);
    };
    for (std::uint32_t index : anywhere_) take(index);
    int c0, r0, c1, r1;
    if (cellsOf(left, top, right, bottom, c0, r0, c1, r1))
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                for (std::uint32_t index : cells_[std::size_t(r) * std::size_t(columns_) + std::size_t(c)])
                    take(index);
    out.clear();
    for (std::size_t word = 0; word < seen_.size(); ++word)
        for (std::uint64_t bits = std::exchange(seen_[word], 0); bits; bits &= bits - 1)
            out.push_back(std::uint32_t(word * 64 + std::size_t(std::countr_zero(bits))));
}

}  // namespace lumiva

#include "scene/FlightPath.h"

#include <cmath>
#include <limits>

namespace lumiva {

namespace {

constexpr PathPoint lineBreak{std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::quiet_NaN()};

bool onSamePixel(PathPoint a, PathPoint b)
{
    return std::floor(a.x) == std::floor(b.x) && std::floor(a.y) == std::floor(b.y);
}

}  // namespace

void FlightPath::setOn(bool on)
{
    on_ = on;
    if (!on) clear();
}

void FlightPath::begin(PathPoint start)
{
    if (!on_) return;
    clear();
    add(start);
}

void FlightPath::add(PathPoint centre)
{
    if (!on_) return;
    // A centre that is not a number (a pull that overflowed) has no place to draw.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
    if (points_.empty()) {
        points_.reserve(1024);
        points_.push_back(centre);
        return;
    }
    const PathPoint last = points_.back();
    if (onSamePixel(last, centre)) return;
    if (points_.size() == maxPoints) halve();
    points_.push_back(centre);
    if (listener_) listener_->extended(last, centre);
}

void FlightPath::jumpTo(PathPoint centre)
{
    if (!on_ || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
    if (points_.empty()) {
        add(centre);
        return;
    }
    if (points_.back() == centre) return;
    if (points_.size() + 2 > maxPoints) halve();
    points_.push_back(lineBreak);
    points_.push_back(centre);
}

void FlightPath::clear()
{
    const bool hadPoints = !points_.empty();
    // Swapped away rather than cleared, so that a long path's memory goes back at once.
    std::vector<PathPoint>().swap(points_);
    if (hadPoints && listener_) listener_->cleared();
}

// Drops every second centre, but keeps the ends of every piece, so that the breaks stay where they were.
void FlightPath::halve()
{
    ++thinnings_;
    const std::size_t n = points_.size();
    auto endOfPiece = [&](std::size_t i) {
        return i == 0 || i + 1 == n || isBreak(points_[i - 1]) || isBreak(points_[i + 1]);
    };
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (i % 2 == 0 || isBreak(points_[i]) || endOfPiece(i)) points_[kept++] = points_[i];
    points_.resize(kept);
    // Breaks in nearly every frame (only a jump each frame makes them) leave little to drop: the line is
    // joined across them rather than let grow past the bound.
    if (points_.size() > maxPoints / 4 * 3) halveAcrossBreaks();
}

void FlightPath::halveAcrossBreaks()
{
    const PathPoint last = points_.back();
    std::size_t kept = 0, centres = 0;
    for (const PathPoint& p : points_)
        if (!isBreak(p) && centres++ % 2 == 0) points_[kept++] = p;
    points_.resize(kept);
    if (!(points_.back() == last)) points_.push_back(last);
}

}  // namespace lumiva

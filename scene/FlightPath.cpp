#include "scene/FlightPath.h"

#include <cmath>

namespace lumiva {

namespace {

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

void FlightPath::clear()
{
    const bool hadPoints = !points_.empty();
    // Swapped away rather than cleared, so that a long path's memory goes back at once.
    std::vector<PathPoint>().swap(points_);
    if (hadPoints && listener_) listener_->cleared();
}

void FlightPath::halve()
{
    const PathPoint last = points_.back();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < points_.size(); i += 2) points_[kept++] = points_[i];
    points_.resize(kept);
    if (!(points_.back() == last)) points_.push_back(last);
}

}  // namespace lumiva

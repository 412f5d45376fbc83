#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "toolkit/Toolkit.h"

namespace lumiva {

/// A point of the path: the satellite's centre in logical pixels of the client area.
struct PathPoint {
    float x = 0;
    float y = 0;

    friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

/// Told how the path changes, so that a view draws each new piece once and forgets a cleared path.
class PathListener {
public:
    virtual ~PathListener() = default;
    /// The line from `from` to `to` is new.
    virtual void extended(PathPoint from, PathPoint to) = 0;
    /// The path is empty now: a new launch, or the path turned off.
    virtual void cleared() = 0;
};

/// The satellite's path, the line through its centres frame by frame while the path is on. Where the
/// satellite jumped (a new launch angle puts a flying satellite on its launch point) the line breaks: the
/// points hold a break there, and no piece joins the two sides.
///
/// An orbit can fly for hours, so the points are bounded: a centre on the same whole pixel as the last
/// point kept adds nothing, and when `maxPoints` are kept every second one is dropped (the two ends of each
/// piece stay). A line drawn as it grew loses nothing by that; only a redraw from the points, after a
/// resize, joins the remaining ones with slightly longer chords.
class FlightPath {
public:
    /// At most this many points are kept: 2 MiB, about three hours of a fast orbit at 25 frames a second.
    static constexpr std::size_t maxPoints = std::size_t{1} << 18;
    /// The line's colour 0x00BBGGRR: the satellite's yellow at two thirds of its brightness.
    static constexpr Colour lineColour = 0x0030A8A8;

    bool on() const { return on_; }
    /// Turns the path on, empty, or off, which forgets it.
    void setOn(bool on);
    /// A launch: forgets the last path and starts the new one at `start`, when the path is on.
    void begin(PathPoint start);
    /// The next centre of the flight, when the path is on.
    void add(PathPoint centre);
    /// The satellite was put on `centre` rather than flying there: the line goes on from it, unjoined.
    void jumpTo(PathPoint centre);

    /// Whether `point` is a break between two pieces of the line rather than a centre.
    static bool isBreak(PathPoint point) { return std::isnan(point.x); }

    const std::vector<PathPoint>& points() const { return points_; }
    /// How many times the points have been thinned out since the path began: a view that keeps what it
    /// knows of them by index knows it afresh when this changes.
    std::size_t thinnings() const { return thinnings_; }

    /// Where the changes are told; nothing is told while none is attached.
    void attach(PathListener* listener) { listener_ = listener; }

private:
    void clear();
    void halve();
    void halveAcrossBreaks();

    bool on_ = false;
    std::vector<PathPoint> points_;
    std::size_t thinnings_ = 0;
    PathListener* listener_ = nullptr;
};

}  // namespace lumiva

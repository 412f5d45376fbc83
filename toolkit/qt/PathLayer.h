#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <optional>
#include <vector>

#include "scene/FlightPath.h"

class QWidget;

namespace lumiva {

/// Draws the satellite's path for a view, straight from its points into the part of the view that is
/// repainted, so that no image of the view's size is kept for it: at 3840 x 2160 that would be 32 MB. The
/// points are read in runs whose bounds are kept, so a small repaint, such as a frame's, draws only the few
/// pieces near it however long the path has grown. The pieces are drawn in their order into a transparent
/// band and the band is laid over the view, as a layer that had each piece drawn into it as it came would
/// be, so that the line looks the same either way, pixel for pixel.
class PathLayer : private PathListener {
public:
    /// Asks `view` for its repaints, or `repaint` where given (with no area for the whole view).
    explicit PathLayer(QWidget& view, std::function<void(const std::optional<QRect>&)> repaint = {})
        : view_(view), repaint_(std::move(repaint))
    {
    }
    PathLayer(const PathLayer&) = delete;
    PathLayer& operator=(const PathLayer&) = delete;

    /// Shows `path` (which outlives the layer, or is detached first), or nothing.
    void attach(FlightPath* path);
    /// Draws the line over what `painter` has drawn on the view so far, where `area` (logical pixels of the
    /// view) is repainted.
    void paint(QPainter& painter, const QRegion& area);
    /// The memory the line holds between paints, beside its points.
    std::size_t bytes() const { return runs_.capacity() * sizeof(RunBounds) + std::size_t(tile_.sizeInBytes()); }

private:
    struct RunBounds {
        float left, top, right, bottom;  // of the points of a run; left > right for a run of breaks alone
    };

    void extended(PathPoint from, PathPoint to) override;
    void cleared() override;
    void askRepaint(const std::optional<QRect>& pixels);
    void index();
    void drawBand(QPainter& painter, const QRegion& devicePixels, const QRect& band, qreal ratio);
    // The pieces, in their order, that reach `within` (device pixels) and how far their drawing reaches:
    // within itself, grown to hold them whole up to the largest image a band may have.
    QRect gather(const QRect& within, const QRect& window, qreal ratio);
    // Paints a small repaint from the tile, made or brought up to date first; false where it cannot serve.
    bool paintFromTile(QPainter& painter, const QRegion& devicePixels, const QRect& window, qreal ratio);
    bool tileUpToDate(const QRect& window, qreal ratio);
    void makeTile(const QRect& within, const QRect& window, qreal ratio);
    void dropTile();

    QWidget& view_;
    std::function<void(const std::optional<QRect>&)> repaint_;
    FlightPath* path_ = nullptr;
    std::vector<RunBounds> runs_;
    std::vector<std::uint32_t> drawn_;  // the pieces a band draws, kept for its capacity
    std::size_t indexedPoints_ = 0;
    std::size_t indexedThinnings_ = 0;
    // The line around the satellite, kept between frames: each frame then draws only its new piece into it
    // and copies the repaint from it, instead of drawing every piece near the repaint again. Its pixels are
    // those a band would have, for the repaints that lie within `usable`: every piece that reaches them is
    // drawn into it whole, in order.
    QImage tile_;
    QRect tilePixels_;   // the view's device pixels that the tile holds
    QRect tileUsable_;   // where its pixels are those of the line
    QRect tileWindow_;   // the view's device pixels when it was made
    qreal tileRatio_ = 0;
    std::size_t tilePoints_ = 0;  // the points whose pieces it has seen
    std::size_t tileThinnings_ = 0;
    // Kept open on the tile from its making to its end, with the line's pen and place: opening a painter
    // and setting it up cost more than a frame's piece of line.
    std::optional<QPainter> tileLine_;
};

}  // namespace lumiva

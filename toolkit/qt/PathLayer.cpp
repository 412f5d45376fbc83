#include "toolkit/qt/PathLayer.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

#include "toolkit/qt/DevicePixels.h"

namespace lumiva {

namespace {

// Thin: one logical pixel.
constexpr qreal lineWidth = 1;
// Pieces a run holds: small enough that a run's bounds say where its pieces lie, large enough that a paint
// goes through the runs of a path of hours quickly.
constexpr std::size_t runLength = 64;
// A band of the repaint is drawn at a time, so that the scratch image stays small however large the window.
constexpr int bandRows = 64;
// How far past its points' bounds a piece's antialiased line can reach, in logical pixels.
constexpr float reach = 2;
// The largest scratch image a band may grow to, so as to hold its pieces whole: 4 MB.
constexpr qint64 maxImagePixels = qint64(1) << 20;
// A repaint up to this many device pixels a side is a frame's, and is served from the tile.
constexpr int tileRepaintSide = 96;
// How far the tile reaches past the repaint it is made for, so that the frames after it fall within it too:
// a slow flight's 64 frames.
constexpr int tileMargin = 64;
// The largest tile, so as to hold its pieces whole: 1 MB.
constexpr qint64 maxTilePixels = qint64(1) << 18;

QColor lineColour()
{
    const Colour c = FlightPath::lineColour;
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The view's pixels a piece can touch, antialiasing included; nothing for a piece far outside any screen.
QRect touchedPixels(PathPoint from, PathPoint to)
{
    constexpr float limit = 1 << 24;
    const float left = std::min(from.x, to.x), right = std::max(from.x, to.x);
    const float top = std::min(from.y, to.y), bottom = std::max(from.y, to.y);
    if (!(left > -limit && top > -limit && right < limit && bottom < limit)) return {};
    return QRect(QPoint(int(std::floor(left)) - 2, int(std::floor(top)) - 2),
                 QPoint(int(std::ceil(right)) + 2, int(std::ceil(bottom)) + 2));
}

// Whether a piece or a run's bounds (logical pixels) can reach a rectangle of device pixels: its bounds in
// logical pixels, widened by how far a line reaches past its points.
class Reach {
public:
    Reach(const QRect& within, qreal ratio)
        : left_(float(within.left() / ratio) - reach),
          top_(float(within.top() / ratio) - reach),
          right_(float((within.right() + 1) / ratio) + reach),
          bottom_(float((within.bottom() + 1) / ratio) + reach)
    {
    }
    bool operator()(float l, float t, float r, float b) const
    {
        return l <= right_ && r >= left_ && t <= bottom_ && b >= top_;
    }
    bool operator()(PathPoint from, PathPoint to) const
    {
        return (*this)(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                       std::max(from.y, to.y));
    }

private:
    float left_, top_, right_, bottom_;
};

// The pen, and the view's logical pixels onto the device pixels of an image that holds `pixels` of the
// view: the same mapping as onto the view, moved by whole pixels.
void prepareLine(QPainter& line, const QRect& pixels, qreal ratio)
{
    line.setRenderHint(QPainter::Antialiasing);
    line.setPen(QPen(lineColour(), lineWidth, Qt::SolidLine, Qt::FlatCap));
    line.setTransform(QTransform(ratio, 0, 0, ratio, -pixels.left(), -pixels.top()));
}

}  // namespace

void PathLayer::attach(FlightPath* path)
{
    if (path_) path_->attach(nullptr);
    path_ = path;
    if (path_) path_->attach(this);
    cleared();
}

void PathLayer::extended(PathPoint from, PathPoint to)
{
    const QRect touched = touchedPixels(from, to);
    askRepaint(touched.isEmpty() ? std::nullopt : std::optional(touched.intersected(view_.rect())));
}

void PathLayer::askRepaint(const std::optional<QRect>& pixels)
{
    if (repaint_)
        repaint_(pixels);
    else if (pixels)
        view_.update(*pixels);
    else
        view_.update();
}

void PathLayer::cleared()
{
    std::vector<RunBounds>().swap(runs_);
    indexedPoints_ = 0;
    dropTile();
    askRepaint(std::nullopt);
}

// Brings the runs' bounds up to the points: only the last run and any new ones, unless the points were
// thinned out since, which renumbers them all.
void PathLayer::index()
{
    const std::vector<PathPoint>& points = path_->points();
    if (path_->thinnings() != indexedThinnings_ || points.size() < indexedPoints_) {
        runs_.clear();
        indexedPoints_ = 0;
        indexedThinnings_ = path_->thinnings();
    }
    if (points.size() < 2 || points.size() == indexedPoints_) return;
    // Run k holds the pieces that start at points k * runLength to (k + 1) * runLength - 1.
    const std::size_t pieces = points.size() - 1;
    const std::size_t first = indexedPoints_ > 1 ? (indexedPoints_ - 2) / runLength : 0;
    const std::size_t runsBefore = runs_.size();
    runs_.resize((pieces + runLength - 1) / runLength);
    for (std::size_t k = first; k < runs_.size(); ++k) {
        RunBounds b{1, 1, 0, 0};
        bool any = false;
        std::size_t i = k * runLength;
        // A run indexed before grows by the new points alone: a flight adds one a frame.
        if (k < runsBefore && i < indexedPoints_) {
            b = runs_[k];
            any = b.left <= b.right;
            i = indexedPoints_;
        }
        const std::size_t end = std::min(points.size(), (k + 1) * runLength + 1);
        for (; i < end; ++i) {
            const PathPoint p = points[i];
            if (FlightPath::isBreak(p)) continue;
            if (!any) b = {p.x, p.y, p.x, p.y};
            any = true;
            b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x),
                 std::max(b.bottom, p.y)};
        }
        runs_[k] = b;
    }
    indexedPoints_ = points.size();
}

void PathLayer::paint(QPainter& painter, const QRegion& area)
{
    if (!path_ || path_->points().size() < 2) return;
    index();
    const qreal ratio = view_.devicePixelRatioF();
    const QRegion devicePixels =
        devicePixelsOf(area, ratio, QRect(QPoint(0, 0), (QSizeF(view_.size()) * ratio).toSize()));
    if (devicePixels.isEmpty()) return;
    const QRect bounds = devicePixels.boundingRect();
    const QRect window(QPoint(0, 0), (QSizeF(view_.size()) * ratio).toSize());
    // The tile and each band are laid on the view's own device pixels, one to one: nothing is filtered.
    // The hint alone is put back after, which costs less than saving and restoring the painter whole.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const bool fromTile = bounds.width() <= tileRepaintSide && bounds.height() <= tileRepaintSide &&
                          paintFromTile(painter, devicePixels, window, ratio);
    if (!fromTile)
        for (int top = bounds.top(); top <= bounds.bottom(); top += bandRows)
            drawBand(painter, devicePixels, QRect(bounds.left(), top, bounds.width(), bandRows), ratio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void PathLayer::drawBand(QPainter& painter, const QRegion& devicePixels, const QRect& band, qreal ratio)
{
    const QRegion piece = devicePixels.intersected(band);
    if (piece.isEmpty()) return;
    const QRect window(QPoint(0, 0), (QSizeF(view_.size()) * ratio).toSize());
    const QRect image = gather(piece.boundingRect(), window, ratio);
    if (drawn_.empty()) return;
    const std::vector<PathPoint>& points = path_->points();
    QImage scratch(image.size(), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter line(&scratch);
        prepareLine(line, image, ratio);
        for (std::uint32_t i : drawn_)
            line.drawLine(QPointF(points[i].x, points[i].y), QPointF(points[i + 1].x, points[i + 1].y));
    }
    scratch.setDevicePixelRatio(ratio);
    for (const QRect& r : piece)
        painter.drawImage(QPointF(r.topLeft()) / ratio, scratch, r.translated(-image.topLeft()));
}

QRect PathLayer::gather(const QRect& within, const QRect& window, qreal ratio)
{
    const Reach reaches(within, ratio);
    // The pieces that reach the band, in their order, and the device pixels they cover. Each is drawn whole
    // within the image, cut only where the window ends, as it would be into a layer of the window's size:
    // a line cut short elsewhere is worked out from other ends, and its edge pixels can differ by a unit.
    const std::vector<PathPoint>& points = path_->points();
    drawn_.clear();
    QRect image = within;
    for (std::size_t k = 0; k < runs_.size(); ++k) {
        const RunBounds& run = runs_[k];
        if (!reaches(run.left, run.top, run.right, run.bottom)) continue;
        const std::size_t end = std::min(points.size() - 1, (k + 1) * runLength);
        for (std::size_t i = k * runLength; i < end; ++i) {
            const PathPoint from = points[i], to = points[i + 1];
            if (FlightPath::isBreak(from) || FlightPath::isBreak(to) || !reaches(from, to)) continue;
            drawn_.push_back(std::uint32_t(i));
            const QRect covered = toDevicePixels(touchedPixels(from, to), ratio).intersected(window);
            if (QRect grown = image.united(covered); qint64(grown.width()) * grown.height() <= maxImagePixels)
                image = grown;
        }
    }
    return image;
}

bool PathLayer::paintFromTile(QPainter& painter, const QRegion& devicePixels, const QRect& window, qreal ratio)
{
    const QRect bounds = devicePixels.boundingRect();
    if (tile_.isNull() || !tileUsable_.contains(bounds) || !tileUpToDate(window, ratio))
        makeTile(bounds, window, ratio);
    if (tile_.isNull()) return false;
    // The tile's pixels are the view's device pixels one to one; the target is in logical pixels.
    for (const QRect& r : devicePixels)
        painter.drawImage(QRectF(QPointF(r.topLeft()) / ratio, QSizeF(r.size()) / ratio), tile_,
                          QRectF(r.translated(-tilePixels_.topLeft())));
    return true;
}

bool PathLayer::tileUpToDate(const QRect& window, qreal ratio)
{
    const std::vector<PathPoint>& points = path_->points();
    if (window != tileWindow_ || ratio != tileRatio_ || path_->thinnings() != tileThinnings_ ||
        points.size() < tilePoints_)
        return false;
    const Reach reaches(tileUsable_, ratio);
    for (std::size_t i = tilePoints_ ? tilePoints_ - 1 : 0; i + 1 < points.size(); ++i) {
        const PathPoint from = points[i], to = points[i + 1];
        if (FlightPath::isBreak(from) || FlightPath::isBreak(to) || !reaches(from, to)) continue;
        // A piece that the tile cannot hold whole would be cut short in it.
        const QRect covered = toDevicePixels(touchedPixels(from, to), ratio).intersected(window);
        if (!tilePixels_.contains(covered)) return false;
        tileLine_->drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
    }
    tilePoints_ = points.size();
    return true;
}

void PathLayer::dropTile()
{
    tileLine_.reset();  // before its image
    tile_ = QImage();
}

void PathLayer::makeTile(const QRect& within, const QRect& window, qreal ratio)
{
    dropTile();
    const QRect usable = within.adjusted(-tileMargin, -tileMargin, tileMargin, tileMargin).intersected(window);
    if (usable.isEmpty()) return;
    const QRect image = gather(usable, window, ratio);
    if (qint64(image.width()) * image.height() > maxTilePixels) return;
    const std::vector<PathPoint>& points = path_->points();
    for (std::uint32_t i : drawn_)
        if (!image.contains(toDevicePixels(touchedPixels(points[i], points[i + 1]), ratio).intersected(window)))
            return;
    tile_ = QImage(image.size(), QImage::Format_ARGB32_Premultiplied);
    tile_.fill(Qt::transparent);
    prepareLine(tileLine_.emplace(&tile_), image, ratio);
    for (std::uint32_t i : drawn_)
        tileLine_->drawLine(QPointF(points[i].x, points[i].y), QPointF(points[i + 1].x, points[i + 1].y));
    tilePixels_ = image;
    tileUsable_ = usable;
    tileWindow_ = window;
    tileRatio_ = ratio;
    tilePoints_ = points.size();
    tileThinnings_ = path_->thinnings();
}

}  // namespace lumiva

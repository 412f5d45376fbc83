#include "toolkit/qt/PathLayer.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace lumiva {

namespace {

// Thin: one logical pixel.
constexpr qreal lineWidth = 1;

QColor lineColour()
{
    const Colour c = FlightPath::lineColour;
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void preparePainter(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(lineColour(), lineWidth, Qt::SolidLine, Qt::FlatCap));
}

void drawPiece(QPainter& painter, PathPoint from, PathPoint to)
{
    painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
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

}  // namespace

void PathLayer::attach(FlightPath* path)
{
    if (path_) path_->attach(nullptr);
    path_ = path;
    if (path_) path_->attach(this);
    image_ = QImage();
    view_.update();
}

void PathLayer::paint(QPainter& painter)
{
    if (!path_ || path_->points().size() < 2) return;
    if (!fitsView()) redrawAll();
    painter.drawImage(QPoint(0, 0), image_);
}

void PathLayer::extended(PathPoint from, PathPoint to)
{
    // A view that changed size since is drawn whole at its next paint.
    if (fitsView()) {
        QPainter painter(&image_);
        preparePainter(painter);
        drawPiece(painter, from, to);
    }
    const QRect touched = touchedPixels(from, to);
    if (touched.isEmpty())
        view_.update();
    else
        view_.update(touched);
}

void PathLayer::cleared()
{
    image_ = QImage();
    view_.update();
}

bool PathLayer::fitsView() const
{
    const qreal ratio = view_.devicePixelRatioF();
    return !image_.isNull() && image_.devicePixelRatio() == ratio &&
           image_.size() == (QSizeF(view_.size()) * ratio).toSize();
}

void PathLayer::redrawAll()
{
    const qreal ratio = view_.devicePixelRatioF();
    image_ = QImage((QSizeF(view_.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::transparent);
    QPainter painter(&image_);
    preparePainter(painter);
    const std::vector<PathPoint>& points = path_->points();
    for (std::size_t i = 1; i < points.size(); ++i)
        if (!FlightPath::isBreak(points[i - 1]) && !FlightPath::isBreak(points[i]))
            drawPiece(painter, points[i - 1], points[i]);
}

}  // namespace lumiva

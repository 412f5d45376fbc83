#include "toolkit/qt/DiscPicture.h"

#include <QPainter>
#include <cmath>

namespace lumiva {

namespace {

// Larger discs are rare (the satellite is 9 pixels) and would hold a large picture.
constexpr double largestPictured = 64;
// Beyond this the box's place no longer splits exactly into whole pixels and a fraction.
constexpr double farthest = 1 << 22;

bool isWhole(qreal v)
{
    return std::floor(v) == v;
}

void drawStraight(QPainter& painter, const QRectF& box, QColor colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(box);
}

}  // namespace

void DiscPicture::draw(QPainter& painter, const QRectF& box, QColor colour)
{
    // Only where logical pixels are device pixels, shifted by whole ones, and the painter blends plainly.
    const QTransform& toDevice = painter.deviceTransform();
    const bool plain = toDevice.type() <= QTransform::TxTranslate && isWhole(toDevice.dx()) &&
                       isWhole(toDevice.dy()) && painter.opacity() == 1 &&
                       painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
                       painter.testRenderHint(QPainter::Antialiasing) && colour.alpha() == 255;
    const bool pictureable = plain && std::abs(box.left()) < farthest && std::abs(box.top()) < farthest &&
                             box.width() > 0 && box.height() > 0 && box.width() <= largestPictured &&
                             box.height() <= largestPictured;
    if (!pictureable) {
        drawStraight(painter, box, colour);
        return;
    }
    const double pixelX = std::floor(box.left()), pixelY = std::floor(box.top());
    const Look look{box.left() - pixelX, box.top() - pixelY, box.width(), box.height(), colour.rgba()};
    if (!(look == pictured_)) {
        const bool again = look == lastSeen_;
        lastSeen_ = look;
        if (!again) {
            drawStraight(painter, box, colour);
            return;
        }
        picture_ = QImage(int(std::ceil(look.fractionX + look.width)) + 2,
                          int(std::ceil(look.fractionY + look.height)) + 2, QImage::Format_ARGB32_Premultiplied);
        picture_.fill(Qt::transparent);
        QPainter onPicture(&picture_);
        onPicture.setRenderHint(QPainter::Antialiasing);
        drawStraight(onPicture, QRectF(look.fractionX + 1, look.fractionY + 1, look.width, look.height), colour);
        onPicture.end();
        pictured_ = look;
    }
    painter.drawImage(QPoint(int(pixelX) - 1, int(pixelY) - 1), picture_);
}

}  // namespace lumiva

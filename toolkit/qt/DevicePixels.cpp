/*
 * Scales logical rectangles to device pixels, rounding outwards.
 */
#include "toolkit/qt/DevicePixels.h"

#include <cmath>

namespace lumiva {

QRect toDevicePixels(const QRect& r, qreal ratio)
{
    const QPoint topLeft(int(std::floor(r.left() * ratio)), int(std::floor(r.top() * ratio)));
    // right() is the last column inside, hence the 1 added here and taken off below: at ratio 1.5,
    // columns 1 to 2 become 1 to 4.
    const QPoint end(int(std::ceil((r.right() + 1) * ratio)), int(std::ceil((r.bottom() + 1) * ratio)));
    return QRect(topLeft, end - QPoint(1, 1));
}

QRegion devicePixelsOf(const QRegion& area, qreal ratio, const QRect& bounds)
{
    QRegion devicePixels;
    for (const QRect& r : area) devicePixels += toDevicePixels(r, ratio).intersected(bounds);
    return devicePixels;
}

}  // namespace lumiva

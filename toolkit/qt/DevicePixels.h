#pragma once

#include <QRect>
#include <QRegion>

namespace lumiva {

/// The device pixels that a rectangle of logical pixels covers, in part or whole.
QRect toDevicePixels(const QRect& r, qreal ratio);

/// The device pixels of `bounds` that a region of logical pixels covers. At a fractional ratio neighbouring
/// rectangles share a row or column of device pixels; the region makes the pieces disjoint, so that nothing
/// drawn there is blended twice.
QRegion devicePixelsOf(const QRegion& area, qreal ratio, const QRect& bounds);

}  // namespace lumiva

#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

namespace lumiva {

/// Draws a filled antialiased disc, pixel for pixel as QPainter's drawEllipse draws it with no pen, and
/// keeps the picture of the last one, so that a disc that moves by whole device pixels, or stands still, is
/// copied rather than rasterised again. QPainter's coverage depends only on where the box lies within its
/// pixels, and its blend of a coverage is the blend of that coverage as a premultiplied picture, so both
/// ways give the same pixels over anything.
///
/// A picture costs a rasterisation of its own, so one is made only for a box that comes a second time in a
/// row at the same place within its pixels: a disc whose every frame lands elsewhere within them, as under
/// a planet's pull, is drawn straight and costs what it did.
class DiscPicture {
public:
    /// Draws the disc inscribed in `box` (the painter's logical pixels) in opaque `colour`; changes the
    /// painter's pen and brush.
    void draw(QPainter& painter, const QRectF& box, QColor colour);

private:
    // Where a box lies within its device pixels, its size and its colour: all that its pixels depend on.
    struct Look {
        double fractionX = -1, fractionY = -1, width = 0, height = 0;
        QRgb colour = 0;
        bool operator==(const Look&) const = default;
    };

    Look lastSeen_;
    Look pictured_;
    QImage picture_;  // pictured_'s disc, one transparent pixel around its box, top-left at its box's pixel
};

}  // namespace lumiva

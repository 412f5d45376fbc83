#include "toolkit/qt/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <span>

namespace lumiva {

namespace {

// Continents as polygons on a unit square, so the globe can be drawn at any size.
QPainterPath land(double size)
{
    static constexpr QPointF americas[] = {{0.18, 0.22}, {0.36, 0.16}, {0.42, 0.30}, {0.34, 0.42},
                                           {0.40, 0.52}, {0.46, 0.70}, {0.38, 0.88}, {0.30, 0.74},
                                           {0.26, 0.52}, {0.14, 0.40}};
    static constexpr QPointF eurasia[] = {{0.56, 0.14}, {0.80, 0.18}, {0.92, 0.34}, {0.78, 0.42},
                                          {0.70, 0.36}, {0.62, 0.40}, {0.54, 0.30}};
    static constexpr QPointF africa[] = {{0.56, 0.46}, {0.70, 0.46}, {0.76, 0.58},
                                         {0.68, 0.80}, {0.60, 0.74}, {0.54, 0.58}};
    QPainterPath path;
    for (const auto& outline : {std::span<const QPointF>(americas), std::span<const QPointF>(eurasia),
                                std::span<const QPointF>(africa)}) {
        QPolygonF polygon;
        for (const QPointF& p : outline) polygon << p * size;
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    return path;
}

}  // namespace

QImage earthPicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QRectF globe(0.5, 0.5, size - 1.0, size - 1.0);
    QRadialGradient ocean(globe.center() - QPointF(size * 0.15, size * 0.15), size * 0.7);
    ocean.setColorAt(0, QColor(70, 140, 255));
    ocean.setColorAt(1, QColor(10, 40, 150));
    painter.setBrush(ocean);
    painter.drawEllipse(globe);

    QPainterPath disc;
    disc.addEllipse(globe);
    painter.setClipPath(disc);
    painter.setBrush(QColor(40, 160, 60));
    painter.drawPath(land(size));
    return image;
}

QImage programIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    struct Disc {
        Qt::GlobalColor colour;
        int x, y, size;
    };
    static constexpr Disc discs[] = {
        {Qt::blue, 9, 9, 14},  {Qt::red, 1, 2, 8},       {Qt::yellow, 23, 2, 7},
        {Qt::green, 2, 23, 8}, {Qt::magenta, 22, 21, 9}, {Qt::cyan, 14, 0, 5},
    };
    for (const Disc& d : discs) {
        painter.setBrush(QColor(d.colour));
        painter.drawEllipse(d.x, d.y, d.size, d.size);
    }
    return image;
}

}  // namespace lumiva

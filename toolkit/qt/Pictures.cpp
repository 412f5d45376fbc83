#include "toolkit/qt/Pictures.h"

#include "toolkit/qt/FileIconEngine.h"

#include <QDirIterator>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QResource>

#include <cstring>
#include <span>

namespace lumiva {

namespace {

// The continents seen from above the Atlantic, as outlines on a unit square, so that the globe can be
// drawn at any size. A smooth curve runs through each outline's points.
constexpr QPointF northAmerica[] = {{0.20, 0.20}, {0.30, 0.14}, {0.42, 0.16}, {0.48, 0.23}, {0.43, 0.30},
                                    {0.39, 0.37}, {0.34, 0.44}, {0.29, 0.41}, {0.25, 0.34}, {0.18, 0.28}};
constexpr QPointF southAmerica[] = {{0.36, 0.51}, {0.44, 0.53}, {0.51, 0.60}, {0.48, 0.70}, {0.43, 0.79},
                                    {0.38, 0.88}, {0.35, 0.80}, {0.34, 0.68}, {0.32, 0.58}};
constexpr QPointF europe[] = {{0.56, 0.17}, {0.64, 0.12}, {0.75, 0.14}, {0.81, 0.22},
                              {0.73, 0.28}, {0.65, 0.30}, {0.58, 0.26}};
constexpr QPointF africa[] = {{0.56, 0.36}, {0.66, 0.34}, {0.76, 0.38}, {0.81, 0.48}, {0.77, 0.58},
                              {0.71, 0.70}, {0.65, 0.77}, {0.61, 0.67}, {0.58, 0.55}, {0.52, 0.46}};

// A closed Catmull-Rom curve through `points`, scaled by `size`.
QPainterPath smoothOutline(std::span<const QPointF> points, double size)
{
    const auto at = [&](std::size_t i) { return points[i % points.size()] * size; };
    const std::size_t n = points.size();
    QPainterPath path(at(0));
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF before = at(i + n - 1), from = at(i), to = at(i + 1), after = at(i + 2);
        path.cubicTo(from + (to - before) / 6, to - (after - from) / 6, to);
    }
    path.closeSubpath();
    return path;
}

QPainterPath land(double size)
{
    QPainterPath path;
    for (const auto outline : {std::span<const QPointF>(northAmerica), std::span<const QPointF>(southAmerica),
                               std::span<const QPointF>(europe), std::span<const QPointF>(africa)})
        path.addPath(smoothOutline(outline, size));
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

    // The sun stands to the upper left: the ocean is brightest there and the far side falls into shade.
    const QRectF globe(0.5, 0.5, size - 1.0, size - 1.0);
    const QPointF lit = globe.topLeft() + QPointF(size * 0.35, size * 0.32);
    QRadialGradient ocean(lit, size * 0.8);
    ocean.setColorAt(0, QColor(90, 170, 255));
    ocean.setColorAt(0.5, QColor(30, 100, 210));
    ocean.setColorAt(1, QColor(10, 35, 120));
    painter.setBrush(ocean);
    painter.drawEllipse(globe);

    QPainterPath disc;
    disc.addEllipse(globe);
    painter.setClipPath(disc);

    const QPainterPath continents = land(size);
    painter.setBrush(QColor(60, 155, 65));
    painter.drawPath(continents);
    // Dry land in the north of Africa, and ice at both poles.
    painter.save();
    painter.setClipPath(continents, Qt::IntersectClip);
    painter.setBrush(QColor(190, 170, 100));
    painter.drawEllipse(QPointF(size * 0.67, size * 0.43), size * 0.09, size * 0.05);
    painter.restore();
    painter.setBrush(QColor(235, 245, 255));
    painter.drawEllipse(QPointF(size * 0.5, size * 0.02), size * 0.22, size * 0.07);
    painter.drawEllipse(QPointF(size * 0.5, size * 0.99), size * 0.2, size * 0.06);

    QRadialGradient shade(lit, size * 0.85);
    shade.setColorAt(0, QColor(255, 255, 255, 40));
    shade.setColorAt(0.35, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 20, 150));
    painter.setBrush(shade);
    painter.drawEllipse(globe);

    // A thin haze of air around the rim.
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(150, 200, 255, 110), size * 0.025));
    painter.drawEllipse(globe.adjusted(size * 0.0125, size * 0.0125, -size * 0.0125, -size * 0.0125));
    return image;
}

QImage storedEarthPicture()
{
    // Premultiplied 32-bit pixels in the byte order of a little-endian processor, rows without padding.
    const QResource resource(QStringLiteral(":/pictures/earth.argb32"));
    constexpr qint64 bytes = qint64(storedEarthSize) * storedEarthSize * 4;
    const uchar* const kept = resource.data();
    // Uncompressed in the program's file, the pixels need no copy of their own: the image reads them where
    // they lie, and only a change to it would copy them. Rows of 32-bit pixels want 32-bit alignment.
    if (kept && resource.compressionAlgorithm() == QResource::NoCompression && resource.size() == bytes &&
        reinterpret_cast<quintptr>(kept) % alignof(quint32) == 0)
        return QImage(kept, storedEarthSize, storedEarthSize, storedEarthSize * 4,
                      QImage::Format_ARGB32_Premultiplied);
    const QByteArray pixels = resource.uncompressedData();
    QImage image(storedEarthSize, storedEarthSize, QImage::Format_ARGB32_Premultiplied);
    if (pixels.size() != image.sizeInBytes() || image.bytesPerLine() != storedEarthSize * 4)
        return earthPicture(storedEarthSize);
    std::memcpy(image.bits(), pixels.constData(), std::size_t(pixels.size()));
    return image;
}

QIcon programIcon()
{
    // The resources hold the pixels of the icon theme's PNG sizes, one file each ("48.argb32"). The names
    // are read here rather than matched by the iterator against a filter, which would bring in a regular
    // expression engine for it.
    QList<std::pair<int, QString>> files;
    QDirIterator file(QStringLiteral(":/icons"), QDir::Files);
    while (file.hasNext()) {
        file.next();
        if (!file.fileName().endsWith(QLatin1String(".argb32"))) continue;
        const int side = file.fileName().section(QLatin1Char('.'), 0, 0).toInt();
        if (side > 0) files.append({side, file.filePath()});
    }
    return QIcon(new FileIconEngine(std::move(files)));
}

}  // namespace lumiva

/*
 * Keeps a drawn line of text as pixels, turns it into bytes and back, and places it in labels of
 * other widths. at() checks nothing itself, so holdsFor() must have accepted the label and width
 * first. bytes() and fromBytes() have to agree on field order and stream version, as do write()
 * and read() for the two pictures inside.
 */
#include "toolkit/qt/HintPicture.h"

#include <QDataStream>
#include <QLabel>
#include <QResource>

#include <cstring>

namespace lumiva {

namespace {

void write(QDataStream& stream, const HintPicture::Placed& placed)
{
    const QImage pixels = placed.ink.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray rows;
    // Copied row by row at exactly four bytes a pixel, the layout that read() measures the array
    // against.
    for (int y = 0; y < pixels.height(); ++y)
        rows.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4);
    stream << qint32(placed.left) << qint32(pixels.width()) << qint32(pixels.height()) << rows;
}

// Rows of premultiplied 32-bit pixels in the byte order of the processor that wrote them, which is that
// of every processor the program is built for.
bool read(QDataStream& stream, int height, HintPicture::Placed& placed)
{
    qint32 left = 0, width = 0, rows = 0;
    QByteArray pixels;
    stream >> left >> width >> rows >> pixels;
    // A picture 300 wide and 20 high must bring 24000 bytes. The width is bounded before it enters
    // the product, and the image is made only once all the sizes agree.
    if (stream.status() != QDataStream::Ok || width <= 0 || width > 16384 || rows != height ||
        pixels.size() != qsizetype(width) * rows * 4)
        return false;
    placed.left = left;
    placed.ink = QImage(width, rows, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < rows; ++y)
        std::memcpy(placed.ink.scanLine(y), pixels.constData() + qsizetype(y) * width * 4, std::size_t(width) * 4);
    return true;
}

}  // namespace

bool HintPicture::holdsFor(const QLabel& label, int width) const
{
    // None of these reads a font: the requested font is a description until something measures it.
    return !atReference.ink.isNull() && !oneWider.ink.isNull() && label.text() == text &&
           label.font().toString() == font && label.logicalDpiY() == dpi && label.devicePixelRatio() == 1.0 &&
           width >= narrowest;
}

HintPicture::Placed HintPicture::at(int width) const
{
    const int shift = width - referenceWidth;
    // From a reference of 1248, a width of 1250 moves the line one column right. An odd shift
    // starts from the wider picture instead: 1251 gives (3 - 1) / 2 = 1, and 1247 gives (-1 - 1) /
    // 2 = -1, exact on both sides of the reference.
    if (shift % 2 == 0) return {atReference.left + shift / 2, atReference.ink};
    return {oneWider.left + (shift - 1) / 2, oneWider.ink};
}

QByteArray HintPicture::bytes() const
{
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << text << font << qint32(dpi) << qint32(narrowest) << qint32(height) << qint32(referenceWidth);
    write(stream, atReference);
    write(stream, oneWider);
    return out;
}

std::optional<HintPicture> HintPicture::fromBytes(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_6_0);
    HintPicture picture;
    qint32 dpi = 0, narrowest = 0, height = 0, referenceWidth = 0;
    stream >> picture.text >> picture.font >> dpi >> narrowest >> height >> referenceWidth;
    if (stream.status() != QDataStream::Ok || height <= 0) return std::nullopt;
    picture.dpi = dpi;
    picture.narrowest = narrowest;
    picture.height = height;
    picture.referenceWidth = referenceWidth;
    // The pictures are read in the order they were written, and bytes left over after the second
    // reject the whole.
    if (!read(stream, height, picture.atReference) || !read(stream, height, picture.oneWider) || !stream.atEnd())
        return std::nullopt;
    return picture;
}

std::optional<HintPicture> storedHintPicture()
{
    const QResource resource(QStringLiteral(":/pictures/hint.line"));
    if (!resource.isValid()) return std::nullopt;
    return HintPicture::fromBytes(resource.uncompressedData());
}

}  // namespace lumiva

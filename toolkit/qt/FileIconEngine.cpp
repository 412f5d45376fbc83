/*
 * Reads an icon's pixels from its resource at each request and holds only the list of sides and
 * names in between. The constructor sorts that list, and fileFor() depends on the order to choose
 * an entry. pixmap() loads the chosen entry with rawIconPicture() and shrinks it to what
 * actualSize() answers; paint() draws that result.
 */
#include "toolkit/qt/FileIconEngine.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <algorithm>

namespace lumiva {

QImage rawIconPicture(const QString& file, int side)
{
    // The image owns the bytes that the resource gives, and is made over them: no second copy of the
    // largest size, 256 KB.
    auto* bytes = new QByteArray(QResource(file).uncompressedData());
    // An absent resource gives no bytes, which a side of 0 would match, so the side is tested too.
    if (side <= 0 || bytes->size() != qsizetype(side) * side * 4) {
        delete bytes;
        return {};
    }
    return QImage(reinterpret_cast<const uchar*>(bytes->constData()), side, side, side * 4, QImage::Format_ARGB32,
                  [](void* owned) { delete static_cast<QByteArray*>(owned); }, bytes);
}

FileIconEngine::FileIconEngine(QList<std::pair<int, QString>> files) : files_(std::move(files))
{
    std::sort(files_.begin(), files_.end());
}

const std::pair<int, QString>* FileIconEngine::fileFor(const QSize& size) const
{
    if (files_.isEmpty()) return nullptr;
    const int side = std::max(size.width(), size.height());
    // With sides 16, 32 and 48, a request for 40 x 20 looks for 40 and gets 48.
    for (const auto& file : files_)
        if (file.first >= side) return &file;
    return &files_.back();
}

QSize FileIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    const auto* file = fileFor(size);
    if (!file) return {};
    const QSize picture(file->first, file->first);
    // A picture that fits both ways keeps its size; a 48 asked for at 40 x 20 becomes 20 x 20.
    return picture.boundedTo(size) == picture ? picture : picture.scaled(size, Qt::KeepAspectRatio);
}

QPixmap FileIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    const auto* file = fileFor(size);
    if (!file) return {};
    QImage picture = rawIconPicture(file->second, file->first);
    const QSize fit = actualSize(size, mode, state);
    if (!picture.isNull() && picture.size() != fit)
        picture = picture.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(picture));
}

void FileIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // The pixmap is chosen in device pixels: a 16 x 16 rect at ratio 2 asks for 32 x 32.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QList<QSize> FileIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const auto& file : files_) sizes.append(QSize(file.first, file.first));
    return sizes;
}

QIconEngine* FileIconEngine::clone() const
{
    return new FileIconEngine(files_);
}

QString FileIconEngine::key() const
{
    return QStringLiteral("FileIconEngine");
}

}  // namespace lumiva

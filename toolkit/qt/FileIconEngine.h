#pragma once

#include <QIconEngine>
#include <QList>
#include <QString>
#include <utility>

namespace lumiva {

/// An icon of one resource of raw pixels per size, read each time a size is asked for and kept nowhere: neither
/// in the icon, as QIcon keeps the files it is given, nor in Qt's pixmap cache, where QPixmap keeps every
/// file it reads. The window system takes a window's icon once, in every size, when it is set; kept, the
/// pictures would hold a third of a megabyte for the rest of the run for nothing.
///
/// The pixels are 32-bit ARGB, not premultiplied, in the byte order of a little-endian processor, rows
/// without padding: what reading a PNG with an alpha channel gives, so that no image decoder is loaded.
class FileIconEngine : public QIconEngine {
public:
    /// `files`: the square pictures, by their side in pixels.
    explicit FileIconEngine(QList<std::pair<int, QString>> files);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    /// The smallest picture at least `size`, or the largest, fitted as QIcon fits its pictures: scaled
    /// down smoothly, never up.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    // The picture that pixmap() reads for `size`: nullptr when there is none.
    const std::pair<int, QString>* fileFor(const QSize& size) const;

    QList<std::pair<int, QString>> files_;  // smallest first
};

/// The pixels of the resource `file`, as FileIconEngine reads them, as a `side` x `side` picture; a null
/// image when there is no such resource or it holds another size.
QImage rawIconPicture(const QString& file, int side);

}  // namespace lumiva

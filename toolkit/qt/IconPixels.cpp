// Writes the window icon's pictures, each PNG size of the desktop's icon theme, as the raw pixels that
// reading the PNG gives, for the resources: the window then sends them to the window system without a PNG
// decoder (libpng and Qt's image format plugins, a third of a megabyte of memory for the rest of the run).
// Run by scripts/pictures.sh.
#include <QFile>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_pixels PNG FILE\n");
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    // The format that reading a PNG with an alpha channel gives, and that the window reads back.
    if (picture.isNull() || picture.format() != QImage::Format_ARGB32 || picture.width() != picture.height() ||
        picture.bytesPerLine() != picture.width() * 4) {
        std::fprintf(stderr, "icon_pixels: %s is no square PNG of 32-bit pixels with alpha\n", argv[1]);
        return 1;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()) !=
            picture.sizeInBytes()) {
        std::fprintf(stderr, "icon_pixels: could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

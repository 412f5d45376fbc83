// Writes the first start's line as the label draws it with the system's fonts, with what it takes for the
// window to draw the same pixels without them, for the resources. Run by scripts/pictures.sh.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "app/FirstHint.h"
#include "toolkit/qt/HintLine.h"

namespace {

constexpr int edgeGap = 16;

// The line drawn by the label with its fonts, on a transparent ground, in a label `width` wide.
QImage drawn(QWidget& window, lumiva::HintLine& line, int width)
{
    window.resize(width + 2 * edgeGap, 400);
    if (line.width() != width) {
        std::fprintf(stderr, "hint_pixels: the line did not follow the window's width\n");
        std::exit(1);
    }
    QImage image(line.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    line.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The columns of `image` that hold ink, as [first, last]; first > last when none do.
std::pair<int, int> inkColumns(const QImage& image)
{
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0) first = std::min(first, x), last = std::max(last, x);
    }
    return {first, last};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: hint_pixels FILE\n");
        return 2;
    }
    QApplication application(argc, argv);
    QWidget window;
    lumiva::HintLine line(window, QString::fromUtf8(lumiva::firstHintText));
    window.show();

    lumiva::HintPicture picture;
    picture.text = line.text();
    picture.font = line.font().toString();
    picture.dpi = line.logicalDpiY();
    // The label of a 1280-pixel window.
    picture.referenceWidth = 1280 - 2 * edgeGap;
    const auto placed = [&](int width) {
        const QImage image = drawn(window, line, width);
        const auto [first, last] = inkColumns(image);
        picture.height = image.height();
        return lumiva::HintPicture::Placed{first, image.copy(first, 0, last - first + 1, image.height())};
    };
    picture.atReference = placed(picture.referenceWidth);
    picture.oneWider = placed(picture.referenceWidth + 1);
    if (picture.atReference.ink.isNull() || picture.oneWider.ink.height() != picture.atReference.ink.height()) {
        std::fprintf(stderr, "hint_pixels: the label drew no line\n");
        return 1;
    }
    picture.narrowest = picture.referenceWidth;
    while (picture.narrowest > 1 && line.heightForWidth(picture.narrowest - 1) == picture.height)
        --picture.narrowest;

    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = picture.bytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "hint_pixels: could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d x %d pixels of ink, one row from a label %d wide, in %s at %d dpi\n", argv[1],
                picture.atReference.ink.width(), picture.height, picture.narrowest, qPrintable(picture.font), picture.dpi);
    return 0;
}

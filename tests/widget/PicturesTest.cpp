// The program's pictures: the icon in every size the desktop asks for, and the Earth.
#include <gtest/gtest.h>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QResource>

#include "toolkit/qt/FileIconEngine.h"
#include "toolkit/qt/Pictures.h"

using namespace lumiva;

namespace {

// How many pixels of `image` are mostly of one hue: red, green, blue, yellow, magenta or cyan.
int countOf(const QImage& image, QRgb wanted)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const auto on = [](int channel) { return channel > 150; };
            const auto off = [](int channel) { return channel < 110; };
            const auto match = [&](int channel, int want) { return want ? on(channel) : off(channel); };
            if (c.alpha() > 200 && match(c.red(), qRed(wanted)) && match(c.green(), qGreen(wanted)) &&
                match(c.blue(), qBlue(wanted)))
                ++n;
        }
    return n;
}

}  // namespace

TEST(ProgramIcon, HoldsEverySizeAndShowsSixDiscsEvenAtTheSmallest)
{
    const QIcon icon = programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        ASSERT_TRUE(sizes.contains(QSize(size, size))) << size;
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        EXPECT_EQ(image.size(), QSize(size, size)) << "a sharp picture, not a scaled one";
        EXPECT_EQ(qAlpha(image.pixel(0, size - 1 - size / 2)), 0) << "transparent between the discs";
        for (QRgb disc : {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0),
                          qRgb(255, 0, 255), qRgb(0, 255, 255)})
            EXPECT_GE(countOf(image, disc), 2)
                << size << " px lacks the disc " << QColor(disc).name().toStdString();
    }
    EXPECT_EQ(sizes.size(), 8);
    // Between two sizes the larger is scaled down to fit; past the largest nothing is scaled up.
    for (const auto& [asked, given] :
         {std::pair{QSize(20, 20), QSize(20, 20)}, std::pair{QSize(40, 30), QSize(30, 30)},
          std::pair{QSize(512, 512), QSize(256, 256)}})
        EXPECT_EQ(icon.pixmap(asked, 1.0).size(), given) << asked.width() << " x " << asked.height();
}

// The window sends the kept pixels: they must be those of the icon theme's PNGs (scripts/pictures.sh keeps
// them), the same to the window system as the PNGs read.
TEST(ProgramIcon, TheKeptPixelsAreThoseOfThePngs)
{
    const QIcon icon = programIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString png = QStringLiteral(LUMIVA_ICONS "/%1x%1/apps/" LUMIVA_APP_ID ".png").arg(size);
        const QImage read(png);
        ASSERT_FALSE(read.isNull()) << png.toStdString();
        const QImage kept = rawIconPicture(QStringLiteral(":/icons/%1.argb32").arg(size), size);
        ASSERT_EQ(kept.size(), read.size()) << size;
        EXPECT_EQ(kept, read) << size << " px: run scripts/pictures.sh after changing the icons";
        EXPECT_EQ(icon.pixmap(QSize(size, size), 1.0).toImage(), QPixmap::fromImage(read).toImage()) << size;
    }
}

TEST(EarthPicture, AShadedGlobeOfOceanAndLandOnATransparentSquare)
{
    const QImage earth = earthPicture(192);
    ASSERT_EQ(earth.size(), QSize(192, 192));
    for (QPoint corner : {QPoint(0, 0), QPoint(191, 0), QPoint(0, 191), QPoint(191, 191)})
        EXPECT_EQ(qAlpha(earth.pixel(corner)), 0);

    int ocean = 0, land = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 192; ++x) {
            const QColor c = earth.pixelColor(x, y);
            if (c.alpha() < 255) continue;
            if (c.blue() > c.red() + 40 && c.blue() > c.green()) ++ocean;
            if (c.green() > c.red() + 30 && c.green() > c.blue() + 30) ++land;
        }
    const int disc = 3.14159 * 96 * 96;
    EXPECT_GT(ocean, disc / 3) << "mostly ocean";
    EXPECT_GT(land, disc / 8) << "continents";

    // Lit from the upper left: the same ocean is brighter there than towards the lower right.
    const QColor lit = earth.pixelColor(30, 96), shaded = earth.pixelColor(96, 170);
    EXPECT_GT(lit.value(), shaded.value() + 40)
        << lit.name().toStdString() << " " << shaded.name().toStdString();

    // Drawn smoothly: the rim fades over a pixel or two instead of stepping from opaque to clear.
    int partial = 0;
    for (int x = 0; x < 96; ++x) {
        const int a = qAlpha(earth.pixel(x, 96));
        if (a > 0 && a < 255) ++partial;
    }
    EXPECT_GE(partial, 1);
}

// The window shows the kept pixels: they must be those that the code draws (scripts/pictures.sh keeps them).
TEST(EarthPicture, TheKeptPixelsAreThoseTheCodeDraws)
{
    ASSERT_EQ(QResource(QStringLiteral(":/pictures/earth.argb32")).uncompressedData().size(),
              storedEarthSize * storedEarthSize * 4)
        << "the pixels are kept in the resources, not drawn again at start-up";
    const QImage kept = storedEarthPicture();
    const QImage drawn = earthPicture(storedEarthSize);
    ASSERT_EQ(kept.size(), drawn.size());
    ASSERT_EQ(kept.format(), drawn.format());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) differing += kept.pixel(x, y) != drawn.pixel(x, y);
    EXPECT_EQ(differing, 0) << "run scripts/pictures.sh after changing the picture";
}

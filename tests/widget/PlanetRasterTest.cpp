// The planet layer's rasteriser against QPainter's own antialiased ellipses.
#include <gtest/gtest.h>
#include <QPainter>

#include <cstdlib>
#include <random>
#include <vector>

#include "toolkit/qt/PlanetRaster.h"

using namespace lumiva;

namespace {

constexpr QRgb sentinel = 0xFF203040;  // what the rasteriser must leave alone outside its clip
constexpr QRgb red = 0xFFFF0000;

QImage canvas()
{
    QImage image(120, 100, QImage::Format_RGB32);
    image.fill(sentinel);
    return image;
}

QImage paintedByQPainter(const QRectF& box, QRgb colour)
{
    QImage image = canvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(colour));
    painter.drawEllipse(box);
    return image;
}

int largestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

struct EllipseCase {
    const char* name;
    QRectF box;
    int tolerance;  // rounding alone, or the offset to the nearest sixteenth of a pixel
};

class PlanetRasterTest : public testing::TestWithParam<EllipseCase> {};

TEST_P(PlanetRasterTest, LooksLikeQPainter)
{
    const EllipseCase& c = GetParam();
    QImage image = canvas();
    PlanetRaster raster;
    ASSERT_TRUE(raster.draw(image, c.box, red, image.rect()));
    EXPECT_LE(largestChannelDifference(image, paintedByQPainter(c.box, red)), c.tolerance);
    // A second draw comes from the cached mask and blends over the first like QPainter's second ellipse.
    ASSERT_TRUE(raster.draw(image, c.box, 0xFF00FF00, image.rect()));
    QImage twice = paintedByQPainter(c.box, red);
    QPainter painter(&twice);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::green);
    painter.drawEllipse(c.box);
    painter.end();
    EXPECT_LE(largestChannelDifference(image, twice), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PlanetRasterTest,
    testing::Values(EllipseCase{"Whole", {10, 10, 55, 55}, 1}, EllipseCase{"Tiny", {3, 4, 2, 2}, 1},
                    EllipseCase{"Flat", {10, 50, 80, 3}, 1}, EllipseCase{"NoWidth", {5, 5, 0, 30}, 0},
                    EllipseCase{"OverTheTopLeftEdge", {-20, -15, 55, 40}, 1},
                    EllipseCase{"OverTheBottomRightEdge", {90, 80, 55, 40}, 1},
                    EllipseCase{"SubPixel", {20.5, 30.25, 17.75, 9.5}, 1},
                    EllipseCase{"BetweenSixteenths", {20.03, 30.47, 31, 21}, 16},
                    EllipseCase{"Outside", {-200, 300, 40, 40}, 0}),
    [](const testing::TestParamInfo<EllipseCase>& info) { return std::string(info.param.name); });

TEST(PlanetRasterClipTest, TouchesOnlyTheClip)
{
    QImage image = canvas();
    PlanetRaster raster;
    const QRect clip(30, 20, 15, 10);
    ASSERT_TRUE(raster.draw(image, {10, 10, 55, 55}, red, clip));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!clip.contains(x, y)) {
                ASSERT_EQ(image.pixel(x, y), sentinel) << x << "," << y;
            }
    EXPECT_EQ(image.pixel(37, 29), red);
}

TEST(PlanetRasterClipTest, LeavesBoxesItCannotMaskToTheCaller)
{
    QImage image = canvas();
    PlanetRaster raster;
    const double nan = std::nan("");
    for (const QRectF& box : {QRectF(0, 0, 5000, 20), QRectF(0, 0, 20, -1), QRectF(nan, 0, 20, 20),
                              QRectF(0, 0, nan, 20), QRectF(1e9, 0, 20, 20)})
        EXPECT_FALSE(raster.draw(image, box, red, image.rect())) << box.x() << "," << box.width();
    EXPECT_EQ(largestChannelDifference(image, canvas()), 0);
}

// In a pile, the solid middles of the planets above paint over most of each one. With the covers that
// they leave, worked out from the front, each planet skips those pixels, and the picture is exactly the
// pile drawn whole from the back, in any clip: piles of planets of every size, whole and sub-pixel
// positions, some larger than the clip and some too large to mask.
TEST(PlanetRasterCoverTest, SkippingWhatIsCoveredLeavesThePictureAsDrawnWhole)
{
    std::mt19937 random(20261224);
    std::uniform_real_distribution<double> position(-30, 110), size(0, 70), unit(0, 1);
    for (int pile = 0; pile < 40; ++pile) {
        struct Planet {
            QRectF box;
            QRgb colour;
        };
        std::vector<Planet> planets;  // the front one first
        for (int i = 0; i < 60; ++i) {
            const double side = unit(random) < 0.05 ? 3000 : size(random);
            const double x = unit(random) < 0.5 ? std::round(position(random)) : position(random);
            planets.push_back(
                {QRectF(x, position(random), side, size(random)), 0xFF000000u | QRgb(random())});
        }
        const int left = int(unit(random) * 60), top = int(unit(random) * 50);
        const QRect clip(left, top, 1 + int(unit(random) * (119 - left)), 1 + int(unit(random) * (99 - top)));
        PlanetRaster raster;

        QImage whole = canvas();
        for (auto p = planets.rbegin(); p != planets.rend(); ++p)
            if (!raster.draw(whole, p->box, p->colour, clip)) whole.fill(p->colour);

        QImage skipping = canvas();
        PileCovers covers;
        covers.start(clip, planets.size());
        for (const Planet& p : planets) covers.addNext(raster, skipping, p.box);
        for (std::size_t k = planets.size(); k-- > 0;) {
            const RowCover hidden = covers.over(k);
            if (!raster.draw(skipping, planets[k].box, planets[k].colour, clip, &hidden))
                skipping.fill(planets[k].colour);
        }
        ASSERT_EQ(largestChannelDifference(whole, skipping), 0) << "pile " << pile;
    }
}

// Deep piles, as in a crowded world: once the planets taken in from the front cover the whole clip, the
// ones behind them are left out, and the picture is still the pile drawn whole. Clips of every shape, from
// a pixel to the whole canvas, and piles that never cover some clips.
TEST(PlanetRasterCoverTest, LeavingOutWhatLiesBehindAWholeCoverLeavesThePictureAsDrawnWhole)
{
    std::mt19937 random(20261225);
    std::uniform_real_distribution<double> unit(0, 1);
    int leftOut = 0, neverWhole = 0;
    for (int pile = 0; pile < 60; ++pile) {
        struct Planet {
            QRectF box;
            QRgb colour;
        };
        std::vector<Planet> planets;  // the front one first
        const double side = 20 + unit(random) * 50, spread = 100 - side;
        for (int i = 0; i < 200; ++i) {
            const double x = -10 + unit(random) * spread, y = -10 + unit(random) * spread;
            planets.push_back(
                {QRectF(unit(random) < 0.3 ? std::round(x) : x, y, side, side * (0.8 + 0.4 * unit(random))),
                 0xFF000000u | QRgb(random())});
        }
        const int left = int(unit(random) * 100), top = int(unit(random) * 80);
        const QRect clip(left, top, 1 + int(unit(random) * (119 - left)), 1 + int(unit(random) * (99 - top)));
        PlanetRaster raster;

        QImage whole = canvas();
        for (auto p = planets.rbegin(); p != planets.rend(); ++p) raster.draw(whole, p->box, p->colour, clip);

        QImage front = canvas();
        PileCovers covers;
        covers.start(clip, planets.size());
        std::size_t shown = planets.size();
        for (std::size_t k = 0; k < planets.size() && shown == planets.size(); ++k) {
            covers.addNext(raster, front, planets[k].box);
            if (covers.whole()) shown = k + 1;
        }
        for (std::size_t k = shown; k-- > 0;) {
            const RowCover hidden = covers.over(k);
            raster.draw(front, planets[k].box, planets[k].colour, clip, &hidden);
        }
        ASSERT_EQ(largestChannelDifference(whole, front), 0) << "pile " << pile << ", " << shown << " shown";
        leftOut += shown < planets.size();
        neverWhole += shown == planets.size();
    }
    // Both ways out of the loop were taken.
    EXPECT_GT(leftOut, 10);
    EXPECT_GT(neverWhole, 0);
}

TEST(PlanetRasterCacheTest, ManyDistinctSizesStayWithinTheBudget)
{
    // Narrow and empty masks are mostly bookkeeping per row: that must count against the budget too.
    QImage image = canvas();
    PlanetRaster raster;
    for (int i = 0; i < 6000; ++i) {
        const QRectF box(5, 5, i % 2 ? 0.5 : 0, 1000 + i / 64.0);
        ASSERT_TRUE(raster.draw(image, box, red, image.rect()));
        ASSERT_LE(raster.cachedBytes(), PlanetRaster::maskBudget) << "after " << i + 1 << " masks";
    }
}

}  // namespace

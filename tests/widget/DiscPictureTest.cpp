// The satellite's disc drawn through its kept picture against QPainter's own antialiased ellipse, pixel
// for pixel, over a background of every colour and through clips that cut it.
#include <gtest/gtest.h>
#include <QPainter>

#include <cmath>
#include <random>

#include "toolkit/qt/DiscPicture.h"

using namespace lumiva;

namespace {

const QColor yellow(255, 255, 0);

QImage noise(std::mt19937& random)
{
    QImage image(200, 160, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, random() | 0xFF000000u);
    return image;
}

void prepare(QPainter& painter, QPointF shift, qreal scale, const QRect& clip)
{
    painter.translate(shift);
    painter.scale(scale, scale);
    painter.setClipRect(clip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

struct Flight {
    const char* name;
    QRectF first;     // the disc's first box
    QPointF step;     // how far it moves each frame
    int frames;
    QPointF shift;    // the painter's translation
    qreal scale;      // and its scale
};

class DiscPictureTest : public testing::TestWithParam<Flight> {};

TEST_P(DiscPictureTest, DrawsWhatQPainterDraws)
{
    const Flight& f = GetParam();
    std::mt19937 random(7);
    DiscPicture disc;
    for (int frame = 0; frame < f.frames; ++frame) {
        const QRectF box = f.first.translated(f.step * frame);
        // Clips that cut the disc on each side in turn, and ones that hold it whole.
        const QRect clip = box.toAlignedRect().adjusted(-3 + frame % 5, -2 + frame % 3, 2 - frame % 4, 3 - frame % 6);
        const QImage background = noise(random);
        QImage expected = background, drawn = background;
        {
            QPainter painter(&expected);
            prepare(painter, f.shift, f.scale, clip);
            painter.setPen(Qt::NoPen);
            painter.setBrush(yellow);
            painter.drawEllipse(box);
        }
        {
            QPainter painter(&drawn);
            prepare(painter, f.shift, f.scale, clip);
            disc.draw(painter, box, yellow);
        }
        ASSERT_EQ(drawn, expected) << "frame " << frame << ", box " << box.x() << ", " << box.y();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flights, DiscPictureTest,
    testing::Values(
        Flight{"WholePixelSteps", {20.3f, 40.71f, 9, 9}, {1, 0}, 40, {}, 1},
        Flight{"DiagonalWholeSteps", {10.125, 5.5, 9, 9}, {2, 3}, 30, {}, 1},
        Flight{"StandingStill", {60.9f, 70.02f, 9, 9}, {0, 0}, 10, {}, 1},
        Flight{"FractionalSteps", {30.1f, 30.2f, 9, 9}, {0.37, -0.61}, 30, {}, 1},
        Flight{"NegativePlaces", {-4.6f, -3.3f, 9, 9}, {1, 1}, 20, {}, 1},
        Flight{"LargeOddBox", {15.75, 12.4f, 37.3f, 21.9f}, {1, 1}, 25, {}, 1},
        Flight{"TinyBox", {50.5, 50.25, 1.5, 0.75}, {-1, 0}, 20, {}, 1},
        Flight{"PainterShiftedByWholePixels", {20.3f, 40.71f, 9, 9}, {1, 0}, 20, {7, -5}, 1},
        Flight{"PainterShiftedByAFraction", {20.3f, 40.71f, 9, 9}, {1, 0}, 20, {0.5, 0.25}, 1},
        Flight{"ScaledScreen", {20.3f, 40.71f, 9, 9}, {1, 0}, 20, {}, 1.5}),
    [](const testing::TestParamInfo<Flight>& info) { return info.param.name; });

}  // namespace

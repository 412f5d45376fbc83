// The path drawn from its points into each repaint, against a layer of the window's size that has every
// piece drawn into it in turn and is laid over the window whole: the same pixels wherever the window is
// repainted (within a unit on scaled screens), at scales 1, 1.5 and 2, for random paths with long pieces,
// pieces leaving the window and breaks. Run with QT_SCALE_FACTOR set by CTest.
#include <gtest/gtest.h>
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <random>

#include "toolkit/qt/PathLayer.h"

using namespace lumiva;

namespace {

constexpr int width = 400, height = 300;

QColor lineColour()
{
    const Colour c = FlightPath::lineColour;
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A window's picture under the line: something of every colour, so that the blending shows.
QImage background(qreal ratio)
{
    QImage image((QSizeF(width, height) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF));
    image.setDevicePixelRatio(ratio);
    return image;
}

// The way the line was drawn before: every piece in turn into a transparent image of the window's size.
QImage windowSizedLayer(const std::vector<PathPoint>& points, qreal ratio)
{
    QImage layer((QSizeF(width, height) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(lineColour(), 1, Qt::SolidLine, Qt::FlatCap));
    for (std::size_t i = 1; i < points.size(); ++i)
        if (!FlightPath::isBreak(points[i - 1]) && !FlightPath::isBreak(points[i]))
            painter.drawLine(QPointF(points[i - 1].x, points[i - 1].y), QPointF(points[i].x, points[i].y));
    return layer;
}

// A flight's steps of a few pixels, now and then a long one, one that leaves the window, or a jump.
void fly(FlightPath& path, std::mt19937& random, int steps)
{
    std::uniform_real_distribution<float> unit(0, 1);
    PathPoint at{unit(random) * width, unit(random) * height};
    path.begin(at);
    for (int i = 0; i < steps; ++i) {
        const float kind = unit(random);
        const float length = kind < 0.9f    ? 1 + 5 * unit(random)
                             : kind < 0.97f ? 40 + 300 * unit(random)
                                            : 900;
        const float angle = 6.2832f * unit(random);
        at = {at.x + length * std::cos(angle), at.y + length * std::sin(angle)};
        if (at.x < -200 || at.x > width + 200 || at.y < -200 || at.y > height + 200)
            at = {unit(random) * width, unit(random) * height};
        if (unit(random) < 0.01f)
            path.jumpTo(at);
        else
            path.add(at);
    }
}

QRegion someRepaint(std::mt19937& random)
{
    std::uniform_int_distribution<int> x(-10, width), y(-10, height), side(1, 60), count(1, 5);
    QRegion region;
    for (int n = count(random); n-- > 0;) region += QRect(x(random), y(random), side(random), side(random));
    return region;
}

// How many pixels of `area` the layer paints otherwise than the window-sized layer `over` would, both over
// `under`. On a scaled screen the line is drawn through another transform than a scaled layer's, and an edge
// pixel can come out a unit off; on an unscaled one every pixel is the same.
int pixelsDifferingFromTheLayer(PathLayer& layer, const QRegion& area, const QImage& under, const QImage& over,
                                qreal ratio)
{
    QImage expected = under, actual = under;
    for (QImage* target : {&expected, &actual}) {
        QPainter painter(target);
        painter.setClipRegion(area);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (target == &expected)
            painter.drawImage(QPoint(0, 0), over);
        else
            layer.paint(painter, area);
    }
    const int tolerance = ratio == 1 ? 0 : 1;
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
            differing += std::abs(qRed(e) - qRed(a)) > tolerance || std::abs(qGreen(e) - qGreen(a)) > tolerance ||
                         std::abs(qBlue(e) - qBlue(a)) > tolerance;
        }
    return differing;
}

}  // namespace

TEST(PathLayerTest, EveryRepaintShowsTheSamePixelsAsAWindowSizedLayer)
{
    QWidget view;
    view.resize(width, height);
    const qreal ratio = view.devicePixelRatioF();
    std::mt19937 random(20261225);
    for (int round = 0; round < 12; ++round) {
        FlightPath path;
        path.setOn(true);
        PathLayer layer(view);
        layer.attach(&path);
        fly(path, random, round < 4 ? 200 : 3000);
        const QImage under = background(ratio);
        const QImage over = windowSizedLayer(path.points(), ratio);
        for (int repaint = 0; repaint < 8; ++repaint) {
            const QRegion area = repaint == 0 ? QRegion(0, 0, width, height) : someRepaint(random);
            ASSERT_EQ(pixelsDifferingFromTheLayer(layer, area, under, over, ratio), 0)
                << "round " << round << ", repaint " << repaint << " of " << path.points().size()
                << " points at a device pixel ratio of " << ratio;
        }
        layer.attach(nullptr);
    }
}

// Frame after frame, each repainting only around the satellite's old and new place as a flight does, while
// the path grows: whole-pixel steps, fractional ones, pieces too long for what was kept of the line near
// the satellite, jumps, and steps out of the window and back.
TEST(PathLayerTest, EveryFrameShowsTheSamePixelsAsAWindowSizedLayer)
{
    QWidget view;
    view.resize(width, height);
    const qreal ratio = view.devicePixelRatioF();
    const QImage under = background(ratio);
    std::mt19937 random(25122026);
    std::uniform_real_distribution<float> unit(0, 1);
    FlightPath path;
    path.setOn(true);
    PathLayer layer(view);
    layer.attach(&path);
    PathPoint at{20.5f, 150.25f};
    path.begin(at);
    for (int frame = 0; frame < 400; ++frame) {
        const PathPoint before = at;
        const float kind = unit(random);
        if (kind < 0.6f)
            at = {at.x + 1, at.y};
        else if (kind < 0.9f)
            at = {at.x + 3 * unit(random) - 1, at.y + 4 * unit(random) - 2};
        else if (kind < 0.97f)
            at = {at.x + 80 * unit(random) - 40, at.y + 80 * unit(random) - 40};
        else
            at = {unit(random) * width, unit(random) * height};
        if (at.x < -20 || at.x > width + 20 || at.y < -20 || at.y > height + 20) at = {40, 150.25f};
        if (kind > 0.995f)
            path.jumpTo(at);
        else
            path.add(at);
        const auto around = [](PathPoint p) { return QRect(int(std::floor(p.x)) - 7, int(std::floor(p.y)) - 7, 15, 15); };
        const QRegion area = QRegion(around(before)) + around(at);
        const QImage over = windowSizedLayer(path.points(), ratio);
        ASSERT_EQ(pixelsDifferingFromTheLayer(layer, area, under, over, ratio), 0)
            << "frame " << frame << " at a device pixel ratio of " << ratio;
    }
    layer.attach(nullptr);
}

// Between paints the line holds only the bounds of its runs of points, however large the window.
TEST(PathLayerTest, TheLineHoldsNoImageOfTheWindow)
{
    QWidget view;
    view.resize(3840, 2160);
    FlightPath path;
    PathLayer layer(view);
    layer.attach(&path);
    path.setOn(true);
    std::mt19937 random(7);
    fly(path, random, 100000);
    QImage target(view.size(), QImage::Format_RGB32);
    {
        QPainter painter(&target);
        layer.paint(painter, QRegion(0, 0, 3840, 2160));
    }
    EXPECT_GT(layer.bytes(), 0u);
    EXPECT_LE(layer.bytes(), path.points().size() / 64 * 16 + 64 * 16) << "16 bytes a run of 64 pieces";
    path.begin({20, 20});
    EXPECT_EQ(layer.bytes(), 0u) << "a new launch";
    path.add({120, 20});
    {
        QPainter painter(&target);
        layer.paint(painter, QRegion(0, 0, 3840, 2160));
    }
    path.setOn(false);
    EXPECT_EQ(layer.bytes(), 0u) << "J turned it off";
    layer.attach(nullptr);
}

// The first start's line drawn from its kept picture, against the label drawing it with the fonts.
#include <gtest/gtest.h>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "app/FirstHint.h"
#include "toolkit/qt/HintLine.h"
#include "toolkit/qt/HintPicture.h"

using namespace lumiva;

namespace {

// A window under the line: all black, as a first start shows it, or with stripes of other colours, from the
// planets' bright ones to white, so that each pixel of the text is blended over something different.
class Ground : public QWidget {
public:
    explicit Ground(bool striped) : striped_(striped) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!striped_) return;
        for (int x = 0; x < width(); x += 7)
            painter.fillRect(x, 0, 4, height(), QColor::fromHsv((x * 13) % 360, 255, 100 + (x * 5) % 156));
        painter.fillRect(width() - 40, 0, 40, height(), Qt::white);
    }

private:
    bool striped_;
};

// What a window `width` wide shows with the line.
QImage shown(int width, bool striped, std::optional<HintPicture> picture)
{
    Ground window(striped);
    window.resize(width, 300);
    HintLine line(window, QString::fromUtf8(firstHintText), std::move(picture));
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels of `a` and `b` differ, and the largest difference of a channel.
std::pair<int, int> differences(const QImage& a, const QImage& b)
{
    int pixels = 0, most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int channel = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                          std::abs(qBlue(p) - qBlue(q))});
            pixels += channel != 0;
            most = std::max(most, channel);
        }
    return {pixels, most};
}

}  // namespace

namespace {

const HintPicture& stored()
{
    static const std::optional<HintPicture> picture = storedHintPicture();
    EXPECT_TRUE(picture.has_value()) << "scripts/pictures.sh keeps the line in the resources";
    return *picture;
}

}  // namespace

// Fails when the fonts draw the line otherwise than the kept picture: run scripts/pictures.sh. Over black, as
// a first start shows it, every pixel is the same. Over a planet moved beneath it a pixel may be one step
// of a channel off: the fonts' glyphs are blended in one rounding, the picture's kept pixels in two.
TEST(HintPicture, ShowsWhatTheFontsDrawAtEveryWidthThatHoldsTheLine)
{
    const HintPicture& picture = stored();
    ASSERT_EQ(picture.text, QString::fromUtf8(firstHintText));
    const int inkPixels = picture.atReference.ink.width() * picture.height;
    // The line's label is 32 pixels narrower than the window; both parities, the narrowest and wide ones.
    for (int labelWidth : {picture.narrowest, picture.narrowest + 1, 1000, 1001, 1248, 1249, 1888, 3808, 3809}) {
        Ground window(false);
        window.resize(labelWidth + 32, 300);
        HintLine line(window, QString::fromUtf8(firstHintText));
        window.show();
        ASSERT_EQ(line.width(), labelWidth);
        EXPECT_TRUE(picture.holdsFor(line, labelWidth)) << labelWidth;
        EXPECT_EQ(line.height(), picture.height) << labelWidth;
        EXPECT_TRUE(shown(labelWidth + 32, false, std::nullopt) == shown(labelWidth + 32, false, picture))
            << "over black, a label " << labelWidth << " pixels wide";
        const auto [pixels, most] =
            differences(shown(labelWidth + 32, true, std::nullopt), shown(labelWidth + 32, true, picture));
        EXPECT_LE(most, 1) << "over colours, a label " << labelWidth << " pixels wide";
        EXPECT_LT(pixels, inkPixels / 100) << "over colours, a label " << labelWidth << " pixels wide";
    }
}

// A window too narrow for one row wraps the line, with the fonts; so does any other text or font.
TEST(HintPicture, HoldsOnlyForTheSameLineOnOneRow)
{
    const HintPicture& picture = stored();
    Ground window(false);
    window.resize(picture.narrowest + 31, 300);
    HintLine line(window, QString::fromUtf8(firstHintText), picture);
    window.show();
    EXPECT_FALSE(picture.holdsFor(line, line.width()));
    EXPECT_GT(line.height(), picture.height) << "two rows";

    QLabel other(QStringLiteral("Toinen rivi"));
    EXPECT_FALSE(picture.holdsFor(other, 2000));
    QLabel bold(QString::fromUtf8(firstHintText));
    QFont font = bold.font();
    font.setBold(true);
    bold.setFont(font);
    EXPECT_FALSE(picture.holdsFor(bold, 2000));
}

TEST(HintPicture, ReadsBackWhatItWroteAndRefusesAnythingLess)
{
    const HintPicture& picture = stored();
    const QByteArray bytes = picture.bytes();
    const std::optional<HintPicture> again = HintPicture::fromBytes(bytes);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->text, picture.text);
    EXPECT_EQ(again->font, picture.font);
    EXPECT_EQ(again->narrowest, picture.narrowest);
    EXPECT_TRUE(again->atReference.ink == picture.atReference.ink);
    EXPECT_TRUE(again->oneWider.ink == picture.oneWider.ink);
    for (qsizetype cut : {qsizetype(0), qsizetype(3), bytes.size() / 3, bytes.size() - 1})
        EXPECT_FALSE(HintPicture::fromBytes(bytes.left(cut)).has_value()) << cut << " bytes";
    EXPECT_FALSE(HintPicture::fromBytes(bytes + "x").has_value()) << "a byte too many";
}

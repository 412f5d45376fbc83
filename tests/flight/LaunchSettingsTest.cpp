/*
 * Drives the two launch dialogs through a fake toolkit: a test queues typed answers, calls a click
 * function, then inspects the scene field, the prompts shown and the warnings. Refused answers
 * make the dialog open again, so the number of recorded prompts tells whether an answer was
 * accepted at once. Power is rounded to a 32-bit integer, while the angle is typed in degrees and
 * stored as float radians. The later angle tests go the other way and check the degrees text
 * offered as the default. Answers must be queued before the click, since the dialog runs to its
 * end inside that call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "flight/LaunchSettings.h"
#include "flight/NumericAnswer.h"
#include "scene/Operations.h"
#include "tests/flight/AnswerPrinting.h"
#include "toolkit/fake/FakeToolkit.h"

namespace lumiva {
namespace {

class LaunchSettingsTest : public testing::Test {
protected:
    LaunchSettingsTest()
    {
        // The Earth's box has to match planet 0 before the satellite is placed, so that each test
        // starts with the scene in a consistent launch position.
        scene.Öörth.moveAndSize(scene.Planeetta(0)->box());
        KohdistaSatelliitti(scene);
    }

    FakeToolkit toolkit;
    Scene scene;
};

// ---- Launch power ----

struct PowerCase {
    const char* answer;
    std::optional<std::int32_t> power;  // nothing: refused
};

// GoogleTest finds this overload by argument type, so it must stay in the same namespace as the
// struct. Without it, a failing case would be printed as raw bytes.
void PrintTo(const PowerCase& c, std::ostream* os)
{
    printAnswer(c.answer, os);
}

class LaunchPowerTest : public LaunchSettingsTest, public testing::WithParamInterface<PowerCase> {};

TEST_P(LaunchPowerTest, NumericAnswerIsRoundedTiesToEvenAndAnyOtherIsAskedAgain)
{
    const PowerCase c = GetParam();
    // Neither 33 nor the fallback answer 1 is an expected value in the table, so a field left
    // untouched or filled from the wrong answer cannot pass by accident.
    scene.LaukaisuVoima = 33;
    const Box satelliteBefore = scene.Satelliitti.box();
    // The second answer is reached only when the first is refused. An accepted case must stop
    // after one prompt and leave it unused.
    toolkit.inputAnswers = {c.answer, "1"};
    LaukaisuVoimaSäätöClick(scene, toolkit);

    if (c.power) {
        EXPECT_EQ(scene.LaukaisuVoima, *c.power);
        EXPECT_TRUE(toolkit.warnings.empty());
        ASSERT_EQ(toolkit.prompts.size(), 1u);
    } else {
        EXPECT_EQ(scene.LaukaisuVoima, 1);  // from the second answer
        EXPECT_EQ(toolkit.warnings, std::vector<std::string>{"Anna numeerinen arvo!"});
        ASSERT_EQ(toolkit.prompts.size(), 2u);
    }
    for (const FakeToolkit::Prompt& p : toolkit.prompts) {
        EXPECT_EQ(p.prompt, "Anna uusi laukaisuvoima");
        EXPECT_EQ(p.defaultText, "33");  // the unchanged power, every time
    }
    // Changing the power must not move the satellite, unlike changing the angle.
    EXPECT_EQ(scene.Satelliitti.box(), satelliteBefore);
}

// One nullopt constant serves both tables, because it converts to an empty optional of either
// result type.
constexpr std::nullopt_t refused = std::nullopt;

// The limits apply after rounding. "2147483647,4" rounds down to the largest 32-bit value and is
// accepted, while "2147483647.5" is a tie that goes to the even 2147483648 and is refused. At the
// other end "-2147483648.5" ties to the even -2147483648, which still fits. That minimum is
// written as -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Answers, LaunchPowerTest,
    testing::Values(PowerCase{"", refused}, PowerCase{"abc", refused}, PowerCase{"2.5", 2},
                    PowerCase{"2,5", 2}, PowerCase{"3.5", 4}, PowerCase{"-2.5", -2}, PowerCase{"-7", -7},
                    PowerCase{"0", 0}, PowerCase{" 12 ", 12}, PowerCase{"1e3", 1000},
                    PowerCase{"2147483647", 2147483647}, PowerCase{"2147483647,4", 2147483647},
                    PowerCase{"-2147483648", -2147483647 - 1}, PowerCase{"-2147483648.5", -2147483647 - 1},
                    PowerCase{"2147483648", refused}, PowerCase{"2147483647.5", refused},
                    PowerCase{"-2147483649", refused}, PowerCase{"1e400", refused}, PowerCase{"inf", refused},
                    PowerCase{"nan", refused}));

TEST_F(LaunchSettingsTest, PowerKeepsAskingUntilTheAnswerIsNumeric)
{
    scene.LaukaisuVoima = -7;
    // Three refusals and then a number give three warnings and four prompts. "5 5" shows that a
    // space inside the digits is not skipped to make 55.
    toolkit.inputAnswers = {"", "viisi", "5 5", "55"};
    LaukaisuVoimaSäätöClick(scene, toolkit);
    EXPECT_EQ(scene.LaukaisuVoima, 55);
    EXPECT_EQ(toolkit.warnings.size(), 3u);
    ASSERT_EQ(toolkit.prompts.size(), 4u);
    EXPECT_EQ(toolkit.prompts.back().defaultText, "-7");
}

// ---- Launch angle ----

constexpr double quarterPi = std::numbers::pi / 4;

struct AngleCase {
    const char* answer;
    std::optional<float> radians;  // nothing: refused
};

void PrintTo(const AngleCase& c, std::ostream* os)
{
    printAnswer(c.answer, os);
}

class LaunchAngleTest : public LaunchSettingsTest, public testing::WithParamInterface<AngleCase> {};

TEST_P(LaunchAngleTest, AnswerFromZeroTo360IsStoredInRadiansAndAnyOtherIsAskedAgain)
{
    const AngleCase c = GetParam();
    toolkit.inputAnswers = {c.answer, "90"};
    LaukaisuKulmaSettiClick(scene, toolkit);

    // A refused case ends with the second answer, 90 degrees, which is pi / 2.
    const float expected = c.radians ? *c.radians : static_cast<float>(std::numbers::pi / 2);
    EXPECT_EQ(scene.LaukaisuKulma, expected);
    // Negative zero compares equal to zero, so the equality above would let it through. The answer
    // "-0" has to be stored as plain zero.
    EXPECT_FALSE(std::signbit(scene.LaukaisuKulma));
    ASSERT_EQ(toolkit.prompts.size(), c.radians ? 1u : 2u);
    EXPECT_EQ(toolkit.prompts[0].prompt, "Anna uusi laukaisukulma (0 <= n <= 360)");
    EXPECT_EQ(toolkit.prompts[0].defaultText, "0");
    if (!c.radians) {
        EXPECT_EQ(toolkit.warnings, std::vector<std::string>{"Anna numeerinen arvo väliltä 0 ja 360!"});
        EXPECT_EQ(toolkit.prompts[1].prompt, "Anna uusi laukaisukulma");
        EXPECT_EQ(toolkit.prompts[1].defaultText, "0");  // the old angle, not the refused answer
    }
}

// Expected values are computed in double and narrowed once, because the test compares floats
// exactly. "360.0001" and "-1e-9" lie just outside the range and are refused, so the limits have
// no tolerance.
INSTANTIATE_TEST_SUITE_P(Answers, LaunchAngleTest,
                         testing::Values(AngleCase{"0", 0.0f}, AngleCase{"-0", 0.0f},
                                         AngleCase{"360", static_cast<float>(2 * std::numbers::pi)},
                                         AngleCase{"45", static_cast<float>(quarterPi)},
                                         AngleCase{"22,5", static_cast<float>(quarterPi / 2)},
                                         AngleCase{" 180.0 ", static_cast<float>(std::numbers::pi)},
                                         AngleCase{"3.6e2", static_cast<float>(2 * std::numbers::pi)},
                                         AngleCase{"", refused}, AngleCase{"abc", refused},
                                         AngleCase{"361", refused}, AngleCase{"-1", refused},
                                         AngleCase{"360.0001", refused}, AngleCase{"-1e-9", refused},
                                         AngleCase{"nan", refused}, AngleCase{"inf", refused}));

TEST_F(LaunchSettingsTest, AngleKeepsAskingWithTheShorterPromptAndTheDefaultFormedOnce)
{
    scene.LaukaisuKulma = static_cast<float>(quarterPi);  // shown as 45
    toolkit.inputAnswers = {"361", "", "x", "30"};
    int dialogs = 0;
    // Whatever happens to the field while the dialogs are open, every prompt offers what was first shown.
    toolkit.duringModal = [&] {
        // Two radians would show as roughly 114,59 degrees, so a default formed again after the
        // first dialog would differ from "45".
        if (++dialogs == 1) scene.LaukaisuKulma = 2;
    };
    LaukaisuKulmaSettiClick(scene, toolkit);
    ASSERT_EQ(toolkit.prompts.size(), 4u);
    EXPECT_EQ(toolkit.prompts[0].prompt, "Anna uusi laukaisukulma (0 <= n <= 360)");
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(toolkit.prompts[i].prompt, "Anna uusi laukaisukulma");
    for (const FakeToolkit::Prompt& p : toolkit.prompts) EXPECT_EQ(p.defaultText, "45");
    EXPECT_EQ(toolkit.warnings.size(), 3u);
    EXPECT_EQ(scene.LaukaisuKulma, static_cast<float>(std::numbers::pi / 6));
}

// The float nearest pi / 4 converts back to about 45.00000125 degrees. Floats near 45 are 3.8e-6
// apart, so narrowing the result gives exactly 45 again.
TEST_F(LaunchSettingsTest, FortyFiveComesBackAsFortyFive)
{
    toolkit.inputAnswers = {"45", "45"};
    LaukaisuKulmaSettiClick(scene, toolkit);
    LaukaisuKulmaSettiClick(scene, toolkit);
    ASSERT_EQ(toolkit.prompts.size(), 2u);
    EXPECT_EQ(toolkit.prompts[1].defaultText, "45");
}

TEST_F(LaunchSettingsTest, DefaultAngleIsTheShortestTextOfTheDegreesAsA32BitFloat)
{
    // 1 radian is 57.2957795 degrees, held as the float 57.2957802 whose neighbours lie 3.8e-6 away:
    // "57,29578" is the shortest text that reads back as that float. Half a radian likewise. The decimal
    // mark is the Finnish comma.
    const struct {
        float radians;
        const char* shown;
    } cases[] = {{1, "57,29578"}, {0.5f, "28,64789"}};
    for (const auto& c : cases) {
        scene.LaukaisuKulma = c.radians;
        toolkit.inputAnswers = {"0"};
        LaukaisuKulmaSettiClick(scene, toolkit);
        EXPECT_EQ(toolkit.prompts.back().defaultText, c.shown);
    }
}

// Each degree is typed once, then the offered default is confirmed unchanged. The permitted drift
// is one float step above the stored angle; 10.0f only gives nextafter an upward direction, being
// larger than 2 pi.
TEST_F(LaunchSettingsTest, ConfirmingTheDefaultKeepsEveryWholeDegree)
{
    for (int degrees = 0; degrees <= 360; ++degrees) {
        toolkit.inputAnswers = {std::to_string(degrees)};
        LaukaisuKulmaSettiClick(scene, toolkit);
        const float stored = scene.LaukaisuKulma;
        // Answers with the text the open dialog is offering, which is not known before the click.
        // This needs the fake to record the prompt before it runs the callback and to take the
        // answer afterwards.
        toolkit.duringModal = [&] { toolkit.inputAnswers = {toolkit.prompts.back().defaultText}; };
        LaukaisuKulmaSettiClick(scene, toolkit);
        // Left in place, the callback would replace the typed degrees in the next round with the
        // default.
        toolkit.duringModal = {};
        // The default is the shortest text of the 32-bit degree value; read back and converted again it
        // lands on the same float or its neighbour.
        EXPECT_LE(std::abs(scene.LaukaisuKulma - stored), std::nextafter(stored, 10.0f) - stored) << degrees;
        EXPECT_NEAR(*numericValue(toolkit.prompts.back().defaultText), degrees, 1e-4) << degrees;
    }
}

// Whatever the angle, the default shown reads back, through the same test and conversion as an answer, as
// exactly the 32-bit degree value it was formed from: tiny, fractional and large angles, comma or not.
TEST_F(LaunchSettingsTest, TheShownDefaultReadsBackAsTheSameDegrees)
{
    const double quarterPi = std::atan(1.0);
    // The field is set directly, so it can hold angles the dialog would refuse: 100 radians is
    // about 5730 degrees and -0.25 is about -14.3. Their defaults must still read back.
    const float angles[] = {0, 1e-9f, 1.5e-7f, 0.001f, 0.5f, 1, 2, 3.14159274f, 6.28318548f, 100, -0.25f};
    for (float radians : angles) {
        scene.LaukaisuKulma = radians;
        // Any valid answer will do to close the dialog. It overwrites the angle, which is why the
        // field is set again in each round.
        toolkit.inputAnswers = {"0"};
        LaukaisuKulmaSettiClick(scene, toolkit);
        const std::string shown = toolkit.prompts.back().defaultText;
        // The product is formed in double and narrowed once; narrowing earlier could land on a
        // neighbouring float and fail the exact comparison.
        const float D = static_cast<float>(radians * 45.0 / quarterPi);
        const std::optional<double> read = numericValue(shown);
        ASSERT_TRUE(read) << shown;
        EXPECT_EQ(static_cast<float>(*read), D) << shown;
        EXPECT_EQ(shown.find('.'), std::string::npos) << shown;
    }
}

TEST_F(LaunchSettingsTest, NewAngleMovesTheIdleSatelliteOntoTheRimAtThatAngle)
{
    // Y grows downwards, so 90 degrees points to the bottom of the rim. The centre is (339.5,
    // 267.5) and the radius 27.5, giving the rim point (339.5, 295); taking off 4.5 each way gives
    // (335, 290.5).
    toolkit.inputAnswers = {"90"};
    LaukaisuKulmaSettiClick(scene, toolkit);
    // The bottom of the rim of (312, 240, 55, 55), less half the 9-pixel satellite.
    EXPECT_EQ(scene.Satelliitti.Left(), 335.0f);
    EXPECT_EQ(scene.Satelliitti.Top(), 290.5f);
}

}  // namespace
}  // namespace lumiva

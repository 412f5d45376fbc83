/*
 * Checks which typed texts numericValue reads as a number and what double they give. A table pairs
 * each text with its value, or with nothing where the text must be refused, and one parameterised
 * test runs them all. A separate test covers a text too long to write out in the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "flight/NumericAnswer.h"
#include "tests/flight/AnswerPrinting.h"

namespace lumiva {
namespace {

struct AnswerCase {
    const char* text;
    std::optional<double> value;
};

void PrintTo(const AnswerCase& c, std::ostream* os)
{
    printAnswer(c.text, os);
}

class NumericAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(NumericAnswerTest, ReadsWhatCountsAsANumberAndRefusesTheRest)
{
    const AnswerCase c = GetParam();
    const std::optional<double> value = numericValue(c.text);
    // Stops here on a mismatch, so the dereferences below never touch an empty optional.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (c.value) {
        EXPECT_EQ(*value, *c.value) << '"' << c.text << '"';
        // Tells -0.0 from 0.0, which the equality check treats as the same.
        EXPECT_EQ(std::signbit(*value), std::signbit(*c.value)) << '"' << c.text << '"';
    }
}

constexpr std::nullopt_t no = std::nullopt;

// Overflow and underflow differ: "1e400" is refused, but "1e-400" becomes zero. Spaces and tabs
// around a number are dropped, while a newline or a UTF-8 no-break space is not. That last literal
// is split in two because "\xa04" would be read as one hex escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumericAnswerTest,
    testing::Values(
        // Accepted forms.
        AnswerCase{"7", 7}, AnswerCase{"-7", -7}, AnswerCase{"+4", 4}, AnswerCase{"00012", 12},
        AnswerCase{"2.5", 2.5}, AnswerCase{"2,5", 2.5}, AnswerCase{"-2,5", -2.5}, AnswerCase{"5.", 5},
        AnswerCase{".5", 0.5}, AnswerCase{",25", 0.25}, AnswerCase{"  45  ", 45}, AnswerCase{"\t-1\t", -1},
        AnswerCase{"1e3", 1000}, AnswerCase{"1E-3", 0.001}, AnswerCase{"1,5e+2", 150}, AnswerCase{"-0", -0.0},
        AnswerCase{"0.1", 0.1},
        // Too small for a 64-bit float: zero, keeping the sign.
        AnswerCase{"1e-400", 0.0}, AnswerCase{"-1e-400", -0.0}, AnswerCase{"0,0001e-320", 0.0},
        // Not numeric.
        AnswerCase{"", no}, AnswerCase{"   ", no}, AnswerCase{"+", no}, AnswerCase{"-", no},
        AnswerCase{".", no}, AnswerCase{",", no}, AnswerCase{"abc", no}, AnswerCase{"1.2.3", no},
        AnswerCase{"1,2,3", no}, AnswerCase{"1.2,3", no}, AnswerCase{"1 2", no}, AnswerCase{"1e", no},
        AnswerCase{"1e+", no}, AnswerCase{"e5", no}, AnswerCase{"1e5.5", no}, AnswerCase{"+-1", no},
        AnswerCase{"--1", no}, AnswerCase{"0x10", no}, AnswerCase{"1_000", no}, AnswerCase{"12a", no},
        AnswerCase{"inf", no}, AnswerCase{"-inf", no}, AnswerCase{"infinity", no}, AnswerCase{"nan", no},
        AnswerCase{"NaN", no}, AnswerCase{"1e400", no}, AnswerCase{"-1e400", no},
        AnswerCase{"1e99999999999999999999", no}, AnswerCase{"4\n", no},
        AnswerCase{"\xc2\xa0"
                   "4",
                   no}));

// Range must be judged on the whole value, not on the digits before the exponent. The same 400
// digits without an exponent are refused.
TEST(NumericAnswerTest, HugeMantissaWithSmallExponentIsRead)
{
    // A 1 and 399 zeros stand for 10^399, beyond a 64-bit float; e-390 brings it down to 10^9.
    std::string text = "1" + std::string(399, '0') + "e-390";
    ASSERT_TRUE(numericValue(text));
    EXPECT_NEAR(*numericValue(text), 1e9, 1);
    EXPECT_FALSE(numericValue("1" + std::string(399, '0')));
}

}  // namespace
}  // namespace lumiva

/*
 * Checks how numbers are turned into text at 15 significant digits, and the angle helpers used
 * beside it. A parameterised suite pairs each input with its expected text and rounded flag.
 * Further tests cover a null rounded flag, detection of angles where tan is undefined, and the
 * precision of unit conversions.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AngleConversion.h"
#include "engine/FormatNumber.h"

namespace {

// Building values from decimal text lets cases hold more digits than a double can carry.
Number N(const std::string& text) { return Number::from_text(text); }

// One formatting case: the input text, whether tiny values collapse to zero, and the expected text
// and rounded flag.
struct FormatCase {
    std::string value;
    bool zeroBelowResolution;
    std::string text;
    bool rounded;
};

// Lets gtest name a failing case by its value and mode.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << (c.zeroBelowResolution ? " zero-below" : ""); }

class FormatAt15 : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatAt15, Text) {
    const auto& c = GetParam();
    // The flag starts opposite to the expected value, so the check passes only if FormatNumberText
    // writes it.
    bool rounded = !c.rounded;
    EXPECT_EQ(FormatNumberText(N(c.value), 15, c.zeroBelowResolution, &rounded), c.text) << c.value;
    EXPECT_EQ(rounded, c.rounded) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    EngineFormat, FormatAt15,
    ::testing::Values(
        FormatCase{"0", false, "0", false}, FormatCase{"150", false, "150", false},
        FormatCase{"0.3", false, "0.3", false}, FormatCase{"-2.5", false, "-2.5", false},
        // width 12 (+2 < 15): shown unrounded
        FormatCase{"123456.789012", false, "123456.789012", false},
        // width 13: rounded to 15 digits, the flag set although nothing changed
        FormatCase{"1234567.890123", false, "1234567.890123", true},
        FormatCase{"0.6666666666666666666", false, "0.666666666666667", true},
        FormatCase{"0.000000000000000012", true, "0", false},
        FormatCase{"0.000000000000000012", false, "0.000000000000000012", true},
        // integers: up to D + 15 = 30 digits in full (rounded to 15 digits), beyond that scientific
        FormatCase{"123456789012345678901234567890", false, "123456789012346000000000000000", true},
        FormatCase{"1234567890123456789012345678901", false, "1.23456789012346E+30", true},
        FormatCase{"1.5E-40", false, "1.5E-40", true}));

TEST(EngineFormat, NullRoundedFlagIsAllowed) {
    EXPECT_EQ(FormatNumberText(N("2"), 15, false, nullptr), "2");
}

// In degrees, odd multiples of 90 such as 90 and -270 are flagged, while 180 and 90.5 are not. In
// grads, 300 (270 degrees) is flagged and 200 is not.
TEST(EngineAngles, TanRefusalAndConversions) {
    EXPECT_TRUE(IsTanUndefined(N("90"), AngleUnit::Degrees));
    EXPECT_TRUE(IsTanUndefined(N("-270"), AngleUnit::Degrees));
    EXPECT_FALSE(IsTanUndefined(N("180"), AngleUnit::Degrees));
    EXPECT_FALSE(IsTanUndefined(N("90.5"), AngleUnit::Degrees));
    EXPECT_TRUE(IsTanUndefined(N("300"), AngleUnit::Grads));
    EXPECT_FALSE(IsTanUndefined(N("200"), AngleUnit::Grads));
    EXPECT_FALSE(IsTanUndefined(N("90"), AngleUnit::Radians));

    // At 532 working digits pi must be right to the last digit of the conversion.
    // A converter that has computed pi at a higher precision uses it rounded.
    const Number pi = Number::pi(600);
    CAngleConverter angles;
    EXPECT_EQ(angles.ToRadians(N("180"), AngleUnit::Degrees, 532).round(531), pi.round(531));
    EXPECT_EQ(angles.ToRadians(N("100"), AngleUnit::Grads, 532).round(531), pi.divide(Number(2), 600).round(531));
    EXPECT_EQ(angles.FromRadians(pi.round(540), AngleUnit::Degrees, 532).round(520), N("180"));
    // Done on the same converter after the 532-digit calls, the 35-digit result equals pi rounded
    // to 45 digits.
    EXPECT_EQ(angles.ToRadians(N("180"), AngleUnit::Degrees, 35), pi.round(45));
    EXPECT_EQ(angles.ToRadians(N("3"), AngleUnit::Radians, 35), N("3"));
}

}  // namespace

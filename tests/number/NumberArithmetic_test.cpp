// Exact arithmetic, comparison, rounding and division.
#include <gtest/gtest.h>

#include "number/Number.h"
#include "tests/number/NumberPrinting.h"

namespace {

// Builds an operand from decimal text, so every digit written in the literal reaches the
// arithmetic under test.
Number N(const char* text) { return Number::from_text(text); }

TEST(NumberArithmetic, IsExact)
{
    // In binary floating point 0.1 + 0.2 differs from 0.3; here the decimal sum must compare equal
    // to 0.3.
    EXPECT_EQ(N("0.1") + N("0.2"), N("0.3"));
    // The intermediate sum spans 10^30 down to 10^-30, which is 61 significant digits. If any were
    // rounded away, the subtraction would leave zero instead of 1E-30.
    EXPECT_EQ(N("1E+30") + N("1E-30") - N("1E+30"), N("1E-30"));
    EXPECT_EQ(N("1.5") * N("-2"), N("-3"));
    // Ten prints with its trailing zero moved into the exponent, so the significand carries no
    // zeros the value does not need.
    EXPECT_EQ((N("2") * N("5")).to_scientific(), "1E+1");
    EXPECT_EQ(N("123456789012345678901234567890") * N("987654321098765432109876543210"),
              N("121932631137021795226185032733622923332237463801111263526900"));
    // Zero from a subtraction equals a default-constructed Number, and negating zero gives no
    // separate negative zero.
    EXPECT_EQ(N("5") - N("5"), Number());
    EXPECT_TRUE((N("5") - N("5")).is_zero());
    EXPECT_EQ(-N("0"), Number());
    EXPECT_EQ(N("-3.5").abs(), N("3.5"));
    // The compound operators follow the same exact rules: (1.25 + 0.75) * 3 - 1 = 2 * 3 - 1 = 5.
    Number x = N("1.25");
    x += N("0.75");
    x *= N("3");
    x -= N("1");
    EXPECT_EQ(x, Number(5));
}

TEST(NumberArithmetic, ThirdTimesThreeIsNotOne)
{
    // The precision argument counts digits after the first significant one. So 19 gives 20
    // significant digits, as the twenty threes in the expected text show.
    const Number third = Number(1).divide(Number(3), 19);
    EXPECT_EQ(third.to_scientific(), "3.3333333333333333333E-1");
    // The product is exactly 0.99999999999999999999, twenty nines; multiplication does not round
    // it back up to 1.
    const Number product = third * Number(3);
    EXPECT_NE(product, Number(1));
    EXPECT_EQ(product, N("0.99999999999999999999"));
}

TEST(NumberArithmetic, Ordering)
{
    // The values are listed in increasing order, mixing signs, tiny and huge exponents, and values
    // close to one another. Each neighbouring pair is checked both ways and for inequality.
    const char* ascending[] = {"-1E+100", "-150", "-1.5", "-1E-100", "0", "1E-100",
                               "0.0999", "0.1",   "0.10001", "1",    "1E+100"};
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_LT(N(ascending[i]), N(ascending[i + 1])) << ascending[i];
        EXPECT_GT(N(ascending[i + 1]), N(ascending[i])) << ascending[i];
        EXPECT_NE(N(ascending[i]), N(ascending[i + 1]));
    }
    // Equality ignores trailing zeros and how the exponent was written, and the three-way
    // comparison yields a strong ordering.
    EXPECT_EQ(N("1.50"), N("1.5"));
    EXPECT_EQ(N("1.5") <=> N("15E-1"), std::strong_ordering::equal);
}

TEST(NumberArithmetic, RoundIsHalfAwayFromZero)
{
    // Each tuple is value, digits after the first significant one, expected result. 1.005 at 2
    // keeps three digits, giving 1.01. 999.5 at 2 rounds up to 1000 and gains a digit. -0.000155
    // at 1 rounds away from zero to -0.00016.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"2.5", 0, "3"},     {"-2.5", 0, "-3"},    {"2.4999999", 0, "2"}, {"1.005", 2, "1.01"},
        {"999.5", 2, "1E+3"}, {"123456", 1, "1.2E+5"}, {"-0.000155", 1, "-0.00016"},
        {"7", 5, "7"},       {"0", 3, "0"},
    };
    for (const auto& [value, places, expected] : cases)
        EXPECT_EQ(N(value).round(places), N(expected)) << value << " " << places;
}

TEST(NumberArithmetic, DivisionIsCorrectlyRounded)
{
    // The precision again counts digits after the first significant one. 1/8 = 0.125 at 1 keeps
    // two digits, and the final 5 rounds away from zero to 0.13. 10/4 at 30 is 2.5 with no padding
    // zeros, and 9.99/1 at 1 rounds to 10.
    const std::tuple<const char*, const char*, int, const char*> cases[] = {
        {"1", "8", 1, "0.13"},        {"-1", "8", 1, "-0.13"},     {"1", "8", 5, "0.125"},
        {"2", "3", 4, "0.66667"},     {"10", "4", 30, "2.5"},      {"1", "7", 0, "0.1"},
        {"1E+999999", "1E-999999", 3, "1E+1999998"},             {"9.99", "1", 1, "10"},
        {"-6", "-4", 10, "1.5"},      {"22", "7", 9, "3.142857143"},
    };
    for (const auto& [a, b, places, expected] : cases)
        EXPECT_EQ(N(a).divide(N(b), places), N(expected)) << a << "/" << b << " " << places;
}

TEST(NumberArithmetic, IntegerDivisionTruncates)
{
    // Each tuple is dividend, divisor, quotient, remainder. The quotient truncates toward zero and
    // the remainder takes the dividend's sign, so -7 and 2 give -3 and -1. 5.5 / 0.25 is exactly
    // 22, with nothing left over.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"7", "2", "3", "1"},       {"-7", "2", "-3", "-1"},  {"7", "-2", "-3", "1"},
        {"-7", "-2", "3", "-1"},    {"1", "3", "0", "1"},     {"7.5", "2", "3", "1.5"},
        {"1E+30", "7", "142857142857142857142857142857", "1"}, {"0", "5", "0", "0"},
        {"5.5", "0.25", "22", "0"},
    };
    for (const auto& [a, b, q, r] : cases) {
        EXPECT_EQ(N(a).integer_divide(N(b)), N(q)) << a << " idiv " << b;
        EXPECT_EQ(N(a).remainder(N(b)), N(r)) << a << " mod " << b;
    }
}

TEST(NumberArithmetic, HugeValuesAreRepresentable)
{
    const Number big = N("1E999999") * N("1E999999");
    EXPECT_EQ(big.exponent(), 1999998);
    EXPECT_EQ(big.to_scientific(), "1E+1999998");
    // 5555555 times log10(2) is about 1672388.7. So the exponent is 1672388, and the significand
    // is about 10^0.7, shown as 4.98380 at five digits after the point.
    const Number power = Number(2).pow(Number(5555555), 20);
    EXPECT_EQ(power.exponent(), 1672388);
    EXPECT_EQ(power.to_scientific(5), "4.98380E+1672388");
    // The reciprocal power is about 10^-1672388.7, which is 2 times 10^-1672389, hence that
    // exponent.
    EXPECT_EQ(Number(2).pow(Number(-5555555), 5).exponent(), -1672389);
    // The exact sum runs from 10^999999 down to 10^-999999, which is 1999999 digits, and it is
    // kept whole.
    const Number sum = N("1E999999") + N("1E-999999");
    EXPECT_EQ(sum.significant_digits(), 1999999);
}

TEST(NumberArithmetic, GiganticExactResultsAreRefused)
{
    // Exact results or texts far larger than those above throw NumberOverflowError. This covers
    // sums and products with exponents in the billions or beyond, output requests near two billion
    // digits, and factorials or powers of enormous arguments.
    EXPECT_THROW(N("1E999999999") + N("1E-999999999"), NumberOverflowError);
    EXPECT_THROW(N("1E3000000000000000000") * N("1E3000000000000000000"), NumberOverflowError);
    EXPECT_THROW(N("1E999999999").integer_divide(N("3")), NumberOverflowError);
    EXPECT_THROW(N("1E+100000000").to_fixed(), NumberOverflowError);
    EXPECT_THROW(N("1.5").to_fixed(2'000'000'000), NumberOverflowError);
    EXPECT_THROW(N("1.5").to_scientific(2'000'000'000), NumberOverflowError);
    EXPECT_THROW(Number(123456789).factorial(), NumberOverflowError);
    EXPECT_THROW(N("1.5").pow(N("1E+30"), 10), NumberOverflowError);
}

}  // namespace

// Roots, powers, factorial, constants, exact special cases and domain errors.
#include <functional>

#include <gtest/gtest.h>

#include "number/Number.h"
#include "tests/number/NumberPrinting.h"

namespace {

// Builds an operand from decimal text, so it keeps every digit written.
Number N(const char* text) { return Number::from_text(text); }

TEST(NumberFunctions, RootsRoundExactMidpointsAwayFromZero)
{
    // The precision counts digits after the first significant one. sqrt(6.25) is exactly 2.5,
    // which at 0 keeps one digit and rounds away from zero to 3; sqrt(0.0625) = 0.25 likewise
    // becomes 0.3.
    EXPECT_EQ(N("6.25").sqrt(1), N("2.5"));
    EXPECT_EQ(N("6.25").sqrt(0), N("3"));
    EXPECT_EQ(N("0.0625").sqrt(0), N("0.3"));
    EXPECT_EQ(N("1E-100").sqrt(10), N("1E-50"));
    EXPECT_EQ(N("1E-99").sqrt(3), N("3.162E-50"));
    EXPECT_EQ(Number(2).sqrt(19), N("1.4142135623730950488"));
    // Roots just below a rounding point or an integer.
    EXPECT_EQ(N("15.99999999999999999999").sqrt(3), N("4"));
    // The square root of 16 minus 1E-20 is about 4 - 1.25E-21. At 3 it rounds up to 4.000, and at
    // 22 it shows 3.9999999999999999999987.
    EXPECT_EQ(N("15.99999999999999999999").sqrt(22), N("3.9999999999999999999987"));
    // These radicands lie a hair below and above 2.25, whose root 1.5 is a midpoint at one digit.
    // The root must be resolved well past the requested digit to land on 1 and 2 instead of
    // applying the midpoint rule.
    EXPECT_EQ(N("2.24999999999999999999").sqrt(0), N("1"));
    EXPECT_EQ(N("2.25000000000000000001").sqrt(0), N("2"));
    EXPECT_EQ(N("15.999999999999999999999999999999").sqrt(19), N("4"));
    // 1.5129 is 1.23 squared, so the root is exact at three significant digits and is simply
    // rounded to 1.2 at two.
    EXPECT_EQ(N("1.5129").sqrt(3), N("1.23"));
    EXPECT_EQ(N("1.5129").sqrt(1), N("1.2"));
    EXPECT_EQ(N("15.625").cbrt(0), N("3"));  // 2.5 exactly
    EXPECT_EQ(N("15.625").cbrt(1), N("2.5"));
    EXPECT_EQ(N("-27").cbrt(5), N("-3"));
    // The cube root of a negative number is the negative of the root of its magnitude.
    EXPECT_EQ(N("-2").cbrt(9), N("-1.25992105"));
    EXPECT_EQ(N("1E+300").cbrt(5), N("1E+100"));
    // 1E+301 is 10 times 1E+300, so its cube root is the cube root of 10 (about 2.154) times
    // 1E+100.
    EXPECT_EQ(N("1E+301").cbrt(3), N("2.154E+100"));
}

TEST(NumberFunctions, IntegerPowersAreExactBeforeRounding)
{
    // With an integer exponent the power is formed exactly and rounded once at the end. 1.5^2 =
    // 2.25 and 2^-3 = 0.125 both round away from zero at two significant digits.
    EXPECT_EQ(N("1.5").pow(Number(2), 1), N("2.3"));  // 2.25 rounds away from zero
    EXPECT_EQ(N("-1.5").pow(Number(3), 30), N("-3.375"));
    EXPECT_EQ(N("2").pow(Number(-3), 1), N("0.13"));
    EXPECT_EQ(N("10").pow(Number(-5555555), 3), N("1E-5555555"));
    // An even exponent of -1 gives 1, even when the exponent has 41 integer digits. Any base to
    // the power 0 gives 1, and 0 to a positive power gives 0.
    EXPECT_EQ(N("-1").pow(N("1E+40"), 3), Number(1));
    EXPECT_EQ(N("-2").pow(Number(0), 3), Number(1));
    EXPECT_EQ(Number(0).pow(Number(5), 3), Number(0));
    // At 200 the 85-digit value of 7^100 is kept exactly.
    EXPECT_EQ(N("7").pow(Number(100), 200), N("3234476509624757991344647769100216810857203198904625400933895331391691459636928060001"));
}

TEST(NumberFunctions, RationalPowersFindExactMidpoints)
{
    // 6.25^1.5 is 2.5 cubed, 15.625, a midpoint at three digits after the first, so it rounds to
    // 15.63. 0.16^-1.5 is 0.4^-3, the same value, which is exact at four.
    EXPECT_EQ(N("6.25").pow(N("1.5"), 3), N("15.63"));
    EXPECT_EQ(N("0.16").pow(N("-1.5"), 3), N("15.63"));
    EXPECT_EQ(N("0.16").pow(N("-1.5"), 4), N("15.625"));
    // 0.0256 is 0.4 to the fourth power, so the three-quarter power is 0.4 cubed, 0.064, rounded
    // to one significant digit.
    EXPECT_EQ(N("0.0256").pow(N("0.75"), 0), N("0.06"));  // 0.064
    EXPECT_EQ(N("4").pow(N("0.5"), 20), Number(2));
    // 0.0016 is 0.2 to the fourth power, so its quarter power is 0.2 and its negative quarter
    // power is 5.
    EXPECT_EQ(N("0.0016").pow(N("0.25"), 0), N("0.2"));
    EXPECT_EQ(N("0.0016").pow(N("-0.25"), 0), N("5"));
    EXPECT_EQ(N("2").pow(N("0.5"), 9), N("1.414213562"));
}

TEST(NumberFunctions, ExactSpecialValues)
{
    // Where a function's value is exactly an integer, the result equals that integer at any
    // requested precision.
    EXPECT_EQ(Number(0).exp(20), Number(1));
    EXPECT_EQ(Number(1).ln(20), Number(0));
    // The log10 of an exact power of ten is its exponent, even at precision 0.
    EXPECT_EQ(N("1E+25").log10(20), Number(25));
    EXPECT_EQ(N("1E-7").log10(0), Number(-7));
    EXPECT_EQ(N("0.001").log10(5), Number(-3));
    EXPECT_EQ(Number(0).sin(9), Number(0));
    EXPECT_EQ(Number(0).cos(9), Number(1));
    EXPECT_EQ(Number(0).tan(9), Number(0));
    EXPECT_EQ(Number(0).asin(9), Number(0));
    EXPECT_EQ(Number(1).acos(9), Number(0));
    EXPECT_EQ(Number(0).atan(9), Number(0));
    EXPECT_EQ(Number(0).sinh(9), Number(0));
    EXPECT_EQ(Number(0).cosh(9), Number(1));
    EXPECT_EQ(Number(0).tanh(9), Number(0));
    EXPECT_EQ(Number(0).asinh(9), Number(0));
    EXPECT_EQ(Number(1).acosh(9), Number(0));
    EXPECT_EQ(Number(0).atanh(9), Number(0));
    // tanh(1000) differs from 1 by far less than the fifteenth significant digit, so it prints as
    // 1 followed by fourteen zeros.
    EXPECT_EQ(Number(1000).tanh(14).to_scientific(14), "1.00000000000000E+0");
    EXPECT_EQ(Number(-1000).tanh(14), Number(-1));
    EXPECT_EQ(N("20").tanh(16), N("0.99999999999999999"));  // 1 - 8.5E-18
}

TEST(NumberFunctions, ConstantsToAnyNumberOfDigits)
{
    // Constants are computed to whatever precision is asked: pi at 0 keeps only 3, and at 30 the
    // dropped digits round the last kept digit up.
    EXPECT_EQ(Number::pi(0), Number(3));
    EXPECT_EQ(Number::pi(4), N("3.1416"));
    EXPECT_EQ(Number::pi(30), N("3.141592653589793238462643383280"));
    EXPECT_EQ(Number::e(20), N("2.71828182845904523536"));
    // Rounding a 2000-place pi must agree with pi computed directly at the smaller precision, both
    // at 30 and one digit short of full length.
    const Number long_pi = Number::pi(2000);
    EXPECT_EQ(long_pi.round(30), Number::pi(30));
    EXPECT_EQ(long_pi.round(1999), Number::pi(1999));
}

TEST(NumberFunctions, FactorialIsExact)
{
    // Builds n! by repeated exact multiplication and compares it with factorial for each n up to
    // 300. ASSERT stops at the first mismatch.
    Number running(1);
    for (int n = 1; n <= 300; ++n) {
        running *= Number(n);
        ASSERT_EQ(Number(n).factorial(), running) << n;
    }
    EXPECT_EQ(Number(0).factorial(), Number(1));
    EXPECT_EQ(Number(1).factorial(), Number(1));
    EXPECT_EQ(Number(5).factorial(), Number(120));
    EXPECT_EQ(Number(25).factorial(), N("15511210043330985984000000"));
    // 100000! has 456574 digits. Integer-dividing it by 99999! must give exactly 100000, which
    // holds only if both factorials are exact.
    const Number big = Number(100000).factorial();
    EXPECT_EQ(big.exponent(), 456573);
    EXPECT_EQ(big.to_scientific(9), "2.824229408E+456573");
    EXPECT_EQ(big.integer_divide(Number(99999).factorial()), Number(100000));
}

TEST(NumberFunctions, HugeArgumentsOverflowCleanly)
{
    // Results beyond the representable exponent range throw. A result too small, such as
    // exp(-1E+30) or 0.5 to the 1E+30, throws NumberUnderflowError.
    EXPECT_THROW(N("1E+30").exp(10), NumberOverflowError);
    EXPECT_THROW(N("-1E+30").exp(10), NumberUnderflowError);
    EXPECT_THROW(N("-1E+30").exp(10), NumberOverflowError);  // the same family
    EXPECT_THROW(N("0.5").pow(N("1E+30"), 10), NumberUnderflowError);
    EXPECT_THROW(N("1E-3000000000000000000").pow(N("2.5"), 10), NumberUnderflowError);
    EXPECT_THROW(N("1E+30").sinh(10), NumberOverflowError);
    EXPECT_THROW(N("-1E+30").cosh(10), NumberOverflowError);
    // 3000000 divided by ln 10 is about 1302883.4. So exp(3000000) is representable with exponent
    // 1302883, and exp(-3000000), near 10^-1302883.4, has exponent -1302884.
    const Number e = N("3000000").exp(10);
    EXPECT_EQ(e.exponent(), 1302883);
    // cosh(2500000) is about 10^1085736, well above 1E+999999.
    EXPECT_GT(N("2500000").cosh(5), N("1E+999999"));
    // tanh of a huge argument saturates at exactly 1 instead of throwing as sinh and cosh do.
    EXPECT_EQ(N("1E+30").tanh(10), Number(1));
    // Periodic functions of arguments with millions of integer digits would
    // need a working precision of millions of digits.
    EXPECT_THROW(N("1E+2000000").sin(10), NumberOverflowError);
    EXPECT_THROW(N("1E+3000000000000000000").atan(10), NumberOverflowError);
    EXPECT_EQ(N("-3000000").exp(5).exponent(), -1302884);
}

TEST(NumberFunctions, DomainErrors)
{
    // Each case pairs a label with a call that must throw NumberDomainError.
    const std::pair<const char*, std::function<Number()>> cases[] = {
        {"sqrt(-1)", [] { return Number(-1).sqrt(10); }},
        {"ln(0)", [] { return Number(0).ln(10); }},
        {"ln(-2)", [] { return Number(-2).ln(10); }},
        {"log10(0)", [] { return Number(0).log10(10); }},
        {"log10(-1E-9)", [] { return N("-1E-9").log10(10); }},
        {"asin(1.0001)", [] { return N("1.0001").asin(10); }},
        {"asin(-2)", [] { return Number(-2).asin(10); }},
        {"acos(1.5)", [] { return N("1.5").acos(10); }},
        {"acosh(0.999)", [] { return N("0.999").acosh(10); }},
        {"atanh(1)", [] { return Number(1).atanh(10); }},
        {"atanh(-1)", [] { return Number(-1).atanh(10); }},
        {"(-8)^(1/3)", [] { return Number(-8).pow(N("0.333"), 10); }},
        {"0^-1", [] { return Number(0).pow(Number(-1), 10); }},
        {"(-1.5)!", [] { return N("-1").factorial(); }},
        {"2.5!", [] { return N("2.5").factorial(); }},
        {"1/0", [] { return Number(1).divide(Number(0), 10); }},
        {"1 idiv 0", [] { return Number(1).integer_divide(Number(0)); }},
        {"1 mod 0", [] { return Number(1).remainder(Number(0)); }},
    };
    for (const auto& [name, call] : cases) {
        try {
            call();
            // Reached only when the call returned normally; an exception of any other type escapes
            // the loop and fails the test.
            ADD_FAILURE() << name << " raised nothing";
        } catch (const NumberDomainError& error) {
            // The error must carry a message of more than ten characters.
            EXPECT_GT(std::string(error.what()).size(), 10U) << name;
        }
    }
    // The edges of the domains are fine.
    EXPECT_EQ(Number(1).asin(5), N("1.57080"));
    EXPECT_EQ(Number(-1).acos(5), N("3.14159"));
    EXPECT_EQ(Number(0).sqrt(5), Number(0));
}

}  // namespace

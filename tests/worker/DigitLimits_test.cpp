// Every operation the worker offers computes at the most digits a request may
// ask for: the number layer's size limits admit the longest intermediate each
// operation needs at Number::kMaxDigits places with operands of as many
// digits. (Computing them all at that size would take hours; the worker's
// server tests compute a square root and a quotient there.)
#include <gtest/gtest.h>

#include <string_view>

#include "number/Number.h"
#include "number/NumberInternals.h"
#include "number/NumberMpfr.h"
#include "port/Operations.h"

namespace {

using namespace number_detail;

// The places of a request at the most (its digits, or its operands' digits
// through the precision rule) and the most digits of an operand.
constexpr long double P = Number::kMaxDigits;
constexpr long double d = Number::kMaxDigits;
// Digits between the exponents of two values the worker reports, from
// 1E-999999 to 1E+999999: the most a sum's operands lie apart.
constexpr long double kReportSpan = 2 * 999999 + 1;
// An exact result the worker computes whole: at most 1E+999999.
constexpr long double kReportDigits = 1000000;
// Arguments of the transcendental functions are converted exactly while
// their scale is below this (to_mpfr).
constexpr long double kExactScale = 20000;

// What an operation needs at the most: its longest exact intermediate in
// digits, and for the functions computed in the Ziv loop, the bits an argument
// near a singularity adds to the working precision (one of d digits).
struct Need {
    std::string_view name;
    long double exactDigits;
    bool ziv = false;
    bool nearSingularity = false;
};

// clang-format off
const Need kNeeds[] = {
    {"+", d + kReportSpan}, {"-", d + kReportSpan}, {"*", 2 * d},
    {"/", P + 2 + d + 1},                                   // the dividend scaled to the quotient's digits
    {"idiv", d + kReportSpan}, {"mod", 2 * d + kReportSpan},  // the quotient, and quotient times divisor
    {"^", 5 * (P + 2) + 1, true},                           // 1 / x^n's dividend, x^n of 4 (P + 2) digits
    {"ncr", 2 * kReportDigits}, {"npr", 2 * kReportDigits},  // a run's product before the factorial divides it
    {"abs", 0},
    {"sqrt", 2 * (P + 2)}, {"cbrt", 3 * (P + 2)},            // the radicand
    {"ln", d + kExactScale, true}, {"exp", d + kExactScale, true}, {"log", d + kExactScale, true},
    {"sin", d + kExactScale, true}, {"cos", d + kExactScale, true}, {"tan", d + kExactScale, true},
    {"asin", d + kExactScale, true, true}, {"acos", d + kExactScale, true, true}, {"atan", d + kExactScale, true},
    {"sinh", d + kExactScale, true}, {"cosh", d + kExactScale, true}, {"tanh", d + kExactScale, true},
    {"asinh", d + kExactScale, true}, {"acosh", d + kExactScale, true, true}, {"atanh", d + kExactScale, true, true},
    {"square", 4 * (P + 2)}, {"cube", 4 * (P + 2)},         // exact powers
    {"reciprocal", P + 2 + d + 1},
    {"factorial", kReportDigits},
    {"int", d}, {"rnd", d},                                  // their fixed-point texts
};
// clang-format on

const Need* FindNeed(std::string_view name) {
    for (const Need& need : kNeeds)
        if (need.name == name)
            return &need;
    return nullptr;
}

TEST(DigitLimits, TheNumbersLimitsAdmitWhatEveryOperationNeedsAtTheMostDigitsARequestMayAskFor) {
    // The Ziv loop: its first attempt and one more for a value that did not
    // settle; log takes 8 bits more for ln 10, and an error bound that asks
    // for more a few dozen.
    const double zivBits = static_cast<double>(ziv_next_precision(ziv_first_precision(Number::kMaxDigits))) + 64;
    const double singularityBits = static_cast<double>(bits_for_digits(Number::kMaxDigits)) + 4;
    for (const OperationSpec& op : Operations()) {
        if (!op.checkedOneArg && !op.checkedTwoArg)
            continue;  // not the worker's
        SCOPED_TRACE(op.name);
        const Need* need = FindNeed(op.name);
        ASSERT_TRUE(need) << "a worker operation without its need";
        EXPECT_NO_THROW(check_exact_size(need->exactDigits, "the intermediate"));
        if (need->ziv) {
            EXPECT_NO_THROW(check_working_precision(zivBits));
        }
        if (need->nearSingularity) {
            EXPECT_NO_THROW(check_working_precision(singularityBits));
        }
    }
    // Every text the worker writes: the request's digits as decimals, and a
    // fixed-point text of an operand's digits.
    EXPECT_NO_THROW(check_exact_size(P, "the text", Number::kMaxDigits));
    EXPECT_NO_THROW(Number(2).to_scientific(Number::kMaxDigits));
}

}  // namespace

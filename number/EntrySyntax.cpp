/*
 * Checks, measures, splits and reformats number text typed into the calculator. Every public
 * function goes through FullMatch, which trims blanks, refuses overlong text and turns a pattern
 * engine exception into a plain mismatch; the patterns are compiled once, on first use.
 * ParseNumber tries two number patterns in turn and fills NumberParts with views into the caller's
 * text. ValidateNumberText derives digit counts and a saturated exponent from those parts,
 * IsNumberWithinLimits applies the typed-number limits to that result, and GroupNumberText
 * rebuilds a display string from the same parts.
 */
#include "number/EntrySyntax.h"

#include <algorithm>
#include <limits>

#include <boost/regex.hpp>

namespace {

// An empty or all-blank text yields an empty view; otherwise the view runs from the first to the
// last non-blank character, so "  12 \n" gives "12".
std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Full match of the trimmed text; false for overlong text and for any failure
// of the pattern engine (it throws when a match grows too complex).
bool FullMatch(std::string_view text, const boost::regex& pattern, boost::cmatch* groups = nullptr)
{
    // Trimming comes before the length check, so surrounding blanks never count against
    // kMaxNumberTextLength.
    const std::string_view trimmed = Trim(text);
    if (trimmed.size() > kMaxNumberTextLength)
        return false;
    try {
        boost::cmatch local;
        // The groups store pointers into the trimmed view, which points into the caller's text, so
        // any capture read later is valid only while that text lives.
        boost::cmatch& result = groups ? *groups : local;
        return boost::regex_match(trimmed.data(), trimmed.data() + trimmed.size(), result, pattern);
    } catch (const std::exception&) {
        return false;
    }
}

// Each pattern is compiled once, on first use (function-local statics are
// initialised thread-safely and never depend on the order of static
// initialisation of other files).
#define QX_PATTERN(name, text)                 \
    const boost::regex& name()                 \
    {                                          \
        static const boost::regex pattern(text); \
        return pattern;                        \
    }

// ParseNumber and the Split functions read groups by index. In NumberWithInteger, 1 is the
// mantissa, 2 the integer digits, 3 the fraction digits, 4 the whole exponent and 5 its signed
// part. In NumberWithPoint, 1 is the optional point with its digits, 2 the digits, 3 the whole
// exponent and 4 its signed part. Exponent digits may be empty, so "1e" and "1e-" match.
QX_PATTERN(Pastable, "^[-+]?[0-9]+[.]?[0-9]*([eE][-+]?[0-9]*)?$")
QX_PATTERN(VariableName, "^[a-zA-Z]+[a-zA-Z_0-9.~ ]{0,14}$")
QX_PATTERN(ExponentForm, "^[-+]?(([0-9]+)[.]?([0-9]*))([eE]([-+]?[0-9]*))+$")
QX_PATTERN(FixedForm, "^[-+]?(([0-9]+)[.]([0-9]+))$")
QX_PATTERN(GroupedForm, "^[-+]?(([0-9,]+)[.]([0-9]+))$")
QX_PATTERN(NumberWithInteger, "^[-+]?(([0-9]+)[.]?([0-9]*))([eE]([-+]?[0-9]*))?$")
QX_PATTERN(NumberWithPoint, "^[-+]?([.]?([0-9]+))([eE]([-+]?[0-9]*))?$")
#undef QX_PATTERN

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    // Overflow is only possible when both operands share a sign, so the sign of b shows which end
    // to saturate to: max + 1 gives max, min + (-1) gives min.
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// Value of an exponent part: empty or a lone sign is 0; saturates.
std::int64_t ExponentPartValue(std::string_view part)
{
    bool negative = false;
    // Only the exponent group of a matched pattern reaches this function, so after the optional
    // sign every character is a decimal digit.
    if (!part.empty() && (part.front() == '+' || part.front() == '-')) {
        negative = part.front() == '-';
        part.remove_prefix(1);
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (const char c : part) {
        const int digit = c - '0';
        // This is value * 10 + digit > kMax, rearranged so that it cannot itself overflow. A
        // 30-digit exponent therefore returns kMax, or min when it carries a "-".
        if (value > (kMax - digit) / 10)
            return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

bool AllZeros(std::string_view digits)
{
    // An empty run counts as all zeros, so an absent integer part (".5") reads as a zero integer
    // part.
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

// Power of ten of the first significant digit of integer.fraction; 0 for zero.
std::int64_t DecimalExponent(std::string_view integerDigits, std::string_view fractionDigits)
{
    // "00123" with "45" gives 5 - 2 - 1 = 2, since 123.45 is 1.2345E2. With integer digits "0" and
    // fraction "0045", the fraction branch gives -2 - 1 = -3, since 0.0045 is 4.5E-3.
    const auto firstInteger = integerDigits.find_first_not_of('0');
    if (firstInteger != std::string_view::npos)
        return static_cast<std::int64_t>(integerDigits.size() - firstInteger) - 1;
    const auto firstFraction = fractionDigits.find_first_not_of('0');
    if (firstFraction != std::string_view::npos)
        return -static_cast<std::int64_t>(firstFraction) - 1;
    return 0;
}

std::int32_t SignificantDigits(std::string_view integerDigits, std::string_view fractionDigits)
{
    // Integer and fraction digits are joined, and zeros at both ends are dropped. "1200" with ""
    // gives 2, "0" with "050" gives 1, and all zeros give 1.
    const std::string all = std::string(integerDigits) + std::string(fractionDigits);
    const auto first = all.find_first_not_of('0');
    if (first == std::string::npos)
        return 1;
    const auto last = all.find_last_not_of('0');
    return static_cast<std::int32_t>(last - first + 1);
}

std::string_view Group(const boost::cmatch& m, int index)
{
    // An unmatched group gives an empty view, the same as a group that matched nothing, so callers
    // use matched flags where that difference counts.
    if (!m[index].matched)
        return {};
    return {m[index].first, static_cast<std::size_t>(m[index].length())};
}

// The parts of a text that ValidateNumberText accepts.
struct NumberParts {
    bool negative = false;  // a "-" sign (the value may still be zero)
    std::string_view integerDigits;
    bool hasPoint = false;
    std::string_view fractionDigits;
    bool hasExponent = false;
    std::string_view exponentPart;
};

bool ParseNumber(std::string_view text, NumberParts& parts)
{
    boost::cmatch m;
    const std::string_view trimmed = Trim(text);
    // A text with no integer digit fails the first pattern. The second pattern then handles a
    // leading point, as in ".5" or "-.5e3".
    if (FullMatch(trimmed, NumberWithInteger(), &m)) {
        parts.integerDigits = Group(m, 2);
        parts.fractionDigits = Group(m, 3);
        // The point is not captured on its own, so it is looked for inside the mantissa group.
        // "1." has an empty fraction but hasPoint set, which lets GroupNumberText keep the point.
        parts.hasPoint = Group(m, 1).find('.') != std::string_view::npos;
        // Group 4 matches even when no exponent digits follow the mark, so "1e" has hasExponent
        // set with an empty exponentPart.
        parts.hasExponent = m[4].matched;
        parts.exponentPart = Group(m, 5);
    } else if (FullMatch(trimmed, NumberWithPoint(), &m)) {
        parts.hasPoint = Group(m, 1).front() == '.';
        if (parts.hasPoint)
            parts.fractionDigits = Group(m, 2);
        else
            parts.integerDigits = Group(m, 2);
        parts.hasExponent = m[3].matched;
        parts.exponentPart = Group(m, 4);
    } else {
        return false;
    }
    // A pattern matched, so trimmed holds at least one digit and front() is valid. A "+" sign and
    // a missing sign both leave negative false.
    parts.negative = trimmed.front() == '-';
    return true;
}

}  // namespace

bool IsPastableNumber(std::string_view text)
{
    return FullMatch(text, Pastable());
}

bool IsValidVariableName(std::string_view text)
{
    return FullMatch(text, VariableName());
}

bool SplitExponentForm(std::string_view text, std::string& mantissa, std::string& exponentPart)
{
    boost::cmatch m;
    // With repeated marks, group 5 keeps the capture of the last repetition, so "1e2e3" gives
    // mantissa "1" and exponent part "3".
    if (!FullMatch(text, ExponentForm(), &m))
        return false;
    mantissa = std::string(Group(m, 1));
    exponentPart = std::string(Group(m, 5));
    return true;
}

bool SplitFixedForm(std::string_view text, std::string& integerDigits, std::string& fractionDigits)
{
    boost::cmatch m;
    // Both sides of the point need digits, so "1." and ".5" fail here.
    if (!FullMatch(text, FixedForm(), &m))
        return false;
    integerDigits = std::string(Group(m, 2));
    fractionDigits = std::string(Group(m, 3));
    return true;
}

bool SplitGroupedForm(std::string_view text, std::string& groupedIntegerDigits,
                      std::string& fractionDigits)
{
    boost::cmatch m;
    // Commas anywhere in the integer part are accepted and returned as typed, for example ",,1" or
    // "12,34".
    if (!FullMatch(text, GroupedForm(), &m))
        return false;
    groupedIntegerDigits = std::string(Group(m, 2));
    fractionDigits = std::string(Group(m, 3));
    return true;
}

bool ValidateNumberText(std::string_view text, std::int32_t& digitCount,
                        std::int32_t& significantDigits, std::int64_t& exponent)
{
    digitCount = -1;
    significantDigits = -1;
    exponent = -1;
    NumberParts parts;
    if (!ParseNumber(text, parts))
        return false;
    // "0.0045" gives 4, because only fraction digits count when the integer part is zero. "12.50"
    // gives 4, and "007" gives 3, because leading integer zeros do count.
    const bool integerIsZero = AllZeros(parts.integerDigits);
    const std::size_t digits = integerIsZero ? parts.fractionDigits.size()
                                             : parts.integerDigits.size() + parts.fractionDigits.size();
    digitCount = static_cast<std::int32_t>(digits);
    // "12.5e3" gives 1 + 3 = 4. A zero value contributes 0 from its digits, so "0e5" gives 5. The
    // addition saturates, so an exponent part near the 64-bit limit cannot wrap into range.
    exponent = SaturatingAdd(DecimalExponent(parts.integerDigits, parts.fractionDigits),
                             ExponentPartValue(parts.exponentPart));
    significantDigits = SignificantDigits(parts.integerDigits, parts.fractionDigits);
    return true;
}

std::string GroupDigits(std::string_view digits)
{
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before digit i when the digits still to come are a multiple of three. For
        // "1234567", that is before i = 1 (6 left) and i = 4 (3 left), giving "1,234,567". The
        // reserve is an upper bound, and leading zeros are grouped like any digit.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

bool IsNumberWithinLimits(std::string_view text, std::int32_t maxDigits)
{
    std::int32_t digitCount = 0;
    std::int32_t significantDigits = 0;
    std::int64_t exponent = 0;
    // A negative maxDigits turns off the digit check; the exponent limits always apply.
    return ValidateNumberText(text, digitCount, significantDigits, exponent) &&
           (maxDigits < 0 || digitCount <= maxDigits) && exponent >= kMinNumberExponent &&
           exponent <= kMaxNumberExponent;
}

bool GroupNumberText(std::string_view text, std::string& display)
{
    display.clear();
    NumberParts parts;
    if (!ParseNumber(text, parts))
        return false;
    // "-0.00" is a zero value and is shown without its sign; "-0.50" keeps it.
    const bool valueIsZero = AllZeros(parts.integerDigits) && AllZeros(parts.fractionDigits);
    if (parts.negative && !valueIsZero)
        display += '-';
    // Leading integer zeros are dropped. An all-zero or empty integer part becomes "0", so ".5"
    // gives "0.5" and "000" gives "0".
    const auto firstSignificant = parts.integerDigits.find_first_not_of('0');
    display += firstSignificant == std::string_view::npos
                   ? std::string("0")
                   : GroupDigits(parts.integerDigits.substr(firstSignificant));
    if (parts.hasPoint) {
        display += '.';
        display += parts.fractionDigits;
    }
    if (parts.hasExponent) {
        // The mark is always written as "E", whether "e" or "E" was typed; the exponent part,
        // including an empty one or a lone sign, is copied as typed.
        display += 'E';
        display += parts.exponentPart;
    }
    return true;
}

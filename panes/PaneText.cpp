#include "panes/PaneText.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "number/EntrySyntax.h"

std::string PaneDisplayText(const std::string& stored, DigitGrouping digitGrouping)
{
    if (!GroupsPanes(digitGrouping))
        return stored;
    std::string grouped;
    if (!GroupNumberText(stored, grouped))
        return stored;
    return grouped;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A shown number: sign, mantissa (digits, "," between integer digits, one
// point) and the exponent part from its "E" on.
struct ShownNumber {
    std::string sign;
    std::string mantissa;
    std::string exponent;
    std::size_t integerEnd = 0;      // where the point is, or the mantissa's end
    std::size_t firstSignificant = 0;  // the first digit other than 0, or the mantissa's end
};

std::optional<ShownNumber> ReadShownNumber(const std::string& text)
{
    ShownNumber number;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        number.sign = text.substr(at++, 1);
    const std::size_t exponentAt = text.find_first_of("eE", at);
    number.mantissa = text.substr(at, exponentAt == std::string::npos ? std::string::npos : exponentAt - at);
    if (exponentAt != std::string::npos) {
        number.exponent = text.substr(exponentAt);
        std::size_t digit = 1;
        if (digit < number.exponent.size() && (number.exponent[digit] == '-' || number.exponent[digit] == '+'))
            ++digit;
        for (; digit < number.exponent.size(); ++digit)
            if (!IsDigit(number.exponent[digit]))
                return std::nullopt;
    }
    bool anyDigit = false;
    bool point = false;
    number.integerEnd = number.mantissa.size();
    number.firstSignificant = number.mantissa.size();
    for (std::size_t i = 0; i < number.mantissa.size(); ++i) {
        const char c = number.mantissa[i];
        if (IsDigit(c)) {
            anyDigit = true;
            if (c != '0' && number.firstSignificant == number.mantissa.size())
                number.firstSignificant = i;
        } else if (c == '.' && !point) {
            point = true;
            number.integerEnd = i;
        } else if (c != ',' || point) {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    return number;
}

// The number with one digit before its point and its power of ten, without
// grouping; nothing when its exponent part cannot be read as a number.
std::optional<ShownNumber> Normalised(const ShownNumber& number)
{
    long long exponent = 0;
    if (number.exponent.size() > 1) {
        const std::string digits = number.exponent.substr(1);
        if (digits.size() > 15)
            return std::nullopt;
        exponent = std::strtoll(digits.c_str(), nullptr, 10);  // "-" or "+" alone reads as 0
    }
    std::string digits;
    long long integerDigits = 0;
    for (std::size_t i = 0; i < number.mantissa.size(); ++i)
        if (IsDigit(number.mantissa[i])) {
            digits.push_back(number.mantissa[i]);
            if (i < number.integerEnd)
                ++integerDigits;
        }
    const std::size_t first = digits.find_first_not_of('0');
    ShownNumber normal;
    normal.sign = number.sign;
    if (first == std::string::npos) {
        normal.mantissa = "0";
        normal.integerEnd = normal.firstSignificant = 1;
        return normal;
    }
    exponent += integerDigits - 1 - static_cast<long long>(first);
    normal.mantissa = digits.substr(first, 1);
    if (first + 1 < digits.size())
        normal.mantissa += "." + digits.substr(first + 1);
    normal.integerEnd = 1;
    normal.firstSignificant = 0;
    normal.exponent = (exponent < 0 ? "E-" : "E+") + std::to_string(exponent < 0 ? -exponent : exponent);
    return normal;
}

std::string Whole(const ShownNumber& number) { return number.sign + number.mantissa + number.exponent; }

// The number with the first count characters of its mantissa, a point or
// group separator at the end of them dropped, and the ellipsis.
std::string Cut(const ShownNumber& number, std::size_t count)
{
    std::string kept = number.mantissa.substr(0, count);
    while (!kept.empty() && (kept.back() == '.' || kept.back() == ','))
        kept.pop_back();
    return number.sign + kept + std::string(kTextEllipsis) + number.exponent;
}

// The longest keep in [least, most] whose cut fits, given that least fits:
// galloping up from least first, so that a long text is measured only in
// pieces not much longer than what fits.
template <class Fits>
std::size_t LongestFitting(std::size_t least, std::size_t most, Fits fits)
{
    for (std::size_t step = 1; least < most; step *= 2) {
        const std::size_t probe = std::min(most, least + step);
        if (!fits(probe)) {
            most = probe - 1;
            break;
        }
        least = probe;
    }
    while (least < most) {
        const std::size_t middle = least + (most - least + 1) / 2;
        if (fits(middle))
            least = middle;
        else
            most = middle - 1;
    }
    return least;
}

std::string OnlyEllipsis(double width, const TextWidth& measure)
{
    return measure(kTextEllipsis) <= width ? std::string(kTextEllipsis) : std::string();
}

std::string CutNumber(const ShownNumber& number, double width, const TextWidth& measure, bool mayNormalise)
{
    if (measure(Whole(number)) <= width)
        return Whole(number);
    // A cut keeps the integer digits, the first significant digit (a zero has
    // none) and at least one digit.
    const bool zero = number.firstSignificant == number.mantissa.size();
    const std::size_t firstDigit = number.mantissa.find_first_not_of('.');
    const std::size_t least =
        std::max({number.integerEnd, firstDigit + 1, zero ? std::size_t{0} : number.firstSignificant + 1});
    const auto fits = [&](std::size_t count) { return measure(Cut(number, count)) <= width; };
    if (least < number.mantissa.size() && fits(least))
        return Cut(number, LongestFitting(least, number.mantissa.size() - 1, fits));
    if (mayNormalise) {
        if (const auto normal = Normalised(number))
            return CutNumber(*normal, width, measure, false);
    }
    return OnlyEllipsis(width, measure);
}

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Any other text: the longest start of it (whole UTF-8 characters) and the
// ellipsis; no start longer than what can be measured is tried.
std::string CutAtEnd(const std::string& text, double width, const TextWidth& measure)
{
    std::vector<std::size_t> ends;
    const std::size_t last = std::min(text.size(), kLongestMeasuredText + 1);
    for (std::size_t i = 1; i < last; ++i)
        if (StartsCharacter(text[i]))
            ends.push_back(i);
    const auto cut = [&](std::size_t n) { return text.substr(0, ends[n - 1]) + std::string(kTextEllipsis); };
    const auto fits = [&](std::size_t n) { return measure(cut(n)) <= width; };
    if (ends.empty() || !fits(1))
        return OnlyEllipsis(width, measure);
    return cut(LongestFitting(1, ends.size(), fits));
}

}  // namespace

std::string ElideNumberText(const std::string& shown, double width, const TextWidth& measure)
{
    const TextWidth bounded = [&measure](std::string_view piece) {
        return piece.size() > kLongestMeasuredText ? std::numeric_limits<double>::infinity() : measure(piece);
    };
    if (bounded(shown) <= width)
        return shown;
    if (const auto number = ReadShownNumber(shown))
        return CutNumber(*number, width, bounded, true);
    return CutAtEnd(shown, width, bounded);
}

std::string WholeTextTip(const std::string& text)
{
    if (text.size() <= kLongestMeasuredText)
        return text;
    std::size_t end = kLongestMeasuredText;
    while (end > 0 && !StartsCharacter(text[end]))
        --end;
    return text.substr(0, end) + std::string(kTextEllipsis);
}

CTextSpan TextSpanInView(CTextSpan room, int viewWidth)
{
    CTextSpan shown{std::max(room.m_nLeft, 0), std::min(room.m_nRight, viewWidth)};
    if (shown.m_nRight < shown.m_nLeft)
        shown.m_nRight = shown.m_nLeft;
    return shown;
}

#pragma once
// How the panes show a stored number text.

#include <functional>
#include <string>
#include <string_view>

#include "settings/DigitGrouping.h"

// The text as a pane shows it: grouped when digit grouping is on in all windows
// and the text can be grouped; otherwise exactly as stored, so a
// text that cannot be grouped is never shown as an empty line.
std::string PaneDisplayText(const std::string& stored, DigitGrouping digitGrouping);

// The width of a text (UTF-8) in the font it is shown in.
using TextWidth = std::function<double(std::string_view)>;

// The ellipsis that marks a cut text.
inline constexpr std::string_view kTextEllipsis = "\u2026";

// A shown text cut to width so that it still reads as the same number. A text
// that fits is returned as it is. A number that does not fit keeps its sign,
// its first digits and its exponent, and the digits of its mantissa give way
// behind an ellipsis: "2.8242294079…E+456573". A cut never falls in the integer
// digits or before the first significant digit; where that does not fit, the
// number is written with its first digit before the point and its power of ten
// (1,234,567 as "1.23…E+6", 0.000012 as "1.2E-5") and cut so. Where even its
// sign, first digit, ellipsis and exponent do not fit, only the ellipsis is
// shown, or nothing when that does not fit either. Any other text is cut at
// its end.
std::string ElideNumberText(const std::string& shown, double width, const TextWidth& measure);

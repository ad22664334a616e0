#pragma once
// How the panes show a stored number text.

#include <cstddef>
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
//
// No piece longer than kLongestMeasuredText bytes is measured: a longer one
// counts as too wide, so a text of megabytes from a file is cut as cheaply as
// a short one (and no font's width sum can overflow on it).
std::string ElideNumberText(const std::string& shown, double width, const TextWidth& measure);

// Longer than any column shows: about 4,000 of the narrowest characters.
inline constexpr std::size_t kLongestMeasuredText = 4096;

// The tip that shows a cut text whole: the text, or its first
// kLongestMeasuredText bytes (whole UTF-8 characters) and the ellipsis.
std::string WholeTextTip(const std::string& text);

// A stretch of pixels across a view, from m_nLeft up to m_nRight (excluded).
struct CTextSpan {
    int m_nLeft = 0;
    int m_nRight = 0;
    int Width() const { return m_nRight > m_nLeft ? m_nRight - m_nLeft : 0; }
    bool operator==(const CTextSpan&) const = default;
};

// Where a cell's text goes in a view that shows the pixels from 0 up to
// viewWidth: the part of the text's room in view, so that a cell scrolled or
// sized partly out of view shows its text there, cut to that width, and keeps
// its sign, first digits and exponent in sight. Empty (width 0) when none of
// the room is in view; the whole room when all of it is.
CTextSpan TextSpanInView(CTextSpan room, int viewWidth);

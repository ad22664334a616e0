/*
 * Keeps the entry line's typed number text, its grouped display text and its scroll position, and
 * decides, character by character, what may be typed. TypeChar hands each character to a handler
 * for its kind. Every handler that changes the text calls Format to rebuild m_display, and most
 * then call ScrollEnd so the last character stays in view. A start-over entry (a shown result or a
 * cleared "0") is replaced by the next digit or point rather than extended. SetWidth fixes how
 * many characters fit, and CurrentView picks error text, an open parenthesis or a window of the
 * shown number, with markers at each side that is cut off.
 */
#include "keypad/EntryLineModel.h"

#include <algorithm>

#include "number/EntrySyntax.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Formats once here so that m_display matches the initial "0" under the grouping option in force
// at construction.
CEntryLineModel::CEntryLineModel(std::function<DigitGrouping()> grouping, std::function<void()> beep)
    : m_grouping(std::move(grouping)), m_beep(std::move(beep))
{
    Format();
}

// Captures only the fields that typing can change in the number. The error text, blink, open
// parenthesis, width and digit limit are not part of it.
CEntryLineModel::EntryState CEntryLineModel::Snapshot() const
{
    return {m_startOver, m_text, m_display, m_pendingPoint, m_hasPoint, m_hasExponent,
            m_exponentDigits, m_offset};
}

void CEntryLineModel::Restore(const EntryState& s)
{
    m_startOver = s.startOver;
    m_text = s.text;
    m_display = s.display;
    m_pendingPoint = s.pendingPoint;
    m_hasPoint = s.hasPoint;
    m_hasExponent = s.hasExponent;
    m_exponentDigits = s.exponentDigits;
    m_offset = s.offset;
}

bool CEntryLineModel::TypeChar(char c)
{
    if (IsDigit(c))
        return TypeDigit(c);
    // Character code 8 is backspace. It is refused (false) on a start-over entry, where Backspace
    // would ignore it anyway.
    if (c == 8) {
        if (m_startOver)
            return false;
        Backspace();
        return true;
    }
    if (c == '+' || c == '-')
        return TypeSign(c);
    if (c == '.')
        return TypePoint();
    if (c == 'E' || c == 'e')
        return TypeExponentMark();
    return false;
}

// Judges the whole text after a change: its digit count against m_maxDigits (120 unless
// SetMaxDigits changed it), and its decimal exponent against the fixed range of the number syntax.
bool CEntryLineModel::WithinLimits() const
{
    std::int32_t digits = 0, significant = 0;
    std::int64_t exponent = 0;
    if (!ValidateNumberText(m_text, digits, significant, exponent))
        return true;  // not yet a whole number: nothing to hold against a limit
    return digits <= m_maxDigits && exponent >= kMinNumberExponent && exponent <= kMaxNumberExponent;
}

// Start-over: the digit replaces everything, so "5" typed over a shown result gives "5". Text "0":
// with a reserved point, "5" gives "0.5". A further "0" is swallowed but still counts as taken, so
// no leading zeros build up. Any other digit replaces the "0". With a reserved point, that point
// is written now together with the digit, so "12", point, "3" gives "12.3".
bool CEntryLineModel::TypeDigit(char c)
{
    const EntryState before = Snapshot();
    if (m_startOver) {
        Clear(true);
        m_text = std::string(1, c);
        m_startOver = false;
    } else if (m_text == "0") {
        if (m_pendingPoint) {
            m_text = std::string("0.") + c;
            m_pendingPoint = false;
            m_hasPoint = true;
        } else if (c == '0') {
            return true;
        } else {
            m_text = std::string(1, c);
        }
    } else if (!m_pendingPoint) {
        const char last = m_text.empty() ? '\0' : m_text.back();
        // A zero right after the exponent mark or its sign is refused, so "1E" followed by "0"
        // returns false and exponents never get leading zeros.
        if (c == '0' && (last == 'E' || last == 'e' || last == '+' || last == '-'))
            return false;
        if (m_hasExponent)
            ++m_exponentDigits;
        m_text += c;
    } else {
        m_text += '.';
        m_text += c;
        m_pendingPoint = false;
        m_hasPoint = true;
    }
    if (!WithinLimits()) {
        // Everything goes back to how it was before the character.
        Restore(before);
        if (m_beep)
            m_beep();
        // A refused digit still returns true, so the caller treats the key as handled; the beep is
        // the only sign of the refusal.
        return true;
    }
    Format();
    ScrollEnd();
    return true;
}

// A sign is taken only directly after the exponent mark, so "1E" followed by "-" gives "1E-".
// Anywhere else it returns false; the mantissa's sign is changed by Negate.
bool CEntryLineModel::TypeSign(char c)
{
    if (m_startOver || m_text.empty() || (m_text.back() != 'e' && m_text.back() != 'E'))
        return false;
    m_text += c;
    Format();
    ScrollEnd();
    return true;
}

// The point is not written into m_text. It is only reserved through m_pendingPoint, and it becomes
// real with the next digit. On a start-over entry the line becomes "0" with a reserved point, so a
// following "5" gives "0.5".
bool CEntryLineModel::TypePoint()
{
    if (m_startOver) {
        Clear(true);
        m_startOver = false;
        m_pendingPoint = true;
        Format();
        return true;
    }
    if (m_hasPoint || m_pendingPoint || m_hasExponent)
        return false;
    // Digits of the integer typed so far: its digit characters when it ends
    // in "0" (trailing zeros are not significant but do count), else its
    // significant digits or, when larger, its decimal exponent.
    std::int64_t count = 0;
    if (!m_text.empty() && m_text.back() == '0') {
        count = std::count_if(m_text.begin(), m_text.end(), IsDigit);
    } else {
        std::int32_t digits = 0, significant = 0;
        std::int64_t exponent = 0;
        if (ValidateNumberText(m_text, digits, significant, exponent))
            count = std::max<std::int64_t>(significant, exponent);
    }
    // The point is allowed only while at least one more digit would fit. For example, with a limit
    // of 120 and "1200" typed, the count is 4 and the point is reserved. At the limit the point
    // beeps but still counts as taken.
    if (count < m_maxDigits) {
        m_pendingPoint = true;
        ScrollEnd();
    } else if (m_beep) {
        m_beep();
    }
    return true;
}

// Needs a digit last and a text other than "0". Any reserved point is dropped, so "12", point, "E"
// gives "12E". The mark is always stored as uppercase 'E'.
bool CEntryLineModel::TypeExponentMark()
{
    if (m_startOver || m_hasExponent || m_text.empty() || m_text == "0" || !IsDigit(m_text.back()))
        return false;
    m_pendingPoint = false;
    m_hasExponent = true;
    m_text += 'E';
    Format();
    ScrollEnd();
    return true;
}

void CEntryLineModel::Backspace()
{
    // A start-over entry shows a result or a cleared "0": nothing was typed
    // that could be taken back, and editing the shown value would make the
    // line disagree with the value the calculation goes on with.
    if (m_startOver || m_text.empty())
        return;
    // A reserved point is taken back first, without touching the text: "12" with a point reserved
    // becomes plain "12".
    if (m_pendingPoint) {
        m_pendingPoint = false;
    } else if (m_text.back() == '.') {
        m_text.pop_back();
        m_hasPoint = false;
    } else {
        const char removed = m_text.back();
        if (m_hasExponent && m_exponentDigits > 0)
            --m_exponentDigits;
        if (removed == 'E' || removed == 'e')
            m_hasExponent = false;
        // Removing the digit of "-5" would leave only "-", and an emptied text would leave
        // nothing; both become "0".
        const bool wasTwoLong = m_text.size() == 2;
        m_text.pop_back();
        if (m_text.empty() || (wasTwoLong && m_text == "-"))
            m_text = "0";
    }
    m_pendingPoint = false;
    Format();
}

void CEntryLineModel::Clear(bool startOver)
{
    m_errorText.clear();
    m_blinkOn = true;
    if (startOver)
        m_startOver = true;
    m_pendingPoint = false;
    m_hasPoint = false;
    m_hasExponent = false;
    m_exponentDigits = 0;
    m_offset = 0;
    m_text = "0";
    Format();
}

bool CEntryLineModel::SetText(const std::string& text, bool startOver)
{
    // Clear runs before validation, so a rejected text leaves "0" with the error text cleared.
    Clear(startOver);
    std::int32_t digits = 0, significant = 0;
    std::int64_t exponent = 0;
    if (!ValidateNumberText(text, digits, significant, exponent))
        return false;
    // Whitespace around the number is dropped. The point and exponent flags are derived from the
    // kept text, and the exponent mark is normalised to 'E', as TypeExponentMark writes it.
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    m_text = text.substr(first, last - first + 1);
    m_hasPoint = m_text.find('.') != std::string::npos;
    const auto mark = m_text.find_first_of("eE");
    m_hasExponent = mark != std::string::npos;
    if (m_hasExponent)
        m_text[mark] = 'E';
    Format();
    return true;
}

void CEntryLineModel::Negate()
{
    // Zero is never negated, so "-0" cannot appear. Only a leading '-' is toggled: "12E-3" becomes
    // "-12E-3" and the exponent's sign stays as it is.
    if (m_text == "0")
        return;
    if (!m_text.empty() && m_text.front() == '-')
        m_text.erase(0, 1);
    else
        m_text.insert(0, 1, '-');
    Format();
}

void CEntryLineModel::Reformat()
{
    Format();
    m_offset = 0;
}

void CEntryLineModel::Format()
{
    // An empty m_display means the text is shown as typed. ShownNumber relies on this, both when
    // grouping is off and when grouping fails.
    if (!GroupsEntryLine(m_grouping ? m_grouping() : DigitGrouping::Off)) {
        m_display.clear();
        return;
    }
    if (!GroupNumberText(m_text, m_display))
        m_display.clear();  // shown as typed
}

bool CEntryLineModel::SetErrorText(const std::string& text)
{
    // Returns false only when both the old and the new text are empty. Setting the same non-empty
    // text again returns true, and the blink restarts on its visible side.
    if (text.empty() && m_errorText.empty())
        return false;
    m_errorText = text;
    m_blinkOn = true;
    return true;
}

bool CEntryLineModel::SetOpenParenShown(bool shown)
{
    if (shown == m_openParen)
        return false;
    m_openParen = shown;
    return true;
}

// Ten pixels are kept free. For example, a width of 256 with 12-pixel characters gives (256−10)/12
// = 20 characters and 256−240−10 = 6 left-over pixels. When the line gains k characters, the
// offset drops by k, so the right end stays put. A width below 1 is ignored, and a character width
// of 0 or less gives 0 characters.
void CEntryLineModel::SetWidth(int widthPixels, int charWidth)
{
    if (widthPixels < 1)
        return;
    const int count = charWidth > 0 ? std::max(0, (widthPixels - 10) / charWidth) : 0;
    m_leftOver = std::max(0, widthPixels - count * std::max(charWidth, 0) - 10);
    if (count > m_visibleCount)
        m_offset = std::max(0, m_offset - (count - m_visibleCount));
    m_visibleCount = count;
}

// The reserved point shows whenever no real point or exponent exists: "12" shows as "12." and
// "1E5" stays "1E5". A reserved point set by TypePoint therefore already appears here.
std::string CEntryLineModel::ShownNumber() const
{
    std::string shown = m_display.empty() ? m_text : m_display;
    if (!m_hasPoint && !m_hasExponent)
        shown += '.';
    return shown;
}

int CEntryLineModel::ShownLength() const
{
    return static_cast<int>(ShownNumber().size());
}

// m_offset can be stale after the text shrinks or the line widens. For example, with 30 characters
// shown and 20 visible, the offset is held within 0 to 10.
int CEntryLineModel::ClampedOffset() const
{
    return std::clamp(m_offset, 0, std::max(0, ShownLength() - m_visibleCount));
}

void CEntryLineModel::ScrollHome() { m_offset = 0; }

void CEntryLineModel::ScrollEnd() { m_offset = std::max(0, ShownLength() - m_visibleCount); }

void CEntryLineModel::ScrollLeft() { m_offset = std::max(0, ClampedOffset() - 1); }

void CEntryLineModel::ScrollRight()
{
    m_offset = std::min(ClampedOffset() + 1, std::max(0, ShownLength() - m_visibleCount));
}

// While the blink is off, the view is Nothing, so both the error text and the number vanish in
// that phase. Error text wins over the parenthesis, and the parenthesis wins over the number. For
// example, with 30 characters, 20 visible and offset 10, characters 10 to 29 are drawn with only
// the left marker set.
CEntryLineModel::View CEntryLineModel::CurrentView() const
{
    View view;
    if (!m_blinkOn)
        return view;
    if (!m_errorText.empty()) {
        view.kind = View::Kind::Error;
        view.text = m_errorText;
        return view;
    }
    if (m_openParen) {
        view.kind = View::Kind::OpenParen;
        view.text = "(";
        return view;
    }
    view.kind = View::Kind::Number;
    const std::string shown = ShownNumber();
    const int length = static_cast<int>(shown.size());
    if (length <= m_visibleCount) {
        view.text = shown;
        return view;
    }
    const int offset = ClampedOffset();
    view.text = shown.substr(offset, m_visibleCount);
    const bool atEnd = offset + m_visibleCount >= length;
    view.rightMarker = !atEnd;
    view.leftMarker = offset > 0;
    return view;
}

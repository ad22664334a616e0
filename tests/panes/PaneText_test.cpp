#include "panes/PaneText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "panes/CalcRecordLines.h"

namespace {

// One unit for every character, as in a fixed-pitch font.
double Characters(std::string_view text)
{
    double count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

struct ElideCase {
    const char* shown;
    double width;
    const char* cut;
};

TEST(ElideNumberText, NumbersKeepTheirSignFirstDigitsAndExponent)
{
    const ElideCase cases[] = {
        // 100000! at 35 digits.
        {"2.8242294079603478742934215780245346E+456573", 44, "2.8242294079603478742934215780245346E+456573"},
        {"2.8242294079603478742934215780245346E+456573", 43, "2.82422940796034787429342157802453\u2026E+456573"},
        {"2.8242294079603478742934215780245346E+456573", 21, "2.8242294079\u2026E+456573"},
        // The point is not left hanging before the ellipsis.
        {"2.8242294079603478742934215780245346E+456573", 11, "2\u2026E+456573"},
        {"2.8242294079603478742934215780245346E+456573", 10, "2\u2026E+456573"},
        // Too narrow for the first digit and the exponent: the ellipsis alone, then nothing.
        {"2.8242294079603478742934215780245346E+456573", 9, "\u2026"},
        {"2.8242294079603478742934215780245346E+456573", 0.5, ""},
        // Negative numbers and negative exponents.
        {"-6.02214076000000000000E+23", 12, "-6.0221\u2026E+23"},
        {"-2.5E-456573", 11, "-2\u2026E-456573"},
        {"-2.5E-456573", 10, "\u2026"},
        {"1.5e300", 6, "1\u2026e300"},
        // Grouped: a cut keeps the integer digits, and no separator is left
        // before the ellipsis.
        {"1,234,567.891", 13, "1,234,567.891"},
        {"1,234,567.891", 12, "1,234,567.8\u2026"},
        {"1,234,567.891", 10, "1,234,567\u2026"},
        {"-1,234,567.891", 11, "-1,234,567\u2026"},
        {"12,345.6789E-12", 11, "12,345\u2026E-12"},
        // Where the integer digits do not fit, the number is written with one
        // digit before its point and its power of ten.
        {"1,234,567.891", 9, "1.234\u2026E+6"},
        {"12,345.6789E-12", 10, "1.2345\u2026E-8"},
        {"123456789012345678901234567890", 12, "1.23456\u2026E+29"},
        {"-123456789012345678901234567890", 9, "-1.2\u2026E+29"},
        {"-123456789012345678901234567890", 8, "-1\u2026E+29"},
        {"1000000", 5, "1\u2026E+6"},
        {"123456789E", 6, "1\u2026E+8"},
        // A fraction keeps its first significant digit, or is written with
        // its power of ten, whole when that fits.
        {"0.333333333333333", 8, "0.33333\u2026"},
        {"0.000000000000000012", 19, "1.2E-17"},
        {"-0.000123456", 9, "-0.00012\u2026"},
        {"-0.000123456", 8, "-0.0001\u2026"},
        {"-0.000123456", 7, "-1\u2026E-4"},
        {"0.0000000000", 8, "0.00000\u2026"},
        {"0.0000000000", 3, "0\u2026"},
        {"0.0000000000", 1, "0"},
        {".0000000000", 3, ".0\u2026"},
        {".0000000000", 2, "0"},
        // Short numbers that fit are shown as they are.
        {"42", 2, "42"},
        {"-0.50", 5, "-0.50"},
        {"1,234", 9, "1,234"},
        {"1E", 2, "1E"},
        // Other texts are cut at their end, by whole characters.
        {"nCr", 3, "nCr"},
        {"idiv", 3, "id\u2026"},
        {"\u00F7\u00F7\u00F7\u00F7", 3, "\u00F7\u00F7\u2026"},
        {"1,2.3.4", 4, "1,2\u2026"},
        {"sin", 1, "\u2026"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        const std::string cut = ElideNumberText(c.shown, c.width, Characters);
        EXPECT_EQ(cut, c.cut) << c.shown << " in " << c.width;
        EXPECT_LE(Characters(cut), c.width) << c.shown << " in " << c.width;
    }
}

TEST(ElideNumberText, TheLongestCutThatFitsInAProportionalFont)
{
    // Digits 7 units, the point and the separator 3, the ellipsis 10, the
    // rest 8.
    const TextWidth measure = [](std::string_view text) {
        double width = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if ((static_cast<unsigned char>(c) & 0xC0) == 0x80)
                continue;
            width += c >= '0' && c <= '9' ? 7 : c == '.' || c == ',' ? 3 : (c & 0x80) ? 10 : 8;
        }
        return width;
    };
    // "E+456573" is 58, the ellipsis 10, "2." 10: each further digit 7.
    EXPECT_EQ(ElideNumberText("2.8242294079603478742934215780245346E+456573", 78 + 5 * 7, measure),
              "2.82422\u2026E+456573");
    EXPECT_EQ(ElideNumberText("2.8242294079603478742934215780245346E+456573", 78 + 5 * 7 - 1, measure),
              "2.8242\u2026E+456573");
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                                   : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// The length of the character of text that starts at at.
std::size_t CharacterLength(const std::string& text, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return end - at;
}

CalcRecordEntry RecordLine(int type, std::string entry, std::string result = {})
{
    CalcRecordEntry line;
    line.m_calcRecordEntryType = type;
    line.m_entryString = std::move(entry);
    line.m_resultString = std::move(result);
    return line;
}

TEST(ElideNumberText, OtherTextIsCutBetweenWholeCharacters)
{
    // Texts of record lines with characters of two, three and four bytes: the
    // division sign shown for "/", and texts stored with the multiplication
    // sign, the root sign and the minus sign.
    const std::string texts[] = {
        RecordEntryText(RecordLine(EntryBinaryOperator, "/"), DigitGrouping::AllWindows).m_text,
        RecordEntryText(RecordLine(EntryFunction, "√(−2.5×3)"), DigitGrouping::AllWindows).m_text,
        RecordEntryText(RecordLine(EntryFunction, "÷÷÷÷"), DigitGrouping::AllWindows).m_text,
        RecordResultText(RecordLine(EntryEquals, "=", "−1.5×10³"), DigitGrouping::AllWindows),
        RecordResultText(RecordLine(EntryEquals, "=", "2÷𝑥 − √x"), DigitGrouping::Off),
    };
    // One unit for each character, as in a fixed-pitch font; and one for each
    // byte, so that a cut inside a character would be narrower than one after
    // it and would be taken if it were allowed.
    const TextWidth bytes = [](std::string_view text) { return static_cast<double>(text.size()); };
    for (const TextWidth& measure : {TextWidth(Characters), bytes})
        for (const std::string& text : texts) {
            ASSERT_TRUE(IsValidUtf8(text));
            for (int width = 0; width <= measure(text) + 1; ++width) {
                SCOPED_TRACE(text + " in " + std::to_string(width));
                const std::string cut = ElideNumberText(text, width, measure);
                EXPECT_TRUE(IsValidUtf8(cut)) << cut;
                EXPECT_LE(measure(cut), width) << cut;
                if (cut == text || cut.empty()) {
                    EXPECT_EQ(cut.empty(), measure(kTextEllipsis) > width && measure(text) > width) << cut;
                    continue;
                }
                // Whole characters from the start, as many as fit before the
                // ellipsis (none when even one does not).
                ASSERT_GE(cut.size(), kTextEllipsis.size()) << cut;
                ASSERT_EQ(cut.substr(cut.size() - kTextEllipsis.size()), kTextEllipsis) << cut;
                const std::string kept = cut.substr(0, cut.size() - kTextEllipsis.size());
                ASSERT_LT(kept.size(), text.size()) << cut;
                EXPECT_EQ(text.substr(0, kept.size()), kept) << cut;
                EXPECT_NE(static_cast<unsigned char>(text[kept.size()]) & 0xC0, 0x80) << cut;
                const std::string longer = text.substr(0, kept.size() + CharacterLength(text, kept.size()));
                if (longer.size() < text.size()) {
                    EXPECT_GT(measure(longer + std::string(kTextEllipsis)), width) << cut;
                }
            }
        }
}

// A text from a settings or calculation file may be megabytes long: it is
// cut like any other, measured only in pieces near the width it is cut to,
// and its tip is bounded, so painting it costs no more than a short one.
TEST(ElideNumberText, AHugeTextIsMeasuredOnlyInShortPieces)
{
    const std::string digits(5'000'000, '7');
    struct Case {
        std::string shown;
        std::string cut;
    };
    const Case cases[] = {
        {"-" + digits + "E+12", "-7.7777777\u2026E+5000011"},  // integer digits: written with its power of ten
        {"1." + digits + "E-9", "1.77777777777777\u2026E-9"},
        {digits, "7.77777777\u2026E+4999999"},
        {std::string(5'000'000, 'x'), std::string(19, 'x') + "\u2026"},
    };
    for (const Case& c : cases) {
        std::size_t longest = 0;
        const auto measure = [&longest](std::string_view piece) {
            longest = std::max(longest, piece.size());
            return Characters(piece);
        };
        EXPECT_EQ(ElideNumberText(c.shown, 20, measure), c.cut) << c.shown.substr(0, 20);
        EXPECT_LE(longest, kLongestMeasuredText) << c.shown.substr(0, 20);
    }
    const std::string tip = WholeTextTip("-" + digits);
    EXPECT_EQ(tip.substr(0, 4), "-777");
    EXPECT_EQ(tip.substr(tip.size() - kTextEllipsis.size()), kTextEllipsis);
    EXPECT_LE(tip.size(), kLongestMeasuredText + kTextEllipsis.size());
    EXPECT_EQ(WholeTextTip("-1.5E+7"), "-1.5E+7");
}

TEST(TextSpanInView, ThePartOfATextsRoomInView)
{
    struct Case {
        CTextSpan room;
        int viewWidth;
        CTextSpan shown;
    };
    const Case cases[] = {
        {{5, 195}, 300, {5, 195}},       // all in view: the room as it is
        {{0, 300}, 300, {0, 300}},
        {{230, 420}, 340, {230, 340}},   // the right part out of view
        {{-102, 98}, 98, {0, 98}},       // scrolled: the left part out of view
        {{-50, 500}, 200, {0, 200}},     // both ends out of view
        {{-80, -10}, 200, {0, 0}},       // none in view
        {{250, 300}, 200, {250, 250}},
        {{10, 10}, 200, {10, 10}},
    };
    for (const Case& c : cases) {
        const CTextSpan shown = TextSpanInView(c.room, c.viewWidth);
        EXPECT_EQ(shown, c.shown) << c.room.m_nLeft << ".." << c.room.m_nRight << " in " << c.viewWidth;
        EXPECT_EQ(shown.Width(), c.shown.m_nRight - c.shown.m_nLeft);
    }
}

}  // namespace

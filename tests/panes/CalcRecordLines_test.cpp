/*
 * Checks the pure helpers that turn calculation record lines into shown texts, copy texts, row
 * colours, context menu states and step-back counts, with no window involved. Line builds a
 * CalcRecordEntry from a type, entry text, result text and parenthesis depth. Item looks up a menu
 * command and records a failure when it is absent. Each helper is called directly with a line and
 * a grouping, a colour scheme and row state, or a menu context, and its return value is compared
 * with the expected one.
 */
#include "panes/CalcRecordLines.h"

#include <gtest/gtest.h>

namespace {

CalcRecordEntry Line(int type, std::string entry, std::string result = {}, int depth = 0)
{
    CalcRecordEntry line;
    line.m_calcRecordEntryType = type;
    line.m_entryString = std::move(entry);
    line.m_resultString = std::move(result);
    line.m_parenDepth = depth;
    return line;
}

const CMenuItemState& Item(const CMenuItems& items, int command)
{
    const CMenuItemState* item = FindMenuItem(items, command);
    EXPECT_NE(item, nullptr) << command;
    // Returning a default item when the command is absent lets the test go on after the failure,
    // instead of dereferencing null.
    static const CMenuItemState none;
    return item ? *item : none;
}

TEST(RecordLineTexts, EntryColumnShowsOperatorsAndGroupedNumbers)
{
    struct Case {
        CalcRecordEntry line;
        DigitGrouping grouping;
        CRecordEntryText expected;
    };
    // AllWindows groups digits in this column; EntryLineOnly and Off both leave the stored text as
    // it is.
    constexpr DigitGrouping all = DigitGrouping::AllWindows, entry = DigitGrouping::EntryLineOnly,
                            off = DigitGrouping::Off;
    // Only the digits before an E are grouped. Multiply is drawn as x, the only case here that
    // sets the second field, and divide as ÷; other operator and function names keep their text.
    // An equals line shows = whatever its stored text.
    const Case cases[] = {
        {Line(EntryNumber, "1234567.50"), all, {"1,234,567.50", false}},
        {Line(EntryNumber, "1234567.50"), entry, {"1234567.50", false}},
        {Line(EntryNumber, "1234567.50"), off, {"1234567.50", false}},
        {Line(EntryNumber, "12345E"), all, {"12,345E", false}},
        {Line(EntryBinaryOperator, "*"), all, {"x", true}},
        {Line(EntryBinaryOperator, "/"), all, {"\u00F7", false}},
        {Line(EntryBinaryOperator, "idiv"), all, {"idiv", false}},
        {Line(EntryBinaryOperator, "nCr"), all, {"nCr", false}},
        {Line(EntryEquals, "whatever"), all, {"=", false}},
        {Line(EntryFunction, "sqrt"), all, {"sqrt", false}},
        {Line(EntryOpenParen, "("), all, {"(", false}},
        // A text that cannot be grouped is shown as stored, never as nothing.
        {Line(EntryNumber, "1E5E6"), all, {"1E5E6", false}},
        {Line(EntryNumber, "1,234"), all, {"1,234", false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordEntryText(c.line, c.grouping), c.expected) << c.line.m_entryString << " " << static_cast<int>(c.grouping);
}

TEST(RecordLineTexts, DepthAndResultColumns)
{
    // The depth text is the depth followed by >, with zero written out.
    EXPECT_EQ(RecordDepthText(Line(EntryNumber, "2", {}, 2)), "2>");
    EXPECT_EQ(RecordDepthText(Line(EntryNumber, "2", {}, 0)), "0>");
    // The result column follows the grouping as well, and a line with no result gives an empty
    // string.
    EXPECT_EQ(RecordResultText(Line(EntryEquals, "=", "12345.678"), DigitGrouping::AllWindows), "12,345.678");
    EXPECT_EQ(RecordResultText(Line(EntryEquals, "=", "12345.678"), DigitGrouping::Off), "12345.678");
    EXPECT_EQ(RecordResultText(Line(EntryBinaryOperator, "+"), DigitGrouping::AllWindows), "");
}

TEST(RecordLineTexts, CopyTakesTheStoredText)
{
    // Copying a number line gives its entry text even when it has a result. An equals line gives
    // its result, and an operator line gives nothing.
    EXPECT_EQ(RecordLineText(Line(EntryNumber, "1234567", "9")), "1234567");
    EXPECT_EQ(RecordLineText(Line(2, "5", "")), "5");
    EXPECT_EQ(RecordLineText(Line(EntryEquals, "=", "1234567")), "1234567");
    EXPECT_EQ(RecordLineText(Line(EntryBinaryOperator, "+")), std::nullopt);
}

TEST(RecordLineColors, EachSchemeByState)
{
    for (const char* name : {"Plain Vanilla", "Smooth Blue", "Smooth Blue 2", "Somewhat Blue", "Olive Green"}) {
        SCOPED_TRACE(name);
        const auto scheme = FindColorScheme(name);
        ASSERT_TRUE(scheme);
        const ColorScheme& s = *scheme;
        // Even row 0 takes the background and odd row 3 the alternate colour. Focus replaces both
        // background and text colours, and selection wins over focus and also colours the depth
        // text.
        EXPECT_EQ(RecordLineColors(s, 0, false, false),
                  (CRecordLineColors{s.m_crBackground, s.m_crText, s.m_crParenDepthText}));
        EXPECT_EQ(RecordLineColors(s, 3, false, false),
                  (CRecordLineColors{s.m_crAlternateRow, s.m_crText, s.m_crParenDepthText}));
        EXPECT_EQ(RecordLineColors(s, 3, false, true),
                  (CRecordLineColors{s.m_crFocusedRow, s.m_crFocusedText, s.m_crParenDepthText}));
        EXPECT_EQ(RecordLineColors(s, 2, true, true),
                  (CRecordLineColors{s.m_crSelectedRow, s.m_crSelectedText, s.m_crSelectedText}));
        // A row's background follows the same parity: 4 is even and 5 is odd.
        EXPECT_EQ(RecordRowBackground(s, 4), s.m_crBackground);
        EXPECT_EQ(RecordRowBackground(s, 5), s.m_crAlternateRow);
    }
}

TEST(RecordContextMenu, LabelsAndEnabling)
{
    // A default context, which the later cases alter one field at a time, leaves copy, add to
    // variables and step back enabled on a number line.
    const CRecordMenuContext idle;
    CMenuItems menu = RecordContextMenu(Line(EntryNumber, "5"), idle);
    EXPECT_EQ(Item(menu, kRecordCopy).m_text, "Copy Entry");
    EXPECT_TRUE(Item(menu, kRecordCopy).m_bEnabled);
    EXPECT_TRUE(Item(menu, kRecordAddToVariables).m_bEnabled);
    EXPECT_EQ(Item(menu, kRecordAddToVariables).m_text, "Add to Variable List");
    EXPECT_TRUE(Item(menu, kRecordStepBack).m_bEnabled);
    // Six entries, with separators at positions 1 and 4 splitting the commands into three groups.
    ASSERT_EQ(menu.size(), 6u);
    EXPECT_TRUE(menu[1].IsSeparator());
    EXPECT_TRUE(menu[4].IsSeparator());

    menu = RecordContextMenu(Line(EntryEquals, "=", "5"), idle);
    EXPECT_EQ(Item(menu, kRecordCopy).m_text, "Copy Result");

    // An operator line has nothing to copy or pass on, so those items fall back to generic labels
    // and are disabled.
    menu = RecordContextMenu(Line(EntryBinaryOperator, "+"), idle);
    EXPECT_EQ(Item(menu, kRecordCopy), (CMenuItemState{kRecordCopy, "Copy", false}));
    EXPECT_EQ(Item(menu, kRecordAddToVariables), (CMenuItemState{kRecordAddToVariables, "Add as Variable", false}));
    EXPECT_EQ(Item(menu, kRecordAddAsNewEntry), (CMenuItemState{kRecordAddAsNewEntry, "Add as New Entry", false}));

    // Step back is off on the last line, while calculating and while a cancel is pending. Refusing
    // new entries disables only adding as a new entry; copy stays enabled.
    CRecordMenuContext last = idle;
    last.m_bIsLastLine = true;
    EXPECT_FALSE(Item(RecordContextMenu(Line(EntryNumber, "5"), last), kRecordStepBack).m_bEnabled);

    CRecordMenuContext refusing = idle;
    refusing.m_bCanAcceptEntry = false;
    menu = RecordContextMenu(Line(EntryNumber, "5"), refusing);
    EXPECT_FALSE(Item(menu, kRecordAddAsNewEntry).m_bEnabled);
    EXPECT_TRUE(Item(menu, kRecordCopy).m_bEnabled);

    CRecordMenuContext calculating = idle;
    calculating.m_bCalculating = true;
    EXPECT_FALSE(Item(RecordContextMenu(Line(EntryNumber, "5"), calculating), kRecordStepBack).m_bEnabled);
    CRecordMenuContext cancelling = idle;
    cancelling.m_bCancelPending = true;
    EXPECT_FALSE(Item(RecordContextMenu(Line(EntryNumber, "5"), cancelling), kRecordStepBack).m_bEnabled);
}

TEST(RecordStepBack, CountsTheLinesAfterTheSelectedOne)
{
    // The count is the number of lines after the selected one: 5 lines with row 0 selected gives
    // 4, and with row 3 gives 1.
    EXPECT_EQ(RecordStepBackCount(5, 0), 4);
    EXPECT_EQ(RecordStepBackCount(5, 3), 1);
    EXPECT_EQ(RecordStepBackCount(5, 4), 0);
    // Without a selection there is nothing to step back to (not the whole calculation).
    EXPECT_EQ(RecordStepBackCount(5, -1), 0);
    EXPECT_EQ(RecordStepBackCount(0, -1), 0);
    // A selected row past the last line also gives 0.
    EXPECT_EQ(RecordStepBackCount(3, 7), 0);
}

}  // namespace

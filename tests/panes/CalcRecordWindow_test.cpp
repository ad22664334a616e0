/*
 * Drives a live CCalcRecordWindow through its record, fake services and fake parent, then reads
 * back model texts, selection, painted pixels, tooltips and what the fakes received. Make builds
 * the window over the shared CCalcRecord, shows it and attaches the window's listener, so
 * AddEntry, RemoveLast and Clear reach the window. Those changes take effect on
 * ApplyPendingChanges or when Qt events are processed, which is why the tests call processEvents
 * before reading. Commands reach the clipboard and menu fakes through the services and reach the
 * owner through FakeRecordParent, while config and settings stay fixture members the window keeps
 * using after construction.
 */
#include "panes/CalcRecordWindow.h"

#include <memory>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "NumbersInView.h"
#include "PaintedText.h"
#include "PaneFakes.h"
#include "panes/CalcRecordLines.h"
#include "panes/CustomHeaderView.h"
#include "platform/qt/ColorRef.h"
#include "settings/ColorScheme.h"
#include "settings/ConfigOptions.h"
#include "settings/WindowSettings.h"

namespace {

class RecordWindowTest : public ::testing::Test {
protected:
    // The scheme is set before the window exists because the window keeps the grid colour of the
    // scheme it was made with. Grouping is off so that shown texts equal the stored ones.
    void SetUp() override
    {
        SetCurrentColorScheme(*FindColorScheme("Smooth Blue"));
        settings.SetDefaults();
        config.m_digitGrouping = DigitGrouping::Off;
        Make();
    }
    // The record is declared before the window and so outlives it; detaching leaves it holding no
    // listener of the destroyed window.
    void TearDown() override { record.SetListener(nullptr); }

    void Make()
    {
        // Detach first: assigning the new window destroys any old one, and the record must not go
        // on notifying that window's listener.
        record.SetListener(nullptr);
        window = std::make_unique<CCalcRecordWindow>(&record, fakes.Services(), config, settings);
        window->resize(520, 260);
        window->show();
        // The listener is attached once the window is sized and shown, and the owner is set after
        // it. Lines already in the record are brought in by Refresh, as the batch test does after
        // Make.
        record.SetListener(window->Listener());
        window->SetParentInterface(&parent);
    }

    // "2 + 3 * ( 4 / 8 ) =" as the engine records it.
    void EnterCalculation()
    {
        // Ten lines. Depth 1 marks the part inside the parentheses, and only the closing
        // parenthesis and equals lines carry results, 0.5 and 3.5.
        record.AddEntry(EntryNumber, "2", "", 0);
        record.AddBinaryOperation(EntryBinaryOperator, OpAdd, "", 0);
        record.AddEntry(EntryNumber, "3", "", 0);
        record.AddBinaryOperation(EntryBinaryOperator, OpMultiply, "", 0);
        record.AddEntry(EntryOpenParen, "(", "", 0);
        record.AddEntry(EntryNumber, "4", "", 1);
        record.AddBinaryOperation(EntryBinaryOperator, OpDivide, "", 1);
        record.AddEntry(EntryNumber, "8", "", 1);
        record.AddEntry(EntryCloseParen, ")", "0.5", 1);
        record.AddEntry(EntryEquals, "=", "3.5", 0);
        // Lets the window apply the changes it queued from the record.
        QApplication::processEvents();
    }

    QString Shown(int row, int column)
    {
        // The model's display text for that cell, the same text the view paints.
        return window->model()->index(row, column).data().toString();
    }

    void Select(int row)
    {
        // Makes the row current and the only selected one, as a click would.
        window->selectionModel()->setCurrentIndex(window->model()->index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
    }

    QPoint RowPoint(int row, int column = 1)
    {
        return window->visualRect(window->model()->index(row, column)).center();
    }

    void RightClick(QPoint pos)
    {
        // The click selects the row under the point. QTest sends no context menu event, so one is
        // sent by hand with the same point in viewport and global coordinates.
        QTest::mouseClick(window->viewport(), Qt::RightButton, {}, pos);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, window->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(window->viewport(), &event);
    }

    CCalcRecord record;
    ConfigOptions config;
    WindowSettings settings;
    // The fakes count clipboard writes and menu runs, and can choose a menu command. The parent
    // records variables, new entries and step-back counts, and supplies the owner's state for the
    // menu.
    FakeServices fakes;
    FakeRecordParent parent;
    // Held by pointer so Make can replace it. Being declared last, it is destroyed before the
    // record, fakes and parent it refers to.
    std::unique_ptr<CCalcRecordWindow> window;
};

TEST_F(RecordWindowTest, ShowsEachLineWithDepthOperatorsAndResults)
{
    EnterCalculation();
    // Rows read depth, entry and intermediate result. Multiply shows as x and divide as ÷, and
    // only the closing parenthesis and equals lines fill the result column.
    ASSERT_EQ(window->LineCount(), 10);
    const QString expected[10][3] = {
        {"0>", "2", ""},   {"0>", "+", ""}, {"0>", "3", ""},   {"0>", "x", ""},   {"0>", "(", ""},
        {"1>", "4", ""},   {"1>", "\u00F7", ""}, {"1>", "8", ""}, {"1>", ")", "0.5"}, {"0>", "=", "3.5"},
    };
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(Shown(row, column), expected[row][column]) << row << "," << column;
    // Results are bold and entries are not; the depth column's header is an open parenthesis.
    EXPECT_TRUE(window->ResultFont().bold());
    EXPECT_FALSE(window->EntryFont().bold());
    const QAbstractItemModel* model = window->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "(");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Entry");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Intermediate Result");
}

TEST_F(RecordWindowTest, NewLineIsSelectedRemovalOnlyScrollsClearEmpties)
{
    EnterCalculation();
    // The newest line becomes selected as it arrives, so after the equals line row 9 is selected.
    EXPECT_EQ(window->GetSelectedIndex(), 9);
    record.RemoveLast();
    QApplication::processEvents();
    EXPECT_EQ(window->LineCount(), 9);
    EXPECT_EQ(window->GetSelectedIndex(), -1);   // not selected again
    // Clearing removes every line and leaves no selection.
    record.Clear();
    QApplication::processEvents();
    EXPECT_EQ(window->LineCount(), 0);
    EXPECT_EQ(window->GetSelectedIndex(), -1);

    // An empty record is still a ruled list.
    const ColorScheme scheme = GetCurrentColorScheme();
    // Rows below the last line are still painted in alternating backgrounds, even rows in the
    // background colour and odd rows in the alternate one, sampled at each row's middle.
    const QImage image = window->viewport()->grab().toImage();
    const int h = window->RowHeight();
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(image.pixelColor(40, row * h + h / 2),
                  ColorFromColorRef(row % 2 ? scheme.m_crAlternateRow : scheme.m_crBackground))
            << row;
}

TEST_F(RecordWindowTest, ABatchOfChangesEndsAsIfEachCameAlone)
{
    // '+' adds a line, '-' removes the last, 'c' clears, 'r' reloads the
    // record (a saved calculation). Each sequence once with the window
    // applying every change as it comes, once with the whole batch waiting.
    const char* const sequences[] = {"++++", "+++-", "++-+", "+-", "++c++", "+++r", "++r+-", "--+", "c", ""};
    for (const char* sequence : sequences) {
        SCOPED_TRACE(sequence);
        struct Outcome {
            int lines, selected, focused;
            bool lastVisible;
        };
        Outcome outcomes[2];
        for (const bool batch : {false, true}) {
            // Each run starts from the same 40 lines in a freshly made window, brought up to date
            // by Refresh, with row 3 selected before the sequence.
            record.SetListener(nullptr);
            record.Clear();
            for (int i = 0; i < 40; ++i)
                record.AddEntry(EntryNumber, std::to_string(i), "", 0);
            Make();
            window->Refresh();
            Select(3);
            for (const char* p = sequence; *p; ++p) {
                if (*p == '+')
                    record.AddEntry(EntryNumber, "7", "", 0);
                else if (*p == '-')
                    record.RemoveLast();
                else if (*p == 'c')
                    record.Clear();
                else
                    window->Refresh();
                // Without batching, each change is applied at once; with batching, all of them
                // wait for the processEvents below.
                if (!batch)
                    window->ApplyPendingChanges();
            }
            QApplication::processEvents();
            // Selected is the first selected row or -1, and focused is the current row.
            // lastVisible says whether the last line's first cell lies inside the viewport; with
            // no lines the index is invalid, and the guard makes it false.
            const int lines = window->LineCount();
            const QRect last = window->visualRect(window->model()->index(lines - 1, 0));
            outcomes[batch] = {lines, window->selectionModel()->selectedRows().isEmpty()
                                          ? -1
                                          : window->selectionModel()->selectedRows().front().row(),
                               window->currentIndex().row(),
                               lines > 0 && window->viewport()->rect().contains(last)};
        }
        // outcomes[0] is the one-by-one run and outcomes[1] the batched one; all four values must
        // match.
        EXPECT_EQ(outcomes[1].lines, outcomes[0].lines);
        EXPECT_EQ(outcomes[1].selected, outcomes[0].selected);
        EXPECT_EQ(outcomes[1].focused, outcomes[0].focused);
        EXPECT_EQ(outcomes[1].lastVisible, outcomes[0].lastVisible);
    }
}

TEST_F(RecordWindowTest, QueriesAboutTheSelectedLine)
{
    EnterCalculation();
    Select(2);   // "3"
    // Row 2 is a number before the last line, row 8 has only a result, and row 9 is the last line.
    EXPECT_TRUE(window->IsSelectedBeforeLast());
    EXPECT_TRUE(window->SelectedHasEntryNumber());
    EXPECT_FALSE(window->SelectedHasResultOnly());
    Select(8);   // ")" with 0.5
    EXPECT_FALSE(window->SelectedHasEntryNumber());
    EXPECT_TRUE(window->SelectedHasResultOnly());
    Select(9);
    EXPECT_FALSE(window->IsSelectedBeforeLast());
    Select(1);   // "+"
    EXPECT_FALSE(window->SelectedHasEntryNumber());
    EXPECT_FALSE(window->SelectedHasResultOnly());
    // An operator line has no text, so GetSelectedText leaves its argument untouched.
    std::string text = "unchanged";
    window->GetSelectedText(text);
    EXPECT_EQ(text, "unchanged");
}

TEST_F(RecordWindowTest, CommandsUseTheStoredTextAndTheOwner)
{
    // Grouping changes only what is shown; copying and passing on use the stored, ungrouped text.
    config.m_digitGrouping = DigitGrouping::AllWindows;
    record.AddEntry(EntryNumber, "1234567.25", "", 0);
    record.AddBinaryOperation(EntryBinaryOperator, OpAdd, "", 0);
    record.AddEntry(EntryNumber, "1", "", 0);
    record.AddEntry(EntryEquals, "=", "1234568.25", 0);
    QApplication::processEvents();
    EXPECT_EQ(Shown(0, 1), "1,234,567.25");
    EXPECT_EQ(Shown(3, 2), "1,234,568.25");

    Select(0);
    // With row 0 selected, copy, add as variable and add as new entry all take 1234567.25. With
    // row 3, the equals line, they take its result.
    window->OnCopy();
    EXPECT_EQ(fakes.clipboard.text, "1234567.25");
    window->OnAddAsVariable();
    window->OnAddAsNewEntry();
    Select(3);
    window->ExecuteCommand(kRecordCopy);
    EXPECT_EQ(fakes.clipboard.text, "1234568.25");
    window->ExecuteCommand(kRecordAddAsNewEntry);
    EXPECT_EQ(parent.variables, (std::vector<std::string>{"1234567.25"}));
    EXPECT_EQ(parent.newEntries, (std::vector<std::string>{"1234567.25", "1234568.25"}));

    // An operator line has no text: the clipboard and the owner hear nothing.
    Select(1);
    // The counter is reset so that any clipboard write from the operator line would show.
    fakes.clipboard.sets = 0;
    window->OnCopy();
    window->OnAddAsVariable();
    window->OnAddAsNewEntry();
    EXPECT_EQ(fakes.clipboard.sets, 0);
    EXPECT_EQ(fakes.clipboard.text, "1234568.25");
    EXPECT_EQ(parent.variables.size(), 1u);
    EXPECT_EQ(parent.newEntries.size(), 2u);

    // The window reads the grouping option each time it shows text, so changing it afterwards
    // changes the displayed cell without a new window.
    config.m_digitGrouping = DigitGrouping::EntryLineOnly;
    EXPECT_EQ(Shown(0, 1), "1234567.25");
}

TEST_F(RecordWindowTest, StepBackCountsAndNeedsASelection)
{
    EnterCalculation();
    // Step-back counts are the lines after the selected one: 10 - 6 - 1 = 3, 10 - 0 - 1 = 9 and 10
    // - 7 - 1 = 2. The last line gives 0, and the parent hears nothing for it.
    Select(6);
    window->OnStepBackToHere();
    Select(0);
    window->OnStepBackToHere();
    Select(9);
    window->OnStepBackToHere();   // the last line: nothing to undo
    Select(7);
    window->ExecuteCommand(kRecordStepBack);
    EXPECT_EQ(parent.stepBacks, (std::vector<int>{3, 9, 2}));

    // With the selection cleared, neither the handler nor the command reaches the parent.
    window->selectionModel()->clearSelection();
    window->OnStepBackToHere();   // no selection: never the whole calculation
    window->ExecuteCommand(kRecordStepBack);
    EXPECT_EQ(parent.stepBacks.size(), 3u);
}

TEST_F(RecordWindowTest, ContextMenuOnLinesOnlyAndItsCommands)
{
    EnterCalculation();
    // Below the last line and on the header: no menu.
    RightClick(QPoint(100, window->viewport()->height() - 3));
    EXPECT_EQ(fakes.menus.runs, 0);
    {
        // The event goes to the header widget, not the viewport, and must not open the record menu
        // either.
        const QPoint onHeader(100, window->header()->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, onHeader, window->header()->mapToGlobal(onHeader));
        QApplication::sendEvent(window->header(), &event);
        EXPECT_EQ(fakes.menus.runs, 0);
    }

    // The last line: no step back.
    RightClick(RowPoint(9));
    ASSERT_EQ(fakes.menus.runs, 1);
    EXPECT_EQ(FindMenuItem(fakes.menus.items, kRecordCopy)->m_text, "Copy Result");
    EXPECT_FALSE(FindMenuItem(fakes.menus.items, kRecordStepBack)->m_bEnabled);

    // An operator line: copying and passing on are off; the chosen step back runs.
    fakes.menus.choice = kRecordStepBack;
    RightClick(RowPoint(3));
    EXPECT_EQ(*FindMenuItem(fakes.menus.items, kRecordCopy), (CMenuItemState{kRecordCopy, "Copy", false}));
    EXPECT_FALSE(FindMenuItem(fakes.menus.items, kRecordAddToVariables)->m_bEnabled);
    EXPECT_TRUE(FindMenuItem(fakes.menus.items, kRecordStepBack)->m_bEnabled);
    EXPECT_EQ(parent.stepBacks, (std::vector<int>{6}));

    // The owner's state: no entry accepted, a calculation running.
    parent.canAcceptEntry = false;
    parent.calculating = true;
    fakes.menus.choice = 0;
    RightClick(RowPoint(2));
    EXPECT_EQ(FindMenuItem(fakes.menus.items, kRecordCopy)->m_text, "Copy Entry");
    EXPECT_FALSE(FindMenuItem(fakes.menus.items, kRecordAddAsNewEntry)->m_bEnabled);
    EXPECT_FALSE(FindMenuItem(fakes.menus.items, kRecordStepBack)->m_bEnabled);

    // From the keyboard the menu belongs to the selected line.
    const int runs = fakes.menus.runs;
    Select(8);
    // The event's position is -1,-1, so the menu is built for the selected row 8, the closing
    // parenthesis with a result. With nothing selected, no menu runs.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(-1, -1), QPoint(-1, -1));
    QApplication::sendEvent(window->viewport(), &key);
    ASSERT_EQ(fakes.menus.runs, runs + 1);
    EXPECT_EQ(FindMenuItem(fakes.menus.items, kRecordCopy)->m_text, "Copy Result");
    window->selectionModel()->clearSelection();
    QApplication::sendEvent(window->viewport(), &key);
    EXPECT_EQ(fakes.menus.runs, runs + 1);
}

TEST_F(RecordWindowTest, ColumnWidthsComeFromAndGoBackToTheSettings)
{
    // The entry and result widths come from settings when the window is built, hence the second
    // Make. The depth column is fixed at 25 pixels, and the entry column can be resized.
    settings.m_nCalcRecordWindowEntryColWidth = 150;
    settings.m_nCalcRecordWindowResultColWidth = 180;
    Make();
    EXPECT_EQ(window->columnWidth(0), 25);
    EXPECT_EQ(window->columnWidth(1), 150);
    EXPECT_EQ(window->columnWidth(2), 180);
    EXPECT_EQ(window->Header()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(window->Header()->sectionResizeMode(1), QHeaderView::Interactive);

    window->setColumnWidth(1, 222);
    // Storing twice writes the current widths rather than changes, so the values stay 222 and 180.
    window->StoreToSettings();
    window->StoreToSettings();
    EXPECT_EQ(settings.m_nCalcRecordWindowEntryColWidth, 222);
    EXPECT_EQ(settings.m_nCalcRecordWindowResultColWidth, 180);
    window.reset();   // destroying the window writes nothing more
    EXPECT_EQ(settings.m_nCalcRecordWindowEntryColWidth, 222);
}

TEST_F(RecordWindowTest, DoubleClickOnADividerChangesNoWidth)
{
    EnterCalculation();
    CCustomHeaderView* header = window->Header();
    for (int section : {0, 1, 2}) {
        // The right edge of each section in viewport coordinates; one pixel to its left counts as
        // on the divider.
        const int edge = header->sectionViewportPosition(section) + header->sectionSize(section);
        const QPoint divider(edge - 1, header->height() / 2);
        ASSERT_TRUE(header->IsOnDivider(divider));
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, divider);
    }
    // Double-clicking every divider leaves the default widths 25, 200 and 200 in place.
    EXPECT_EQ(window->columnWidth(0), 25);
    EXPECT_EQ(window->columnWidth(1), 200);
    EXPECT_EQ(window->columnWidth(2), 200);
    // Fifty pixels into the entry column is not on a divider.
    EXPECT_FALSE(header->IsOnDivider(QPoint(header->sectionViewportPosition(1) + 50, 5)));
}

// The rendered rows use the current scheme's colours; the grid keeps the
// colour of the scheme the window was made with.
TEST_F(RecordWindowTest, RowsAreDrawnInEachSchemesColours)
{
    // Each scheme gets a fresh window made after the scheme is set, so its grid colour is that
    // scheme's.
    for (const char* name : {"Plain Vanilla", "Smooth Blue", "Smooth Blue 2", "Somewhat Blue", "Olive Green"}) {
        SCOPED_TRACE(name);
        const ColorScheme scheme = *FindColorScheme(name);
        SetCurrentColorScheme(scheme);
        record.Clear();
        Make();
        record.AddEntry(EntryNumber, "2", "", 0);
        record.AddBinaryOperation(EntryBinaryOperator, OpAdd, "", 0);
        record.AddEntry(EntryNumber, "3", "", 0);
        QApplication::processEvents();
        // Row 1 is selected, rows 0 and 2 hold lines, and rows 3 and 4 are empty ruled rows.
        Select(1);
        const QImage image = window->viewport()->grab().toImage();
        const int h = window->RowHeight();
        // Samples eight pixels into the entry column, at the vertical middle of each row.
        const int x = window->Header()->sectionViewportPosition(1) + 8;
        const auto at = [&](int row) { return image.pixelColor(x, row * h + h / 2); };
        EXPECT_EQ(at(0), ColorFromColorRef(scheme.m_crBackground));
        EXPECT_EQ(at(1), ColorFromColorRef(scheme.m_crSelectedRow));
        EXPECT_EQ(at(2), ColorFromColorRef(scheme.m_crBackground));
        EXPECT_EQ(at(3), ColorFromColorRef(scheme.m_crAlternateRow));   // ruled rows continue the parity
        EXPECT_EQ(at(4), ColorFromColorRef(scheme.m_crBackground));
        // Two pixels inside the entry column's right edge lies on the vertical grid line, checked
        // on the first row and on empty row 6.
        const int gridX = window->Header()->sectionViewportPosition(1) + window->columnWidth(1) - 2;
        EXPECT_EQ(image.pixelColor(gridX, h / 2), ColorFromColorRef(scheme.m_crGridLine));
        EXPECT_EQ(image.pixelColor(gridX, 6 * h + h / 2), ColorFromColorRef(scheme.m_crGridLine));
    }
    // Focused but not selected.
    window->selectionModel()->clearSelection();
    const ColorScheme olive = *FindColorScheme("Olive Green");
    QImage image = window->viewport()->grab().toImage();
    const int h = window->RowHeight();
    const int x = window->Header()->sectionViewportPosition(1) + 8;
    EXPECT_EQ(image.pixelColor(x, h + h / 2), ColorFromColorRef(olive.m_crFocusedRow));

    // A later scheme change recolours the rows but not the grid.
    ColorScheme changed = olive;
    // Only the current scheme changes. A new grab shows the blue background, while the grid keeps
    // the colour the window was made with.
    changed.m_crGridLine = MakeColorRef(255, 0, 0);
    changed.m_crBackground = MakeColorRef(0, 0, 255);
    SetCurrentColorScheme(changed);
    image = window->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(x, h / 2), QColor(0, 0, 255));
    const int gridX = window->Header()->sectionViewportPosition(1) + window->columnWidth(1) - 2;
    EXPECT_EQ(image.pixelColor(gridX, h / 2), ColorFromColorRef(olive.m_crGridLine));
    EXPECT_EQ(window->GridLineColor(), ColorFromColorRef(olive.m_crGridLine));
    // Restores the scheme SetUp uses.
    SetCurrentColorScheme(*FindColorScheme("Smooth Blue"));
}

TEST_F(RecordWindowTest, RefreshShowsALoadedRecord)
{
    record.SetListener(nullptr);   // a load does not tell the listener
    record.AddEntry(EntryNumber, "42", "", 0);
    record.AddEntry(EntryEquals, "=", "42", 0);
    record.SetListener(window->Listener());
    // Until Refresh, the window knows nothing of the two lines added while it was detached.
    EXPECT_EQ(window->LineCount(), 0);
    window->Refresh();
    EXPECT_EQ(window->LineCount(), 2);
    EXPECT_EQ(Shown(1, 2), "42");
}

TEST_F(RecordWindowTest, LongNumbersCutToTheirColumnsKeepTheirExponents)
{
    // 100000 typed with its exponent, and its factorial at 35 digits, in the
    // columns' default widths.
    const QString entry = QStringLiteral("1.00000000000000000000000000000000000000000000000000E+5");
    const QString factorial = QStringLiteral("2.8242294079603478742934215780245346E+456573");
    // The entry has 51 significant digits and the result 35. In the 200-pixel columns, each must
    // still show its leading digits and its whole exponent.
    record.AddEntry(EntryNumber, entry.toStdString(), "", 0);
    record.AddEntry(EntryFunction, "n!", factorial.toStdString(), 0);
    QApplication::processEvents();
    ASSERT_EQ(window->columnWidth(1), 200);
    ASSERT_EQ(window->columnWidth(2), 200);
    const QString painted = PaintedTexts(*window);
    EXPECT_TRUE(HoldsCutNumber(painted, "1.000", "E+5")) << painted.toStdString();
    EXPECT_TRUE(HoldsCutNumber(painted, "2.82", "E+456573")) << painted.toStdString();
    EXPECT_TRUE(painted.contains("n!"));
    // A cut cell's tooltip gives the whole stored text; the n! entry fits, so it has none.
    EXPECT_EQ(ToolTipAt(*window->viewport(), RowPoint(0, 1)), entry.toStdString());
    EXPECT_EQ(ToolTipAt(*window->viewport(), RowPoint(1, 2)), factorial.toStdString());
    EXPECT_EQ(ToolTipAt(*window->viewport(), RowPoint(1, 1)), "");

    // Wider columns show them whole.
    window->resize(1400, 260);
    window->setColumnWidth(1, 600);
    window->setColumnWidth(2, 600);
    const QString wide = PaintedTexts(*window);
    EXPECT_TRUE(wide.contains(entry)) << wide.toStdString();
    EXPECT_TRUE(wide.contains(factorial)) << wide.toStdString();
}

TEST_F(RecordWindowTest, ALongNumberReadsAsItselfInThePartOfItsColumnInView)
{
    // Each number as an entry and as a result, right-aligned in the columns
    // as stored (200 pixels each), in a window wide enough for them and in
    // narrower ones.
    for (const char* number : kLongNumbers) {
        // Even lines hold each number as an entry in column 1, and odd lines hold it as a result
        // in column 2.
        record.AddEntry(EntryNumber, number, "", 0);
        record.AddEntry(EntryFunction, "sqrt", number, 0);
    }
    QApplication::processEvents();
    ASSERT_EQ(window->columnWidth(1), 200);
    ASSERT_EQ(window->columnWidth(2), 200);
    // The grouping setter lets the helper switch config between checks. The callback lists each
    // line's cell, shown text and drawing font, rebuilt on every call so it follows the current
    // layout and grouping.
    ExpectNumbersReadInView(
        *window, {480, 340, 180}, 320, [&](DigitGrouping grouping) { config.m_digitGrouping = grouping; }, [&] {
            std::vector<CNumberCell> cells;
            for (int line = 0; line < window->LineCount(); ++line) {
                const int column = line % 2 == 0 ? 1 : 2;
                cells.push_back({window->visualRect(window->model()->index(line, column)), Shown(line, column),
                                 column == 1 ? window->EntryFont() : window->ResultFont()});
            }
            return cells;
        });
    // The checks in narrower windows leave the stored column widths unchanged, and scrolling must
    // repaint every text.
    EXPECT_EQ(window->columnWidth(1), 200);
    EXPECT_EQ(window->columnWidth(2), 200);
    EXPECT_TRUE(ScrollingAcrossRepaintsEveryText(*window));
}

}  // namespace

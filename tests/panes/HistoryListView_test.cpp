/*
 * Tests CHistoryListView inside a fixture that builds the view over fake services and a fake
 * parent, fills its history through the config, and reads the texts and positions of rows back
 * from the view's model. The tests cover newest-first ordering and the cap of fifty items, where
 * the selection lands after adding or deleting, the confirmation before clearing, and how
 * activation or a mouse drag hands an item to the parent. They also cover the context menu, digit
 * grouping on display while copying keeps the stored text, storing settings, and cutting long
 * numbers so the exponent survives.
 */
#include "panes/HistoryListView.h"

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QContextMenuEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "NumbersInView.h"
#include "PaintedText.h"
#include "PaneFakes.h"
#include "panes/PaneText.h"
#include "settings/ConfigOptions.h"
#include "settings/WindowSettings.h"

namespace {

class HistoryTest : public ::testing::Test {
protected:
    // Defaults are set and grouping is turned off before the view is built, so Shown returns
    // stored strings unchanged unless a test turns grouping back on.
    void SetUp() override
    {
        settings.SetDefaults();
        config.m_digitGrouping = DigitGrouping::Off;
        view = std::make_unique<CHistoryListView>(fakes.Services(), config, settings);
        view->SetParentInterface(&parent);
        view->resize(300, 260);
        view->show();
    }

    // The view reads its items from the config, so a test replaces the config's list and then
    // reloads the view.
    void Load(std::deque<std::string> items)
    {
        config.m_historyItems = std::move(items);
        view->LoadFromConfig();
    }

    // Reads the display text of column 0, which follows the current grouping setting, as the
    // grouping test shows.
    QString Shown(int row) { return view->model()->index(row, 0).data().toString(); }
    // Gives the centre of a row in viewport coordinates, which the mouse events and tooltip
    // lookups need.
    QPoint RowPoint(int row) { return view->visualRect(view->model()->index(row, 0)).center(); }

    ConfigOptions config;
    WindowSettings settings;
    FakeServices fakes;
    FakeHistoryParent parent;
    std::unique_ptr<CHistoryListView> view;
};

TEST_F(HistoryTest, LoadsItemsSelectsTheFirstAndTakesTheWidth)
{
    // The width is set before Load because LoadFromConfig is expected to apply it to column 0.
    settings.m_nHistoryValueColWidth = 180;
    Load({"3", "2", "1"});
    EXPECT_EQ(view->ItemCount(), 3);
    EXPECT_EQ(view->SelectedRow(), 0);
    EXPECT_EQ(view->columnWidth(0), 180);
    EXPECT_EQ(Shown(2), "1");
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), "Value");
}

// After 51 adds, "1" has been dropped. A loaded list of 60 is not trimmed to 50: adding "new"
// drops only the oldest item "59", so "58" ends up last.
TEST_F(HistoryTest, NewestFirstAtMostFiftyAndALongerLoadedListKept)
{
    for (int i = 1; i <= 51; ++i)
        view->AddToHistory(std::to_string(i));
    EXPECT_EQ(view->ItemCount(), 50);
    EXPECT_EQ(Shown(0), "51");
    EXPECT_EQ(Shown(49), "2");

    std::deque<std::string> sixty;
    for (int i = 0; i < 60; ++i)
        sixty.push_back(std::to_string(i));
    Load(sixty);
    view->AddToHistory("new");
    EXPECT_EQ(view->ItemCount(), 60);
    EXPECT_EQ(Shown(0), "new");
    EXPECT_EQ(Shown(59), "58");
}

// The view keeps the selected row number rather than the selected item. With row 0 selected, row 0
// now holds the newest item.
TEST_F(HistoryTest, AddingKeepsTheSelectedPositionOrSelectsTheNewItem)
{
    view->AddToHistory("1");
    EXPECT_EQ(view->SelectedRow(), 0);
    view->AddToHistory("2");
    std::string text;
    view->GetSelectedText(text);
    EXPECT_EQ(text, "2");   // the selected position stays: the newest result
    view->SelectRow(1);
    // With row 1 selected, the list becomes 2b, 2, 1, so row 1 still selected now holds "2".
    view->AddToHistory("2b");
    EXPECT_EQ(view->SelectedRow(), 1);
    view->GetSelectedText(text);
    EXPECT_EQ(text, "2");
    // With no selection, an add selects the new item.
    view->selectionModel()->clearSelection();
    view->AddToHistory("3");
    view->GetSelectedText(text);
    EXPECT_EQ(text, "3");
}

// Deleting the last row selects the row above it. Deleting row 0 keeps row 0 selected, which then
// holds the next item. Deleting the only item leaves no selection (-1). The command id and
// OnDeleteItem behave the same.
TEST_F(HistoryTest, SelectionAfterDelete)
{
    Load({"a", "b", "c"});
    view->SelectRow(2);
    view->OnDeleteItem();
    EXPECT_EQ(view->SelectedRow(), 1);   // the new last item
    view->SelectRow(0);
    view->ExecuteCommand(kHistoryDeleteItem);
    EXPECT_EQ(view->SelectedRow(), 0);
    EXPECT_EQ(Shown(0), "b");
    view->OnDeleteItem();
    EXPECT_EQ(view->ItemCount(), 0);
    EXPECT_EQ(view->SelectedRow(), -1);
    view->OnDeleteItem();   // nothing selected: nothing happens
    EXPECT_EQ(view->ItemCount(), 0);
}

TEST_F(HistoryTest, ClearHistoryAsksFirst)
{
    // An empty history is left alone, and the message box is never shown.
    view->OnClearHistory();   // no items: no question
    EXPECT_TRUE(fakes.messageBox.calls.empty());

    Load({"1", "2"});
    fakes.messageBox.answer = MessageBoxAnswer::No;
    view->ExecuteCommand(kHistoryClear);
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    const FakeMessageBox::Call& call = fakes.messageBox.calls[0];
    EXPECT_EQ(call.text, "Are you sure you want to clear history");
    EXPECT_EQ(call.caption, "Confirm");
    EXPECT_EQ(call.buttons, MessageBoxButtons::YesNo);
    EXPECT_EQ(call.icon, MessageBoxIcon::Question);
    // Answering No leaves both items in place.
    EXPECT_EQ(view->ItemCount(), 2);

    fakes.messageBox.answer = MessageBoxAnswer::Yes;
    view->OnClearHistory();
    EXPECT_EQ(view->ItemCount(), 0);
}

TEST_F(HistoryTest, ActivationPutsTheItemInThroughTheFlyingItem)
{
    Load({"12.5", "7"});
    view->SelectRow(1);
    view->setFocus();
    // Return activates the selected row 1, and the parent receives a single drag that carries the
    // item's text, the mark image and the view's own image list.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_EQ(parent.drags.size(), 1u);
    EXPECT_EQ(parent.drags[0].text, "7");
    EXPECT_EQ(parent.drags[0].imageIndex, CPaneImageList::kItemMark);
    EXPECT_EQ(parent.drags[0].images, &view->Images());
    // From the item's icon, in screen coordinates.
    const QRect item = view->visualRect(view->model()->index(1, 0));
    // The drag starts 3 pixels inside the item's left edge, with a 16-pixel icon centred
    // vertically. For example, a 20-pixel row at top 20 gives y = 20 + (20 - 16) / 2 = 22, which
    // is then mapped to screen coordinates.
    EXPECT_EQ(QPoint(parent.drags[0].x, parent.drags[0].y),
              view->viewport()->mapToGlobal(QPoint(item.left() + 3, item.top() + (item.height() - 16) / 2)));

    // A double click starts from the mouse.
    const QPoint click = RowPoint(0);
    // The single click selects row 0 first, so the later menu command also takes "12.5".
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, click);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, click);
    ASSERT_EQ(parent.drags.size(), 2u);
    EXPECT_EQ(parent.drags[1].text, "12.5");
    EXPECT_EQ(QPoint(parent.drags[1].x, parent.drags[1].y), view->viewport()->mapToGlobal(click));

    view->ExecuteCommand(kHistoryAddAsNewEntry);  // the context menu's and the frame's menu item
    ASSERT_EQ(parent.drags.size(), 3u);
    EXPECT_EQ(parent.drags[2].text, "12.5");
    // Activation only starts the flying item. The parent's newEntries fills when the flight ends,
    // which this fake parent never reports.
    EXPECT_TRUE(parent.newEntries.empty());   // the owner enters it when the flight ends
}

TEST_F(HistoryTest, AMouseDragEntersTheItemOnlyOverADropTarget)
{
    Load({"12.5", "7"});
    // The fake drag ends at this screen point, so the parent is asked about exactly that point.
    fakes.drags.release = QPoint(400, 500);
    const QPoint start = RowPoint(1);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
    // Two moves of 30 pixels each carry the press past the drag threshold, which starts one drag
    // of row 1's text with a hot spot of 15, 15.
    QTest::mouseMove(view->viewport(), start + QPoint(30, 0));
    QTest::mouseMove(view->viewport(), start + QPoint(60, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, start + QPoint(60, 0));
    ASSERT_EQ(fakes.drags.runs, 1);
    EXPECT_EQ(fakes.drags.data, QByteArray("7"));
    EXPECT_EQ(fakes.drags.hotSpot, QPoint(15, 15));
    ASSERT_EQ(parent.dropQueries.size(), 1u);
    EXPECT_EQ(parent.dropQueries[0], QPoint(400, 500));
    EXPECT_TRUE(parent.newEntries.empty());   // released elsewhere: nothing entered

    parent.overDropTarget = true;
    // When the parent reports a drop target, finishing the drag for row 1 enters that row's text
    // as a new entry.
    view->FinishMouseDrag(1, QPoint(10, 10));
    EXPECT_EQ(parent.newEntries, (std::vector<std::string>{"7"}));
}

TEST_F(HistoryTest, ContextMenu)
{
    Load({"1", "2"});
    fakes.menus.choice = kHistoryAddToVariables;
    const QPoint onItem = RowPoint(1);
    // The right click selects row 1. The fake menu then returns kHistoryAddToVariables, so the
    // parent receives "2".
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, onItem);
    QContextMenuEvent event(QContextMenuEvent::Mouse, onItem, view->viewport()->mapToGlobal(onItem));
    QApplication::sendEvent(view->viewport(), &event);
    ASSERT_EQ(fakes.menus.runs, 1);
    for (const CMenuItemState& item : fakes.menus.items)
        EXPECT_TRUE(item.m_bEnabled) << item.m_text;
    EXPECT_EQ(parent.variables, (std::vector<std::string>{"2"}));

    // Empty space with items present: only "Clear History".
    const CMenuItems below = view->ContextMenuAt(QPoint(20, view->viewport()->height() - 4));
    for (const CMenuItemState& item : below) {
        if (!item.IsSeparator()) {
            EXPECT_EQ(item.m_bEnabled, item.m_command == kHistoryClear) << item.m_text;
        }
    }

    // When the parent cannot accept an entry, "add as new entry" is disabled even over an item.
    parent.canAcceptEntry = false;
    EXPECT_FALSE(FindMenuItem(view->ContextMenuAt(onItem), kHistoryAddAsNewEntry)->m_bEnabled);
}

TEST_F(HistoryTest, GroupingShowsGroupedTextsButCopyTakesTheStoredOne)
{
    Load({"1234567.125", "1E5E6", "-0.50"});
    // Grouping changes after Load and the shown texts follow it without a reload. A text that is
    // not a number ("1E5E6") is shown as stored, and "-0.50" keeps its trailing zero.
    config.m_digitGrouping = DigitGrouping::AllWindows;
    EXPECT_EQ(Shown(0), "1,234,567.125");
    EXPECT_EQ(Shown(1), "1E5E6");   // cannot be grouped: shown as stored
    EXPECT_EQ(Shown(2), "-0.50");
    view->SelectRow(0);
    // Copy puts the stored, ungrouped text on the clipboard.
    view->OnCopy();
    EXPECT_EQ(fakes.clipboard.text, "1234567.125");
    // In this pane, entry-line-only grouping shows the same as no grouping at all.
    for (DigitGrouping grouping : {DigitGrouping::EntryLineOnly, DigitGrouping::Off}) {
        config.m_digitGrouping = grouping;
        EXPECT_EQ(Shown(0), "1234567.125");
    }
}

// With nothing selected, neither copy nor add-to-variables touches the clipboard or the parent, so
// the fake's starting text stays in place.
TEST_F(HistoryTest, CopyWithNothingSelectedLeavesTheClipboard)
{
    Load({"1"});
    view->selectionModel()->clearSelection();
    view->ExecuteCommand(kHistoryCopy);
    view->OnAddToVariableList();
    EXPECT_EQ(fakes.clipboard.sets, 0);
    EXPECT_EQ(fakes.clipboard.text, "left alone");
    EXPECT_TRUE(parent.variables.empty());
}

TEST_F(HistoryTest, StoreToSettingsIsRepeatableAndDestructionWritesNothing)
{
    Load({"1", "2"});
    view->AddToHistory("3");
    view->setColumnWidth(0, 123);
    // Storing twice gives the same list, not a doubled one.
    view->StoreToSettings();
    view->StoreToSettings();
    EXPECT_EQ(config.m_historyItems, (std::deque<std::string>{"3", "1", "2"}));
    EXPECT_EQ(settings.m_nHistoryValueColWidth, 123);
    config.m_historyItems.clear();
    // The config is emptied first, so an empty list after destruction shows that the destructor
    // writes nothing back.
    view.reset();
    EXPECT_TRUE(config.m_historyItems.empty());
}

TEST_F(HistoryTest, ALongNumberCutToTheColumnKeepsItsExponent)
{
    // 100000! at 35 digits, in the column's default width.
    const QString factorial = QStringLiteral("2.8242294079603478742934215780245346E+456573");
    Load({factorial.toStdString(), "42"});
    // 200 is the column width that the default settings give.
    ASSERT_EQ(view->columnWidth(0), 200);
    const QString painted = PaintedTexts(*view);
    EXPECT_TRUE(HoldsCutNumber(painted, "2.82", "E+456573")) << painted.toStdString();
    EXPECT_FALSE(painted.contains(factorial)) << painted.toStdString();
    // The tooltip shows the cut number whole, and nothing over one that fits.
    EXPECT_EQ(ToolTipAt(*view->viewport(), RowPoint(1)), "");
    EXPECT_EQ(ToolTipAt(*view->viewport(), RowPoint(0)), factorial.toStdString());

    // Negative and grouped.
    config.m_digitGrouping = DigitGrouping::AllWindows;
    // 18 integer digits put the first digit at 10^17, so the cut's exponent is -1234 + 17 = -1217,
    // with the sign kept and grouping applied.
    Load({"-123456789012345678.9E-1234", "42"});
    EXPECT_TRUE(HoldsCutNumber(PaintedTexts(*view), "-1.234", "E-1217")) << PaintedTexts(*view).toStdString();

    // A wider column shows it whole.
    config.m_digitGrouping = DigitGrouping::Off;
    Load({factorial.toStdString()});
    view->resize(640, 260);
    view->setColumnWidth(0, 600);
    EXPECT_TRUE(PaintedTexts(*view).contains(factorial));
}

// The style the pane is drawn with, noting the longest item text it is handed
// to lay out or draw.
class CTextLengthStyle : public QProxyStyle {
public:
    // Both overrides record the option's text length before passing the call on unchanged.
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        Note(option);
        return QProxyStyle::subElementRect(element, option, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        Note(option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // This is mutable because the style overrides it records from are const.
    mutable qsizetype longest = 0;

private:
    void Note(const QStyleOption* option) const
    {
        // Only view-item options carry an item's text. Every other kind of option is ignored.
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option))
            longest = std::max(longest, item->text.size());
    }
};

// A history item of megabytes (the settings file may hold one) is drawn as a
// cut number and shown whole in its tip only as far as a tip can show, and
// neither the cut nor the style ever lays out more than a column can show.
TEST_F(HistoryTest, AHugeItemIsDrawnCutWithoutLayingItAllOut)
{
    const std::string digits(3'000'000, '7');
    // The first digit of 3,000,000 sevens sits at 10^2,999,999, so E+5 makes the cut's exponent
    // E+3000004.
    Load({"-" + digits + "E+5", "42"});
    CTextLengthStyle style;
    view->setStyle(&style);
    const QString painted = PaintedTexts(*view);
    EXPECT_TRUE(HoldsCutNumber(painted, "-7.7", "E+3000004")) << painted.left(200).toStdString();
    // Neither layout nor drawing is handed more than kLongestMeasuredText characters.
    EXPECT_LE(style.longest, static_cast<qsizetype>(kLongestMeasuredText));
    const std::string tip = ToolTipAt(*view->viewport(), RowPoint(0));
    EXPECT_EQ(tip.substr(0, 4), "-777");
    // The tip is limited to the measured length plus the ellipsis.
    EXPECT_LE(tip.size(), kLongestMeasuredText + kTextEllipsis.size());
    // The view goes back to the application style before the local style is destroyed.
    view->setStyle(nullptr);
}

TEST_F(HistoryTest, ALongNumberReadsAsItselfInThePartOfTheColumnInView)
{
    // The column as stored, in the pane's default width and in the narrow
    // pane of a small screen.
    Load({std::begin(kLongNumbers), std::end(kLongNumbers)});
    ASSERT_EQ(view->columnWidth(0), 200);
    // The grouping changes the texts, so RefreshTexts redraws them, and the cells are read again
    // on each pass.
    const auto group = [&](DigitGrouping grouping) {
        config.m_digitGrouping = grouping;
        view->RefreshTexts();
    };
    ExpectNumbersReadInView(*view, {200, 100}, 260, group, [&] { return CellsOfColumn(*view, 0); });
    // Resizing the view to 200 and 100 pixels leaves the column width as it was.
    EXPECT_EQ(view->columnWidth(0), 200);
    EXPECT_TRUE(ScrollingAcrossRepaintsEveryText(*view));
}

}  // namespace

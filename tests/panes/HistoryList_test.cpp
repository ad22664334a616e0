/*
 * Tests CHistoryList without a widget: newest-first adding with a cap of fifty, a longer loaded
 * list kept at its length, removal and the row it returns for selection, and how the context
 * menu's enabling and labels depend on its two flags and on whether items exist. The last test
 * checks that each menu command is one the pane table lists for the History pane.
 */
#include "panes/HistoryList.h"

#include "panes/PaneTable.h"

#include <gtest/gtest.h>

namespace {

// Builds count consecutive decimal strings starting at from. For example, Numbers(0, 3) gives "0",
// "1", "2".
std::deque<std::string> Numbers(int from, int count)
{
    std::deque<std::string> items;
    for (int i = 0; i < count; ++i)
        items.push_back(std::to_string(from + i));
    return items;
}

TEST(HistoryList, NewestFirstAndAtMostFiftyOnAdding)
{
    CHistoryList history;
    for (int i = 1; i <= 51; ++i)
        history.Add(std::to_string(i));
    ASSERT_EQ(history.Count(), 50);
    EXPECT_EQ(history.Text(0), "51");
    EXPECT_EQ(history.Text(49), "2");   // "1" was dropped
}

TEST(HistoryList, ALongerLoadedListIsKeptAndShrinksNoFurther)
{
    CHistoryList history;
    history.Load(Numbers(0, 60));
    EXPECT_EQ(history.Count(), 60);
    // Adding to a list longer than fifty drops only the oldest item, so the count stays at 60.
    history.Add("new");
    EXPECT_EQ(history.Count(), 60);
    EXPECT_EQ(history.Text(0), "new");
    EXPECT_EQ(history.Text(59), "58");
}

TEST(HistoryList, SelectionAfterRemoval)
{
    struct Case {
        int count;
        int removed;
        int selected;
    };
    // RemoveAt returns the row to select. A middle row keeps its index, the last row gives the one
    // above, and removing the only item or an index past the end (7 of 3) gives -1.
    for (const Case& c : {Case{5, 2, 2}, Case{5, 4, 3}, Case{5, 0, 0}, Case{1, 0, -1}, Case{3, 7, -1}}) {
        CHistoryList history;
        history.Load(Numbers(0, c.count));
        EXPECT_EQ(history.RemoveAt(c.removed), c.selected) << c.count << " " << c.removed;
    }
    CHistoryList history;
    history.Load({"a", "b", "c"});
    history.RemoveAt(1);
    EXPECT_EQ(history.Items(), (std::deque<std::string>{"a", "c"}));
}

TEST(HistoryList, ContextMenu)
{
    CHistoryList history;
    history.Load({"1"});
    // With both flags true, all seven items, separators included, are enabled.
    CMenuItems menu = history.ContextMenu(true, true);
    ASSERT_EQ(menu.size(), 7u);
    for (const CMenuItemState& item : menu)
        EXPECT_TRUE(item.m_bEnabled) << item.m_text;
    EXPECT_EQ(FindMenuItem(menu, kHistoryAddToVariables)->m_text, "Add to Variable List");

    // A false second flag disables only "add as new entry". Copy stays enabled.
    menu = history.ContextMenu(true, false);
    EXPECT_FALSE(FindMenuItem(menu, kHistoryAddAsNewEntry)->m_bEnabled);
    EXPECT_TRUE(FindMenuItem(menu, kHistoryCopy)->m_bEnabled);

    // Empty space with items: only "Clear History" stays enabled.
    menu = history.ContextMenu(false, true);
    for (int command : {kHistoryAddAsNewEntry, kHistoryCopy, kHistoryAddToVariables, kHistoryDeleteItem})
        EXPECT_FALSE(FindMenuItem(menu, command)->m_bEnabled) << command;
    // The same command is labelled differently off an item.
    EXPECT_EQ(FindMenuItem(menu, kHistoryAddToVariables)->m_text, "Add as Variable");
    EXPECT_TRUE(FindMenuItem(menu, kHistoryClear)->m_bEnabled);

    // Once the list is empty, Clear is disabled as well.
    history.Clear();
    EXPECT_FALSE(FindMenuItem(history.ContextMenu(false, true), kHistoryClear)->m_bEnabled);
}

TEST(HistoryList, ContextMenuItemsAreTheCommandsOfTheFramesHistoryMenu)
{
    // One command, one id: the frame routes its History submenu's ids to the
    // pane, and the pane runs its context menu's choices by the same ids.
    const CPaneSpec& pane = kPaneTable[PaneIndex(PaneId::History)];
    for (const CMenuItemState& item : CHistoryList().ContextMenu(true, true)) {
        if (!item.IsSeparator()) {
            // Each command id is checked against the pane's command list as an unsigned value.
            EXPECT_TRUE(IsPaneCommand(pane, static_cast<unsigned>(item.m_command))) << item.m_text;
        }
    }
}

}  // namespace

/*
 * Unit tests for CVariableList, the model behind the variables pane. They cover how it picks a
 * default name, how names are normalised for Add versus Modify, where Add and Modify put a line,
 * and which row stays selected after a removal. They also check how a map and an order that
 * disagree are repaired on Load, and the context menu, whose command ids must be ones the
 * Variables pane's entry in kPaneTable routes. Each test builds its own list, fills it through
 * Load, Add or Modify, and checks the order and the row indexes that come back.
 */
#include "panes/VariableList.h"

#include "panes/PaneTable.h"

#include <gtest/gtest.h>

namespace {

using Map = CVariableList::Map;
using Sequence = CVariableList::Sequence;

TEST(VariableList, DefaultNameIsTheSmallestFreeX)
{
    CVariableList list;
    EXPECT_EQ(list.DefaultName(), "X0");
    // Gaps count: X2 is missing between X1 and X3, so it is chosen before anything above X3.
    list.Load({{"X0", "1"}, {"X1", "2"}, {"X3", "3"}}, {"X0", "X1", "X3"});
    EXPECT_EQ(list.DefaultName(), "X2");

    Map all;
    Sequence order;
    // With X0 to X999 all taken the list offers no name at all, so X1000 is never offered.
    for (int i = 0; i < 1000; ++i) {
        all["X" + std::to_string(i)] = "1";
        order.push_back("X" + std::to_string(i));
    }
    list.Load(all, order);
    EXPECT_EQ(list.DefaultName(), "");
}

TEST(VariableList, StoredNamesAreTrimmedAndUpperCasedForAdd)
{
    // The Add form trims and upper-cases, while the Modify form only trims; inner spaces and
    // characters such as ~ . _ pass through unchanged.
    EXPECT_EQ(StoredVariableName("  rate b1 \t", VariableNameForm::Add), "RATE B1");
    EXPECT_EQ(StoredVariableName("  rate b1 \t", VariableNameForm::Modify), "rate b1");
    EXPECT_EQ(StoredVariableName("x~y.z_9", VariableNameForm::Add), "X~Y.Z_9");
}

TEST(VariableList, AddSortsInByteOrderAndOverwritesExistingNames)
{
    CVariableList list;
    // Add returns the row the name lands in. Tracing it: Z goes to 0, B sorts before Z to 0, B2
    // sorts after B to 1, and A_ sorts before B to 0.
    EXPECT_EQ(list.Add("Z", "1"), 0);
    EXPECT_EQ(list.Add("B", "2"), 0);
    EXPECT_EQ(list.Add("B2", "3"), 1);
    EXPECT_EQ(list.Add("A_", "4"), 0);
    EXPECT_EQ(list.Order(), (Sequence{"A_", "B", "B2", "Z"}));
    EXPECT_EQ(list.Add("B", "9"), 1);   // existing: new value, no new line
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.ValueAt(1), "9");
}

TEST(VariableList, ModifyAppendsANewNameAndKeepsTheOld)
{
    CVariableList list;
    list.Add("B", "1");
    list.Add("C", "2");
    // An unknown name given to Modify is appended, not sorted in, so A lands at row 2 after C.
    EXPECT_EQ(list.Modify("A", "5"), 2);
    EXPECT_EQ(list.Order(), (Sequence{"B", "C", "A"}));
    // A known name keeps its row (1 for C) and only its value changes, so the count stays 3.
    EXPECT_EQ(list.Modify("C", "7"), 1);
    EXPECT_EQ(list.ValueAt(1), "7");
    EXPECT_EQ(list.Count(), 3);
}

TEST(VariableList, RemoveSelectsTheSameLineOrTheNewLast)
{
    CVariableList list;
    list.Load({{"A", "1"}, {"B", "2"}, {"C", "3"}}, {"A", "B", "C"});
    // Removing the last row returns the new last row (1). Removing row 0 returns 0, so the
    // selection stays on the same line, which now holds B. Emptying the list returns -1.
    EXPECT_EQ(list.RemoveAt(2), 1);
    EXPECT_FALSE(list.Contains("C"));
    EXPECT_EQ(list.RemoveAt(0), 0);
    EXPECT_EQ(list.NameAt(0), "B");
    EXPECT_EQ(list.RemoveAt(0), -1);
    EXPECT_EQ(list.Count(), 0);
}

// Containers that disagree are repaired, never emptied.
TEST(VariableList, DisagreeingContainersAreRepaired)
{
    // Each case gives a map and an order as loaded, and the order the list must end with.
    struct Case {
        Map variables;
        Sequence order;
        Sequence expected;
    };
    // In order, the cases check that a matching order is kept as is and that names missing from
    // the order are appended sorted after the listed ones. They also check that unknown and
    // repeated entries are dropped, that an empty order is rebuilt sorted, and that an order
    // naming variables an empty map lacks ends empty.
    const Case cases[] = {
        {{{"A", "1"}, {"B", "2"}}, {"B", "A"}, {"B", "A"}},
        {{{"A", "1"}, {"B", "2"}, {"C", "3"}}, {"C"}, {"C", "A", "B"}},
        {{{"A", "1"}}, {"A", "GHOST", "A"}, {"A"}},
        {{{"B", "1"}, {"A", "2"}}, {}, {"A", "B"}},
        {{}, {"A"}, {}},
    };
    for (const Case& c : cases) {
        CVariableList list;
        list.Load(c.variables, c.order);
        EXPECT_EQ(list.Order(), c.expected);
        // Repair touches only the order: the map comes back unchanged, and StoreTo writes out the
        // repaired order.
        EXPECT_EQ(list.Variables(), c.variables);
        Map storedMap;
        Sequence storedOrder;
        list.StoreTo(storedMap, storedOrder);
        EXPECT_EQ(storedOrder, c.expected);
    }
}

TEST(VariableList, ContextMenu)
{
    CVariableList list;
    // With the first flag false, all four commands below are off and only Add New stays on.
    CMenuItems menu = list.ContextMenu(false, true);
    for (int command : {kVariablesAddAsNewEntry, kVariablesCopyValue, kVariablesModifyValue, kVariablesDelete})
        EXPECT_FALSE(FindMenuItem(menu, command)->m_bEnabled) << command;
    EXPECT_TRUE(FindMenuItem(menu, kVariablesAddNew)->m_bEnabled);
    // With the first flag true and the second false, Modify is on but Add As New Entry is still
    // off, so that command needs both flags.
    menu = list.ContextMenu(true, false);
    EXPECT_FALSE(FindMenuItem(menu, kVariablesAddAsNewEntry)->m_bEnabled);
    EXPECT_TRUE(FindMenuItem(menu, kVariablesModifyValue)->m_bEnabled);
    EXPECT_EQ(CVariableList::DeleteQuestion("X1"), "Are you sure you want to delete variable X1?");
}

TEST(VariableList, ContextMenuItemsAreTheCommandsOfTheFramesVariablesMenu)
{
    // One command, one id: the frame routes its Variables submenu's ids to
    // the pane, and the pane runs its context menu's choices by the same ids.
    const CPaneSpec& pane = kPaneTable[PaneIndex(PaneId::Variables)];
    // With both flags true, every item other than a separator must carry a command the pane
    // routes.
    for (const CMenuItemState& item : CVariableList().ContextMenu(true, true)) {
        if (!item.IsSeparator()) {
            EXPECT_TRUE(IsPaneCommand(pane, static_cast<unsigned>(item.m_command))) << item.m_text;
        }
    }
}

}  // namespace

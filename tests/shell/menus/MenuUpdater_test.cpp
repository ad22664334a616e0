// The idle pass: status texts, the enabling and checking of the Edit, Options,
// Actions and File commands.

#include <gtest/gtest.h>

#include "settings/ColorScheme.h"
#include "settings/ConfigOptions.h"
#include "resources/CommandIds.h"
#include "shell/menus/MenuUpdater.h"
#include "MenuFakes.h"

using namespace menucmd;

namespace {

// Runs CMenuUpdater against fakes; setting the default scheme in both SetUp and TearDown gives
// each test a known scheme mark and keeps scheme changes from reaching other tests.
class MenuUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override { SetCurrentColorScheme(*FindColorScheme("Smooth Blue")); }
    void TearDown() override { SetCurrentColorScheme(*FindColorScheme("Smooth Blue")); }

    // One call is one idle pass, whose outcome tells the keypad what to enable.
    CIdleOutcome Run() { return updater.Update(); }

    CFakeMenuState state;
    ConfigOptions options;
    CFakeMenuView menus;
    CFakeStatusBar statusBar;
    CFakeNumLock numLock;
    // Declared after the objects it references, so those members are already constructed when the
    // updater binds to them.
    CMenuUpdater updater{state, options, menus, &statusBar, &numLock};
};

TEST_F(MenuUpdaterTest, StatusTextsFollowTheCalculation)
{
    // parts are the four expected status texts: the state word, the digits, the open-parenthesis
    // depth and the NUM indicator.
    struct Case {
        bool calculating, cancelling;
        int digits, depth;
        bool num;
        const char* parts[4];
    };
    const Case cases[] = {
        {false, false, 35, 0, false, {"Ready", "Max Digits: 35", "(=0", ""}},
        {true, false, 35, 2, false, {"Calculating...", "Max Digits: 35", "(=2", ""}},
        {false, true, 100, 1, true, {"Canceling...", "Max Digits: 100", "(=1", "NUM"}},
        // Both flags: calculating wins.
        {true, true, 512, 25, true, {"Calculating...", "Max Digits: 512", "(=25", "NUM"}},
    };
    // All cases run on the same updater and bar, so each case's texts must replace the ones left
    // by the case before it.
    for (const Case& c : cases) {
        state.calculating = c.calculating;
        state.cancelPending = c.cancelling;
        state.digits = c.digits;
        state.parenDepth = c.depth;
        numLock.on = c.num;
        Run();
        for (int part = 0; part < 4; ++part)
            EXPECT_EQ(statusBar.parts[part], c.parts[part]) << "part " << part;
    }
}

// Three writes on the first pass: parts 0 to 2 change, while part 3 starts empty and stays empty.
// An unchanged second pass writes nothing, and a new depth rewrites just one part.
TEST_F(MenuUpdaterTest, StatusPartsAreRewrittenOnlyWhenTheirTextChanges)
{
    Run();
    const int first = statusBar.writes;
    EXPECT_EQ(first, 3);  // part 3 starts empty and stays so
    Run();
    EXPECT_EQ(statusBar.writes, first);
    state.parenDepth = 1;
    Run();
    EXPECT_EQ(statusBar.writes, first + 1);
}

TEST_F(MenuUpdaterTest, NoStatusBarAndNoNumLockSourceAreFine)
{
    // With no status bar and no num-lock source the pass still enables commands; a bar attached
    // later is filled by UpdateStatusBar, with part 3 left empty because no num-lock source is
    // present.
    CMenuUpdater bare(state, options, menus, nullptr, nullptr);
    bare.Update();
    EXPECT_TRUE(menus.IsEnabled(kPaste));
    CFakeStatusBar bar;
    bare.SetStatusBar(&bar);
    bare.UpdateStatusBar();
    EXPECT_EQ(bar.parts[3], "");
}

TEST_F(MenuUpdaterTest, PasteFollowsCanAcceptEntry)
{
    Run();
    EXPECT_TRUE(menus.IsEnabled(kPaste));
    state.calculating = true;
    state.canAccept = false;  // as the frame answers while calculating
    Run();
    EXPECT_FALSE(menus.IsEnabled(kPaste));
}

// 100 digits matches no preset, so the custom item shows the number and takes the mark; back at
// 35, its text drops the number and the 35 preset is marked again.
TEST_F(MenuUpdaterTest, CustomMaxDigitsItemIsRelabelledAndMarked)
{
    state.digits = 100;
    Run();
    EXPECT_EQ(menus.texts[kMaxDigitsCustom], "&Custom (100)");
    EXPECT_EQ(menus.Checked(RadioGroup::MaxDigits), kMaxDigitsCustom);

    state.digits = 35;
    Run();
    EXPECT_EQ(menus.texts[kMaxDigitsCustom], "&Custom");
    EXPECT_EQ(menus.Checked(RadioGroup::MaxDigits), kMaxDigits35);
}

TEST_F(MenuUpdaterTest, AngleAndMaxDigitsSubmenusAndSaveAreGrayWhileBusy)
{
    state.empty = false;
    Run();
    EXPECT_TRUE(menus.submenus[Submenu::MaxDigits]);
    EXPECT_TRUE(menus.submenus[Submenu::Angle]);
    EXPECT_TRUE(menus.IsEnabled(kFileSave));

    // Either a running calculation or a pending cancel is enough to gray both submenus and save,
    // and to tell the keypad to disable its angle buttons.
    for (auto [calculating, cancelling] : {std::pair{true, false}, std::pair{false, true}}) {
        state.calculating = calculating;
        state.cancelPending = cancelling;
        const CIdleOutcome outcome = Run();
        EXPECT_FALSE(menus.submenus[Submenu::MaxDigits]);
        EXPECT_FALSE(menus.submenus[Submenu::Angle]);
        EXPECT_FALSE(menus.IsEnabled(kFileSave));
        EXPECT_FALSE(outcome.angleButtonsEnabled);
    }
}

TEST_F(MenuUpdaterTest, SaveIsGrayForAnEmptyCalculation)
{
    state.empty = true;
    Run();
    EXPECT_FALSE(menus.IsEnabled(kFileSave));
    state.empty = false;
    Run();
    EXPECT_TRUE(menus.IsEnabled(kFileSave));
}

// The item marked for each value is the round trip through the menus
// (FrameMenus_test); here, the values that mark no item.
TEST_F(MenuUpdaterTest, WithoutAKeypadTheAngleMarkStays)
{
    // Grads marks its command; once the keypad reports no angle, the pass leaves the angle group's
    // mark as it was.
    state.keypadAngle = AngleUnit::Grads;
    Run();
    const unsigned marked = menus.Checked(RadioGroup::Angle);
    ASSERT_EQ(marked, kGrads);
    state.keypadAngle.reset();
    Run();
    EXPECT_EQ(menus.Checked(RadioGroup::Angle), marked);
}

TEST_F(MenuUpdaterTest, ASchemeWithoutACommandMarksNoItem)
{
    Run();
    ASSERT_EQ(menus.Checked(RadioGroup::ColorScheme), kSchemeSmoothBlue);
    // A scheme that has no command clears the group, so the view reads 0.
    SetCurrentColorScheme(*FindColorScheme("Smooth Blue 2"));
    Run();
    EXPECT_EQ(menus.Checked(RadioGroup::ColorScheme), 0u);
}

TEST_F(MenuUpdaterTest, FreeFormEntryFollowsCanEditEntry)
{
    state.canEdit = true;
    // The same flag goes to the keypad through the outcome and to the menu command.
    EXPECT_TRUE(Run().freeFormEnabled);
    EXPECT_TRUE(menus.IsEnabled(kFreeFormEntry));
    state.canEdit = false;
    EXPECT_FALSE(Run().freeFormEnabled);
    EXPECT_FALSE(menus.IsEnabled(kFreeFormEntry));
}

TEST_F(MenuUpdaterTest, RecordSubmenuFollowsTheSelectedLine)
{
    struct Case {
        CRecordSelectionState record;
        bool canAccept, busy;
        // The four expected flags that follow are the enabled states of copy, add to variables,
        // add as new entry and step back. The second case shows a selection giving the Entry text
        // with all four on; the last keeps that selection but refuses entry while busy, so only
        // add as new entry and step back go gray.
        const char* copyText;  // null: unchanged
        bool copy, addVariable, addEntry, stepBack;
    };
    const Case cases[] = {
        {{false, false, false, false}, true, false, nullptr, false, false, false, false},
        {{true, true, false, true}, true, false, "&Copy Selected Entry", true, true, true, true},
        {{true, false, true, false}, true, false, "&Copy Selected Result", true, true, true, false},
        {{true, false, false, true}, true, false, "&Copy Selected", false, false, false, true},
        {{true, true, false, true}, false, true, "&Copy Selected Entry", true, true, false, false},
    };
    for (const Case& c : cases) {
        // Texts are cleared for each case, so a text written by an earlier case cannot hide a
        // missing write.
        menus.texts.clear();
        state.record = c.record;
        state.canAccept = c.canAccept;
        state.calculating = c.busy;
        Run();
        if (c.copyText)
            EXPECT_EQ(menus.texts[kRecordCopySelected], c.copyText);
        else
            EXPECT_EQ(menus.texts.count(kRecordCopySelected), 0u);
        EXPECT_EQ(menus.IsEnabled(kRecordCopySelected), c.copy);
        EXPECT_EQ(menus.IsEnabled(kRecordAddToVariables), c.addVariable);
        EXPECT_EQ(menus.IsEnabled(kRecordAddAsNewEntry), c.addEntry);
        EXPECT_EQ(menus.IsEnabled(kRecordStepBackTo), c.stepBack);
    }
}

TEST_F(MenuUpdaterTest, HistoryAndVariablesSubmenusFollowTheirLists)
{
    // Visible list, item selected, entry accepted: everything on.
    state.history = {true, true, 3};
    state.variables = {true, true, 2};
    Run();
    for (unsigned id : {kHistoryAddAsNewEntry, kHistoryCopySelected, kHistoryAddToVariables, kHistoryDeleteSelected,
                        kHistoryClear, kVariablesAddAsNewEntry, kVariablesCopyValue, kVariablesModifyValue,
                        kVariablesDelete, kVariablesAddNew})
        EXPECT_TRUE(menus.IsEnabled(id)) << id;

    // No entry possible: only "as new entry" goes gray.
    state.canAccept = false;
    Run();
    EXPECT_FALSE(menus.IsEnabled(kHistoryAddAsNewEntry));
    EXPECT_FALSE(menus.IsEnabled(kVariablesAddAsNewEntry));
    EXPECT_TRUE(menus.IsEnabled(kHistoryCopySelected));
    EXPECT_TRUE(menus.IsEnabled(kVariablesCopyValue));

    // Hidden lists: the selection commands go gray; Clear History follows the
    // item count and Add New Variable stays.
    state.canAccept = true;
    state.history = {false, true, 3};
    state.variables = {false, true, 2};
    Run();
    for (unsigned id : {kHistoryAddAsNewEntry, kHistoryCopySelected, kHistoryAddToVariables, kHistoryDeleteSelected,
                        kVariablesAddAsNewEntry, kVariablesCopyValue, kVariablesModifyValue, kVariablesDelete})
        EXPECT_FALSE(menus.IsEnabled(id)) << id;
    EXPECT_TRUE(menus.IsEnabled(kHistoryClear));
    EXPECT_TRUE(menus.IsEnabled(kVariablesAddNew));

    // With no selection and no items, Clear History and the copy command both go gray.
    state.history = {true, false, 0};
    Run();
    EXPECT_FALSE(menus.IsEnabled(kHistoryClear));
    EXPECT_FALSE(menus.IsEnabled(kHistoryCopySelected));
}

}  // namespace

// CFrameMenus hosted by a main window: bars installed, commands routed, idle
// pass, tray and help.

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "keypad/AngleCommands.h"
#include "panes/about/AboutDlg.h"
#include "settings/ColorScheme.h"
#include "settings/ConfigOptions.h"
#include "platform/qt/Clipboard.h"
#include "shell/menus/CommandActions.h"
#include "shell/menus/FrameMenus.h"
#include "shell/menus/HelpWindow.h"
#include "resources/CommandIds.h"
#include "shell/menus/StatusBar.h"
#include "shell/menus/TrayController.h"
#include "MenuFakes.h"

using namespace menucmd;

namespace {

// Hosts a CFrameMenus in a real, shown main window and wires it to the fakes and to a real
// ConfigOptions, so each test can drive commands and then read what reached the frame's side.
class FrameMenusTest : public ::testing::Test {
protected:
    FrameMenusTest()
    {
        // Runs in the body, after every member is built, so each address in the bundle points at a
        // constructed fake; the tests later inspect these same objects to see what the menus did.
        menus = new CFrameMenus(window, {&state, &optionsHost, &clipboardHost, &prompts, &opener, &options});
        window.resize(760, 500);
        // The window must be shown for the isVisible checks in the tray and exit test to change
        // when the window is hidden or closed.
        window.show();
    }

    QMainWindow window;
    CFakeMenuState state;
    CFakeOptionsHost optionsHost;
    CFakeClipboardHost clipboardHost;
    CFakePrompts prompts;
    CFakeUrlOpener opener;
    ConfigOptions options;
    CFrameMenus* menus = nullptr;
};

TEST_F(FrameMenusTest, BarsAreInstalledInTheMainWindow)
{
    // The menus hand their bars to the QMainWindow, so the window's own getters return the same
    // objects, and the View toggles for both bars start checked.
    EXPECT_EQ(window.menuBar(), menus->MenuBar());
    EXPECT_EQ(window.statusBar(), menus->StatusBar());
    EXPECT_EQ(window.toolBarArea(menus->ToolBar()), Qt::TopToolBarArea);
    EXPECT_TRUE(menus->Actions().Action(kViewToolbar)->isChecked());
    EXPECT_TRUE(menus->Actions().Action(kViewStatusBar)->isChecked());
}

TEST_F(FrameMenusTest, OwnCommandsAreRunAndOthersLeftToTheFrame)
{
    // A true return means the menus ran the command themselves; the update check reaches the fake
    // opener as exactly one URL carrying the version query.
    EXPECT_TRUE(menus->OnCommand(kCheckForUpdates));
    ASSERT_EQ(opener.urls.size(), 1u);
    EXPECT_NE(opener.urls[0].find("check_for_updates.php?version=1.2.2.0"), std::string::npos);

    // Copy puts the host's entry text on the real clipboard; paste then reads the clipboard and
    // gives the text to the host as one new entry.
    clipboardHost.entryText = "-12.5";
    EXPECT_TRUE(menus->OnCommand(kCopy));
    std::string text;
    ASSERT_TRUE(GetClipboardText(text));
    EXPECT_EQ(text, "-12.5");
    SetClipboardText("77");
    EXPECT_TRUE(menus->OnCommand(kPaste));
    EXPECT_EQ(clipboardHost.added, std::vector<std::string>{"77"});

    // A digits preset goes through the options host, the grouping choice is written into
    // ConfigOptions directly, and the status bar toggle hides the real bar.
    EXPECT_TRUE(menus->OnCommand(kMaxDigits256));
    EXPECT_EQ(optionsHost.applied, std::vector<int>{256});
    EXPECT_TRUE(menus->OnCommand(kGroupingAll));
    EXPECT_EQ(options.m_digitGrouping, DigitGrouping::AllWindows);
    EXPECT_TRUE(menus->OnCommand(kViewStatusBar));
    EXPECT_TRUE(menus->StatusBar()->isHidden());

    // Commands the menus leave to the frame return false, and so does the plain number 6147; the
    // id is streamed so a failure names the command.
    for (unsigned id : {kFileOpen, kFileSave, kShowHistory, kFreeFormEntry, kHistoryClear, 6147u})
        EXPECT_FALSE(menus->OnCommand(id)) << id;
}

// Every row of the Options menu's tables through the menus' own dispatch: the
// command gives the option the row's value, and the menu then marks, for that
// value, the row's command (command -> value -> command). Which number each
// value is in the options file is pinned in OptionCommands_test.
TEST_F(FrameMenusTest, EveryOptionChoiceComesBackAsTheItemMarkedForItsValue)
{
    // With the host linked to the menu state, an angle or digits change made by a command shows up
    // in the next idle pass, so the mark checked below comes from state and not from the click.
    optionsHost.shown = &state;
    // Runs the command with no item of its group marked; the command of the
    // item marked after it and the next idle pass (0: none).
    const auto choose = [this](unsigned id, RadioGroup group) -> unsigned {
        QActionGroup* items = menus->Actions().Group(group);
        // Clearing first proves that any mark found afterwards was set by the command and the idle
        // pass, not left over from an earlier row.
        menus->Actions().ClearRadio(group);
        EXPECT_EQ(items->checkedAction(), nullptr);
        EXPECT_TRUE(menus->OnCommand(id)) << id;
        menus->OnIdle();
        const QAction* marked = items->checkedAction();
        // Each action's data holds its command id, which is what lets the marked item be compared
        // with the row's command.
        return marked ? marked->data().toUInt() : 0;
    };

    for (const AngleCommand& row : kAngleCommands) {
        EXPECT_EQ(choose(row.command, RadioGroup::Angle), row.command);
        EXPECT_EQ(state.keypadAngle, row.unit) << row.command;
    }
    for (const auto& [id, grouping] : GroupingChoices()) {
        EXPECT_EQ(choose(id, RadioGroup::Grouping), id);
        EXPECT_EQ(options.m_digitGrouping, grouping) << id;
    }
    for (const auto& [id, digits] : MaxDigitsPresets()) {
        EXPECT_EQ(choose(id, RadioGroup::MaxDigits), id);
        EXPECT_EQ(optionsHost.applied.back(), digits) << id;
    }
    for (const auto& [id, scheme] : SchemeChoices()) {
        EXPECT_EQ(choose(id, RadioGroup::ColorScheme), id);
        EXPECT_EQ(GetCurrentColorScheme().m_name, scheme) << id;
        EXPECT_EQ(options.m_colorScheme, scheme) << id;
    }
    // ApplyMaxDigits leaves the fake's calculation empty, so no preset in the loop has to ask
    // before it is applied.
    EXPECT_TRUE(prompts.questions.empty());
    // The current color scheme is process-wide state; putting the default back keeps the scheme
    // rows from leaking into later tests.
    SetCurrentColorScheme(*FindColorScheme("Smooth Blue"));
}

TEST_F(FrameMenusTest, AnsweringNoPutsTheRadioMarkBack)
{
    // The first idle pass marks the preset that matches the state's default of 35 digits.
    menus->OnIdle();
    ASSERT_TRUE(menus->Actions().Action(kMaxDigits35)->isChecked());
    // A non-empty calculation makes a preset ask before applying, and the fake answers no.
    optionsHost.empty = false;
    prompts.answer = false;
    QAction* preset = menus->Actions().Action(kMaxDigits75);
    // Routing the signal back into OnCommand does what the frame does with a click, so the trigger
    // reaches the menus' dispatch.
    QObject::connect(menus, &CFrameMenus::commandTriggered, menus, [this](unsigned id) { menus->OnCommand(id); });
    preset->trigger();  // the click checks it at once
    EXPECT_EQ(prompts.questions.size(), 1u);
    EXPECT_TRUE(optionsHost.applied.empty());
    // After the refusal nothing is applied, the clicked preset loses its mark and the one that was
    // marked before gets it back.
    EXPECT_FALSE(preset->isChecked());
    EXPECT_TRUE(menus->Actions().Action(kMaxDigits35)->isChecked());
}

TEST_F(FrameMenusTest, ChosenActionsAreReported)
{
    // Triggering an action reports its id even for a command such as save, which OnCommand leaves
    // to the frame.
    QSignalSpy spy(menus, &CFrameMenus::commandTriggered);
    menus->Actions().Action(kFileSave)->trigger();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), kFileSave);
}

TEST_F(FrameMenusTest, IdlePassUpdatesTheBarsAndTellsTheKeypad)
{
    // A busy engine with editing refused: the outcome tells the keypad to disable its angle
    // buttons and free-form entry, and the idle pass also disables the menu commands that change
    // these settings.
    state.calculating = true;
    state.canEdit = false;
    const CIdleOutcome outcome = menus->OnIdle();
    EXPECT_FALSE(outcome.angleButtonsEnabled);
    EXPECT_FALSE(outcome.freeFormEnabled);
    EXPECT_EQ(menus->StatusBar()->PartText(0), "Calculating...");
    EXPECT_FALSE(menus->Actions().Action(kMaxDigitsCustom)->isEnabled());
    EXPECT_FALSE(menus->Actions().Action(kDegrees)->isEnabled());
}

TEST_F(FrameMenusTest, StatusBarDoubleClickOffersCustomMaxDigits)
{
    // Status part 1 is the max-digits part; double-clicking it opens the custom dialog, whose fake
    // answer of 64 is applied once.
    optionsHost.dialogAnswer = 64;
    QTest::mouseDClick(menus->StatusBar()->Part(1), Qt::LeftButton);
    EXPECT_EQ(optionsHost.applied, std::vector<int>{64});
}

TEST_F(FrameMenusTest, TrayCommandsAndExit)
{
    ASSERT_TRUE(menus->OnCommand(kMinimizeToTray));
    // The result depends on whether the desktop has a system tray, so both outcomes are accepted;
    // with a tray the window is hidden and must be restored before the exit check.
    if (menus->Tray().IsInTray()) {
        EXPECT_FALSE(window.isVisible());
        menus->OnCommand(kRestoreFromTray);
    } else {
        // No tray on this desktop: told, and minimised normally.
        EXPECT_EQ(prompts.errors.size(), 1u);
        EXPECT_FALSE(window.isHidden());
    }
    EXPECT_TRUE(window.isVisible());
    menus->OnCommand(kExit);
    // The window only hides once pending events have been processed, so the exit command closes it
    // through the event queue rather than at once.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());  // closed through its own close handling
}

TEST_F(FrameMenusTest, HelpOpensThePageBesideTheProgram)
{
    ASSERT_TRUE(menus->OnCommand(kHelpContents));
    // The test program lies in the build's bin folder, beside the page.
    EXPECT_TRUE(prompts.errors.empty());
    ASSERT_NE(menus->HelpViewer().Window(), nullptr);
    EXPECT_TRUE(menus->HelpViewer().Window()->isVisible());
}

TEST_F(FrameMenusTest, AboutRunsTheAboutBoxModally)
{
    QString title;
    // A zero-delay timer fires inside the modal loop that the About command starts; it reads the
    // dialog's title and accepts it, which lets OnCommand return instead of blocking the test.
    QTimer::singleShot(0, [&title] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            dialog->accept();
        }
    });
    EXPECT_TRUE(menus->OnCommand(kAbout));
    EXPECT_EQ(title, "About Vornel Quillix");
}

}  // namespace

namespace {

// In a plain QWidget there is no main window to take the bars, so both are parented to the widget
// itself, and the actions' shortcuts must still reach the menus.
TEST(FrameMenusInAPlainWidget, BarsAreLeftToTheFrameAndShortcutsStillWork)
{
    QWidget window;
    CFakeMenuState state;
    CFakeOptionsHost optionsHost;
    CFakeClipboardHost clipboardHost;
    CFakePrompts prompts;
    CFakeUrlOpener opener;
    ConfigOptions options;
    CFrameMenus menus(window, {&state, &optionsHost, &clipboardHost, &prompts, &opener, &options});
    EXPECT_EQ(menus.MenuBar()->parentWidget(), &window);
    EXPECT_EQ(menus.StatusBar()->parentWidget(), &window);
    window.show();
    window.activateWindow();
    // Key events only reach the shortcuts of an active window, so the test waits for activation
    // before pressing F1.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy spy(&menus, &CFrameMenus::commandTriggered);
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), kHelpContents);
}

}  // namespace

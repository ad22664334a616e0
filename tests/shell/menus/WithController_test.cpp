// The menu, option and clipboard commands on the real frame controller and
// engine (with the in-process worker), through the controller adapters.

#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "settings/ConfigOptions.h"
#include "shell/menus/ClipboardCommands.h"
#include "shell/menus/ControllerAdapters.h"
#include "resources/CommandIds.h"
#include "shell/menus/MenuUpdater.h"
#include "shell/menus/OptionCommands.h"
#include "shell/menus/UiServicesPrompts.h"
#include "MenuFakes.h"

using namespace menucmd;

namespace {

// The widget parts of the frame, as a frame without panes answers them.
class CBareMenuState final : public CControllerMenuState {
public:
    using CControllerMenuState::CControllerMenuState;
    // A frame without panes answers with degrees and empty selection and pane states, so the
    // updater can read the menu state without any widgets.
    std::optional<AngleUnit> GetKeypadAngle() const override { return AngleUnit::Degrees; }
    CRecordSelectionState GetRecordSelection() const override { return {}; }
    CListPaneState GetPaneState(PaneId) const override { return {}; }
};

class CBareOptionsHost final : public CControllerOptionsHost {
public:
    using CControllerOptionsHost::CControllerOptionsHost;
    // Returns whatever the test put in dialogAnswer; an empty optional acts as Cancel in the
    // dialog.
    std::optional<int> RunCustomMaxDigitsDialog(int) override { return dialogAnswer; }
    // Keypad, grouping and scheme hooks do nothing here, because only the controller and engine
    // effects are checked.
    void SetKeypadAngle(AngleUnit) override {}
    void RefreshDigitGrouping() override {}
    void ApplyColorScheme() override {}
    std::optional<int> dialogAnswer;
};

class WithControllerTest : public ControllerFixture {
protected:
    // The engine is built through the delaying factory, so a test can hold a calculation open with
    // SetDelay.
    void SetUp() override { MakeEngine(m_factory); }

    void Paste(const std::string& text)
    {
        // The fake clipboard is filled first, because OnPaste reads its text through the clipboard
        // host.
        m_clipboard.text = text;
        m_clipboardCommands.OnPaste();
    }

    std::shared_ptr<CDelayingFactory> m_factory = std::make_shared<CDelayingFactory>(m_host);
    CFakeClipboard m_clipboard;
    // Members are constructed in declaration order, so each adapter here is built after the
    // fixture's controller and before the commands that take it.
    CControllerClipboardHost m_clipboardHost{*m_controller};
    CClipboardCommands m_clipboardCommands{m_clipboardHost, m_clipboard};
    CUiServicesPrompts m_prompts{m_services};
    ConfigOptions m_options;
    CBareOptionsHost m_optionsHost{*m_controller};
    COptionCommands m_optionCommands{m_optionsHost, m_prompts, m_options};
    CBareMenuState m_menuState{*m_controller};
    CFakeMenuView m_menus;
    CFakeStatusBar m_statusBar;
    // The status bar is passed by pointer; the last argument is null.
    CMenuUpdater m_updater{m_menuState, m_options, m_menus, &m_statusBar, nullptr};
};

TEST_F(WithControllerTest, PastedNumberAfterAnOperatorIsTheNextNumber)
{
    Keys("2 +");
    // 2 + (-0.0015) = 1.9985: a signed number in exponent form is taken whole as the operand after
    // the operator.
    Paste("-1.5e-3");
    Keys("=");
    EXPECT_EQ(Entry(), "1.9985");
    EXPECT_EQ(m_services.beeps, 0);
}

TEST_F(WithControllerTest, PastesThatAreNoNumberChangeNothing)
{
    Keys("2 + 7");
    // A run of 100000 nines followed by a letter: a very long text that still fails to parse.
    const std::string bigRun = std::string(100000, '9') + "x";
    for (const std::string& text : {std::string("12a"), std::string("1,234"), std::string(), bigRun,
                                    std::string("1e9999999")}) {
        Paste(text);
        // Each refused paste leaves the entry at 7, shows no message and makes no beep.
        EXPECT_EQ(Entry(), "7");
        EXPECT_EQ(Message(), "");
    }
    EXPECT_EQ(m_services.beeps, 0);
    Keys("=");
    EXPECT_EQ(Entry(), "9");  // the program lives, the calculation goes on
}

TEST_F(WithControllerTest, PasteAfterAFunctionIsRefusedWithItsMessage)
{
    Keys("9 sqrt");
    Paste("5");
    // The square root of 9 is already on the entry, and a number pasted after a function is
    // refused, beeping once with the controller's message.
    EXPECT_EQ(Entry(), "3");
    EXPECT_EQ(Message(), "Not expecting a numeric entry at this stage.");
    EXPECT_EQ(m_services.beeps, 1);
}

TEST_F(WithControllerTest, CopyGivesTheEntryTextWithoutGrouping)
{
    Keys("1234567.25");
    m_clipboardCommands.OnCopy();
    EXPECT_EQ(m_clipboard.text, "1234567.25");
}

TEST_F(WithControllerTest, MaxDigitsWarningOnlyForACalculationAndNoChangesNothing)
{
    // With an empty calculation the preset applies at once, reaching both the engine and the entry
    // line.
    m_optionCommands.OnCommand(kMaxDigits75);  // empty: no question
    EXPECT_TRUE(m_services.boxes.empty());
    EXPECT_EQ(m_controller->Engine()->GetDisplayDigits(), 75);
    EXPECT_EQ(m_controller->EntryLine().MaxDigits(), 75);

    Keys("2 + 3");
    // The answer is queued before the command, so the Warning box it opens gets No.
    m_services.answers.push_back(UiMessageAnswer::No);
    m_optionCommands.OnCommand(kMaxDigits15);
    ASSERT_EQ(m_services.boxes.size(), 1u);
    EXPECT_EQ(m_services.boxes[0].caption, "Warning");
    EXPECT_NE(m_services.boxes[0].text.find("to 15 anyway?"), std::string::npos);
    EXPECT_EQ(m_controller->Engine()->GetDisplayDigits(), 75);
    EXPECT_EQ(Entry(), "3");
    Keys("=");
    EXPECT_EQ(Entry(), "5");  // the calculation was kept

    m_services.answers.push_back(UiMessageAnswer::Yes);
    m_optionsHost.dialogAnswer = 100;
    // Yes to the warning, then the dialog's 100, are applied; applying clears the calculation.
    m_optionCommands.OnCommand(kMaxDigitsCustom);
    EXPECT_EQ(m_controller->Engine()->GetDisplayDigits(), 100);
    EXPECT_TRUE(m_controller->IsCalculationEmpty());  // the calculator was cleared
    m_updater.Update();
    EXPECT_EQ(m_menus.texts[kMaxDigitsCustom], "&Custom (100)");
    EXPECT_EQ(m_statusBar.parts[1], "Max Digits: 100");
}

TEST_F(WithControllerTest, StatusBarFollowsACalculationAndItsCancel)
{
    Keys("( ( 2");
    m_updater.Update();
    EXPECT_EQ(m_statusBar.parts[0], "Ready");
    EXPECT_EQ(m_statusBar.parts[2], "(=2");

    // A 60-second delay keeps the square root running, so the busy menu state can be observed.
    m_factory->SetDelay(60000);
    Press("sqrt");
    m_updater.Update();
    EXPECT_EQ(m_statusBar.parts[0], "Calculating...");
    EXPECT_FALSE(m_menus.IsEnabled(kPaste));
    EXPECT_FALSE(m_menus.IsEnabled(kFileSave));
    EXPECT_FALSE(m_menus.submenus[Submenu::MaxDigits]);
    // Ctrl+D or a preset that gets through anyway only beeps.
    const int beeps = m_services.beeps;
    m_optionCommands.OnCommand(kMaxDigitsCustom);
    m_optionCommands.OnCommand(kMaxDigits15);
    // Each busy command only beeps: two commands, two beeps, and the calculation keeps running.
    EXPECT_EQ(m_services.beeps, beeps + 2);
    EXPECT_TRUE(m_controller->IsCalculating());

    Press("C");
    m_updater.Update();
    EXPECT_EQ(m_statusBar.parts[0], "Canceling...");
    ASSERT_TRUE(Settle());
    m_factory->SetDelay(0);
    m_updater.Update();
    EXPECT_EQ(m_statusBar.parts[0], "Ready");
    EXPECT_TRUE(m_menus.submenus[Submenu::MaxDigits]);
    EXPECT_TRUE(m_menus.IsEnabled(kFileSave));
    // Neither busy command changed the digits, so they are still the engine's starting 35.
    EXPECT_EQ(m_controller->Engine()->GetDisplayDigits(), 35);
}

}  // namespace

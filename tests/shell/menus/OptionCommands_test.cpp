// The Options menu's commands against a fake frame, and the numbers the
// options file stores for their choices.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings/ColorScheme.h"
#include "settings/ConfigOptions.h"
#include "resources/CommandIds.h"
#include "shell/menus/OptionCommands.h"
#include "MenuFakes.h"

using namespace menucmd;

namespace {

class OptionCommandsTest : public ::testing::Test {
protected:
    void TearDown() override { SetCurrentColorScheme(*FindColorScheme("Smooth Blue")); }

    CFakeOptionsHost host;
    CFakePrompts prompts;
    ConfigOptions options;
    COptionCommands commands{host, prompts, options};
};

TEST_F(OptionCommandsTest, PresetOnAnEmptyCalculationChangesWithoutAQuestion)
{
    for (const auto& [id, digits] : MaxDigitsPresets()) {
        EXPECT_TRUE(commands.OnCommand(id));
        EXPECT_EQ(host.applied.back(), digits);
    }
    EXPECT_TRUE(prompts.questions.empty());
}

TEST_F(OptionCommandsTest, PresetDuringACalculationWarnsWithTheNewValue)
{
    host.empty = false;
    prompts.answer = false;
    commands.OnCommand(kMaxDigits75);
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0].second, "Warning");
    const std::string& text = prompts.questions[0].first;
    EXPECT_EQ(text.find("Modifying the 'Max Digits' setting will force a reset of the calculator.\n\r"
                        "To avoid losing the current calculation:\n\r\n\r- First, complete the calculation."),
              0u);
    EXPECT_NE(text.find("\n\r\n\rDo you want to modify the 'Max Digits' setting to 75 anyway?"), std::string::npos);
    // No: nothing changes.
    EXPECT_TRUE(host.applied.empty());
    EXPECT_EQ(host.digits, 35);

    prompts.answer = true;
    host.empty = false;
    commands.OnCommand(kMaxDigits75);
    EXPECT_EQ(host.applied, std::vector<int>{75});
}

TEST_F(OptionCommandsTest, WarningTextsAreExact)
{
    const std::string common =
        "Modifying the 'Max Digits' setting will force a reset of the calculator.\n\r"
        "To avoid losing the current calculation:\n\r\n\r"
        "- First, complete the calculation.\n\r"
        "- Note the result.\n\r"
        "- Press the Clear [C] button (to reset the calculator yourself).\n\r"
        "- And then modify the 'Max Digits' setting.\n\r\n\r";
    EXPECT_EQ(MaxDigitsWarningText(256), common + "Do you want to modify the 'Max Digits' setting to 256 anyway?");
    EXPECT_EQ(MaxDigitsWarningText(-1), common + "Do you want to modify the 'Max Digits' setting anyway?");
}

TEST_F(OptionCommandsTest, CustomAsksBeforeItsDialogAndTakesTheDialogsValue)
{
    host.empty = false;
    host.dialogAnswer = 100;
    commands.OnCommand(kMaxDigitsCustom);
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_NE(prompts.questions[0].first.find("setting anyway?"), std::string::npos);
    EXPECT_EQ(host.dialogOpenedWith, std::vector<int>{35});
    EXPECT_EQ(host.events, (std::vector<std::string>{"dialog", "apply"}));
    EXPECT_EQ(host.applied, std::vector<int>{100});
}

TEST_F(OptionCommandsTest, CustomCancelledOrRefusedChangesNothing)
{
    host.empty = false;
    prompts.answer = false;
    commands.OnCommand(kMaxDigitsCustom);
    EXPECT_TRUE(host.dialogOpenedWith.empty());  // No: the dialog never opens

    prompts.answer = true;
    host.dialogAnswer.reset();  // Cancel in the dialog
    commands.OnCommand(kMaxDigitsCustom);
    EXPECT_EQ(host.dialogOpenedWith.size(), 1u);
    EXPECT_TRUE(host.applied.empty());

    host.dialogAnswer = 9;  // out of range: refused
    commands.OnCommand(kMaxDigitsCustom);
    EXPECT_TRUE(host.applied.empty());
    EXPECT_EQ(prompts.beeps, 1);
}

TEST_F(OptionCommandsTest, MaxDigitsAndAngleOnlyBeepWhileBusy)
{
    for (auto [calculating, cancelling] : {std::pair{true, false}, std::pair{false, true}}) {
        host.calculating = calculating;
        host.cancelPending = cancelling;
        prompts.beeps = 0;
        commands.OnCommand(kMaxDigits15);
        commands.OnCommand(kMaxDigitsCustom);
        commands.OnCommand(kRadians);
        EXPECT_EQ(prompts.beeps, 3);
        EXPECT_TRUE(host.applied.empty());
        EXPECT_TRUE(host.dialogOpenedWith.empty());
        EXPECT_TRUE(host.angles.empty());
        EXPECT_TRUE(prompts.questions.empty());
    }
}

TEST_F(OptionCommandsTest, StatusBarDoubleClickRunsCustomOnlyWhenIdle)
{
    host.dialogAnswer = 200;
    host.calculating = true;
    commands.OnMaxDigitsPartDoubleClicked();
    EXPECT_TRUE(host.dialogOpenedWith.empty());
    EXPECT_EQ(prompts.beeps, 0);  // a double-click while busy is silently ignored

    host.calculating = false;
    host.empty = false;
    commands.OnMaxDigitsPartDoubleClicked();
    EXPECT_EQ(prompts.questions.size(), 1u);  // the warning is included
    EXPECT_EQ(host.applied, std::vector<int>{200});
}

// Which value each command chooses is the round trip through the menus
// (FrameMenus_test) and the pin of the stored numbers below; here, what else
// a choice sets going.
TEST_F(OptionCommandsTest, GroupingCommandsReformatEveryTime)
{
    int refreshes = 0;
    for (const auto& choice : GroupingChoices()) {
        commands.OnCommand(choice.command);
        EXPECT_EQ(host.groupingRefreshes, ++refreshes);
    }
}

TEST_F(OptionCommandsTest, SchemeCommandsMakeTheSchemeCurrentAndApplyIt)
{
    int applications = 0;
    for (const auto& [id, name] : SchemeChoices()) {
        commands.OnCommand(id);
        EXPECT_EQ(GetCurrentColorScheme(), *FindColorScheme(std::string(name)));
        EXPECT_EQ(options.m_colorScheme, name);
        EXPECT_EQ(host.schemeApplications, ++applications);
    }
}

TEST_F(OptionCommandsTest, OtherCommandsAreNotTaken)
{
    for (unsigned id : {kCopy, kPaste, kFileSave, kViewToolbar, 6145u, 0u})
        EXPECT_FALSE(commands.OnCommand(id)) << id;
    EXPECT_TRUE(host.events.empty());
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The numbers the options file stores for each choice of the angle unit, the
// digit grouping and the Max Digits presets. Files written by every earlier
// version hold them, so they never change; this is the one place where they
// are written out.
TEST(OptionsFileNumbers, EachChoiceIsStoredAsItsNumber)
{
    struct Pin {
        unsigned command;
        const char* item;
        const char* stored;
    };
    const Pin pins[] = {
        {kDegrees, "m_angleSetting", "0"},         {kRadians, "m_angleSetting", "1"},
        {kGrads, "m_angleSetting", "2"},           {kGroupingAll, "m_digitGrouping", "0"},
        {kGroupingEntryOnly, "m_digitGrouping", "1"}, {kGroupingOff, "m_digitGrouping", "2"},
        {kMaxDigits15, "m_nSigDigits", "15"},      {kMaxDigits35, "m_nSigDigits", "35"},
        {kMaxDigits75, "m_nSigDigits", "75"},      {kMaxDigits256, "m_nSigDigits", "256"},
        {kMaxDigits512, "m_nSigDigits", "512"},
    };
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::filesystem::path file =
        (runtime ? std::filesystem::path(runtime) : std::filesystem::temp_directory_path()) / "option-numbers.xml";
    for (const Pin& pin : pins) {
        CFakeOptionsHost host;
        CFakePrompts prompts;
        // Numbers that no choice stores, so that each pin sees its own command's.
        ConfigOptions options;
        options.m_angleSetting = static_cast<AngleUnit>(-1);
        options.m_digitGrouping = static_cast<DigitGrouping>(-1);
        options.m_nSigDigits = -1;
        COptionCommands commands{host, prompts, options};
        ASSERT_TRUE(commands.OnCommand(pin.command)) << pin.command;
        // The keypad and the engine keep these while the program runs; the
        // frame copies them into the record before it is stored.
        if (!host.angles.empty())
            options.m_angleSetting = host.angles.back();
        if (!host.applied.empty())
            options.m_nSigDigits = host.applied.back();
        options.Save(file.c_str());
        const std::string item = std::string("<") + pin.item + ">" + pin.stored + "</" + pin.item + ">";
        EXPECT_NE(ReadFile(file).find(item), std::string::npos) << pin.command << ": no " << item;
    }
    std::filesystem::remove(file);
}

}  // namespace

// Help page, update check, line breaks of message texts, the action table.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "panes/about/ProgramInfo.h"
#include "shell/menus/ActionTable.h"
#include "shell/menus/HelpAndLinks.h"
#include "resources/CommandIds.h"
#include "MenuFakes.h"

namespace {

TEST(UpdateCheck, OpensTheCheckPageWithTheVersion)
{
    CFakeUrlOpener opener;
    CheckForUpdates(opener);
    ASSERT_EQ(opener.urls.size(), 1u);
    const std::string& url = opener.urls[0];
    const std::string tail = "/quillix/check_for_updates.php?version=1.2.2.0";
    // The length guard comes first because substr throws out_of_range when the start position lies
    // past the end of the string.
    ASSERT_GE(url.size(), tail.size());
    EXPECT_EQ(url.substr(url.size() - tail.size()), tail);
    EXPECT_EQ(url.rfind("https://", 0), 0u);
    // A browser that cannot be started is not reported.
    opener.succeeds = false;
    CheckForUpdates(opener);
}

TEST(UpdateCheck, VersionIsTheProjectsVersion)
{
    // The version compiled into the program must equal the build's project-version macro, so the
    // update query follows the project version.
    EXPECT_STREQ(kQuillixVersion, QUILLIX_PROJECT_VERSION);
}

// Each test gets its own temporary folder, named from the run's random seed and the test's name so
// that concurrent runs do not collide, and the folder is deleted afterwards.
class HelpContentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("quillix-help-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    CFakeHelpViewer viewer;
    CFakePrompts prompts;
};

TEST_F(HelpContentsTest, MissingPageIsReported)
{
    // With no page in the folder, one error with its text and caption is shown and the viewer is
    // never called.
    ShowHelpContents(folder.string(), viewer, prompts);
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_EQ(prompts.errors[0].first, "Could not launch help file!");
    EXPECT_EQ(prompts.errors[0].second, "Error");
    EXPECT_TRUE(viewer.shown.empty());

    // Each failed lookup adds one more error, so the count climbs by one per call.
    ShowHelpContents("", viewer, prompts);  // the program's own folder is unknown
    EXPECT_EQ(prompts.errors.size(), 2u);

    // A folder named like the page is no page.
    std::filesystem::create_directories(folder / kHelpFileName);
    ShowHelpContents(folder.string(), viewer, prompts);
    EXPECT_EQ(prompts.errors.size(), 3u);
}

TEST_F(HelpContentsTest, PageBesideTheProgramIsShown)
{
    // A real page file in the folder is shown by its full path, compared as a path rather than as
    // a string.
    std::ofstream(folder / kHelpFileName) << "<html></html>";
    ShowHelpContents(folder.string(), viewer, prompts);
    EXPECT_TRUE(prompts.errors.empty());
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(std::filesystem::path(viewer.shown[0]), folder / kHelpFileName);
}

TEST(HelpPage, ShippedPageIsBesideTheProgram)
{
    // The test run must export the bin folder; the shipped page must hold the keys, menus and
    // files anchors and mention the listed shortcuts and file extension.
    const char* bin = std::getenv("QUILLIX_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    std::ifstream page(HelpFilePath(bin));
    ASSERT_TRUE(page.good());
    const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    for (const char* part : {"id=\"keys\"", "id=\"menus\"", "id=\"files\"", "Ctrl+D", ".qxv7", "F1"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
}

TEST(ActionTable, EveryCommandOnceWithItsText)
{
    std::set<unsigned> ids;
    for (const CActionSpec& spec : ActionSpecs()) {
        // A duplicate id makes the set insert fail, so each command appears at most once in the
        // table.
        EXPECT_TRUE(ids.insert(spec.id).second) << spec.id;
        EXPECT_FALSE(spec.text.empty());
        EXPECT_EQ(spec.text.find('\t'), std::string::npos) << spec.text;  // shortcuts live on the action
    }
    // Every command of the layouts is in the table.
    for (const auto* layout : {&MenuBarLayout(), &TrayMenuLayout()})
        for (const CMenuEntry& menu : *layout)
            for (unsigned id : MenuCommands(menu))
                EXPECT_NE(FindActionSpec(id), nullptr) << id;
    // Zero entries in the toolbar layout name no command, so they are skipped.
    for (unsigned id : ToolBarLayout()) {
        if (id != 0) {
            EXPECT_NE(FindActionSpec(id), nullptr) << id;
        }
    }

    // Spot checks of one menu text with its mnemonic, one shortcut list and one tray text.
    EXPECT_EQ(FindActionSpec(menucmd::kSchemeSmoothBlue)->text, "Very Bl&ue");
    EXPECT_EQ(FindActionSpec(menucmd::kMaxDigitsCustom)->shortcuts, std::vector<std::string>{"Ctrl+D"});
    EXPECT_EQ(FindActionSpec(menucmd::kRestoreFromTray)->text, "Restore Quillix");
}

TEST(ActionTable, RadioGroupsHoldTheirSubmenus)
{
    // Each radio submenu is paired with its group; every command in that submenu must carry the
    // same group in the action table.
    const std::pair<Submenu, RadioGroup> groups[] = {{Submenu::Angle, RadioGroup::Angle},
                                                     {Submenu::MaxDigits, RadioGroup::MaxDigits},
                                                     {Submenu::Grouping, RadioGroup::Grouping},
                                                     {Submenu::ColorScheme, RadioGroup::ColorScheme}};
    for (auto [submenu, group] : groups) {
        const CMenuEntry* menu = FindMenu(MenuBarLayout(), submenu);
        ASSERT_NE(menu, nullptr);
        for (unsigned id : MenuCommands(*menu))
            EXPECT_EQ(FindActionSpec(id)->radio, group) << id;
    }
    // The color scheme submenu holds exactly four choices.
    EXPECT_EQ(MenuCommands(*FindMenu(MenuBarLayout(), Submenu::ColorScheme)).size(), 4u);
}

// The values that no command chooses (each row of the tables is a round trip
// through the menus, FrameMenus_test).
TEST(ActionTable, ValuesWithoutACommand)
{
    // Each lookup comes back empty for a value with no command: the custom item has no digits, 100
    // digits has no preset, a scheme name has no command, and an angle command picks no grouping.
    EXPECT_FALSE(MaxDigitsOfPreset(menucmd::kMaxDigitsCustom));
    EXPECT_FALSE(PresetOfMaxDigits(100));
    EXPECT_FALSE(CommandOfScheme("Smooth Blue 2"));
    EXPECT_FALSE(GroupingOfCommand(menucmd::kGrads));
}

}  // namespace

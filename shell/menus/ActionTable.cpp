/*
 * Holds the program's command tables: one spec per command id with its menu label, shortcuts,
 * radio group and a flag, plus the layouts of the menu bar, the tray menu and the toolbar. Each is
 * built once on first use and returned by reference. Menu layouts are trees of CMenuEntry, and an
 * id of 0 in an id list becomes a separator; the View and Actions menus grow one item or submenu
 * per row of kPaneTable. FindMenu and MenuCommands search these trees, and the option tables map
 * preset commands to max digits, grouping modes and colour scheme names, and back.
 */
#include "shell/menus/ActionTable.h"

#include <algorithm>
#include <utility>

#include "resources/CommandIds.h"

using namespace menucmd;

namespace {

// The value a command chooses.
template <class Value>
std::optional<Value> ValueOf(std::span<const OptionChoice<Value>> choices, unsigned command)
{
    // Linear scan where the first match wins; a command that is not in the table gives nullopt.
    for (const auto& choice : choices)
        if (choice.command == command)
            return choice.value;
    return std::nullopt;
}

// The command that chooses a value.
template <class Value>
std::optional<unsigned> CommandOf(std::span<const OptionChoice<Value>> choices, const Value& value)
{
    // Reverse lookup by value where the first match wins; a value with no command, such as 100
    // among the digit presets, gives nullopt.
    for (const auto& choice : choices)
        if (choice.value == value)
            return choice.command;
    return std::nullopt;
}

constexpr OptionChoice<int> kMaxDigitsPresets[] = {
    {kMaxDigits15, 15}, {kMaxDigits35, 35}, {kMaxDigits75, 75}, {kMaxDigits256, 256}, {kMaxDigits512, 512}};
constexpr OptionChoice<DigitGrouping> kGroupings[] = {{kGroupingAll, DigitGrouping::AllWindows},
                                                      {kGroupingEntryOnly, DigitGrouping::EntryLineOnly},
                                                      {kGroupingOff, DigitGrouping::Off}};
// The scheme names as strings; these, not the menu labels, are what SchemeOfCommand returns.
constexpr OptionChoice<std::string_view> kSchemes[] = {{kSchemePlainVanilla, "Plain Vanilla"},
                                                       {kSchemeSmoothBlue, "Smooth Blue"},
                                                       {kSchemeSomewhatBlue, "Somewhat Blue"},
                                                       {kSchemeOliveGreen, "Olive Green"}};

// Fields in order: the command id, the label with & before its mnemonic letter, the shortcut
// strings, the radio group, and a last flag set only on the Toolbar and Status Bar items. The
// items sharing one RadioGroup are the choices of the Angle, Max Digits, Grouping and Color Scheme
// submenus.
std::vector<CActionSpec> MakeActionSpecs()
{
    const RadioGroup none = RadioGroup::None;
    return {
        // File
        {kFileOpen, "&Open Saved Calculation...", {"Ctrl+O"}, none, false},
        {kFileSave, "&Save Calculation...", {"Ctrl+S"}, none, false},
        {kMinimizeToTray, "Mi&nimize to System Tray", {}, none, false},
        {kExit, "E&xit", {}, none, false},
        // Edit
        {kCopy, "&Copy", {"Ctrl+C", "Ctrl+Ins"}, none, false},
        {kPaste, "&Paste", {"Ctrl+V", "Shift+Ins"}, none, false},
        // View
        {kViewToolbar, "&Toolbar", {}, none, true},
        {kViewStatusBar, "&Status Bar", {}, none, true},
        {kFocusRecord, "Calculation &Record", {"F4"}, none, false},
        {kShowHistory, "&History", {"F5"}, none, false},
        {kShowVariables, "&Variables", {"F6"}, none, false},
        // Options
        {kDegrees, "D&egrees", {"Ctrl+F1"}, RadioGroup::Angle, false},
        {kRadians, "&Radians", {"Ctrl+F2"}, RadioGroup::Angle, false},
        {kGrads, "&Grads", {"Ctrl+F3"}, RadioGroup::Angle, false},
        {kMaxDigits15, "&15", {}, RadioGroup::MaxDigits, false},
        {kMaxDigits35, "&35", {}, RadioGroup::MaxDigits, false},
        {kMaxDigits75, "&75", {}, RadioGroup::MaxDigits, false},
        {kMaxDigits256, "&256", {}, RadioGroup::MaxDigits, false},
        {kMaxDigits512, "&512", {}, RadioGroup::MaxDigits, false},
        {kMaxDigitsCustom, "&Custom", {"Ctrl+D"}, RadioGroup::MaxDigits, false},
        {kGroupingAll, "O&n (All Windows)", {}, RadioGroup::Grouping, false},
        {kGroupingEntryOnly, "On (Calculation &Entry Window Only)", {}, RadioGroup::Grouping, false},
        {kGroupingOff, "O&ff", {}, RadioGroup::Grouping, false},
        {kSchemePlainVanilla, "Plain &Vanilla", {}, RadioGroup::ColorScheme, false},
        {kSchemeSmoothBlue, "Very Bl&ue", {}, RadioGroup::ColorScheme, false},
        {kSchemeSomewhatBlue, "So&mewhat Blue", {}, RadioGroup::ColorScheme, false},
        {kSchemeOliveGreen, "Olive &Green", {}, RadioGroup::ColorScheme, false},
        // Actions: record
        {kRecordCopySelected, "&Copy Selected", {}, none, false},
        {kRecordAddToVariables, "Add Selected to &Variable List", {}, none, false},
        {kRecordAddAsNewEntry, "Add Selected as New &Entry", {}, none, false},
        {kRecordStepBackTo, "Step &Back to this Point", {}, none, false},
        // Actions: history
        {kHistoryAddAsNewEntry, "Add Selected as New &Entry", {}, none, false},
        {kHistoryCopySelected, "&Copy Selected", {}, none, false},
        {kHistoryAddToVariables, "Add Selected to &Variable List", {}, none, false},
        {kHistoryDeleteSelected, "&Delete Selected", {}, none, false},
        {kHistoryClear, "C&lear History", {}, none, false},
        // Actions: variables
        {kVariablesAddAsNewEntry, "Add Selected as New &Entry", {}, none, false},
        {kVariablesCopyValue, "&Copy Selected Value", {}, none, false},
        {kVariablesModifyValue, "&Modify Value of Selected Variable", {}, none, false},
        {kVariablesDelete, "&Delete Selected Variable", {}, none, false},
        {kVariablesAddNew, "Add New &Variable", {"Ctrl+="}, none, false},
        {kFreeFormEntry, "&Free-Form Entry...", {"F8"}, none, false},
        // Help
        {kHelpContents, "&Help Contents", {"F1"}, none, false},
        {kCheckForUpdates, "Check for &Updates", {}, none, false},
        {kAbout, "&About Quillix...", {}, none, false},
        // Tray menu
        {kRestoreFromTray, "Restore Quillix", {}, none, false},
    };
}

// 0 is read as a separator, so no command id used in a layout may be 0.
std::vector<CMenuEntry> Commands(const std::vector<unsigned>& ids)
{
    std::vector<CMenuEntry> entries;
    for (unsigned id : ids)
        entries.push_back(id == 0 ? CMenuEntry::Separator() : CMenuEntry::Command(id));
    return entries;
}

// The View menu: the bars, then the record and the panes.
std::vector<unsigned> ViewCommands()
{
    // The 0 after the bars is the separator; the pane show commands follow in pane-table order.
    std::vector<unsigned> ids{kViewToolbar, kViewStatusBar, 0, kFocusRecord};
    for (const CPaneSpec& pane : kPaneTable)
        ids.push_back(pane.showCommand);
    return ids;
}

// A pane's submenu of the Actions menu: the item commands, then the list's.
CMenuEntry PaneMenu(const CPaneSpec& pane)
{
    const CPaneCommands& c = pane.commands;
    std::vector<unsigned> ids;
    // Zero ids in a pane's command set are skipped, so a pane may leave any slot empty; the
    // separator, by contrast, is added unconditionally between the selection commands and the
    // list-wide ones.
    const auto add = [&ids](unsigned id) {
        if (id)
            ids.push_back(id);
    };
    add(c.addAsNewEntry);
    for (unsigned id : c.onSelection)
        add(id);
    ids.push_back(0);  // a separator
    add(c.withItems);
    add(c.always);
    return CMenuEntry::Menu(PaneSubmenu(pane.id), pane.menuTitle, Commands(ids));
}

std::vector<CMenuEntry> ActionsMenu()
{
    // The Record submenu comes first, then one submenu per pane, then Free-Form Entry after a
    // separator.
    std::vector<CMenuEntry> entries{
        CMenuEntry::Menu(Submenu::Record, "Calculation &Record",
                         Commands({kRecordCopySelected, kRecordAddToVariables, kRecordAddAsNewEntry,
                                   kRecordStepBackTo})),
        CMenuEntry::Separator(),
    };
    for (const CPaneSpec& pane : kPaneTable)
        entries.push_back(PaneMenu(pane));
    entries.push_back(CMenuEntry::Separator());
    entries.push_back(CMenuEntry::Command(kFreeFormEntry));
    return entries;
}

std::vector<CMenuEntry> MakeMenuBarLayout()
{
    using E = CMenuEntry;
    // Options is the only menu with nested submenus; its Max Digits submenu puts Custom after a
    // separator below the five presets.
    return {
        E::Menu(Submenu::File, "&File", Commands({kFileOpen, kFileSave, 0, kMinimizeToTray, 0, kExit})),
        E::Menu(Submenu::Edit, "&Edit", Commands({kCopy, kPaste})),
        E::Menu(Submenu::View, "&View", Commands(ViewCommands())),
        E::Menu(Submenu::Options, "&Options",
                {
                    E::Menu(Submenu::Angle, "&Angle Measure", Commands({kDegrees, kRadians, kGrads})),
                    E::Menu(Submenu::MaxDigits, "&Max Digits",
                            Commands({kMaxDigits15, kMaxDigits35, kMaxDigits75, kMaxDigits256, kMaxDigits512, 0,
                                      kMaxDigitsCustom})),
                    E::Menu(Submenu::Grouping, "&Digit Grouping",
                            Commands({kGroupingAll, kGroupingEntryOnly, kGroupingOff})),
                    E::Separator(),
                    E::Menu(Submenu::ColorScheme, "&Color Scheme",
                            Commands({kSchemePlainVanilla, kSchemeSmoothBlue, kSchemeSomewhatBlue,
                                      kSchemeOliveGreen})),
                }),
        E::Menu(Submenu::Actions, "&Actions", ActionsMenu()),
        E::Menu(Submenu::Help, "&Help", Commands({kHelpContents, kCheckForUpdates, 0, kAbout})),
    };
}

}  // namespace

const std::vector<CActionSpec>& ActionSpecs()
{
    // Function-local statics are initialised once, on the first call, in a thread-safe way, and
    // never change afterwards, so references and pointers into them stay valid for the whole run.
    static const std::vector<CActionSpec> specs = MakeActionSpecs();
    return specs;
}

const CActionSpec* FindActionSpec(unsigned id)
{
    const auto& specs = ActionSpecs();
    // Linear search over the 46 specs; returns nullptr for an unknown id.
    auto it = std::find_if(specs.begin(), specs.end(), [id](const CActionSpec& s) { return s.id == id; });
    return it == specs.end() ? nullptr : &*it;
}

const std::vector<CMenuEntry>& MenuBarLayout()
{
    static const std::vector<CMenuEntry> layout = MakeMenuBarLayout();
    return layout;
}

const std::vector<CMenuEntry>& TrayMenuLayout()
{
    static const std::vector<CMenuEntry> layout = {
        CMenuEntry::Menu(Submenu::Tray, "Tray", Commands({kRestoreFromTray, 0, kExit}))};
    return layout;
}

const std::vector<unsigned>& ToolBarLayout()
{
    // Open and Save, then Copy and Paste, then Help Contents, in three groups split by zeros.
    static const std::vector<unsigned> layout = {kFileOpen, kFileSave, 0, kCopy, kPaste, 0, kHelpContents};
    return layout;
}

const CMenuEntry* FindMenu(const std::vector<CMenuEntry>& layout, Submenu menu)
{
    // Depth-first and pre-order: a submenu is checked before its children, and the first match in
    // layout order wins; Command and Separator entries are passed over.
    for (const CMenuEntry& entry : layout) {
        if (entry.kind != CMenuEntry::Kind::Menu)
            continue;
        if (entry.menu == menu)
            return &entry;
        if (const CMenuEntry* found = FindMenu(entry.children, menu))
            return found;
    }
    return nullptr;
}

// Flattens a menu's commands in display order, descending into submenus and dropping separators.
// For Options this gives 3 angle, 6 max-digits, 3 grouping and 4 scheme commands: 16 ids in all.
std::vector<unsigned> MenuCommands(const CMenuEntry& menu)
{
    std::vector<unsigned> ids;
    for (const CMenuEntry& entry : menu.children) {
        if (entry.kind == CMenuEntry::Kind::Command) {
            ids.push_back(entry.id);
        } else if (entry.kind == CMenuEntry::Kind::Menu) {
            std::vector<unsigned> inner = MenuCommands(entry);
            ids.insert(ids.end(), inner.begin(), inner.end());
        }
    }
    return ids;
}

std::span<const OptionChoice<int>> MaxDigitsPresets() { return kMaxDigitsPresets; }
// For example, kMaxDigits75 gives 75 and PresetOfMaxDigits(75) gives kMaxDigits75 back;
// kMaxDigitsCustom is not a preset and gives nullopt.
std::optional<int> MaxDigitsOfPreset(unsigned id) { return ValueOf(MaxDigitsPresets(), id); }
std::optional<unsigned> PresetOfMaxDigits(int digits) { return CommandOf(MaxDigitsPresets(), digits); }

std::span<const OptionChoice<DigitGrouping>> GroupingChoices() { return kGroupings; }
std::optional<DigitGrouping> GroupingOfCommand(unsigned id) { return ValueOf(GroupingChoices(), id); }
std::optional<unsigned> CommandOfGrouping(DigitGrouping grouping) { return CommandOf(GroupingChoices(), grouping); }

std::span<const OptionChoice<std::string_view>> SchemeChoices() { return kSchemes; }
// The stored view points at a string literal; it is copied into a std::string for the caller.
std::optional<std::string> SchemeOfCommand(unsigned id)
{
    const std::optional<std::string_view> name = ValueOf(SchemeChoices(), id);
    return name ? std::optional<std::string>(*name) : std::nullopt;
}
std::optional<unsigned> CommandOfScheme(const std::string& name)
{
    // Exact, case-sensitive match against the scheme names; the view of name lives only for this
    // call.
    return CommandOf(SchemeChoices(), std::string_view(name));
}

/*
 * Runs the idle pass. It reads the frame's state through IMenuStateSource and writes enabling,
 * radio marks, item texts and status texts to IMenuView and IStatusBarView. Update calls one step
 * per area in a fixed order. It returns whether the keypad's free-form and angle buttons may be
 * used, so the same reading of the state drives both the menus and the keypad.
 */
#include "shell/menus/MenuUpdater.h"

#include "keypad/AngleCommands.h"
#include "resources/CommandIds.h"
#include "settings/ColorScheme.h"
#include "settings/ConfigOptions.h"

using namespace menucmd;

// Calculating wins over Canceling when both hold. Part 2 shows the open-parenthesis count after
// "(=", e.g. a depth of 2 gives "(=2". Part 3 is empty while Num Lock is off.
CStatusTexts ComputeStatusTexts(const IMenuStateSource& state, bool numLockOn)
{
    CStatusTexts texts;
    if (state.IsCalculating())
        texts[0] = "Calculating...";
    else if (state.IsCancelPending())
        texts[0] = "Canceling...";
    else
        texts[0] = "Ready";
    texts[1] = "Max Digits: " + std::to_string(state.GetEngineDigits());
    texts[2] = "(=" + std::to_string(state.GetParenDepth());
    texts[3] = numLockOn ? "NUM" : "";
    return texts;
}

// A count that matches a preset gets the plain text, because that preset's item carries the radio
// mark. For example, 35 gives "&Custom" and 100 gives "&Custom (100)".
std::string CustomMaxDigitsText(int digits)
{
    if (PresetOfMaxDigits(digits))
        return "&Custom";
    return "&Custom (" + std::to_string(digits) + ")";
}

CMenuUpdater::CMenuUpdater(const IMenuStateSource& state, const ConfigOptions& options, IMenuView& menus,
                           IStatusBarView* statusBar, const INumLockIndicator* numLock)
    : m_state(state), m_options(options), m_menus(menus), m_statusBar(statusBar), m_numLock(numLock)
{
}

CIdleOutcome CMenuUpdater::Update()
{
    CIdleOutcome outcome;
    outcome.freeFormEnabled = UpdateFreeFormEntry();
    outcome.angleButtonsEnabled = !IsBusy();
    UpdateStatusBar();
    UpdateEditMenu();
    UpdateOptionsMenu();
    UpdateActionsMenu();
    UpdateFileCommands();
    return outcome;
}

bool CMenuUpdater::UpdateFreeFormEntry()
{
    const bool enabled = m_state.HasEngine() && m_state.CanEditEntry();
    // Without an engine the menu item is left as the last pass set it, but the keypad is still
    // told false.
    if (m_state.HasEngine())
        m_menus.EnableCommand(kFreeFormEntry, enabled);
    return enabled;
}

void CMenuUpdater::UpdateStatusBar()
{
    if (!m_statusBar)
        return;
    // A missing indicator counts as Num Lock off.
    const CStatusTexts texts = ComputeStatusTexts(m_state, m_numLock && m_numLock->IsNumLockOn());
    // Only parts whose text differs are written, so an unchanged status bar gets no SetPartText
    // calls on each idle pass.
    for (int part = 0; part < IStatusBarView::kPartCount; ++part)
        if (m_statusBar->PartText(part) != texts[part])
            m_statusBar->SetPartText(part, texts[part]);
}

void CMenuUpdater::UpdateEditMenu() { m_menus.EnableCommand(kPaste, m_state.CanAcceptEntry()); }

void CMenuUpdater::UpdateOptionsMenu()
{
    if (!IsBusy()) {
        m_menus.EnableSubmenu(Submenu::MaxDigits, true);
        const int digits = m_state.GetEngineDigits();
        m_menus.SetCommandText(kMaxDigitsCustom, CustomMaxDigitsText(digits));
        // With no matching preset the custom item takes the mark; e.g. 100 digits checks
        // kMaxDigitsCustom.
        m_menus.CheckRadio(PresetOfMaxDigits(digits).value_or(kMaxDigitsCustom));
        m_menus.EnableSubmenu(Submenu::Angle, true);
        // With no keypad, or an angle that has no command, the angle group's mark is left as it
        // was.
        if (const std::optional<AngleUnit> unit = m_state.GetKeypadAngle())
            if (const std::optional<unsigned> id = CommandOfAngle(*unit))
                m_menus.CheckRadio(*id);
    } else {
        // Grayed with their commands, so Ctrl+D and Ctrl+F1..F3 are inert too.
        m_menus.EnableSubmenu(Submenu::MaxDigits, false);
        m_menus.EnableSubmenu(Submenu::Angle, false);
    }
    // Grouping and colour scheme come from the settings rather than the engine, so they are marked
    // even while busy.
    if (const std::optional<unsigned> id = CommandOfGrouping(m_options.m_digitGrouping))
        m_menus.CheckRadio(*id);
    // A scheme without a command ("Smooth Blue 2") leaves no item marked.
    if (const std::optional<unsigned> id = CommandOfScheme(GetCurrentColorScheme().m_name))
        m_menus.CheckRadio(*id);
    else
        m_menus.ClearRadio(RadioGroup::ColorScheme);
}

void CMenuUpdater::UpdateActionsMenu()
{
    // Read once and shared by the record menu and every pane menu of this pass.
    const bool canAccept = m_state.CanAcceptEntry();
    UpdateRecordMenu(canAccept);
    for (const CPaneSpec& pane : kPaneTable)
        UpdatePaneMenu(pane.commands, m_state.GetPaneState(pane.id), canAccept);
}

void CMenuUpdater::UpdateRecordMenu(bool canAccept)
{
    const CRecordSelectionState record = m_state.GetRecordSelection();
    // With nothing selected, all four record commands gray, and Copy Selected keeps whatever text
    // the last pass gave it.
    if (!record.hasSelection) {
        for (unsigned id : {kRecordCopySelected, kRecordAddToVariables, kRecordAddAsNewEntry, kRecordStepBackTo})
            m_menus.EnableCommand(id, false);
        return;
    }
    // An entry number wins over a result-only line. A line with neither keeps the plain text and
    // is grayed.
    if (record.hasEntryNumber) {
        m_menus.SetCommandText(kRecordCopySelected, "&Copy Selected Entry");
        m_menus.EnableCommand(kRecordCopySelected, true);
    } else if (record.hasResultOnly) {
        m_menus.SetCommandText(kRecordCopySelected, "&Copy Selected Result");
        m_menus.EnableCommand(kRecordCopySelected, true);
    } else {
        m_menus.SetCommandText(kRecordCopySelected, "&Copy Selected");
        m_menus.EnableCommand(kRecordCopySelected, false);
    }
    const bool hasNumber = record.hasEntryNumber || record.hasResultOnly;
    m_menus.EnableCommand(kRecordAddToVariables, hasNumber);
    // Adding as a new entry needs both a number and an entry line that accepts one; adding to
    // variables needs only the number.
    m_menus.EnableCommand(kRecordAddAsNewEntry, hasNumber && canAccept);
    m_menus.EnableCommand(kRecordStepBackTo, record.isBeforeLast && !IsBusy());
}

void CMenuUpdater::UpdatePaneMenu(const CPaneCommands& commands, const CListPaneState& list, bool canAccept)
{
    // A selection in a list that is not shown counts as no selection.
    const bool selected = list.visible && list.hasSelection;
    // A zero id marks a pane without that command and is skipped, both here and in the onSelection
    // list.
    if (commands.addAsNewEntry)
        m_menus.EnableCommand(commands.addAsNewEntry, selected && canAccept);
    for (unsigned id : commands.onSelection)
        if (id)
            m_menus.EnableCommand(id, selected);
    if (commands.withItems)
        m_menus.EnableCommand(commands.withItems, list.itemCount > 0);
    if (commands.always)
        m_menus.EnableCommand(commands.always, true);
}

void CMenuUpdater::UpdateFileCommands()
{
    // Saving needs a calculation, and none may be running: a file written in
    // the middle of a step would hold a state the engine is about to leave.
    m_menus.EnableCommand(kFileSave, !m_state.IsCalculationEmpty() && !IsBusy());
}

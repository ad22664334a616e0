/*
 * Answers the menu and option questions that need the frame's widgets by passing them to the
 * keypad window and the pane host. Each keypad call checks first for a null keypad window; the
 * pane host, held by reference, is always reached.
 */
#include "shell/frame/FrameMenuHosts.h"

#include "keypad/CalcDisplayWindow.h"
#include "keypad/CalcEdit.h"
#include "keypad/CalcWindow.h"
#include "shell/frame/PaneHost.h"

CFrameMenuState::CFrameMenuState(const CFrameController& controller, const CCalcWindow* calcWindow,
                                 const CPaneHost& panes)
    : CControllerMenuState(controller), m_calcWindow(calcWindow), m_panes(panes)
{
}

std::optional<AngleUnit> CFrameMenuState::GetKeypadAngle() const
{
    // Without a keypad window the menus get no angle unit.
    if (!m_calcWindow)
        return std::nullopt;
    return m_calcWindow->AngleSetting();
}

CRecordSelectionState CFrameMenuState::GetRecordSelection() const { return m_panes.GetRecordState(); }

CListPaneState CFrameMenuState::GetPaneState(PaneId pane) const { return m_panes.GetPaneState(pane); }

CFrameOptionsHost::CFrameOptionsHost(CFrameController& controller, CCalcWindow* calcWindow, CPaneHost& panes,
                                     QWidget* dialogOwner)
    : CControllerOptionsHost(controller), m_calcWindow(calcWindow), m_panes(panes), m_dialogOwner(dialogOwner)
{
}

std::optional<int> CFrameOptionsHost::RunCustomMaxDigitsDialog(int currentDigits)
{
    return m_panes.RunCustomMaxDigitsDialog(currentDigits, m_dialogOwner);
}

void CFrameOptionsHost::SetKeypadAngle(AngleUnit unit)
{
    if (m_calcWindow)
        m_calcWindow->SetAngle(unit);
}

void CFrameOptionsHost::RefreshDigitGrouping()
{
    // Digit grouping changes how both the entry line and the panes' texts look, so both are
    // redrawn; the entry line only when a keypad window exists.
    if (m_calcWindow)
        m_calcWindow->Edit()->Reformat();
    m_panes.RefreshTexts();
}

void CFrameOptionsHost::ApplyColorScheme()
{
    m_panes.ApplyColorScheme();
    if (m_calcWindow)
        m_calcWindow->Display()->ApplyColorScheme();
}

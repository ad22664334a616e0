/*
 * Runs a size drag on the slid-out pane. Each tracker keeps the pane's starting and current
 * rectangles, asks CAutoHideSizeTracker for the new rectangle on each move, and reports to the
 * manager through IAutoHideSizingView. The base stops the manager's hiding from BeginDrag to
 * EndDrag. The derived EndDrag methods call the base last, so hiding resumes only after the pane
 * has been put back or moved.
 */
#include "docking/AutoHideSizeTracker.h"

#include "docking/DockEvents.h"

namespace dockwins {

CAutoHideSizeTrackerBase::CAutoHideSizeTrackerBase(IAutoHideSizingView& manager, const RECT& pane,
                                                   const RECT& bounds, int side, POINT pointer, int minimum)
    : m_manager(manager), m_tracker(pane, bounds, side, pointer, minimum), m_start(pane), m_pane(pane),
      m_side(side)
{
}

void CAutoHideSizeTrackerBase::BeginDrag() { m_manager.SuspendHiding(true); }

void CAutoHideSizeTrackerBase::EndDrag(bool) { m_manager.SuspendHiding(false); }

void CSizeTrackerFull::EndDrag(bool cancelled)
{
    // Only a drag that moved the pane needs to put it back.
    if (cancelled && !(m_pane == m_start))
        m_manager.CancelSizing(ToQRect(m_start));
    CAutoHideSizeTrackerBase::EndDrag(cancelled);
}

void CSizeTrackerFull::OnMove(int x, int y)
{
    const RECT pane = m_tracker.OnMove({x, y});
    // An unchanged rectangle is skipped, so the manager moves and stores nothing when a move does
    // not change the size.
    if (pane == m_pane)
        return;
    m_pane = pane;
    m_manager.MovePane(ToQRect(pane));
}

void CSizeTrackerGhost::BeginDrag()
{
    CAutoHideSizeTrackerBase::BeginDrag();
    m_manager.ShowSizingGhost(ToQRect(AutoHideSizingBar(m_pane, m_side)));
}

void CSizeTrackerGhost::OnMove(int x, int y)
{
    m_pane = m_tracker.OnMove({x, y});
    m_manager.ShowSizingGhost(ToQRect(AutoHideSizingBar(m_pane, m_side)));
}

void CSizeTrackerGhost::EndDrag(bool cancelled)
{
    m_manager.HideSizingGhost();
    // The ghost tracker applies its rectangle only on a real drop that was not cancelled and
    // changed the pane.
    if (!cancelled && m_drop && !(m_pane == m_start))
        m_manager.MovePane(ToQRect(m_pane));
    CAutoHideSizeTrackerBase::EndDrag(cancelled);
}

}  // namespace dockwins

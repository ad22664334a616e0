/*
 * Answers the dock requests that reach the frame by handing them to two nested packages, and
 * converts coordinates on the way in and out. The outer package's central frame is a wrapper
 * around the inner package, and the inner package's central frame is the client. Code 2 learns
 * which package accepted a drag from bit 31 of the placement flags, which AdjustDragRect sets.
 * Answers that may change the layout ask the frame window to repaint.
 */
#include "docking/core/DockingFrameLayout.h"

#include <algorithm>

namespace dockwins {

bool CDockingFrameLayout::OnCreate(const RECT& rect, std::unique_ptr<IFrame> client)
{
    // The rectangle is set on every call. Once the central frames exist, a later call only
    // arranges the outer package again.
    m_outer.SetRect(rect);
    if (IsCreated())
        return m_outer.Arrange();
    // IsCreated tests the outer package's central frame, so installing it here makes every later
    // call take the Arrange path.
    m_outer.SetCentralFrame(std::make_unique<CFrameWrapper>(m_inner));
    return m_inner.SetCentralFrame(std::move(client));
}

bool CDockingFrameLayout::AdjustDragRect(DockRequest& request, WindowHandle frame)
{
    // The target is reset before each package: a bar that refused the
    // outline set it to null, and the outer package may still accept.
    request.target = frame;
    // Flags and gap are cleared so that values from an earlier request cannot steer this request's
    // drop.
    request.placementFlags = 0;
    request.gap = {};
    if (m_inner.AdjustDragRect(request)) {
        request.placementFlags |= kPlacedInInner;
        return true;
    }
    request.target = frame;
    if (m_outer.AdjustDragRect(request)) {
        // Bit 31 is cleared so that code 2 goes to the outer package, whatever the earlier inner
        // attempt left in the flags.
        request.placementFlags &= ~static_cast<std::uint32_t>(kPlacedInInner);
        return true;
    }
    // When no package accepts, the target is null and the drag has no drop place at the frame.
    request.target = nullptr;
    return false;
}

bool CDockingFrameLayout::AcceptDock(DockRequest& request)
{
    const bool inner = (request.placementFlags & kPlacedInInner) != 0;
    // The package sees only its own flags, such as bit 0, without the routing bit.
    request.placementFlags &= ~static_cast<std::uint32_t>(kPlacedInInner);
    return (inner ? m_inner : m_outer).AcceptDock(request);
}

// The inner package is asked only when the outer package does not hold the window.
bool CDockingFrameLayout::Undock(WindowHandle window) { return m_outer.Remove(window) || m_inner.Remove(window); }

bool CDockingFrameLayout::GetDockingPosition(DockRequest& request)
{
    // Bit 0 is preset to name the package being asked. A position read back later as code 5 then
    // reaches the same package.
    request.position.sideFlags = 0;
    if (m_outer.GetDockingPosition(request))
        return true;
    request.position.sideFlags = kSideInner;
    return m_inner.GetDockingPosition(request);
}

bool CDockingFrameLayout::SetDockingPosition(DockRequest& request)
{
    return ((request.position.sideFlags & kSideInner) ? m_inner : m_outer).SetDockingPosition(request);
}

CSubWndFramesPackage* CDockingFrameLayout::PackageAt(POINT p)
{
    if (m_inner.Rect().Contains(p))
        return &m_inner;
    if (m_outer.Rect().Contains(p))
        return &m_outer;
    return nullptr;
}

MINMAXINFO CDockingFrameLayout::MinTrackSize() const
{
    MINMAXINFO info;
    m_outer.GetMinMaxInfo(info);
    return info;
}

void ClampRectSize(RECT& rect, POINT clientSize, const SystemMetrics& metrics)
{
    // The minimum is applied last, so it wins over the third. Example: a 900x600 client and a
    // 500x150 rect with a 100x30 minimum give 300x150.
    const int width = std::max(std::min(rect.Width(), clientSize.x / 3), metrics.minWindowWidth);
    const int height = std::max(std::min(rect.Height(), clientSize.y / 3), metrics.minWindowHeight);
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
}

bool CDockingFrameRequests::OnAdjustDragRect(DockRequest& request)
{
    // The packages work in client coordinates. The outline is converted back afterwards, so the
    // caller keeps screen coordinates.
    request.outline = m_window.ToClient(request.outline);
    const bool accepted = m_layout.AdjustDragRect(request, m_window.FrameHandle());
    request.outline = m_window.ToScreen(request.outline);
    return accepted;
}

bool CDockingFrameRequests::OnAcceptDock(DockRequest& request)
{
    request.outline = m_window.ToClient(request.outline);
    const bool docked = m_layout.AcceptDock(request);
    request.outline = m_window.ToScreen(request.outline);
    // Redraws even when the dock was refused.
    m_window.Redraw();
    return docked;
}

bool CDockingFrameRequests::OnUndock(WindowHandle window)
{
    const bool removed = m_layout.Undock(window);
    m_window.Redraw();
    return removed;
}

bool CDockingFrameRequests::OnGetDockingPosition(DockRequest& request)
{
    // Pinned windows are looked up first. The packages are asked only when no auto-hide side holds
    // the target.
    return m_window.AutoHideSides().GetDockingPosition(request) || m_layout.GetDockingPosition(request);
}

bool CDockingFrameRequests::OnSetDockingPosition(DockRequest& request)
{
    const bool docked = m_layout.SetDockingPosition(request);
    m_window.Redraw();
    return docked;
}

bool CDockingFrameRequests::OnClampRectSize(RECT& rect)
{
    ClampRectSize(rect, m_window.ClientSize(), m_window.Metrics());
    return true;
}

bool CDockingFrameRequests::OnIsPinned(WindowHandle target) { return m_window.AutoHideSides().IsAutoHidePane(target); }

bool CDockingFrameRequests::OnPinToSide(DockRequest& request)
{
    bool stripAppeared = false;
    // The strips take room from the packages' bounds. A relayout is therefore needed only when a
    // side got its first label.
    const std::intptr_t answer = m_window.AutoHideSides().PinToSide(request, stripAppeared);
    if (stripAppeared) {
        m_window.Relayout();
        m_window.Redraw();
    }
    return answer != 0;
}

}  // namespace dockwins

#pragma once
// The docking frame's two nested packages and its answers to dock requests,
// in frame client coordinates: the outer package stacks bars above and below
// its central frame, the inner package; the inner package puts bars left and
// right of its central frame, the client window.

#include <cstdint>
#include <memory>

#include "docking/core/DockRequestHandler.h"
#include "docking/core/DockingSettings.h"
#include "docking/core/SubWndFramesPackage.h"

namespace dockwins {

class CDockingFrameLayout {
public:
    explicit CDockingFrameLayout(IPackageHost& host) : m_outer(false, host), m_inner(true, host) {}

    // Lays the packages out over rect and installs the central frames (once).
    bool OnCreate(const RECT& rect, std::unique_ptr<IFrame> client);
    bool IsCreated() const { return m_outer.Central() != nullptr; }
    // A new client rectangle for the outer package.
    bool UpdateLayout(const RECT& rect) { return m_outer.SetRect(rect); }

    // Code 1: the inner package is offered the outline before the outer one;
    // frame: the frame window, the target of an accepted drop. Bit 31 of the
    // placement flags tells code 2 which package accepted.
    bool AdjustDragRect(DockRequest& request, WindowHandle frame);
    // Code 2: the package that accepted the outline docks the window.
    bool AcceptDock(DockRequest& request);
    // Code 3: the package that holds the window's bar removes it.
    bool Undock(WindowHandle window);
    // Code 4: the bar that is the request's target is looked for in the outer
    // package, then in the inner one.
    bool GetDockingPosition(DockRequest& request);
    // Code 5: bit 0 of the side flags chooses the package.
    bool SetDockingPosition(DockRequest& request);

    // The package whose rectangle holds the point, inner first; null when none.
    CSubWndFramesPackage* PackageAt(POINT p);
    // The outer package's minimum tracking size.
    MINMAXINFO MinTrackSize() const;

    CSubWndFramesPackage& Outer() { return m_outer; }
    CSubWndFramesPackage& Inner() { return m_inner; }
    const CSubWndFramesPackage& Outer() const { return m_outer; }
    const CSubWndFramesPackage& Inner() const { return m_inner; }

private:
    CSubWndFramesPackage m_outer;
    CSubWndFramesPackage m_inner;
};

// Code 7: a floating rectangle at most a third of the client area and at
// least the system's smallest window, keeping its top-left corner.
void ClampRectSize(RECT& rect, POINT clientSize, const SystemMetrics& metrics);

// The frame's auto-hide sides, as the frame's answers to requests ask them.
class IAutoHideSides {
public:
    virtual ~IAutoHideSides() = default;
    // Code 4 for a pinned window: true when one of the sides holds it.
    virtual bool GetDockingPosition(DockRequest& request) = 0;
    // Code 11: is the target the auto-hide pane?
    virtual bool IsAutoHidePane(WindowHandle target) const = 0;
    // Code 12; stripAppeared is set when a side got its first label.
    virtual std::intptr_t PinToSide(DockRequest& request, bool& stripAppeared) = 0;
};

// The frame's window as its answers see it: where its client area lies, its
// auto-hide sides, and what it does once the answers changed the layout.
class IDockingFrameWindow {
public:
    virtual ~IDockingFrameWindow() = default;
    // The frame window: the target of a drop its packages accept.
    virtual WindowHandle FrameHandle() = 0;
    // Screen coordinates to frame client coordinates, and back.
    virtual RECT ToClient(const RECT& screen) const = 0;
    virtual RECT ToScreen(const RECT& client) const = 0;
    virtual POINT ClientSize() const = 0;
    virtual const SystemMetrics& Metrics() const = 0;
    virtual IAutoHideSides& AutoHideSides() = 0;
    // The strips changed: the packages are laid out again.
    virtual void Relayout() = 0;
    // The layout changed: repaint.
    virtual void Redraw() = 0;
};

// The frame's answers to the dock requests that reach it: codes 1 to 5, 7,
// 11 and 12, 0 for every other code. Outlines come and go in screen
// coordinates; the packages see them in frame client coordinates.
class CDockingFrameRequests final : public IDockRequestHandler {
public:
    CDockingFrameRequests(CDockingFrameLayout& layout, IDockingFrameWindow& window)
        : m_layout(layout), m_window(window)
    {
    }

    bool OnAdjustDragRect(DockRequest& request) override;
    bool OnAcceptDock(DockRequest& request) override;
    bool OnUndock(WindowHandle window) override;
    bool OnGetDockingPosition(DockRequest& request) override;
    bool OnSetDockingPosition(DockRequest& request) override;
    bool OnClampRectSize(RECT& rect) override;
    bool OnIsPinned(WindowHandle target) override;
    bool OnPinToSide(DockRequest& request) override;

private:
    CDockingFrameLayout& m_layout;
    IDockingFrameWindow& m_window;
};

}  // namespace dockwins

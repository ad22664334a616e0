/*
 * Compares a docking frame's live widgets with its layout model and its own rules, and returns
 * each broken rule as a readable sentence, or nothing when all hold. CheckDockingLayout works
 * through the outer and inner packages, then the bars, the tab boxes, the single home of each
 * docking window, drag and auto-hide state left over after input ends, and the captions drawn
 * active. CheckInView checks what a View command should have left for one window. Describe and
 * Name build the messages, CheckPlacement compares widget geometry with package rectangles, and
 * CheckStackedAbove checks how a floating window is tied to the frame.
 */
#include "docking/LayoutChecker.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <sstream>

#include "docking/AutoHideManager.h"
#include "docking/DockEvents.h"
#include "docking/DockingFrame.h"
#include "docking/DockingScreens.h"
#include "docking/DockingWindow.h"
#include "docking/DragSession.h"
#include "docking/GhostBar.h"
#include "docking/GhostOutline.h"
#include "docking/PackageWindow.h"
#include "docking/TabDockingBox.h"
#include "docking/core/FloatingPlacement.h"
#include "docking/core/LayoutCheck.h"

namespace dockwins {

namespace {

// Writes left, top, right, bottom with right = left + width and bottom = top + height, one past
// the last pixel, unlike QRect::right(): QRect(10,20,100,50) gives "(10,20,110,70)".
std::string Describe(const QRect& r)
{
    std::ostringstream out;
    out << '(' << r.left() << ',' << r.top() << ',' << r.left() + r.width() << ',' << r.top() + r.height() << ')';
    return out.str();
}

// The trimmed title, or the object name when the title is empty or only blanks.
std::string Name(const QWidget* w)
{
    const QString title = w->windowTitle().trimmed();
    return (title.isEmpty() ? w->objectName() : title).toStdString();
}

// centralIndex: the frame that stands for the rest of the frame (no window
// of its own), or -1.
void CheckPlacement(const CWndFramesPackageBase& package, const std::string& name, int centralIndex,
                    std::vector<std::string>& problems)
{
    // Each frame of the package is checked in order; only the central index may lack a window.
    for (std::size_t i = 0; i < package.Count(); ++i) {
        const QWidget* w = ToWidget(package.FrameAt(i).GetHwnd());
        if (!w) {
            // i is cast so that a centralIndex of -1 (none) never matches, and every windowless
            // frame is then reported.
            if (static_cast<int>(i) != centralIndex)
                problems.push_back(name + " keeps a frame whose window is gone");
            continue;
        }
        // The comparison is exact: a widget one pixel away from its package rectangle is reported.
        const QRect expected = ToQRect(package.FrameRect(i));
        if (w->geometry() != expected)
            problems.push_back(name + ": " + Name(w) + " at " + Describe(w->geometry()) + ", the layout says " +
                               Describe(expected));
    }
}

// A floating window is stacked above the frame: it is a window of the
// frame's, and the window manager saw it after the frame's own window.
void CheckStackedAbove(const CDockingFrameImpl& frame, const CTabbedAutoHideDockingWindow* w,
                       std::vector<std::string>& problems)
{
    // A frame that is not shown has no stacking to compare against, so nothing is reported.
    if (!frame.isVisible())
        return;
    const QWindow* own = w->windowHandle();
    // A window with no native handle yet counts as floating on its own, just like one whose
    // transient parent is some other window.
    if (!own || own->transientParent() != frame.windowHandle())
        problems.push_back(Name(w) + " floats as a window of its own, not of the frame");
    else if (frame.IsMappedBeforeFrame(w))
        problems.push_back(Name(w) + " floats, shown before the frame: it may be stacked below it");
}

}  // namespace

// Returns nothing for a layout that is not created yet; otherwise problems are appended in the
// numbered order of the section comments.
std::vector<std::string> CheckDockingLayout(const CDockingFrameImpl& frame)
{
    std::vector<std::string> problems;
    const CDockingFrameLayout& layout = frame.Layout();
    if (!layout.IsCreated())
        return problems;

    // 1. Exact tiling, every frame's minimum, widgets where the arithmetic says.
    CheckPackageLayout(layout.Outer(), "outer package", MinimumCheck::All, problems);
    // MinimumCheck::All also holds every frame of the inner package to its minimum.
    CheckPackageLayout(layout.Inner(), "inner package", MinimumCheck::All, problems);
    // The outer and inner packages pass their central index; the bars below pass -1, so each frame
    // of theirs needs a window.
    CheckPlacement(layout.Outer(), "outer package", layout.Outer().CentralIndex(), problems);
    CheckPlacement(layout.Inner(), "inner package", layout.Inner().CentralIndex(), problems);
    // The frame's list of bars is copied once; later checks treat it as the set of bars the
    // packages hold.
    const std::vector<CPackageWindow*> bars = frame.Bars();
    for (const CPackageWindow* bar : bars) {
        CheckPackageLayout(bar->Package(), "bar", MinimumCheck::All, problems);
        CheckPlacement(bar->Package(), "bar", -1, problems);
        // 2. No empty bar stays behind.
        if (bar->Package().Count() == 0)
            problems.push_back("an empty bar stayed in the frame");
        // isHidden reports only a bar hidden itself, not one inside a hidden frame.
        if (bar->isHidden())
            problems.push_back("a bar in the frame is hidden");
    }
    // Direct children of the client area are searched, so a shown bar the frame no longer lists is
    // caught.
    for (const CPackageWindow* bar : frame.ClientArea()->findChildren<CPackageWindow*>(Qt::FindDirectChildrenOnly)) {
        if (!bar->isHidden() && std::find(bars.begin(), bars.end(), bar) == bars.end())
            problems.push_back("a bar outside the frame's packages is shown");
    }

    // 2. Boxes: two or more windows, a valid selection, only its window shown.
    std::vector<const CTabDockingBox*> boxes;
    // Boxes being closed are skipped here and below, since they are being taken apart.
    for (const auto* box : frame.findChildren<CTabDockingBox*>()) {
        if (box->IsClosing())
            continue;
        boxes.push_back(box);
        // tabsWithoutWindow counts tabs whose window is null; othersShown counts tabs other than
        // the active one that are not hidden.
        TabBoxState state;
        state.count = box->WindowCount();
        state.selected = box->TabCtrl().GetCurSel();
        for (int i = 0; i < state.count; ++i) {
            const CTabbedAutoHideDockingWindow* tab = box->WindowAt(i);
            if (!tab)
                ++state.tabsWithoutWindow;
            else if (tab != box->ActiveWindow() && !tab->isHidden())
                ++state.othersShown;
        }
        // Holds only when there is an active window and it is the window at the tab control's
        // current selection.
        state.activeIsSelected = box->ActiveWindow() && box->ActiveWindow() == box->WindowAt(state.selected);
        state.activeShown = box->ActiveWindow() && !box->ActiveWindow()->isHidden();
        // CheckTabBox is told whether a drag is running.
        CheckTabBox(state, "the box of " + Name(box), CDragSession::Active() != nullptr, problems);
    }

    // 2, 3. One home per docking window; docked ones shown, floating ones reachable.
    for (const auto* w : frame.findChildren<CTabbedAutoHideDockingWindow*>()) {
        if (const auto* box = qobject_cast<const CTabDockingBox*>(w); box && box->IsClosing())
            continue;
        // holder keeps the last bar found, so it means something only when holders is 1.
        int holders = 0;
        const CPackageWindow* holder = nullptr;
        for (const CPackageWindow* bar : bars)
            if (bar->Package().IndexOf(const_cast<CTabbedAutoHideDockingWindow*>(w)) >= 0)
                ++holders, holder = bar;
        // Counts only boxes that are not closing, each having a tab for w adding one.
        int boxHolders = 0;
        for (const CTabDockingBox* box : boxes)
            boxHolders += box->TabIndexOf(w) >= 0 ? 1 : 0;
        const std::string name = Name(w);
        const CAutoHideManager& autoHide = frame.AutoHide();
        const bool pinned = autoHide.Model().IsPinned(const_cast<CTabbedAutoHideDockingWindow*>(w));
        // Docked to the auto-hide pane means pinned; continue skips the bar and box rules, which
        // do not apply to it.
        if (w->DockedTo() && w->DockedTo() == autoHide.Pane()) {
            // Pinned: one label, a child of the pane, shown only while slid out.
            if (!pinned || holders != 0 || w->parentWidget() != autoHide.Pane())
                problems.push_back(name + " is pinned but not held by exactly one label");
            else if (!w->isHidden() && w != autoHide.ShownWindow())
                problems.push_back(name + " is pinned and shown but not slid out");
            continue;
        }
        // The model lists it as pinned but it is not docked to the pane.
        if (pinned)
            problems.push_back(name + " has a label but does not know it is pinned");
        // A tab must be in no bar, in exactly one box, docked, and a child of its DockedTo, which
        // must be a box that has a tab for it.
        if (w->IsInBox()) {
            if (holders != 0 || boxHolders != 1 || !w->IsDocked() || w->parentWidget() != w->DockedTo() ||
                !qobject_cast<const CTabDockingBox*>(w->DockedTo()) ||
                static_cast<const CTabDockingBox*>(w->DockedTo())->TabIndexOf(w) < 0)
                problems.push_back(name + " is a tab but not held by exactly its box");
        } else if (boxHolders != 0) {
            problems.push_back(name + " is held by a box but does not know it");
        } else if (w->IsDocked()) {
            if (holders != 1 || holder != w->DockedTo() || w->parentWidget() != holder)
                problems.push_back(name + " is docked but not held by exactly its bar");
            else if (w->isHidden())
                problems.push_back(name + " is docked but hidden");
        } else {
            if (holders != 0)
                problems.push_back(name + " is held by a bar but does not know it");
            if (!w->isWindow())
                problems.push_back(name + " is neither docked nor a window of its own");
            // Size, reach and stacking are checked only for shown floating windows; 100 pixels is
            // the fixed least width and height.
            if (w->isVisible()) {
                if (w->width() < 100 || w->height() < 100)
                    problems.push_back(name + " floats below its minimum size");
                // frameGeometry includes the window manager's decoration, where the caption lies.
                if (!IsCaptionReachable(ToRect(w->frameGeometry()), ScreenAreas()))
                    problems.push_back(name + " floats with no part of its caption on a screen");
                CheckStackedAbove(frame, w, problems);
            }
        }
    }

    // 4. Idle once input has ended.
    if (CDragSession::Active())
        problems.push_back("a drag session is still running");
    // Any widget still grabbing the mouse means input did not end cleanly.
    if (QWidget::mouseGrabber())
        problems.push_back("the mouse is still grabbed");
    for (const CGhostBar* ghost : frame.findChildren<CGhostBar*>())
        if (ghost->isVisible())
            problems.push_back("a ghost bar is still shown");
    // An outline may be left as a child of the frame or as a top-level window, so both places are
    // searched.
    bool outlineLeft = !frame.findChildren<CGhostOutline*>().isEmpty();
    for (const QWidget* w : QApplication::topLevelWidgets())
        outlineLeft = outlineLeft || qobject_cast<const CGhostOutline*>(w);
    if (outlineLeft)
        problems.push_back("a drag outline is left over");
    // ... and no slid-out pane once pointer and focus have left it.
    const CAutoHideManager& autoHide = frame.AutoHide();
    if (const CAutoHidePane* pane = autoHide.Pane()) {
        if (autoHide.IsSizingGhostShown())
            problems.push_back("the pane's sizing outline is still shown");
        if (pane->CloseButtonState() == ButtonState::Pressed || pane->PinButtonState() == ButtonState::Pressed)
            problems.push_back("the auto-hide pane has a caption button left pressed");
        // While the pane is shown and not sliding out, it must have a window, a running hide timer
        // unless a drag runs, and that window shown as its child.
        if (!pane->isHidden() && !autoHide.IsSlidingOut()) {
            if (!autoHide.ShownWindow())
                problems.push_back("the auto-hide pane is shown without a window");
            else if (!autoHide.HideTimer()->isActive() && !CDragSession::Active())
                problems.push_back("a slid-out pane has no hide check running");
            else if (autoHide.ShownWindow()->isHidden() || autoHide.ShownWindow()->parentWidget() != pane)
                problems.push_back("the slid-out pane does not show its window");
            // At least its window's minimum with the sizing bar, while the bounds have room.
            const int side = autoHide.ShownSide();
            // The rectangle AutoHidePaneRect gives for the shown window's minimum on its side
            // serves as the least extent.
            const RECT least = AutoHidePaneRect(autoHide.Sides().bounds, side, 0, autoHide.ShownMinimum());
            // On a vertical side the pane's extent across its edge is its width, otherwise its
            // height.
            const auto across = [side](const QRect& r) { return IsVerticalSide(side) ? r.width() : r.height(); };
            // Not checked while sliding, when the pane's size is still changing.
            if (autoHide.ShownWindow() && !autoHide.IsSliding() && across(pane->geometry()) < across(ToQRect(least)))
                problems.push_back("the slid-out pane is below its window's minimum: " +
                                   std::to_string(across(pane->geometry())) + " px across its edge");
            // Over the bars: nothing docked may cover it.
            const QObjectList& stack = frame.ClientArea()->children();
            // Children are stacked in list order, so a bar after the pane that overlaps it is
            // drawn over it.
            const auto paneAt = stack.indexOf(const_cast<CAutoHidePane*>(pane));
            for (const CPackageWindow* bar : bars)
                if (stack.indexOf(const_cast<CPackageWindow*>(bar)) > paneAt && bar->geometry().intersects(pane->geometry()))
                    problems.push_back("a bar lies over the slid-out pane");
        } else if (autoHide.ShownWindow()) {
            problems.push_back("a window counts as slid out but the pane is hidden");
        }
    }
    // Counts active captions: the docking windows' own, then the shown pane's.
    int active = 0;
    const QWidget* focus = QApplication::focusWidget();
    for (const auto* w : frame.findChildren<CTabbedAutoHideDockingWindow*>()) {
        if (w->CloseButtonState() == ButtonState::Pressed || w->PinButtonState() == ButtonState::Pressed)
            problems.push_back(Name(w) + " has a caption button left pressed");
        // 5. At most one active caption, the one holding the focus.
        if (w->HasOwnCaption() && w->IsCaptionActive()) {
            ++active;
            // A null focus fails too, so an active caption with no focus anywhere is reported.
            if (!focus || !w->isAncestorOf(focus))
                problems.push_back(Name(w) + " has an active caption without the focus");
        }
    }
    if (const CAutoHidePane* pane = autoHide.Pane(); pane && pane->isVisible() && pane->IsCaptionActive())
        ++active;
    if (active > 1)
        problems.push_back("more than one caption is drawn active");
    return problems;
}

// Meant for after a View command on window: it must be shown, hold its window's focus, be slid out
// when pinned, and when floating be the focused window, reachable and stacked above the frame.
std::vector<std::string> CheckInView(const CDockingFrameImpl& frame, const CTabbedAutoHideDockingWindow& window)
{
    std::vector<std::string> problems;
    const std::string name = Name(&window);
    // A window not shown makes the other checks meaningless, so it returns at once.
    if (!window.isVisible()) {
        problems.push_back(name + " is not shown after its View command");
        return problems;
    }
    // The window's own focus (the application's may lag behind an
    // activation the window system has not reported yet).
    const QWidget* top = window.window();
    const QWidget* focus = top->focusWidget();
    // A null focus fails here as well: isAncestorOf(nullptr) is false.
    if (focus != &window && !window.isAncestorOf(focus))
        problems.push_back(name + " does not hold the focus of its window after its View command");
    if (window.IsPinned() && frame.AutoHide().ShownWindow() != &window)
        problems.push_back(name + " is pinned but not slid out after its View command");
    // The window lies outside the frame's top-level window, so it floats, alone or in a floating
    // box.
    if (top != frame.window()) {
        if (!top->windowHandle() || QGuiApplication::focusWindow() != top->windowHandle())
            problems.push_back(name + " floats but is not the active window after its View command");
        // The caption and stacking checks run only when the top-level widget is a docking window
        // or box.
        if (const auto* floating = qobject_cast<const CTabbedAutoHideDockingWindow*>(top)) {
            if (!IsCaptionReachable(ToRect(floating->frameGeometry()), ScreenAreas()))
                problems.push_back(name + " floats with no part of its caption on a screen");
            CheckStackedAbove(frame, floating, problems);
        }
    }
    return problems;
}

}  // namespace dockwins

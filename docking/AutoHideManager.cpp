/*
 * Runs the strips of labels along the four edges of the client area and the pane that shows one
 * pinned window over the frame. The constructor builds one strip per side, the pane, a ghost
 * outline bar and the hover and hide timers, all as children of the client area. The frame calls
 * TakeStrips while laying itself out, to cut strip space off the client rectangle and place the
 * labels. PinToSide and Remove change the label model and move windows under the pane or back
 * under the frame. After each change either the whole frame is laid out again through the relayout
 * callback, when a side gains or loses its strip, or just the one side is laid out and repainted.
 * Destroyed windows are nulled in the model and dropped before the next layout or show.
 */
#include "docking/AutoHideManager.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QTimer>
#include <QWidget>

#include "docking/AutoHidePane.h"
#include "docking/AutoHideStrip.h"
#include "docking/DockEvents.h"
#include "docking/DockRequests.h"
#include "docking/DockingSystemSettings.h"
#include "docking/DockingWindow.h"
#include "docking/GhostBar.h"
#include "docking/core/CaptionLayout.h"

namespace dockwins {

namespace {

// Widths beyond any screen are cut so that no pane arithmetic overflows.
constexpr unsigned kMaxPinnedWidth = 100000;

}  // namespace

CAutoHideManager::CAutoHideManager(QWidget* frame, QWidget* clientArea, IFocusHandler* focus,
                                   std::function<void()> relayout)
    : m_frame(frame), m_clientArea(clientArea), m_focus(focus), m_relayout(std::move(relayout))
{
    // The strips, the pane and the ghost are parented to the client area, so their geometry is in
    // client coordinates, the same as the label rectangles and m_sides.
    for (int side = 0; side < kAutoHideSideCount; ++side)
        m_strips[static_cast<std::size_t>(side)] = new CAutoHideStrip(*this, side, clientArea);
    m_pane = new CAutoHidePane(*this, clientArea);
    m_ghost = new CGhostBar(clientArea);

    // The hover timer is single-shot, and HoverCheck restarts it only when the label under the
    // pointer changes. So the pane opens once the pointer has rested kAutoHideHoverMs on one
    // label.
    m_hoverTimer = new QTimer(this);
    m_hoverTimer->setSingleShot(true);
    m_hoverTimer->setInterval(kAutoHideHoverMs);
    connect(m_hoverTimer, &QTimer::timeout, this, &CAutoHideManager::HoverShow);
    // The hide timer repeats while a window is shown, so HideTick polls pointer and focus every
    // kAutoHideHideCheckMs.
    m_hideTimer = new QTimer(this);
    m_hideTimer->setInterval(kAutoHideHideCheckMs);
    connect(m_hideTimer, &QTimer::timeout, this, &CAutoHideManager::HideTick);
    m_slide = new CAutoHideSlide(m_pane, this);

    // The default source of the pointer position; SetCursorSource can replace it.
    m_cursor = [] { return QCursor::pos(); };
    // The strip thickness must be set before the first TakeStrips, which hands m_thickness to the
    // side layout.
    RefreshMetrics();
}

CAutoHideManager::~CAutoHideManager()
{
    // Pinned windows are children of the pane and go with it.
    m_closing = true;
    m_hoverTimer->stop();
    m_hideTimer->stop();
    // The QPointers read null if the client area has already deleted these widgets, and deleting
    // null does nothing.
    for (auto& strip : m_strips)
        delete strip.data();
    delete m_ghost.data();
    delete m_pane.data();
}

// ------------------------------------------------------------------ frame's calls

RECT CAutoHideManager::TakeStrips(const RECT& client)
{
    // Windows destroyed since the last pass are removed first, so that a label with no live window
    // does not keep a strip.
    DropDeadEntries();
    const auto has = m_labels.HasLabels();
    // m_sides keeps each side's strip rectangle and the remaining bounds. LayOutSide and
    // PaneRectFor read both later.
    m_sides = LayOutAutoHideSides(client, has, m_thickness);
    for (int side = 0; side < kAutoHideSideCount; ++side) {
        const auto s = static_cast<std::size_t>(side);
        CAutoHideStrip* strip = m_strips[s];
        if (has[s]) {
            LayOutSide(side);
            if (strip) {
                strip->setGeometry(ToQRect(AutoHideStripFill(m_sides, side)));
                strip->show();
                strip->update();
            }
        } else {
            m_labelRects[s].clear();
            if (strip)
                strip->hide();
        }
    }
    // A shown pane is fitted to the new bounds at its stored width, but not while sliding, because
    // the slide sets the geometry then.
    if (m_shown && !IsSliding())
        if (const auto where = m_labels.Find(m_shown); where.Found())
            PlacePane(PaneRectFor(m_side, m_labels.LabelAt(where.side, where.label).At(where.entry).width));
    // The client rectangle minus the strips, where the frame lays out its bars.
    return m_sides.bounds;
}

bool CAutoHideManager::GetDockingPosition(DockRequest& request)
{
    // Only a window pinned here is answered; false tells the caller that this manager does not
    // hold it.
    const auto position = m_labels.PositionOf(Window(ToWidget(request.window)));
    if (!position.found)
        return false;
    request.position.sideFlags = static_cast<unsigned>(position.sideFlags);
    request.position.barIndex = position.barIndex;
    // A pinned place is described by side, bar index, tab index and width. The fraction and the
    // height are fixed at 0 and 1.
    request.position.fraction = 0.0f;
    // A negative stored width is reported as 0.
    request.position.width = static_cast<unsigned>(std::max(0, position.width));
    request.position.height = 1;
    request.position.tabIndex = position.tabIndex;
    return true;
}

bool CAutoHideManager::IsAutoHidePane(WindowHandle target) const { return target && target == m_pane.data(); }

// Returns 1 when the windows were pinned. Returns 0 when there is no pane, no usable window, or
// the model refuses them.
std::intptr_t CAutoHideManager::PinToSide(DockRequest& request, bool& stripAppeared)
{
    stripAppeared = false;
    if (!m_pane)
        return 0;
    // The low two bits of sideFlags pick the side, 0 to 3.
    const int side = static_cast<int>(request.position.sideFlags & 3u);
    const auto limited = [](unsigned width) { return static_cast<int>(std::min(width, kMaxPinnedWidth)); };
    const int width = limited(request.position.width);
    std::vector<QWidget*> windows;
    std::vector<int> widths;  // each window's own
    // A request with two or more windows pins them all into one label, with duplicates skipped.
    // Each window keeps its own width from request.widths when that array is given, and the shared
    // width otherwise. Example: windows {A, B, A} with widths {300, 200, 400} give A 300 and B
    // 200.
    if (request.windowCount >= 2 && request.windows) {
        for (int i = 0; i < request.windowCount; ++i)
            if (QWidget* w = ToWidget(request.windows[i]); w && std::find(windows.begin(), windows.end(), w) == windows.end()) {
                windows.push_back(w);
                widths.push_back(request.widths ? limited(request.widths[i]) : width);
            }
    } else if (QWidget* w = ToWidget(request.window)) {
        windows.push_back(w);
        widths.push_back(width);
    }
    if (windows.empty())
        return 0;

    // A window already pinned leaves its label first: no two labels own one window.
    bool sideEmptied = false;
    for (QWidget* w : windows) {
        if (!m_labels.IsPinned(w))
            continue;
        // The pane is hidden before its window leaves the model, so that it never shows a window
        // that no label holds.
        if (w == m_shown)
            Hide(false);
        // Records whether any removal emptied a side, because the strip then vanishes and a full
        // relayout is needed.
        sideEmptied = m_labels.Remove(w).sideEmptied || sideEmptied;
    }

    std::vector<Labels::Entry> entries;
    for (QWidget* w : windows)
        entries.push_back({Window(w), 0, w->windowTitle().toStdU16String(), !w->windowIcon().isNull()});
    const auto pinned = m_labels.PinUp(side, std::move(entries), Window(ToWidget(request.window)), width);
    if (!pinned.where.Found())
        return 0;
    {
        // PinUp only received the shared width, so each window's own width is written into its
        // entry here.
        auto& label = m_labels.LabelAt(pinned.where.side, pinned.where.label);
        for (std::size_t i = 0; i < windows.size(); ++i)
            if (const int entry = label.IndexOf(Window(windows[i])); entry >= 0)
                label.At(entry).width = widths[i];
    }
    for (QWidget* w : windows)
        Attach(w, side);
    stripAppeared = pinned.sideWasEmpty;
    // A strip that appears or vanishes changes the client bounds, so the frame lays out again.
    // Otherwise only this side's labels are placed and repainted.
    if (stripAppeared || sideEmptied) {
        Relayout();
    } else {
        LayOutSide(side);
        RedrawSide(side);
    }
    // Bit 0 of pinShow shows the label's active window at once, without a slide.
    if (request.pinShow & 1u) {
        const auto& label = m_labels.LabelAt(pinned.where.side, pinned.where.label);
        Show(label.At(label.Active()).window, false);
    }
    return 1;
}

int CAutoHideManager::MinimumExtraWidth() const
{
    // The extra width and height that the frame needs for the strips of the sides that hold
    // labels.
    return AutoHideMinimumGrowth(m_labels.HasLabels(), m_thickness).width;
}

int CAutoHideManager::MinimumExtraHeight() const
{
    return AutoHideMinimumGrowth(m_labels.HasLabels(), m_thickness).height;
}

void CAutoHideManager::RefreshMetrics()
{
    // The strip thickness is derived from the application font's line height and the small icon
    // size.
    const QFontMetrics metrics(QApplication::font());
    // The vertical font is the same font turned: the same height.
    m_thickness = AutoHideStripThickness(metrics.height(), metrics.height(), m_smallIcon);
    if (m_pane)
        m_pane->RefreshMetrics();
}

// ------------------------------------------------------------------ pin and release

void CAutoHideManager::Attach(QWidget* window, int side)
{
    // Hidden first: the pane shows only the window that Show picks.
    window->hide();
    window->setParent(m_pane);
    CDockNotifyEvent notify(true, IsVerticalSide(side), m_pane, true);
    QCoreApplication::sendEvent(window, &notify);
    // UniqueConnection keeps one connection when a window is pinned again.
    connect(window, &QObject::destroyed, this, &CAutoHideManager::OnWindowDestroyed, Qt::UniqueConnection);
}

void CAutoHideManager::Release(QWidget* window)
{
    // Disconnected first, so that a released window that is later destroyed does not touch the
    // model.
    disconnect(window, &QObject::destroyed, this, &CAutoHideManager::OnWindowDestroyed);
    window->hide();
    // Never parentless: a released window floats as a tool window of the frame.
    window->setParent(m_frame ? m_frame.data() : nullptr, Qt::Tool | Qt::FramelessWindowHint);
    CDockNotifyEvent notify(false, false, m_pane);
    QCoreApplication::sendEvent(window, &notify);
}

bool CAutoHideManager::Remove(QWidget* window, bool unpin)
{
    if (!window)
        return false;
    const auto where = m_labels.Find(window);
    if (!where.Found())
        return false;
    const auto& owner = m_labels.LabelAt(where.side, where.label);
    // With unpin the whole label leaves, so the pane is hidden when it shows any window of that
    // label.
    if (m_shown && (m_shown == window || (unpin && owner.IsOwner(m_shown))))
        Hide(false);
    if (!unpin) {
        const auto removed = m_labels.Remove(window);
        Release(window);
        if (removed.sideEmptied) {
            Relayout();
        } else {
            LayOutSide(removed.side);
            RedrawSide(removed.side);
        }
        return true;
    }
    // Unpin hands back the whole label, already taken out of the model, for docking back.
    auto label = m_labels.Unpin(window);
    if (label)
        UnpinLabel(std::move(*label), where.side);
    Relayout();
    return true;
}

void CAutoHideManager::UnpinLabel(Labels::Label label, int side)
{
    const std::vector<Window> order = label.UnpinOrder();
    // The active window is read before its windows are released, so its tab can be activated again
    // afterwards.
    const Window active = label.At(label.Active()).window;
    QPointer<QWidget> first;
    auto dockAt = [&](QWidget* w, QWidget* target, int tabIndex) {
        const auto p = label.PositionOf(Window(w));
        DockRequest request;
        request.window = w;
        // The window goes back to the side it was pinned on, with the active flag when it was the
        // label's active entry.
        request.position.sideFlags = static_cast<unsigned>(PinnedSideFlags(side)) | (p.active ? kSideBoxActive : 0u);
        request.position.barIndex = 0;
        request.position.fraction = 0.0f;
        request.position.width = static_cast<unsigned>(std::max(0, p.width));
        request.position.height = 1;
        request.position.tabIndex = tabIndex;
        return RequestSetDockingPosition(target, request);
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        QWidget* w = order[i];
        if (!w)
            continue;
        Release(w);
        // The first window takes a new bar on the side; the others join it as
        // tabs. A window nobody takes gets a bar of its own, or floats: never lost.
        bool docked = false;
        // Each window after the first joins the first window's container as a tab at its order
        // index.
        if (first)
            docked = dockAt(w, first, static_cast<int>(i));
        // Without a taker, the frame is asked for a bar of its own at tab 0.
        if (!docked)
            docked = dockAt(w, m_frame, 0);
        if (!docked)
            if (auto* dw = qobject_cast<CTabbedAutoHideDockingWindow*>(w))
                dw->FloatAfterRefusal();
        if (!first)
            first = w;
    }
    // A single window needs no tab activation.
    if (first && active && order.size() > 1)
        RequestActivateTab(first, active);
}

void CAutoHideManager::OnWindowDestroyed()
{
    if (m_closing)
        return;
    // The sender is going: its entry is dropped by identity, so that no label
    // keeps a window that is gone.
    QObject* gone = sender();
    // Entries are nulled rather than removed while the loops still index the labels;
    // DropDeadEntries then removes them.
    for (int side = 0; side < kAutoHideSideCount; ++side)
        for (int i = 0; i < m_labels.LabelCount(side); ++i) {
            auto& label = m_labels.LabelAt(side, i);
            for (int j = 0; j < label.Count(); ++j)
                if (label.At(j).window.data() == gone)
                    label.At(j).window = nullptr;
        }
    if (m_shown.data() == gone)
        m_shown = nullptr;
    DropDeadEntries();
    Relayout();
}

void CAutoHideManager::DropDeadEntries()
{
    // Removes the entries whose window is null one at a time, until no label holds a null window.
    while (m_labels.IsPinned(Window()))
        m_labels.Remove(Window());
    // Covers a shown window that has gone while the pane is still up. A pane sliding back is left
    // to its slide.
    if (!m_shown && m_pane && m_pane->isVisible() && !IsSlidingOut())
        Hide(false);
}

// ------------------------------------------------------------------ layout and drawing

int CAutoHideManager::MeasureText(const std::u16string& text) const
{
    return QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromStdU16String(text));
}

void CAutoHideManager::LayOutSide(int side)
{
    const auto s = static_cast<std::size_t>(side);
    // A side with no labels, or one whose strip rectangle is empty, gets no label rectangles.
    if (m_labels.LabelCount(side) == 0 || m_sides.strips[s].IsEmpty()) {
        m_labelRects[s].clear();
        return;
    }
    // Label text is measured with the application font, the same font that sets the strip
    // thickness.
    m_labelRects[s] = m_labels.LayOutSide(
        side, m_sides.strips[s], [this](const std::u16string& text) { return MeasureText(text); }, m_smallIcon);
}

void CAutoHideManager::RedrawSide(int side)
{
    if (CAutoHideStrip* strip = m_strips[static_cast<std::size_t>(side)])
        strip->update();
}

void CAutoHideManager::Relayout()
{
    // Suppressed during destruction, so the frame is not laid out against widgets that are being
    // deleted.
    if (m_relayout && !m_closing)
        m_relayout();
}

QRect CAutoHideManager::LabelRectOf(QWidget* window) const
{
    const auto where = m_labels.Find(window);
    if (!where.Found())
        return {};
    const auto& rects = m_labelRects[static_cast<std::size_t>(where.side)];
    // The rectangles can lag behind the model until the side is laid out again, so an index past
    // their end yields an empty rectangle.
    if (where.label >= static_cast<int>(rects.size()))
        return {};
    return ToQRect(rects[static_cast<std::size_t>(where.label)]);
}

QRect CAutoHideManager::PaneRectFor(int side, int width) const
{
    return ToQRect(AutoHidePaneRect(m_sides.bounds, side, width, ShownMinimum()));
}

int CAutoHideManager::ShownMinimum() const
{
    if (!m_shown)
        return 0;
    const MINMAXINFO info = GetMinTrackSize(m_shown);
    // Left and right panes grow in width, top and bottom panes in height, so the matching minimum
    // is used. Example: a minimum of 120 by 80 on the top side gives 80.
    return std::max(0, IsVerticalSide(m_side) ? info.ptMinTrackSize.x : info.ptMinTrackSize.y);
}

void CAutoHideManager::RaiseOverBars()
{
    // The ghost is raised after the pane, so that the sizing outline stays above it.
    if (m_pane)
        m_pane->raise();
    if (m_ghost)
        m_ghost->raise();
}

void CAutoHideManager::PlacePane(const QRect& rect)
{
    if (m_pane)
        m_pane->setGeometry(rect);
}

}  // namespace dockwins

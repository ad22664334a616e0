/*
 * Builds the main frame: a QMainWindow whose central client area holds the two frames packages,
 * the auto-hide strips and a ghost bar for splitter drags. OnCreate must run before any layout
 * work; until then UpdateLayout does nothing, and DockWindow refuses. Dock requests that arrive as
 * events are answered by m_requests, and the packages reach the frame back through the
 * IPackageHost overrides. The frame also watches its docking windows' show and hide, so that
 * floating windows mapped before the frame can be shown again after it. Splitter drags start from
 * a press on the client area and run in a drag session that can restore the earlier places on
 * cancel.
 */
#include "docking/DockingFrame.h"

#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QPainter>
#include <QWindow>

#include "docking/AutoHideManager.h"
#include "docking/CaptionMoveTracker.h"
#include "docking/DockEvents.h"
#include "docking/DockingScreens.h"
#include "docking/DockingSystemSettings.h"
#include "docking/DockingWindow.h"
#include "docking/DragSession.h"
#include "docking/FocusHandler.h"
#include "docking/GhostBar.h"
#include "docking/PackageWindow.h"
#include "docking/TabDockingBox.h"
#include "docking/WindowPtrWrapper.h"

namespace dockwins {

CDockingFrameImpl::CDockingFrameImpl(QWidget* parent)
    : QMainWindow(parent), m_layout(*this), m_requests(m_layout, *this),
      m_focus(std::make_unique<CDockingFocusHandler>())
{
    m_clientArea = new CDockingClientArea(*this, this);
    m_ghost = new CGhostBar(m_clientArea);
    setCentralWidget(m_clientArea);
    // The callback lays the packages out again and repaints. It is made in the body because it
    // takes the client area and the focus handler, so both must already exist.
    m_autoHide = std::make_unique<CAutoHideManager>(this, m_clientArea, m_focus.get(), [this] {
        UpdateLayout(false);
        Redraw();
    });
    // Queued: a removed screen is gone from the list once the change is over.
    connect(&CScreenWatch::Instance(), &CScreenWatch::changed, this, &CDockingFrameImpl::OnScreensChanged,
            Qt::QueuedConnection);
}

CDockingFrameImpl::~CDockingFrameImpl()
{
    // An active drag session is abandoned first, so that it stops acting on a frame that is being
    // torn down.
    if (CDragSession* drag = CDragSession::Active())
        drag->Abandon();
    m_focus->Remove();
    // Floating and hidden docking windows and boxes are windows of their own
    // whose native window hangs off the frame's. They go now, while the frame
    // is whole: QWidget's teardown would destroy the frame's native window
    // first and delete them after, when their own widgets can no longer
    // clear their focus safely.
    std::vector<QPointer<QWidget>> windows;
    // Only direct children that are windows of their own are collected. QPointer turns a window
    // already deleted by an earlier deletion into null, and delete on null does nothing.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow())
            windows.emplace_back(child);
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

int CDockingFrameImpl::OnCreate(std::uint32_t flags)
{
    // The flags are stored before the settings refresh, so the metrics read afterwards follow
    // them.
    DockingSettings().SetFlags(flags);
    RefreshDockingSettings();
    // Before the first show the client area still has its default size: lay
    // the frame out at its own size first, or the first bar is cut to nothing.
    if (QLayout* frameLayout = layout()) {
        frameLayout->setGeometry(rect());
        frameLayout->activate();
    }
    // The auto-hide strips take their bands off the client rectangle, and the packages get the
    // remaining area. From here on, IsCreated is true and gates every later layout call.
    const RECT area = m_autoHide->TakeStrips(ToRect(m_clientArea->rect()));
    m_layout.OnCreate(area, std::make_unique<CWindowPtrWrapper>(m_client));
    m_focus->Install(this);
    UpdateMinimumSize();
    return 0;
}

void CDockingFrameImpl::UpdateLayout(bool)
{
    // Before OnCreate there are no packages to lay out. The bool argument is not used.
    if (!m_layout.IsCreated())
        return;
    m_layout.UpdateLayout(m_autoHide->TakeStrips(ToRect(m_clientArea->rect())));
    m_clientArea->update();
    UpdateMinimumSize();
}

void CDockingFrameImpl::SetClientWindow(QWidget* client)
{
    m_client = client;
    if (client) {
        client->setParent(m_clientArea);
        client->show();
    }
    if (m_layout.IsCreated())
        m_layout.Inner().Arrange();
    Redraw();
}

bool CDockingFrameImpl::DockWindow(CTabbedAutoHideDockingWindow* window, unsigned sideFlags, int barIndex,
                                   float fraction, unsigned width, unsigned height)
{
    if (!window || !m_layout.IsCreated())
        return false;
    // Read before undocking, because Undock changes whether the window counts as shown.
    const bool wasShown = window->IsShownOrTabbed();
    if (window->IsDocked() && !window->Undock())
        return false;
    DockRequest request;
    request.window = window;
    request.target = this;
    request.code = kSetDockingPosition;
    request.position.sideFlags = sideFlags;
    request.position.barIndex = barIndex;
    request.position.fraction = fraction;
    request.position.width = width;
    request.position.height = height;
    request.heightIncludesBar = true;
    window->SetFirstPlace(request.position);
    const bool docked = m_layout.SetDockingPosition(request);
    // If the package refuses after the window was undocked, a window that was shown floats instead
    // of vanishing. A hidden one stays hidden.
    if (!docked && wasShown)
        window->FloatAfterRefusal();  // it left its place: never lost
    Redraw();
    return docked;
}

std::vector<CPackageWindow*> CDockingFrameImpl::Bars() const
{
    std::vector<CPackageWindow*> bars;
    // Every frame of either package other than the client window is counted as a bar. The
    // static_cast depends on each such frame being a CPackageWindow made by CreateBar.
    for (const CSubWndFramesPackage* package : {&m_layout.Outer(), &m_layout.Inner()})
        for (std::size_t i = 0; i < package->Count(); ++i)
            if (QWidget* w = ToWidget(package->FrameAt(i).GetHwnd()); w && w != m_client)
                bars.push_back(static_cast<CPackageWindow*>(w));
    return bars;
}

void CDockingFrameImpl::SetMinimumTrackSize(QSize size)
{
    m_minimumTrackSize = size;
    UpdateMinimumSize();
}

QSize CDockingFrameImpl::FrameworkMinimumSize() const
{
    // Adds the packages' minimum to the frame's non-client margin and the auto-hide extras. For
    // example, packages needing 200x150, a frame of 800x600 over a client area of 780x540 (outside
    // 20x60), and extras of 24 and 0 give 244x210. A negative margin counts as 0.
    const MINMAXINFO packages = m_layout.MinTrackSize();
    const QSize outside = size() - m_clientArea->size();
    return {packages.ptMinTrackSize.x + std::max(0, outside.width()) + m_autoHide->MinimumExtraWidth(),
            packages.ptMinTrackSize.y + std::max(0, outside.height()) + m_autoHide->MinimumExtraHeight()};
}

void CDockingFrameImpl::UpdateMinimumSize()
{
    // expandedTo takes the larger value in each dimension: a set minimum of 300x100 against a
    // framework minimum of 244x210 gives 300x210. setMinimumSize is called only when that value
    // differs from the current one.
    const QSize wanted = m_minimumTrackSize.expandedTo(FrameworkMinimumSize());
    if (wanted != minimumSize())
        setMinimumSize(wanted);
}

void CDockingFrameImpl::Redraw()
{
    m_clientArea->update();
    UpdateMinimumSize();
}

RECT CDockingFrameImpl::ToClient(const RECT& screen) const
{
    // ToClient and ToScreen shift by the client area's screen origin in opposite directions. With
    // the origin at (100,50), the screen rectangle (110,60,210,160) becomes the client rectangle
    // (10,10,110,110).
    const QPoint origin = m_clientArea->mapToGlobal(QPoint(0, 0));
    RECT r = screen;
    r.Offset(-origin.x(), -origin.y());
    return r;
}

RECT CDockingFrameImpl::ToScreen(const RECT& client) const
{
    const QPoint origin = m_clientArea->mapToGlobal(QPoint(0, 0));
    RECT r = client;
    r.Offset(origin.x(), origin.y());
    return r;
}

// ------------------------------------------------------------------ dock requests

WindowHandle CDockingFrameImpl::FrameHandle() { return ToHandle(this); }

POINT CDockingFrameImpl::ClientSize() const { return {m_clientArea->width(), m_clientArea->height()}; }

const SystemMetrics& CDockingFrameImpl::Metrics() const { return DockingSettings().Metrics(); }

IAutoHideSides& CDockingFrameImpl::AutoHideSides() { return *m_autoHide; }

bool CDockingFrameImpl::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
    // Each docking window that becomes a child gets the frame's filter. Both events can arrive for
    // one child, and Qt keeps a single entry for a filter that is installed twice.
    case QEvent::ChildPolished: WatchWindow(static_cast<QChildEvent*>(event)->child()); break;
    case QEvent::Show:
        // Mapped once the window is exposed; its floating windows follow then.
        m_awaitingMap = true;
        if (QWindow* window = windowHandle())
            window->installEventFilter(this);
        break;
    case QEvent::Hide:
        // Floating windows stay shown while the frame is away: when it comes
        // back, the window manager sees them before it.
        m_awaitingMap = false;
        // Floating windows still shown when the frame hides are recorded, so that they are shown
        // again once it is mapped. The IsMappedBeforeFrame check keeps the list free of
        // duplicates.
        for (CTabbedAutoHideDockingWindow* w : FloatingWindows())
            if (!IsMappedBeforeFrame(w))
                m_mappedBeforeFrame.emplace_back(w);
        break;
    default:
        // Any other event may be a dock request on the frame's channel; the box channel is not
        // answered here.
        if (AnswerDockRequest(event, m_requests, false))
            return true;
        break;
    }
    return QMainWindow::event(event);
}

bool CDockingFrameImpl::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == windowHandle()) {
        if (type == QEvent::Expose && m_awaitingMap && windowHandle()->isExposed()) {
            m_awaitingMap = false;
            // Queued, so the floating windows are shown again after the current exposure has been
            // handled.
            QMetaObject::invokeMethod(this, &CDockingFrameImpl::RemapFloatingWindows, Qt::QueuedConnection);
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (type == QEvent::Show || type == QEvent::Hide) {
        auto* w = qobject_cast<CTabbedAutoHideDockingWindow*>(watched);
        // On each show or hide of the frame's own docking window, its entry and any dead pointers
        // are dropped. The entry is added back only for a show while the frame is not yet mapped
        // or not visible.
        if (w && w->parentWidget() == this) {
            std::erase_if(m_mappedBeforeFrame, [w](const QPointer<QWidget>& p) { return !p || p == w; });
            // A floating window the window manager sees before the frame's
            // window is stacked as a window of its own.
            if (type == QEvent::Show && w->isWindow() && (m_awaitingMap || !isVisible()))
                m_mappedBeforeFrame.emplace_back(w);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CDockingFrameImpl::WatchWindow(QObject* child)
{
    // Its show and hide tell whether the window manager saw it before the frame.
    if (qobject_cast<CTabbedAutoHideDockingWindow*>(child))
        child->installEventFilter(this);
}

std::vector<CTabbedAutoHideDockingWindow*> CDockingFrameImpl::FloatingWindows() const
{
    std::vector<CTabbedAutoHideDockingWindow*> windows;
    for (auto* w : findChildren<CTabbedAutoHideDockingWindow*>(Qt::FindDirectChildrenOnly))
        if (w->isWindow() && !w->IsDocked() && w->isVisible())
            windows.push_back(w);
    return windows;
}

bool CDockingFrameImpl::IsMappedBeforeFrame(const QWidget* window) const
{
    return window && std::any_of(m_mappedBeforeFrame.begin(), m_mappedBeforeFrame.end(),
                                 [window](const QPointer<QWidget>& p) { return p == window; });
}

void CDockingFrameImpl::RemapFloatingWindows()
{
    if (!isVisible() || m_awaitingMap)
        return;
    // The list is taken out and emptied first. The hide and show below reach eventFilter, which
    // edits the member, so the copy keeps the loop's iteration intact.
    const std::vector<QPointer<QWidget>> windows = std::move(m_mappedBeforeFrame);
    m_mappedBeforeFrame.clear();
    // Saved because hiding and showing windows may move the focus; it is restored at the end only
    // if it moved and the widget is still visible.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    for (const QPointer<QWidget>& w : windows) {
        if (!w || !w->isVisible() || !w->isWindow() || w->parentWidget() != this)
            continue;
        // Shown again without taking the activation from the frame.
        const bool quiet = w->testAttribute(Qt::WA_ShowWithoutActivating);
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->hide();
        w->show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    }
    if (focus && focus != QApplication::focusWidget() && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);
}

void CDockingFrameImpl::OnScreensChanged()
{
    // After a screen change, each visible floating window is moved back within reach of the
    // remaining screens.
    for (CTabbedAutoHideDockingWindow* w : FloatingWindows())
        w->KeepWithinReach();
}

void CDockingFrameImpl::focusInEvent(QFocusEvent* event)
{
    // A visible client window gets the focus with the same reason; otherwise the main window
    // handles it.
    if (m_client && m_client->isVisible()) {
        m_client->setFocus(event->reason());
        return;
    }
    QMainWindow::focusInEvent(event);
}

void CDockingFrameImpl::changeEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::PaletteChange || type == QEvent::FontChange || type == QEvent::StyleChange) {
        // The settings and auto-hide metrics are refreshed before the relayout, because the sizes
        // it uses come from them.
        RefreshDockingSettings();
        m_autoHide->RefreshMetrics();
        UpdateLayout(false);
    }
    QMainWindow::changeEvent(event);
}

// ------------------------------------------------------------------ docking windows' owner

CTabbedAutoHideDockingWindow* CDockingFrameImpl::CreateBoxFor(CTabbedAutoHideDockingWindow& window)
{
    return CTabDockingBox::CreateBoxFor(window);
}

void CDockingFrameImpl::StartCaptionDrag(CTabbedAutoHideDockingWindow& window, const QPoint& pressAt,
                                         const QPoint& now)
{
    dockwins::StartCaptionDrag(window, pressAt, now);
}

// ------------------------------------------------------------------ packages' host

MINMAXINFO CDockingFrameImpl::GetWindowMinMaxInfo(WindowHandle window) { return GetMinTrackSize(ToWidget(window)); }

std::unique_ptr<IFrame> CDockingFrameImpl::CreateBar(bool horizontal)
{
    // The bar is parented to the client area. The ghost bar and the auto-hide windows are raised
    // again so that a new bar does not cover them.
    auto* bar = new CPackageWindow(m_clientArea, this, horizontal);
    bar->show();
    m_ghost->raise();
    m_autoHide->RaiseOverBars();
    return std::make_unique<CPackageWindowFrame>(*bar);
}

void CDockingFrameImpl::DestroyBar(WindowHandle bar)
{
    if (QWidget* w = ToWidget(bar)) {
        // Hidden at once; the widget itself is deleted later, from the event loop.
        w->hide();
        w->deleteLater();
    }
}

std::intptr_t CDockingFrameImpl::SendRequest(WindowHandle to, DockRequest& request)
{
    // The packages work in client coordinates and the receivers in screen coordinates. The outline
    // is converted before the send and back after it, so the receiver's edits return in client
    // coordinates.
    request.outline = ToScreen(request.outline);
    const std::intptr_t answer = SendDockRequest(ToWidget(to), request);
    request.outline = ToClient(request.outline);
    return answer;
}

// ------------------------------------------------------------------ splitters

void CDockingFrameImpl::PaintSplitters(QPainter& painter)
{
    const QColor face = palette().color(QPalette::Button);
    // Indices start at 1, so a package of n frames paints n-1 splitter bars in the button colour.
    for (const CSubWndFramesPackage* package : {&m_layout.Outer(), &m_layout.Inner()})
        for (std::size_t i = 1; i < package->Count(); ++i)
            painter.fillRect(ToQRect(package->BarRect(i)), face);
}

std::optional<Qt::CursorShape> CDockingFrameImpl::SplitterCursor(const QPoint& p) const
{
    // PackageAt is not const; it is used here only to read.
    auto& layout = const_cast<CDockingFrameLayout&>(m_layout);
    const CSubWndFramesPackage* package = layout.PackageAt({p.x(), p.y()});
    if (!package || package->SplitterAt({p.x(), p.y()}) < 0)
        return std::nullopt;
    // A horizontal package gets the horizontal split cursor, a vertical one the vertical cursor.
    return package->IsHorizontal() ? Qt::SplitHCursor : Qt::SplitVCursor;
}

bool CDockingFrameImpl::StartSliding(const QPoint& p)
{
    CSubWndFramesPackage* package = m_layout.PackageAt({p.x(), p.y()});
    // The same hit test as SplitterCursor: no package or no splitter under the point means no
    // drag.
    const int i = package ? package->SplitterAt({p.x(), p.y()}) : -1;
    if (i < 0)
        return false;
    ISplitterDragView& view = *this;
    auto tracker = std::make_unique<CSplitterMoveTracker>(*package, static_cast<std::size_t>(i), POINT{p.x(), p.y()},
                                                          DockingSettings().GhostDrag(), view);
    // A live drag resizes the inner package and the bars too, their windows
    // down to their minimums: cancelled, they go back as the dragged package
    // does (the tracker puts that back).
    std::vector<std::pair<QPointer<CPackageWindow>, std::vector<CWndFramesPackageBase::Place>>> bars;
    // Every bar's places are captured before the drag, alongside the inner package's places in the
    // lambda.
    for (CPackageWindow* bar : Bars())
        bars.emplace_back(bar, bar->Package().Places());
    CDragSession::Start(m_clientArea, std::move(tracker),
                        [this, inner = m_layout.Inner().Places(), bars = std::move(bars)](bool cancelled) {
                            // On cancel, the bars are put back only when the inner package could
                            // be restored. A bar deleted during the drag leaves a null QPointer
                            // and is skipped. The frame is redrawn either way.
                            if (cancelled && m_layout.Inner().PutBack(inner)) {
                                m_layout.Inner().Arrange();
                                for (const auto& [bar, places] : bars)
                                    if (bar)
                                        bar->PutBack(places);
                            }
                            Redraw();
                        });
    return true;
}

void CDockingFrameImpl::ShowGhost(const RECT& bar)
{
    // The ghost is a child of the client area, so the bar rectangle is already in its coordinates.
    // It is raised above the bars.
    m_ghost->setGeometry(ToQRect(bar));
    m_ghost->show();
    m_ghost->raise();
}

void CDockingFrameImpl::HideGhost() { m_ghost->hide(); }

}  // namespace dockwins

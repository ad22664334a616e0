/*
 * Stores the main window's placement and the state of every registered bar and pane in the layout
 * file, and brings them back at start-up. StoreWindowState writes the primary screen's size under
 * "General" and then the placement and each child's state under "Main Window". RestoreWindowState
 * turns the stored and current screen sizes into ratios, which every restored item shares through
 * a CMainState. It then puts the window back on a screen, maximised or normal, before its children
 * restore in the resulting client area. A normal window that is not framed yet gets a
 * CFrameFitter, which checks it again once the window manager has framed it.
 */
#include "docking/state/WindowState.h"

#include <algorithm>

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "docking/DockEvents.h"
#include "docking/DockingScreens.h"
#include "docking/core/FramedPlacement.h"

namespace sstate {

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kMainWindow = QStringLiteral("Main Window");
// The primary screen's width and height at store; a restore divides today's size by these to get
// the ratios.
const QString kScreenWidth = QStringLiteral("SM_CXSCREEN");
const QString kScreenHeight = QStringLiteral("SM_CYSCREEN");
const QString kPlacement = QStringLiteral("placement");
const QString kVisible = QStringLiteral("visible");
const QString kVersion = QStringLiteral("version");

// The ratios and screens are fixed for one store or restore; a store always uses 1.0 for both
// ratios.
class CMainState final : public IMainState {
public:
    CMainState(float x, float y, ScreenSet screens) : m_x(x), m_y(y), m_screens(std::move(screens)) {}
    float GetXRatio() const override { return m_x; }
    float GetYRatio() const override { return m_y; }
    const ScreenSet& Screens() const override { return m_screens; }

private:
    float m_x;
    float m_y;
    ScreenSet m_screens;
};

std::vector<dockwins::RECT> Areas(const ScreenSet& screens)
{
    std::vector<dockwins::RECT> areas;
    for (const QRect& s : screens.rects)
        areas.push_back(dockwins::ToRect(s));
    return areas;
}

// The window manager's frame around the window; 0 while it is not framed yet.
dockwins::FrameExtents FrameOf(const QWidget* window)
{
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    const QMargins m = handle ? handle->frameMargins() : QMargins();
    return {m.left(), m.top(), m.right(), m.bottom()};
}

// Brings a restored window back onto its screen with its whole frame once the
// window manager has framed it (the frame is unknown before the window is
// shown), then goes. A window the user places afterwards is left alone.
class CFrameFitter final : public QObject {
public:
    // Parented to the window, so it is destroyed with it at the latest. It polls at once when the
    // window is already shown, otherwise from its first Show event.
    CFrameFitter(QWidget* window, std::function<ScreenSet()> screens)
        : QObject(window), m_window(window), m_screens(std::move(screens))
    {
        window->installEventFilter(this);
        // The frame comes with the window manager's answer to the map, which
        // sends the window no event of its own: it is looked for a while.
        m_poll.setInterval(kPollMs);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            Fit();
            // At 20 ms a tick, the 150th tick reaches 3000 ms, so an unframed window stops being
            // watched after about three seconds.
            if (++m_polls * kPollMs >= kWaitMs)
                deleteLater();
        });
        if (window->isVisible())
            m_poll.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false lets the Show event reach the window. The active check keeps a second
        // Show from restarting the count.
        if (watched == m_window && event->type() == QEvent::Show && !m_poll.isActive())
            m_poll.start();
        return false;
    }

private:
    static constexpr int kPollMs = 20;
    static constexpr int kWaitMs = 3000;

    void Fit()
    {
        if (m_done || !m_window || !m_window->isVisible())
            return;
        const dockwins::FrameExtents frame = FrameOf(m_window);
        // An all-zero frame means the window is not framed yet, so the next tick tries again.
        if (frame == dockwins::FrameExtents{})
            return;
        // The first frame ends the fitter whether or not it moves the window, so a window the user
        // moves later is never touched.
        m_done = true;
        m_poll.stop();
        deleteLater();
        if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
            return;
        const auto areas = Areas(m_screens());
        const dockwins::RECT now = dockwins::ToRect(m_window->geometry());
        // A window whose whole frame already lies on a screen keeps its place and size.
        if (dockwins::IsFrameOnScreen(now, frame, areas))
            return;
        const QSize minimum = m_window->minimumSize();
        m_window->setGeometry(dockwins::ToQRect(
            dockwins::PlaceFramedWindow(now, minimum.width(), minimum.height(), frame, areas)));
    }

    QPointer<QWidget> m_window;
    std::function<ScreenSet()> m_screens;
    QTimer m_poll;
    int m_polls = 0;
    bool m_done = false;
};

}  // namespace

// With no primary screen, `primary` stays a default QSize whose -1 sizes ScreenRatio takes as
// unknown.
ScreenSet ScreenSet::Current()
{
    ScreenSet set;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        set.primary = primary->geometry().size();
    // The areas the floating windows are placed on while the program runs.
    for (const dockwins::RECT& area : dockwins::ScreenAreas())
        set.rects.push_back(dockwins::ToQRect(area));
    return set;
}

QRect PlaceOnScreen(const QRect& rect, QSize minimum, const QWidget* window, const ScreenSet& screens)
{
    return dockwins::ToQRect(dockwins::PlaceFramedWindow(dockwins::ToRect(rect), minimum.width(), minimum.height(),
                                                         FrameOf(window), Areas(screens)));
}

// ------------------------------------------------------------------ container

int CContainerImpl::Add(std::shared_ptr<IState> item)
{
    // Ids count down (-1, -2, ...), and the map visits them in ascending order, so the child added
    // last is visited first.
    const int id = m_nextId--;
    m_children[id] = std::move(item);
    return id;
}

bool CContainerImpl::Store(IMainState& main, CStateKey& key)
{
    for (auto& [id, child] : m_children) {
        // Each child gets a sub-key named from its id; for example, -1 becomes "0xffffffff". A
        // child's result is not checked.
        CStateKey sub = key.Sub(IdName(id));
        child->Store(main, sub);
    }
    return true;
}

bool CContainerImpl::Restore(IMainState& main, const CStateKey& key)
{
    for (auto& [id, child] : m_children) {
        // A child with nothing stored under its id gets its default instead of a Restore on an
        // empty key.
        if (key.HasSub(IdName(id)))
            child->Restore(main, key.Sub(IdName(id)));
        else
            child->RestoreDefault();
    }
    return true;
}

bool CContainerImpl::RestoreDefault()
{
    for (auto& [id, child] : m_children)
        child->RestoreDefault();
    return true;
}

// ------------------------------------------------------------------ manager

CWindowStateMgr::CWindowStateMgr(QMainWindow* window, QString filePath)
    : m_window(window), m_filePath(std::move(filePath)), m_screens(&ScreenSet::Current)
{
}

bool CWindowStateMgr::StoreWindowState()
{
    // Each store opens the file afresh. The screen size goes first so that a later restore can
    // compute the ratios.
    CStateFile file(m_filePath);
    const ScreenSet screens = m_screens();
    CStateKey root = file.Root();
    CStateKey general = root.Sub(kGeneral);
    general.WriteInt(kScreenWidth, screens.primary.width());
    general.WriteInt(kScreenHeight, screens.primary.height());
    CMainState main(1.0f, 1.0f, screens);
    CStateKey mainKey = root.Sub(kMainWindow);
    Store(main, mainKey);
    const bool stored = file.Sync();
    // Kept so FileProblem reports why Sync failed; it is empty after a good store.
    m_fileProblem = file.StoreProblem();
    return stored;
}

bool CWindowStateMgr::RestoreWindowState()
{
    CStateFile file(m_filePath);
    // The read problem is kept even when defaults are applied below, so the user still learns why
    // the file gave nothing.
    m_fileProblem = file.ReadProblem();
    const ScreenSet screens = m_screens();
    const CStateKey root = file.Root();
    // Without the root, "General" or "Main Window", the whole tree takes its defaults and the
    // restore reports false.
    if (!file.RootExists() || !root.HasSub(kGeneral) || !root.HasSub(kMainWindow)) {
        RestoreDefault();
        return false;
    }
    const CStateKey general = root.Sub(kGeneral);
    // For example, a stored width of 1920 and a current width of 2560 give a ratio of 1.333. A
    // missing or out-of-range size gives 1.0.
    CMainState main(ScreenRatio(general.ReadInt(kScreenWidth), screens.primary.width()),
                    ScreenRatio(general.ReadInt(kScreenHeight), screens.primary.height()), screens);
    return Restore(main, root.Sub(kMainWindow));
}

bool CWindowStateMgr::Store(IMainState& main, CStateKey& key)
{
    if (m_window) {
        const bool maximized = m_window->isMaximized();
        // normalGeometry is a maximised window's restored rectangle. When it is invalid or empty,
        // the current geometry is stored instead.
        QRect normal = m_window->normalGeometry();
        if (!normal.isValid() || normal.isEmpty())
            normal = m_window->geometry();
        key.WriteBinary(kPlacement, PlacementForStore(dockwins::ToRect(normal), maximized).ToBytes());
    }
    // The children store under the same key as the placement, each in its own id sub-key.
    return CContainerImpl::Store(main, key);
}

bool CWindowStateMgr::Restore(IMainState& main, const CStateKey& key)
{
    // A value of any size but 44 bytes reads as nothing, and FromBytes may still refuse it.
    const auto bytes = key.ReadBinary(kPlacement, WindowPlacement::kSize);
    const auto placement = bytes ? WindowPlacement::FromBytes(*bytes) : std::nullopt;
    // Without a usable placement, the children take their defaults rather than their stored
    // values.
    if (!placement || !m_window) {
        CContainerImpl::RestoreDefault();
        return false;
    }
    // The placement is never scaled; it is only kept on a screen, with the
    // window manager's frame, and at the window's minimum.
    const QRect normal =
        PlaceOnScreen(dockwins::ToQRect(placement->normal), m_window->minimumSize(), m_window, main.Screens());
    // Minimised and maximised are cleared first so that setGeometry sets the normal rectangle.
    // Other state bits, such as full screen, stay.
    Qt::WindowStates state = m_window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    m_window->setWindowState(state);
    m_window->setGeometry(normal);
    // Only show command 3 maximises, after the normal rectangle is set so un-maximising returns to
    // it.
    if (RestoresMaximized(placement->showCmd))
        m_window->setWindowState(state | Qt::WindowMaximized);
    else if (!m_window->isVisible() || FrameOf(m_window) == dockwins::FrameExtents{})
        new CFrameFitter(m_window, m_screens);
    // The bars are placed in the client area of the restored size.
    if (QLayout* layout = m_window->layout())
        layout->activate();
    // The children's results are not checked; a restore with a placement always returns true.
    CContainerImpl::Restore(main, key);
    return true;
}

bool CWindowStateMgr::RestoreDefault() { return CContainerImpl::RestoreDefault(); }

// ------------------------------------------------------------------ bars

bool CToggleWindowAdapter::Store(IMainState&, CStateKey& key)
{
    if (!m_window)
        return false;
    // Relative to its window: a bar of a window in the tray still counts as shown.
    key.WriteInt(kVisible, m_window->isHidden() ? 0 : 1);
    return true;
}

bool CToggleWindowAdapter::Restore(IMainState&, const CStateKey& key)
{
    const auto visible = key.ReadInt(kVisible);
    // A missing value or a destroyed bar falls back to the default, which shows the bar.
    if (!visible || !m_window)
        return RestoreDefault();
    m_window->setVisible(*visible != 0);
    return true;
}

bool CToggleWindowAdapter::RestoreDefault()
{
    if (m_window)
        m_window->setVisible(true);
    return true;
}

bool CRebarStateAdapter::Store(IMainState&, CStateKey& key)
{
    // Bands are written by position as "band0", "band1" and so on, after the version that guards
    // them.
    key.WriteInt(kVersion, m_version);
    const std::vector<BandInfo> bands = m_host->Bands();
    for (std::size_t n = 0; n < bands.size(); ++n)
        key.WriteBinary(QStringLiteral("band") + QString::number(n), bands[n].ToBytes());
    return true;
}

bool CRebarStateAdapter::Restore(IMainState&, const CStateKey& key)
{
    // A missing version reads as nothing, which never equals m_version, so the bands stay as they
    // are.
    if (key.ReadInt(kVersion) != m_version)
        return false;
    const std::vector<BandInfo> current = m_host->Bands();
    std::vector<std::optional<BandInfo>> stored;
    // Only as many positions as there are bands now are read. A missing or wrong-size value is
    // nothing, and RestoreBands passes it over.
    for (std::size_t n = 0; n < current.size(); ++n) {
        const auto bytes = key.ReadBinary(QStringLiteral("band") + QString::number(n), BandInfo::kSize);
        stored.push_back(bytes ? BandInfo::FromBytes(*bytes) : std::nullopt);
    }
    m_host->SetBands(RestoreBands(current, stored, m_host->MenuBandId()));
    return true;
}

}  // namespace sstate

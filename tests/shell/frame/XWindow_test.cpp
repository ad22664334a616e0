// The real main window on an X display with a window manager (Xvfb and
// openbox from the test harness, no compositor), as a user has it: floating
// panes restored at start stay stacked above the main window, the View
// commands bring every pane forward, and the drag outlines leave what they are
// dragged over in view. The stacking and the active window are read from the
// window manager (_NET_CLIENT_LIST_STACKING, _NET_ACTIVE_WINDOW).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <sstream>

#include "XFrameFixture.h"
#include "docking/AutoHideManager.h"
#include "docking/DockingSystemSettings.h"
#include "docking/DockingWindow.h"
#include "docking/GhostBar.h"
#include "docking/GhostOutline.h"
#include "docking/TabDockingBox.h"
#include "docking/DockEvents.h"
#include "docking/FlyingTabCtrl.h"
#include "platform/Event.h"
#include "settings/WindowSettings.h"
#include "shell/frame/MainFrame.h"
#include "worker/InProcessCalcWorker.h"

namespace {

using dockwins::CTabDockingBox;

class XWindowTest : public XFrameTest {
protected:
    CTabbedAutoHideDockingWindow* History() const { return frame->PaneWindow(PaneId::History); }
    CTabbedAutoHideDockingWindow* Variables() const { return frame->PaneWindow(PaneId::Variables); }
    CTabDockingBox* Box() const { return qobject_cast<CTabDockingBox*>(History()->DockedTo()); }

    bool Above(const QWidget* upper) const { return m_desktop->IsAbove(Id(upper), Id(frame.get())); }
    // Where the X server has a window's client area.
    QRect OnServer(const QWidget* w) const
    {
        const CXDesktop::Rect r = m_desktop->WindowRect(Id(w));
        return {r.x, r.y, r.width, r.height};
    }
    // Where the program believes a floating window stands, from a point
    // inside it (a pane's list, a box's front pane).
    static QPoint Believed(CTabbedAutoHideDockingWindow* w)
    {
        auto* box = qobject_cast<CTabDockingBox*>(w);
        QWidget* inside = box ? static_cast<QWidget*>(box->ActiveWindow()) : w->Client();
        return inside->mapToGlobal(QPoint(0, 0)) - inside->mapTo(w, QPoint(0, 0));
    }
    // The window stands at `where` on the X server, and the program's idea
    // of it agrees.
    bool StandsAt(CTabbedAutoHideDockingWindow* w, const QRect& where) const
    {
        return m_desktop->IsManaged(Id(w)) && OnServer(w) == where && w->geometry() == where &&
               Believed(w) == where.topLeft();
    }
    // Asks the window manager to activate a window until it has: it may turn
    // a program's request down (its focus-stealing rules weigh the request's
    // time stamp against other windows').
    bool ActivateByRequest(QWidget* w)
    {
        for (int attempt = 0; attempt < 3 && !Activated(w); ++attempt) {
            w->activateWindow();
            Eventually([&] { return Activated(w); }, 3000);
        }
        return Activated(w);
    }
    // A point of a widget on the screen, from its top-level window's place.
    static QPoint OnScreen(QWidget* w, QPoint p) { return w->window()->geometry().topLeft() + w->mapTo(w->window(), p); }
    // A click into a pane's list in a floating window, again until the
    // window manager has made that window the active one (it may not have
    // placed it yet); the list has the focus.
    void ClickIntoList(CTabbedAutoHideDockingWindow* floating, CTabbedAutoHideDockingWindow* pane)
    {
        const auto active = [&] { return Activated(floating) && floating->isActiveWindow(); };
        for (int attempt = 0; attempt < 5 && !active(); ++attempt) {
            const QPoint list = OnScreen(pane->Client(), pane->Client()->rect().center());
            m_desktop->Click(list.x(), list.y());
            Eventually(active, 1000);
        }
        ASSERT_TRUE(active());
        ASSERT_TRUE(Eventually([&] { return QApplication::focusWidget() == pane->Client(); }));
    }
    // The left button pressed at `from` and the real pointer carried to
    // `to`, each move seen by the program before the next one.
    void PressAndCarry(QPoint from, QPoint to)
    {
        const auto moveTo = [this](QPoint p) {
            m_desktop->MovePointer(p.x(), p.y());
            ASSERT_TRUE(Eventually([&] { return QCursor::pos() == p; }));
            QApplication::processEvents();
        };
        ASSERT_NO_FATAL_FAILURE(moveTo(from));
        m_desktop->Press();
        for (int i = 1; i <= 10; ++i)
            ASSERT_NO_FATAL_FAILURE(moveTo(from + (to - from) * i / 10));
    }
    // The window ends as the active one on the X server and for the
    // program, with the pane's list focused, stacked above the main window.
    void ExpectActiveWithTheList(CTabbedAutoHideDockingWindow* window, CTabbedAutoHideDockingWindow* pane)
    {
        const auto active = [&] { return Activated(window) && window->isActiveWindow(); };
        const auto which = [&] { return Activated(frame.get()) ? "the main window is" : "another one is"; };
        EXPECT_TRUE(Eventually(active)) << "not the active window: " << which();
        QTest::qWait(200);  // the window manager is done with the windows that went
        EXPECT_TRUE(active()) << "not the active window in the end: " << which();
        EXPECT_TRUE(Eventually([&] { return QApplication::focusWidget() == pane->Client(); }));
        EXPECT_TRUE(Above(window));
    }
    std::string Where(CTabbedAutoHideDockingWindow* w) const
    {
        std::ostringstream text;
        text << "on the server at " << OnServer(w).x() << "," << OnServer(w).y() << ", in the program at " << w->x()
             << "," << w->y() << ", on the screen from inside at " << Believed(w).x() << "," << Believed(w).y();
        return text.str();
    }
};

QPoint Middle(const dockwins::RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// ------------------------------------------------------------------ stacking

TEST_F(XWindowTest, FloatingPanesRestoredAtStartStayAboveTheMainWindow)
{
    for (const bool wholeBox : {false, true}) {
        SCOPED_TRACE(wholeBox ? "the box floating" : "History floating");
        StartAfresh();
        CTabbedAutoHideDockingWindow* floated = wholeBox ? static_cast<CTabbedAutoHideDockingWindow*>(Box()) : History();
        ASSERT_NE(floated, nullptr);
        floated->SetFloatingRect({1100, 120, 1450, 560});
        ASSERT_TRUE(floated->Float());
        // Floated during the session: above the frame.
        EXPECT_TRUE(Eventually([&] { return Above(floated); }));
        Close();

        Start();  // restored
        QWidget* pane = History()->window();
        ASSERT_NE(pane, frame.get()) << "the pane should float after the restart";
        EXPECT_TRUE(Eventually([&] { return Above(pane); })) << "stacked under the main window after the restart";

        frame->showMaximized();
        ASSERT_TRUE(Eventually([&] { return frame->isMaximized() && frame->width() > 1400; }));
        ASSERT_TRUE(ActivateByRequest(frame.get()));
        EXPECT_TRUE(Above(pane)) << "under the maximised main window";

        frame->showNormal();
        frame->move(pane->x() - 100, pane->y() - 50);  // over the pane
        ASSERT_TRUE(Eventually([&] { return frame->geometry().intersects(pane->geometry()); }));
        EXPECT_TRUE(Above(pane)) << "under the main window moved over it";

        // A click into the main window raises it, with its panes above it.
        const QPoint record = frame->mapToGlobal(QPoint(40, 150));
        ASSERT_FALSE(pane->geometry().contains(record));
        m_desktop->Click(record.x(), record.y());
        ASSERT_TRUE(Eventually([&] { return Activated(frame.get()); }));
        EXPECT_TRUE(Above(pane)) << "under the main window after a click into it";
        Close();
    }
}

// ------------------------------------------------------------------ View commands

TEST_F(XWindowTest, TheViewCommandsBringEveryPaneForward)
{
    // The user's F5 in the main window (real input: the window manager
    // judges activation requests by the time of the last one).
    const auto pressF5 = [this] {
        ASSERT_TRUE(Eventually([&] { return Activated(frame.get()) && frame->isActiveWindow(); }));
        m_desktop->Key("F5");
    };
    const auto historyHasTheFocus = [this] { return QApplication::focusWidget() == History()->Client(); };

    // Pinned with Variables in one label: History slides out and takes the focus.
    StartAfresh();
    ASSERT_NE(Box(), nullptr);
    ASSERT_TRUE(frame->DockWindow(Box(), 1, 0, 0.0f, 220, 100));
    ASSERT_TRUE(Box()->PinBox(false));
    QApplication::processEvents();
    ASSERT_TRUE(History()->IsPinned());
    pressF5();
    EXPECT_TRUE(Eventually([&] { return frame->AutoHide().ShownWindow() == History() && History()->isVisible(); }));
    EXPECT_TRUE(Eventually(historyHasTheFocus));
    // It stays out while it has the focus, the pointer away from it.
    const QPoint away = frame->mapToGlobal(QPoint(60, frame->height() - 60));
    m_desktop->MovePointer(away.x(), away.y());
    ASSERT_TRUE(Eventually([&] { return QCursor::pos() == away; }));
    frame->AutoHide().HideTick();
    EXPECT_EQ(frame->AutoHide().ShownWindow(), History());
    Close();

    // Floating under another floating pane: raised above it and activated.
    StartAfresh();
    History()->SetFloatingRect({1000, 150, 1350, 550});
    ASSERT_TRUE(History()->Float());
    QApplication::processEvents();  // the box dissolves into Variables
    Variables()->SetFloatingRect({1100, 200, 1450, 600});
    ASSERT_TRUE(Variables()->Float());
    Variables()->raise();
    ASSERT_TRUE(ActivateByRequest(Variables()));
    ASSERT_TRUE(m_desktop->IsAbove(Id(Variables()), Id(History())));
    // A click into the main window, then F5.
    const QPoint keypad = frame->mapToGlobal(QPoint(frame->width() - 40, frame->height() - 40));
    ASSERT_FALSE(History()->geometry().contains(keypad) || Variables()->geometry().contains(keypad));
    m_desktop->Click(keypad.x(), keypad.y());
    pressF5();
    EXPECT_TRUE(Eventually([&] { return Activated(History()); }));
    EXPECT_TRUE(m_desktop->IsAbove(Id(History()), Id(Variables())));
    EXPECT_TRUE(Above(History()));
    EXPECT_TRUE(Eventually(historyHasTheFocus));
    Close();

    // A tab behind Variables: selected; then hidden: docked back.
    StartAfresh();
    Variables()->Activate();
    QApplication::processEvents();
    ASSERT_TRUE(History()->isHidden());
    pressF5();
    EXPECT_TRUE(Eventually([&] { return Box() && Box()->ActiveWindow() == History(); }));
    EXPECT_TRUE(Eventually(historyHasTheFocus));
    Variables()->setFocus();
    ASSERT_TRUE(History()->Hide());
    QApplication::processEvents();
    pressF5();
    EXPECT_TRUE(Eventually([&] { return History()->isVisible() && History()->IsDocked(); }));
    EXPECT_TRUE(Eventually(historyHasTheFocus));
}

// The floating window that held the activation is closed by its button, by
// real input: the main window is active; F5 there floats History again, or
// rebuilds the box History was closed out of, and that window is the active
// one with the focus on History's list.
TEST_F(XWindowTest, AfterTheActiveFloatingWindowIsClosedTheViewCommandLeavesItsPaneActive)
{
    const auto global = [](QWidget* w, QPoint p) { return w->window()->geometry().topLeft() + w->mapTo(w->window(), p); };
    const auto list = [&] { return global(History()->Client(), History()->Client()->rect().center()); };
    for (const bool inBox : {false, true}) {
        SCOPED_TRACE(inBox ? "History the front tab of a floating box" : "History floating alone");
        StartAfresh();
        ASSERT_NE(Box(), nullptr);
        ASSERT_EQ(Box()->ActiveWindow(), History());
        CTabbedAutoHideDockingWindow* floating = Box();
        if (!inBox) {
            // Variables docked on the right: the box dissolves into History.
            ASSERT_TRUE(frame->DockWindow(Variables(), dockwins::kSideInner, 0, 0.0f, 200, 100));
            floating = History();
        }
        floating->SetFloatingRect({1100, 200, 1450, 600});
        ASSERT_TRUE(floating->Float());
        QApplication::processEvents();
        // Placed, on the server and in Qt's idea of it (which may hear of the
        // window manager's placement a moment later).
        const QRect where(1100, 200, 350, 400);
        ASSERT_TRUE(Eventually([&] {
            return m_desktop->IsManaged(Id(floating)) && OnServer(floating).topLeft() == where.topLeft() &&
                   floating->geometry() == where;
        }));

        // A click into History's list makes its window the active one.
        const auto floatingActive = [&] { return Activated(floating) && floating->isActiveWindow(); };
        for (int attempt = 0; attempt < 5 && !floatingActive(); ++attempt) {
            m_desktop->Click(list().x(), list().y());
            Eventually(floatingActive, 1000);
        }
        ASSERT_TRUE(floatingActive());
        ASSERT_TRUE(Eventually([&] { return QApplication::focusWidget() == History()->Client(); }));
        const QPoint close = global(floating, Middle(floating->Caption().close));
        m_desktop->Click(close.x(), close.y());
        ASSERT_TRUE(Eventually([&] { return !History()->IsShownOrTabbed(); }));
        EXPECT_TRUE(Eventually([&] { return Activated(frame.get()) && frame->isActiveWindow(); }))
            << "no active main window after the close";

        m_desktop->Key("F5");
        CTabbedAutoHideDockingWindow* back = nullptr;  // History's window again
        ASSERT_TRUE(Eventually([&] {
            back = inBox ? static_cast<CTabbedAutoHideDockingWindow*>(Box()) : History();
            return back && back->isVisible() && !back->IsDocked() && History()->isVisible();
        }));
        EXPECT_TRUE(Eventually([&] { return back->geometry() == where; }));
        EXPECT_TRUE(Eventually([&] { return Activated(back) && back->isActiveWindow(); }))
            << "not the active window: " << (Activated(frame.get()) ? "the main window is" : "another one is");
        EXPECT_TRUE(Eventually([&] { return QApplication::focusWidget() == History()->Client(); }));
        EXPECT_TRUE(Above(back));
        Close();
    }
}

// The active floating Variables dragged by its caption with the real pointer
// onto the caption of the floating History: the box they end in is the
// active window on the X server, with the front pane's list focused.
TEST_F(XWindowTest, TheActiveFloatingPaneDroppedOnAFloatingCaptionLeavesTheBoxActive)
{
    StartAfresh();
    History()->SetFloatingRect({1000, 150, 1350, 550});
    ASSERT_TRUE(History()->Float());
    QApplication::processEvents();  // the box dissolves into Variables
    Variables()->SetFloatingRect({1450, 600, 1800, 1000});
    ASSERT_TRUE(Variables()->Float());
    ASSERT_TRUE(Eventually([&] { return m_desktop->IsManaged(Id(History())) && m_desktop->IsManaged(Id(Variables())); }));
    ASSERT_NO_FATAL_FAILURE(ClickIntoList(Variables(), Variables()));

    const auto captionPoint = [](CTabbedAutoHideDockingWindow* w) {
        const dockwins::RECT& c = w->Caption().caption;
        return OnScreen(w, QPoint(c.left + 40, (c.top + c.bottom) / 2));
    };
    const QPoint from = captionPoint(Variables());
    const QPoint to = captionPoint(History());
    ASSERT_NO_FATAL_FAILURE(PressAndCarry(from, to));
    m_desktop->Release();
    ASSERT_TRUE(Eventually([&] { return History()->IsInBox() && Variables()->DockedTo() == History()->DockedTo(); }))
        << "not one box";
    ASSERT_TRUE(Eventually([&] { return Box()->isVisible() && !Box()->IsDocked(); }));
    ExpectActiveWithTheList(Box(), Box()->ActiveWindow());
}

// ------------------------------------------------------------------ pin

// The box pinned by its button with the focus in its list: the focus goes to
// the main window's client and the labels answer the pointer at once.
TEST_F(XWindowTest, APinByTheButtonLeavesTheLabelsAnsweringThePointer)
{
    StartAfresh();
    CTabDockingBox* box = Box();
    ASSERT_NE(box, nullptr);
    const auto global = [](QWidget* w, QPoint p) { return w->mapToGlobal(p); };
    const QPoint list = global(History()->Client(), History()->Client()->rect().center());
    m_desktop->Click(list.x(), list.y());
    ASSERT_TRUE(Eventually([&] { return History()->isAncestorOf(QApplication::focusWidget()); }));

    const dockwins::RECT& b = box->Caption().pin;
    const QPoint pin = global(box, QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
    m_desktop->Click(pin.x(), pin.y());
    ASSERT_TRUE(Eventually([&] { return History()->IsPinned(); }));
    EXPECT_TRUE(Eventually([&] { return QApplication::focusWidget() == frame->ClientWindow(); }));

    // The pointer leaves the slid-out pane: it slides in; resting on the
    // label slides it out again, with no click anywhere first.
    dockwins::CAutoHideManager& autoHide = frame->AutoHide();
    const QPoint away = frame->mapToGlobal(QPoint(frame->width() - 80, frame->height() / 2));
    m_desktop->MovePointer(away.x(), away.y());
    ASSERT_TRUE(Eventually([&] { return autoHide.ShownWindow() == nullptr; })) << "the pane does not slide in";
    const QPoint label = frame->ClientArea()->mapToGlobal(autoHide.LabelRectOf(History()).center());
    m_desktop->MovePointer(label.x(), label.y() + 1);
    m_desktop->MovePointer(label.x(), label.y());
    EXPECT_TRUE(Eventually([&] { return autoHide.ShownWindow() != nullptr; })) << "the labels ignore the pointer";
}

// The box floated by a drag of its caption, docked back by a double click on
// it and pinned by its button, all by real input and with no switch to
// another window: the frame is the active window after each step, the caption
// of the docked box shows the focus inside it, and the labels answer the pointer.
TEST_F(XWindowTest, AfterADockBackAndAPinTheFrameIsActive)
{
    StartAfresh();
    CTabDockingBox* box = Box();
    ASSERT_NE(box, nullptr);
    // A point of a widget on the screen, from its top-level window's place.
    const auto global = [](QWidget* w, QPoint p) { return w->window()->geometry().topLeft() + w->mapTo(w->window(), p); };
    const auto captionPoint = [&](CTabbedAutoHideDockingWindow* w) {
        const dockwins::RECT& c = w->Caption().caption;
        return global(w, QPoint(c.left + 12, (c.top + c.bottom) / 2));
    };
    const auto frameActive = [this] { return Activated(frame.get()) && frame->isActiveWindow(); };

    // History in front (its label's pane is the one that slides out).
    if (box->ActiveWindow() != History())
        History()->Activate();
    ASSERT_EQ(box->ActiveWindow(), History());
    // The list of the box's front tab.
    const auto list = [&] {
        QWidget* client = box->ActiveWindow()->Client();
        return global(client, client->rect().center());
    };
    // A click into the list, then a drag of the caption into the record.
    m_desktop->Click(list().x(), list().y());
    ASSERT_TRUE(Eventually([&] { return box->isAncestorOf(QApplication::focusWidget()); }));
    const QPoint from = captionPoint(box);
    const QPoint to = global(frame->ClientWindow(), frame->ClientWindow()->rect().center());
    m_desktop->MovePointer(from.x(), from.y());
    m_desktop->Press();
    for (int i = 1; i <= 10; ++i) {
        const QPoint at = from + (to - from) * i / 10;
        m_desktop->MovePointer(at.x(), at.y());
        QTest::qWait(20);
    }
    m_desktop->Release();
    ASSERT_TRUE(Eventually([&] { return !box->IsDocked() && box->isVisible(); })) << "the box does not float";
    ASSERT_TRUE(Eventually([&] { return m_desktop->IsManaged(Id(box)); }));
    QTest::qWait(200);  // the window manager has placed it

    // A click into the floating box makes it the active window; a double
    // click on its caption docks it back.
    // (Clicked again when the window manager has not placed it yet.)
    const auto boxActive = [&] { return Activated(box) && box->isActiveWindow(); };
    for (int attempt = 0; attempt < 5 && !boxActive(); ++attempt) {
        m_desktop->Click(list().x(), list().y());
        Eventually(boxActive, 1000);
    }
    ASSERT_TRUE(boxActive());
    const QPoint caption = captionPoint(box);
    m_desktop->Click(caption.x(), caption.y());
    m_desktop->Click(caption.x(), caption.y());
    ASSERT_TRUE(Eventually([&] { return box->IsDocked(); })) << "the box is not docked back";
    EXPECT_TRUE(Eventually(frameActive)) << "no active window after the dock";
    EXPECT_TRUE(Eventually([&] { return box->IsCaptionActive(); })) << "the docked box does not show the focus";

    // Pinned by its button: the labels answer the pointer at once.
    const dockwins::RECT& b = box->Caption().pin;
    const QPoint pin = global(box, QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
    m_desktop->Click(pin.x(), pin.y());
    ASSERT_TRUE(Eventually([&] { return History()->IsPinned(); }));
    EXPECT_TRUE(Eventually(frameActive)) << "no active window after the pin";
    dockwins::CAutoHideManager& autoHide = frame->AutoHide();
    const QPoint keypad = global(frame.get(), QPoint(frame->width() - 60, frame->height() - 60));
    m_desktop->MovePointer(keypad.x(), keypad.y());
    ASSERT_TRUE(Eventually([&] { return autoHide.ShownWindow() == nullptr; }));
    const QPoint label = global(frame->ClientArea(), autoHide.LabelRectOf(History()).center());
    m_desktop->MovePointer(label.x(), label.y() + 1);
    m_desktop->MovePointer(label.x(), label.y());
    EXPECT_TRUE(Eventually([&] { return autoHide.ShownWindow() == History(); })) << "the label ignores the pointer";
}

// ------------------------------------------------------------------ drag outlines

// The whole screen, once what is painted has stopped changing.
QImage StableScreen()
{
    QImage last;
    QImage now;
    Eventually([&] {
        QApplication::processEvents();
        last = now;
        now = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        return !last.isNull() && last == now;
    });
    return now;
}

// Pixels that differ between two screens within `area`.
int Differences(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    const QRect r = area.intersected(a.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

const dockwins::CGhostOutline* ShownOutline()
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (const auto* ghost = qobject_cast<const dockwins::CGhostOutline*>(w); ghost && ghost->isVisible())
            return ghost;
    return nullptr;
}

TEST_F(XWindowTest, TheDragOutlinesShowOnlyTheirRing)
{
    StartAfresh();
    ASSERT_NE(Box(), nullptr);
    QWindow* window = frame->windowHandle();
    const auto inFrame = [this](QWidget* w, QPoint p) { return w->mapTo(frame.get(), p); };
    const auto cancel = [&](QPoint at) {
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    // The outline of a caption drag or a torn-out tab: its ring shows, what
    // lies inside it is untouched.
    const auto checkOutline = [&](const char* what, const QImage& before, QPoint at) {
        SCOPED_TRACE(what);
        const dockwins::CGhostOutline* ghost = nullptr;
        ASSERT_TRUE(Eventually([&] { return (ghost = ShownOutline()) != nullptr; }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ghost->windowHandle()));
        const QRect outline = ghost->geometry();
        QImage during;
        EXPECT_TRUE(Eventually([&] {
            during = StableScreen();
            return Differences(before, during, outline) > 0;
        })) << "no ring shown";
        EXPECT_EQ(Differences(before, during, outline.adjusted(3, 3, -3, -3)), 0)
            << "the outline covers what it is dragged over";
        cancel(at);
    };

    // A caption drag of the box over the record window.
    const dockwins::RECT& c = Box()->Caption().caption;
    QPoint at = inFrame(Box(), QPoint(c.left + 8, (c.top + c.bottom) / 2));
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    const QImage beforeCaption = StableScreen();
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(window, at + QPoint(60 * i, 25 * i));
    checkOutline("caption drag", beforeCaption, at + QPoint(480, 200));

    // A tab torn out of the box, carried to the right.
    dockwins::CFlyingTabCtrl& tabs = Box()->TabCtrl();
    at = inFrame(&tabs, tabs.GetItemRect(1).center());
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    const QImage beforeTab = StableScreen();
    for (int dy = 5; dy <= 60; dy += 5)
        QTest::mouseMove(window, at - QPoint(0, dy));
    QApplication::processEvents();  // the torn-out window's drag starts
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(window, at + QPoint(70 * i, -60 - 10 * i));
    checkOutline("tab tear-out", beforeTab, at + QPoint(560, -140));

    // A splitter bar dragged with an outline: only the bar's pattern shows.
    dockwins::DockingSettings().SetFlags(dockwins::CDockingSettings::kKeepDragMode |
                                          dockwins::CDockingSettings::kGhostDrag);
    const auto& inner = frame->Layout().Inner();
    ASSERT_GE(inner.Count(), 2u);
    const QRect bar = dockwins::ToQRect(inner.BarRect(1));
    at = frame->ClientArea()->mapTo(frame.get(), bar.center());
    const QImage beforeBar = StableScreen();  // the press shows the outline already
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(window, at + QPoint(30 * i, 0));
    const dockwins::CGhostBar* ghost = nullptr;
    for (const auto* g : frame->findChildren<dockwins::CGhostBar*>())
        if (g->isVisible())
            ghost = g;
    ASSERT_NE(ghost, nullptr);
    const QRect ghostRect(ghost->mapToGlobal(QPoint(0, 0)), ghost->size());
    QImage during;
    EXPECT_TRUE(Eventually([&] {
        during = StableScreen();
        return Differences(beforeBar, during, ghostRect) > 0;
    })) << "no ghost bar shown";
    const QRect screen = during.rect();
    EXPECT_EQ(Differences(beforeBar, during, screen) - Differences(beforeBar, during, ghostRect), 0)
        << "the ghost bar shows more than its band";
    cancel(at + QPoint(120, 0));
    dockwins::DockingSettings().SetFlags(0);
}

// ------------------------------------------------------------------ drops and boxes

// A pane dragged by its caption onto another pane's caption with the real
// pointer: the outline showed that pane's client, so the two end in one box,
// although the dragged pane leaving its bar moved the other one.
TEST_F(XWindowTest, APaneDroppedOnACaptionEndsInABoxWithIt)
{
    StartAfresh();
    ASSERT_NE(Box(), nullptr);
    // Variables alone in a bar at the top, History alone in a bar on the right.
    ASSERT_TRUE(frame->DockWindow(Variables(), dockwins::kSideBefore, 0, 0.0f, 150, 100));
    ASSERT_TRUE(frame->DockWindow(History(), dockwins::kSideInner, 0, 0.0f, 220, 100));
    QApplication::processEvents();
    ASSERT_FALSE(History()->IsInBox());
    ASSERT_FALSE(Variables()->IsInBox());
    ASSERT_FALSE(Variables()->IsHorizontal());  // its caption runs down its left edge
    const dockwins::RECT& pin = Variables()->Caption().pin;
    const dockwins::RECT& caption = Variables()->Caption().caption;
    const QPoint from = Variables()->mapToGlobal(QPoint((caption.left + caption.right) / 2, pin.bottom + 10));
    const QPoint to = History()->mapToGlobal(QPoint(40, Middle(History()->Caption().caption).y()));
    ASSERT_NO_FATAL_FAILURE(PressAndCarry(from, to));
    // The outline shows History's client.
    const dockwins::CGhostOutline* ghost = nullptr;
    ASSERT_TRUE(Eventually([&] { return (ghost = ShownOutline()) != nullptr; }));
    const QRect client(History()->mapToGlobal(History()->ClientRect().topLeft()), History()->ClientRect().size());
    EXPECT_TRUE(Eventually([&] { return ghost->geometry() == client; })) << "the outline is not History's client";
    m_desktop->Release();
    ASSERT_TRUE(Eventually([&] { return History()->IsInBox() && Variables()->DockedTo() == History()->DockedTo(); }))
        << "not one box";
    EXPECT_EQ(Box()->ActiveWindow(), Variables());
    EXPECT_TRUE(Eventually([&] { return !frame->Bars().empty() && Box()->isVisible(); }));
}

// A floating box whose front tab was closed leaves the other pane floating;
// F5 brings the closed pane back in a box where the box was, on the X
// server's screen too, in the session that floated it and after a restart,
// and the box is the active window with History's list focused: F5 pressed
// in the main window, or in the floating pane, which held the activation
// when it went into the box.
TEST_F(XWindowTest, TheViewCommandRebuildsAFloatingBoxWhereItWas)
{
    for (const bool restarted : {false, true}) {
        for (int round = 0; round < 3; ++round) {
            const bool inPane = round % 2 == 1;
            SCOPED_TRACE(std::string(restarted ? "after a restart, round " : "round ") + std::to_string(round) +
                         (inPane ? ", F5 in the floating pane" : ", F5 in the main window"));
            StartAfresh();
            ASSERT_NE(Box(), nullptr);
            ASSERT_EQ(Box()->ActiveWindow(), History());
            Box()->SetFloatingRect({1100, 200, 1450, 600});
            ASSERT_TRUE(Box()->Float());
            ASSERT_TRUE(Eventually([&] { return m_desktop->IsManaged(Id(Box())); }));
            if (restarted) {
                Close();
                Start();
                ASSERT_NE(Box(), nullptr);
                ASSERT_TRUE(Eventually([&] { return m_desktop->IsManaged(Id(Box())); }));
                History()->Activate();
                QApplication::processEvents();
            }
            const QRect where = Box()->geometry();
            ASSERT_EQ(where, QRect(1100, 200, 350, 400));
            Box()->CloseByButton();  // the front tab, as by the box's close button
            ASSERT_TRUE(Eventually([&] { return !History()->IsShownOrTabbed() && Variables()->isVisible(); }));
            if (inPane) {
                ASSERT_TRUE(Eventually([&] { return m_desktop->IsManaged(Id(Variables())); }));
                ASSERT_NO_FATAL_FAILURE(ClickIntoList(Variables(), Variables()));
            } else {
                const QPoint keypad = frame->mapToGlobal(QPoint(frame->width() - 40, frame->height() - 40));
                m_desktop->Click(keypad.x(), keypad.y());
                ASSERT_TRUE(Eventually([&] { return Activated(frame.get()) && frame->isActiveWindow(); }));
            }
            m_desktop->Key("F5");
            ASSERT_TRUE(Eventually([&] { return Box() && Box()->isVisible() && !Box()->IsDocked(); }));
            EXPECT_TRUE(Eventually([&] { return Box()->geometry() == where && OnServer(Box()) == where; }))
                << "the box at " << OnServer(Box()).x() << "," << OnServer(Box()).y();
            ASSERT_EQ(Box()->ActiveWindow(), History());
            ExpectActiveWithTheList(Box(), History());
            Close();
        }
    }
}

// A floating box whose front tab is closed (by its close button, or Alt+F4
// in it) leaves the other pane floating where the box stood: on the X
// server, in the rectangle the pane remembers and in its points on the
// screen, round after round, in the session that floated the box and after
// a restart. The closed pane's View command brings the box back each time.
TEST_F(XWindowTest, ADissolvingFloatingBoxLeavesItsPaneWhereTheBoxWas)
{
    const QRect where(1100, 200, 350, 400);
    const auto placedAt = [&](CTabbedAutoHideDockingWindow* w) { return StandsAt(w, where); };
    for (const bool restarted : {false, true}) {
        StartAfresh();
        ASSERT_NE(Box(), nullptr);
        Box()->SetFloatingRect(dockwins::ToRect(where));
        ASSERT_TRUE(Box()->Float());
        if (restarted) {
            ASSERT_TRUE(Eventually([&] { return m_desktop->IsManaged(Id(Box())); }));
            Close();
            Start();
            ASSERT_NE(Box(), nullptr);
        }
        for (int round = 0; round < 10; ++round) {
            const bool byKey = round % 2 == 1;
            SCOPED_TRACE(std::string(restarted ? "after a restart, " : "") + "round " + std::to_string(round) +
                         (byKey ? ", Alt+F4" : ", the close button"));
            CTabDockingBox* box = Box();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(Eventually([&] { return placedAt(box); })) << "the box " << Where(box);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box->windowHandle()));
            CTabbedAutoHideDockingWindow* stays = box->ActiveWindow() == History() ? Variables() : History();
            const QPoint origin = OnServer(box).topLeft();
            const auto dissolved = [&] { return !stays->IsInBox() && stays->isVisible(); };
            // (Again when the window manager had not taken the box yet.)
            for (int attempt = 0; attempt < 5 && !dissolved(); ++attempt) {
                if (byKey) {
                    const QPoint list = origin + box->ActiveWindow()->mapTo(box, QPoint(40, 60));
                    m_desktop->Click(list.x(), list.y());
                    if (!Eventually([&] { return Activated(box) && box->isActiveWindow(); }, 1000))
                        continue;
                    m_desktop->KeyWith("Alt_L", "F4");
                } else {
                    const QPoint close = origin + Middle(box->Caption().close);
                    m_desktop->Click(close.x(), close.y());
                }
                Eventually(dissolved, 1000);
            }
            ASSERT_TRUE(dissolved()) << "the box stays";
            EXPECT_TRUE(Eventually([&] { return placedAt(stays); })) << "the pane " << Where(stays);
            QTest::qWait(100);  // nothing moves it later
            EXPECT_TRUE(placedAt(stays)) << "the pane " << Where(stays);
            EXPECT_EQ(stays->FloatingRect(), dockwins::ToRect(where));
            // The closed pane's View command in the main window.
            const QPoint keypad = frame->mapToGlobal(QPoint(frame->width() - 40, frame->height() - 40));
            m_desktop->Click(keypad.x(), keypad.y());
            ASSERT_TRUE(Eventually([&] { return Activated(frame.get()) && frame->isActiveWindow(); }));
            m_desktop->Key(stays == History() ? "F6" : "F5");
            ASSERT_TRUE(Eventually([&] { return Box() && Box()->isVisible() && !Box()->IsDocked(); }));
        }
        Close();
    }
}

// The box floated from its bar and docked back, round after round: each time
// it floats it stands on the X server where the program put it, and the
// program's idea of it agrees.
TEST_F(XWindowTest, ABoxFloatedAgainAndAgainStandsWhereTheProgramPutIt)
{
    const QRect where(1000, 150, 350, 400);
    StartAfresh();
    CTabDockingBox* box = Box();
    ASSERT_NE(box, nullptr);
    box->SetFloatingRect(dockwins::ToRect(where));
    ASSERT_TRUE(box->Float());
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_TRUE(Eventually([&] { return StandsAt(box, where); })) << Where(box);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box->windowHandle()));
        QTest::qWait(50);  // nothing moves it later
        EXPECT_TRUE(StandsAt(box, where)) << Where(box);
        EXPECT_EQ(box->FloatingRect(), dockwins::ToRect(where));
        box->FloatOrDockBack();
        ASSERT_TRUE(Eventually([&] { return box->IsDocked() && box->isVisible(); }));
        ASSERT_TRUE(box->Float());
    }
}

}  // namespace

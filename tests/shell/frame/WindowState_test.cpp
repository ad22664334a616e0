// The window state of the real main window across restarts: each test starts
// frames one after the other over one state file of its own.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

#include "WindowFixture.h"
#include "docking/AutoHideManager.h"
#include "docking/DockEvents.h"
#include "docking/DockingWindow.h"
#include "docking/TabDockingBox.h"
#include "docking/state/DockWndState.h"
#include "docking/state/WindowState.h"
#include "resources/CommandIds.h"
#include "settings/WindowSettings.h"
#include "shell/frame/FrameController.h"
#include "shell/menus/CommandActions.h"
#include "shell/menus/FrameMenus.h"
#include "shell/menus/StatusBar.h"

namespace {

using sstate::ScreenSet;

const QString kMain = QStringLiteral("WinSettings/Main Window/");
const QString kHistoryRecord = kMain + "0xffffffff/0xffffffff";
const QString kVariablesRecord = kMain + "0xffffffff/0xfffffffe";

// One screen at the origin; for example, Screens(960, 1080) gives the size 960×1080 and the single
// rect (0, 0, 960, 1080).
ScreenSet Screens(int width, int height) { return {QSize(width, height), {QRect(0, 0, width, height)}}; }

// Reads the index-th 4-byte word in host byte order; index 6 takes bytes 24 to 27. The array must
// hold at least index*4+4 bytes.
std::uint32_t Word(const QByteArray& bytes, int index)
{
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.constData() + index * 4, 4);
    return v;
}

// Writes the index-th 4-byte word in the same layout that Word reads.
void SetWord(QByteArray& bytes, int index, std::uint32_t v) { std::memcpy(bytes.data() + index * 4, &v, 4); }

// Starts frames one after another over a state file of the test's own, and edits or reads that
// file between runs.
class WindowStateTest : public ::testing::Test {
public:
    WindowStateTest()
    {
        TestApplication();
        ResetWindowSettings();
    }
    ~WindowStateTest() override
    {
        if (frame)
            Close();
        ResetWindowSettings();  // the record is the program's one: later tests start from the defaults
    }
    // WindowSettings is one object for the whole process, so its pane flags and defaults are reset
    // at both ends of each test.
    static void ResetWindowSettings()
    {
        WindowSettings& settings = WindowSettings::Instance();
        settings.m_bHistoryWinHidden = false;
        settings.m_bVariablesWinHidden = false;
        settings.SetDefaults();
    }

    QString Path() const { return m_dir.filePath("Calculator.ini"); }

    // The screen source is set before Create, so the state that Create restores is measured
    // against these screens.
    void Start(ScreenSet screens = Screens(1920, 1080))
    {
        CMainFrame::Setup setup;
        setup.events = {&m_done, &m_aborted};
        setup.workerFactory = m_factory;
        setup.processWaiter = m_host;
        setup.services = &m_services;
        setup.windowStatePath = Path();
        frame = std::make_unique<CMainFrame>(setup);
        frame->WindowState().SetScreenSource([screens] { return screens; });
        frame->Create();
        frame->show();
        QApplication::processEvents();
    }
    void Close() { CloseMainFrame(frame); }
    void Restart(ScreenSet screens = Screens(1920, 1080))
    {
        Close();
        Start(screens);
    }
    // Changes the stored file between two runs.
    void Edit(const std::function<void(QSettings&)>& change)
    {
        QSettings ini(Path(), QSettings::IniFormat);
        change(ini);
        ini.sync();
    }
    QByteArray Stored(const QString& key) const
    {
        QSettings ini(Path(), QSettings::IniFormat);
        return ini.value(key).toByteArray();
    }

    CTabbedAutoHideDockingWindow* History() const { return frame->PaneWindow(PaneId::History); }
    CTabbedAutoHideDockingWindow* Variables() const { return frame->PaneWindow(PaneId::Variables); }
    // Asks the pane where it sits relative to the holder it is docked to; the query itself must
    // succeed.
    dockwins::DockPosition Position(CTabbedAutoHideDockingWindow* w) const
    {
        dockwins::DockRequest request;
        request.window = w;
        request.target = w->DockedTo();
        EXPECT_TRUE(w->GetDockingPosition(request));
        return request.position;
    }
    // The box that holds both panes, when they share one.
    dockwins::CTabDockingBox* Box() const
    {
        QWidget* holder = History()->DockedTo();
        return holder && holder == Variables()->DockedTo() ? qobject_cast<dockwins::CTabDockingBox*>(holder) : nullptr;
    }
    bool Checked(unsigned id) const { return frame->Menus()->Actions().Action(id)->isChecked(); }
    // The pane is shown, or comes back with the View command.
    bool Reachable(CTabbedAutoHideDockingWindow* w) const
    {
        if (!w->IsVisibleWindow())
            w->Activate();
        return w->IsVisibleWindow();
    }
    // Any overlap with one of the screens counts, even a single pixel.
    bool OnScreen(const QRect& r, const ScreenSet& screens = Screens(1920, 1080)) const
    {
        for (const QRect& s : screens.rects)
            if (s.intersects(r))
                return true;
        return false;
    }

    std::unique_ptr<CMainFrame> frame;

private:
    QTemporaryDir m_dir;
    CEvent m_done;
    CEvent m_aborted;

protected:
    CScriptedServices m_services;
    std::shared_ptr<CInProcessWorkerHost> m_host = std::make_shared<CInProcessWorkerHost>();
    std::shared_ptr<CDelayingFactory> m_factory = std::make_shared<CDelayingFactory>(m_host);
};

}  // namespace

// With no stored file, the panes come up docked in the created layout. Closing then writes every
// group: the screen size, a 44-byte placement whose first word is its own size, two 80-byte band
// records, and a 60-byte record for each pane.
TEST_F(WindowStateTest, FirstStartUsesTheCreatedLayoutAndClosingStoresEveryValue)
{
    Start();
    EXPECT_TRUE(History()->IsDocked());
    EXPECT_TRUE(Variables()->IsDocked());
    EXPECT_TRUE(History()->IsVisibleWindow());
    EXPECT_EQ(Position(History()).sideFlags & 3u, 3u);  // the left bar
    EXPECT_FALSE(frame->Menus()->ToolBar()->isHidden());
    EXPECT_FALSE(frame->Menus()->StatusBar()->isHidden());
    EXPECT_TRUE(Checked(menucmd::kViewToolbar));
    EXPECT_TRUE(Checked(menucmd::kViewStatusBar));
    Close();

    QSettings ini(Path(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("WinSettings/General/SM_CXSCREEN").toInt(), 1920);
    EXPECT_EQ(ini.value("WinSettings/General/SM_CYSCREEN").toInt(), 1080);
    const QByteArray placement = ini.value(kMain + "placement").toByteArray();
    ASSERT_EQ(placement.size(), 44);
    EXPECT_EQ(Word(placement, 0), 44u);
    EXPECT_EQ(Word(placement, 1), 0u);  // flags
    EXPECT_EQ(Word(placement, 2), 1u);  // shown normally
    EXPECT_EQ(ini.value(kMain + "0xfffffffd/visible").toInt(), 1);
    EXPECT_EQ(ini.value(kMain + "0xfffffffe/version").toInt(), 0);
    for (const char* band : {"0xfffffffe/band0", "0xfffffffe/band1"}) {
        const QByteArray bytes = ini.value(kMain + band).toByteArray();
        ASSERT_EQ(bytes.size(), 80) << band;
        EXPECT_EQ(Word(bytes, 0), 80u);
        EXPECT_EQ(Word(bytes, 1), 0x341u);
    }
    for (const QString& key : {kHistoryRecord, kVariablesRecord}) {
        const QByteArray record = ini.value(key).toByteArray();
        ASSERT_EQ(record.size(), 60) << key.toStdString();
        EXPECT_EQ(Word(record, 0), 0u);   // never a handle of this run
        EXPECT_EQ(Word(record, 2), 4u);   // filled by the position query
        EXPECT_EQ(Word(record, 13), 1u);  // docked
        EXPECT_EQ(Word(record, 14), 1u);  // visible
    }
}

// Three round trips: a normal geometry comes back exactly; a maximised window comes back maximised
// and keeps its normal geometry; a window minimised at close comes back in its normal state.
TEST_F(WindowStateTest, ThePlacementComesBackNormalMaximisedOrFromMinimised)
{
    const QRect normal(120, 90, 900, 700);
    Start();
    frame->setGeometry(normal);
    Restart();
    EXPECT_EQ(frame->geometry(), normal);
    EXPECT_FALSE(frame->isMaximized());

    frame->showMaximized();
    QApplication::processEvents();
    Restart();
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->normalGeometry(), normal);
    EXPECT_EQ(Word(Stored(kMain + "placement"), 1), 2u);  // restores to maximised

    frame->showNormal();
    frame->setGeometry(normal);
    frame->showMinimized();
    QApplication::processEvents();
    Restart();
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->geometry(), normal);
}

// The View commands hide the toolbar and the status bar, and both stay hidden after a restart.
// With the band version changed to 1, the bands are rebuilt as created, so the toolbar shows
// again.
TEST_F(WindowStateTest, HiddenBarsStayHiddenAndAnotherBandVersionKeepsTheBandsAsCreated)
{
    Start();
    frame->OnCommand(static_cast<int>(menucmd::kViewToolbar));
    frame->OnCommand(static_cast<int>(menucmd::kViewStatusBar));
    Restart();
    EXPECT_TRUE(frame->Menus()->ToolBar()->isHidden());
    EXPECT_TRUE(frame->Menus()->StatusBar()->isHidden());
    EXPECT_FALSE(frame->Menus()->MenuBar()->isHidden());
    EXPECT_FALSE(Checked(menucmd::kViewToolbar));
    EXPECT_FALSE(Checked(menucmd::kViewStatusBar));

    Close();
    Edit([](QSettings& ini) { ini.setValue(kMain + "0xfffffffe/version", 1); });
    Start();
    EXPECT_FALSE(frame->Menus()->ToolBar()->isHidden());
    EXPECT_TRUE(Checked(menucmd::kViewToolbar));
    EXPECT_TRUE(frame->Menus()->StatusBar()->isHidden());  // its own item is still restored

    // A stored style that hides the menu band never hides the menu bar.
    Close();
    // The version is set back to 0 so that this band record is read again.
    Edit([](QSettings& ini) {
        QByteArray band = ini.value(kMain + "0xfffffffe/band0").toByteArray();
        SetWord(band, 2, Word(band, 2) | 0x8);
        ini.setValue(kMain + "0xfffffffe/band0", band);
        ini.setValue(kMain + "0xfffffffe/version", 0);
    });
    Start();
    EXPECT_FALSE(frame->Menus()->MenuBar()->isHidden());
}

// The stored screen is 960 wide and the new one 1920, so x values and widths double while y values
// stay as they are: the floating rect {100, 50, 400, 250} becomes {200, 50, 800, 250}, a 600×200
// window, and a docked width of 120 becomes 240.
TEST_F(WindowStateTest, PositionsAreScaledToAScreenOfAnotherSize)
{
    Start(Screens(960, 1080));
    frame->setGeometry(10, 10, 1800, 1000);  // room for the wider bar
    const QRect normal = frame->geometry();
    History()->SetFloatingRect({100, 50, 400, 250});
    ASSERT_TRUE(History()->Float());
    ASSERT_TRUE(frame->DockWindow(Variables(), 3, 0, 0.0f, 120, 100));
    const unsigned width = Position(Variables()).width;
    ASSERT_EQ(width, 120u);
    Restart(Screens(1920, 1080));
    EXPECT_FALSE(History()->IsDocked());
    EXPECT_EQ(History()->FloatingRect(), (dockwins::RECT{200, 50, 800, 250}));
    EXPECT_EQ(History()->geometry(), QRect(200, 50, 600, 200));
    ASSERT_TRUE(Variables()->IsDocked());
    EXPECT_EQ(Position(Variables()).width, 2 * width);
    EXPECT_EQ(frame->geometry(), normal);  // the placement is not scaled
}

TEST_F(WindowStateTest, LayoutsComeBackAfterARestart)
{
    // Bars left and right, in a window of another size than the one it is
    // made with: the bars come back as wide as they were.
    Start();
    frame->setGeometry(40, 30, 1000, 760);
    // The right bar, at 220 px; the window was resized first, so the widths must not follow the
    // window's size.
    ASSERT_TRUE(frame->DockWindow(Variables(), 1, 0, 0.0f, 220, 100));
    const unsigned left = Position(History()).width;
    Restart();
    ASSERT_TRUE(History()->IsDocked());
    ASSERT_TRUE(Variables()->IsDocked());
    EXPECT_EQ(Position(History()).sideFlags & 3u, 3u);
    EXPECT_EQ(Position(Variables()).sideFlags & 3u, 1u);
    EXPECT_EQ(Position(Variables()).width, 220u);
    EXPECT_EQ(Position(History()).width, left);

    // One floating.
    History()->SetFloatingRect({300, 200, 600, 500});
    // The floating rect is stored as left, top, right, bottom, so {300, 200, 600, 500} comes back
    // as a 300×300 geometry at (300, 200).
    ASSERT_TRUE(History()->Float());
    Restart();
    EXPECT_FALSE(History()->IsDocked());
    EXPECT_TRUE(History()->isVisible());
    EXPECT_EQ(History()->geometry(), QRect(300, 200, 300, 300));
    EXPECT_TRUE(Variables()->IsDocked());

    // History hidden: still hidden, and the View command brings it back docked.
    ASSERT_TRUE(History()->DockBack());
    ASSERT_TRUE(History()->IsDocked());
    History()->Hide();
    Restart();
    EXPECT_FALSE(History()->IsVisibleWindow());
    EXPECT_TRUE(Variables()->IsVisibleWindow());
    frame->OnCommand(static_cast<int>(menucmd::kShowHistory));
    EXPECT_TRUE(History()->IsVisibleWindow());
    EXPECT_TRUE(History()->IsDocked());
}

// The panes start as one box with History in front. After Variables is activated and the frame
// closed, the docked flag is cleared, so only the layout records can rebuild the box, with
// Variables as the front tab.
TEST_F(WindowStateTest, PanesOfOneBoxComeBackInOneBoxWithTheirFrontTab)
{
    Start();
    dockwins::CTabDockingBox* box = Box();
    ASSERT_NE(box, nullptr);  // as created: one box on the left, History in front
    EXPECT_FALSE(History()->isHidden());
    EXPECT_TRUE(Variables()->isHidden());
    const int historyTab = box->TabIndexOf(History());
    Variables()->Activate();
    Close();
    const WindowSettings& settings = WindowSettings::Instance();
    EXPECT_TRUE(settings.m_bHistoryWinAndVarWinDocked);
    EXPECT_EQ(settings.m_nHistoryWinIndex, historyTab);
    EXPECT_FALSE(settings.m_bHistoryWinOnTop);
    // The layout alone rebuilds the box with its front tab.
    WindowSettings::Instance().m_bHistoryWinAndVarWinDocked = false;
    Start();
    box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsDocked());
    EXPECT_EQ(Position(History()).sideFlags & 3u, 3u);
    EXPECT_EQ(box->TabIndexOf(History()), historyTab);
    EXPECT_EQ(box->ActiveWindow(), Variables());

    // The box floating, rebuilt from the layout alone.
    box->SetFloatingRect({300, 200, 700, 600});
    ASSERT_TRUE(box->Float());
    Close();
    // The flag is cleared again, so the floating box, too, is rebuilt from the layout records
    // alone.
    WindowSettings::Instance().m_bHistoryWinAndVarWinDocked = false;
    Start();
    box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsDocked());
    EXPECT_TRUE(box->isVisible());
    // {300, 200, 700, 600} as left, top, right, bottom gives a 400×400 geometry.
    EXPECT_EQ(box->geometry(), QRect(300, 200, 400, 400));
    EXPECT_EQ(box->ActiveWindow(), Variables());
}

TEST_F(WindowStateTest, AFloatingBoxRebuiltByTheViewCommandComesBackWhereItWas)
{
    // Runs once within one run and once across a restart, and each run closes its own frame.
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "in the same run");
        Start();
        ASSERT_NE(Box(), nullptr);
        Box()->SetFloatingRect({300, 200, 650, 600});
        ASSERT_TRUE(Box()->Float());
        if (restarted)
            Restart();
        ASSERT_NE(Box(), nullptr);
        History()->Activate();
        const QRect where = Box()->geometry();
        ASSERT_EQ(where.topLeft(), QPoint(300, 200));
        // Closing the front tab leaves Variables alone, and the box dissolves into it at the same
        // geometry; the View command must then rebuild a floating box exactly there.
        Box()->CloseByButton();  // the front tab: History
        for (int i = 0; i < 3; ++i)  // the close, then the box's dissolving, both queued
            QApplication::processEvents();
        ASSERT_FALSE(History()->IsShownOrTabbed());
        EXPECT_EQ(Variables()->geometry(), where);
        frame->OnCommand(static_cast<int>(menucmd::kShowHistory));
        QApplication::processEvents();
        ASSERT_NE(Box(), nullptr);
        EXPECT_FALSE(Box()->IsDocked());
        EXPECT_EQ(Box()->geometry(), where);
        Close();
    }
}

TEST_F(WindowStateTest, AFloatingBoxAfterARestartDocksByADoubleClickWhereThePanesDockAtTheFirstStart)
{
    Start();
    ASSERT_NE(Box(), nullptr);
    Box()->SetFloatingRect({300, 200, 650, 600});
    ASSERT_TRUE(Box()->Float());
    Restart();
    dockwins::CTabDockingBox* box = Box();
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->IsDocked());
    // A double click at this point of the restored floating box must dock it on the left, at the
    // client area's left edge, as at the first start.
    QTest::mouseDClick(box->windowHandle(), Qt::LeftButton, {}, QPoint(30, 8));
    QApplication::processEvents();
    ASSERT_EQ(Box(), box);
    ASSERT_TRUE(box->IsDocked());
    EXPECT_EQ(Position(History()).sideFlags & 3u, 3u);  // the left side, as at the first start
    EXPECT_EQ(box->mapTo(frame->ClientArea(), QPoint(0, 0)).x(), 0);
}

// Variables, closed from the box, stays closed across the restart while History stays docked on
// the left; the View command brings Variables back as the box's front tab.
TEST_F(WindowStateTest, APaneClosedFromTheBoxStaysClosedAndComesBackAsATab)
{
    Start();
    ASSERT_NE(Box(), nullptr);
    Variables()->CloseByButton();
    QApplication::processEvents();
    Restart();
    EXPECT_TRUE(History()->IsVisibleWindow());
    EXPECT_TRUE(History()->IsDocked());
    EXPECT_EQ(Position(History()).sideFlags & 3u, 3u);
    EXPECT_FALSE(Variables()->IsShownOrTabbed());
    frame->OnCommand(static_cast<int>(menucmd::kShowVariables));
    QApplication::processEvents();
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->ActiveWindow(), Variables());
}

TEST_F(WindowStateTest, TheBoxPinnedRightComesBackAsOneLabel)
{
    Start();
    dockwins::CTabDockingBox* box = Box();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(frame->DockWindow(box, 1, 0, 0.0f, 200, 100));  // the right side
    ASSERT_TRUE(box->PinBox(false));
    QApplication::processEvents();
    const auto& labels = frame->AutoHide().Model();
    // Finds the first of the four sides that holds any label; -1 if none does.
    const auto pinnedSide = [&] {
        for (int side = 0; side < 4; ++side)
            if (labels.LabelCount(side) > 0)
                return side;
        return -1;
    };
    const int side = pinnedSide();
    ASSERT_GE(side, 0);
    ASSERT_EQ(labels.LabelCount(side), 1);
    Restart();
    const auto& restored = frame->AutoHide().Model();
    // After the restart the box is pinned once on the same side: one label in total, with both
    // panes pinned.
    EXPECT_EQ(restored.LabelCount(side), 1);  // one label, pinned once
    int labelsInAll = 0;
    for (int s = 0; s < 4; ++s)
        labelsInAll += restored.LabelCount(s);
    EXPECT_EQ(labelsInAll, 1);
    EXPECT_TRUE(restored.IsPinned(QPointer<QWidget>(History())));
    EXPECT_TRUE(restored.IsPinned(QPointer<QWidget>(Variables())));
    EXPECT_TRUE(History()->IsVisibleWindow());  // pinned counts as shown
}

TEST_F(WindowStateTest, PanesPinnedInOneLabelKeepTheirOwnWidths)
{
    // The box pinned right, History slid out and made 100 px wider by its
    // sizing bar: each pane of the label comes back with its own width, and
    // a second restart changes no stored word.
    Start();
    ASSERT_NE(Box(), nullptr);
    ASSERT_TRUE(frame->DockWindow(Box(), 1, 0, 0.0f, 200, 100));
    ASSERT_TRUE(Box()->PinBox(false));
    QApplication::processEvents();
    dockwins::CAutoHideManager& manager = frame->AutoHide();
    ASSERT_TRUE(manager.Show(History(), false));
    QWidget* area = frame->ClientArea();
    // The sizing bar's centre is mapped into frame coordinates, because the mouse events are sent
    // to the frame's window.
    const QPoint bar = manager.Pane()->mapTo(frame.get(), manager.Pane()->SizingBar().center());
    QTest::mousePress(frame->windowHandle(), Qt::LeftButton, {}, bar);
    QTest::mouseMove(frame->windowHandle(), bar - QPoint(50, 0));
    QTest::mouseMove(frame->windowHandle(), bar - QPoint(100, 0));
    // Dragged 100 px to the left in two moves, which makes History 100 px wider than Variables.
    QTest::mouseRelease(frame->windowHandle(), Qt::LeftButton, {}, bar - QPoint(100, 0));
    QApplication::processEvents();
    ASSERT_NE(area, nullptr);
    const unsigned history = Position(History()).width;
    const unsigned variables = Position(Variables()).width;
    ASSERT_EQ(history, variables + 100);
    manager.Hide(false);
    Restart();
    ASSERT_TRUE(frame->AutoHide().Model().IsPinned(QPointer<QWidget>(History())));
    EXPECT_EQ(Position(History()).width, history);
    EXPECT_EQ(Position(Variables()).width, variables);
    const QByteArray historyRecord = Stored(kHistoryRecord);
    const QByteArray variablesRecord = Stored(kVariablesRecord);
    // A second restart must write records that are byte-identical, and word 6 of each record holds
    // that pane's own width.
    Restart();
    EXPECT_EQ(Stored(kHistoryRecord), historyRecord);
    EXPECT_EQ(Stored(kVariablesRecord), variablesRecord);
    EXPECT_EQ(Word(Stored(kHistoryRecord), 6), history);
    EXPECT_EQ(Word(Stored(kVariablesRecord), 6), variables);
}

TEST_F(WindowStateTest, ATerminationRequestInTheTrayKeepsWhatWasShown)
{
    Start();
    History()->SetFloatingRect({300, 200, 600, 500});
    ASSERT_TRUE(History()->Float());
    // The frame is hidden and then asked to close without going through CloseMainFrame; what was
    // shown before hiding (the floating History pane and both bars) must come back.
    frame->hide();  // in the tray
    frame->RequestClose();
    frame.reset();
    Start();
    EXPECT_TRUE(History()->IsVisibleWindow());
    EXPECT_FALSE(History()->IsDocked());
    EXPECT_TRUE(Variables()->IsVisibleWindow());
    EXPECT_FALSE(frame->Menus()->StatusBar()->isHidden());
    EXPECT_FALSE(frame->Menus()->ToolBar()->isHidden());
}

TEST_F(WindowStateTest, QuitAnsweredNoStoresNothing)
{
    Start();
    // The restart makes sure the state file exists before its bytes are taken.
    Restart();
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    frame->OnCommand(static_cast<int>(menucmd::kViewToolbar));
    // With a 60 s delay, the square root of 2 is still calculating when the close is asked for, so
    // the quit question is shown and answered No.
    m_factory->SetDelay(60000);
    frame->OnCommand(cmd::kDigit0 + 2);
    frame->OnCommand(cmd::kSqrt);
    ASSERT_TRUE(frame->Controller().IsCalculating());
    m_services.answers.push_back(UiMessageAnswer::No);
    frame->close();
    // The close was refused, and the file must not have been written.
    ASSERT_FALSE(frame->IsDestroyed());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    m_factory->SetDelay(0);
    // The delay is cleared and Yes is queued, so the close in the destructor can go through.
    m_services.answers.push_back(UiMessageAnswer::Yes);
}

TEST_F(WindowStateTest, WithoutGeneralEveryItemTakesItsDefault)
{
    Start();
    frame->OnCommand(static_cast<int>(menucmd::kViewStatusBar));
    History()->SetFloatingRect({300, 200, 600, 500});
    ASSERT_TRUE(History()->Float());
    Close();
    // With the General group removed, every item takes its default: the status bar is shown and
    // History is docked and visible, despite what was stored.
    Edit([](QSettings& ini) { ini.remove("WinSettings/General"); });
    Start();
    EXPECT_FALSE(frame->Menus()->StatusBar()->isHidden());
    EXPECT_TRUE(History()->IsDocked());
    EXPECT_TRUE(History()->IsVisibleWindow());
}

// Each case first writes back the good values and then damages one item. After that start the
// window must be shown, not minimised and on screen, and both panes must be reachable.
TEST_F(WindowStateTest, CorruptValuesGiveThatItemsDefault)
{
    Start();
    frame->setGeometry(100, 100, 900, 700);
    Close();
    QSettings good(Path(), QSettings::IniFormat);
    const QByteArray placement = good.value(kMain + "placement").toByteArray();
    const QByteArray history = good.value(kHistoryRecord).toByteArray();

    struct Case {
        const char* name;
        std::function<void(QSettings&)> change;
    } cases[] = {
        {"placement of 43 bytes", [&](QSettings& s) { s.setValue(kMain + "placement", placement.left(43)); }},
        {"placement of 45 bytes", [&](QSettings& s) { s.setValue(kMain + "placement", placement + '\0'); }},
        {"placement as text", [&](QSettings& s) { s.setValue(kMain + "placement", "wide"); }},
        {"screen width 0", [&](QSettings& s) { s.setValue("WinSettings/General/SM_CXSCREEN", 0); }},
        {"screen width as text", [&](QSettings& s) { s.setValue("WinSettings/General/SM_CXSCREEN", "big"); }},
        {"a 10-byte record", [&](QSettings& s) { s.setValue(kHistoryRecord, history.left(10)); }},
        {"a NaN fraction",
         [&](QSettings& s) {
             QByteArray r = history;
             // The word written here is the one the case name calls a NaN fraction.
             SetWord(r, 5, 0x7FC00000u);
             s.setValue(kHistoryRecord, r);
         }},
        {"a window at (50000, 50000)",
         [&](QSettings& s) {
             QByteArray p = placement;
             SetWord(p, 7, 50000);
             SetWord(p, 8, 50000);
             SetWord(p, 9, 50900);
             SetWord(p, 10, 50700);
             s.setValue(kMain + "placement", p);
         }},
        {"a floating pane at (50000, 50000)",
         [&](QSettings& s) {
             QByteArray r = history;
             SetWord(r, 9, 50000);
             SetWord(r, 10, 50000);
             SetWord(r, 11, 50300);
             SetWord(r, 12, 50300);
             SetWord(r, 13, 0);  // floating
             s.setValue(kHistoryRecord, r);
         }},
        {"show command 0",
         [&](QSettings& s) {
             QByteArray p = placement;
             SetWord(p, 2, 0);
             s.setValue(kMain + "placement", p);
         }},
        {"show command 6",
         [&](QSettings& s) {
             QByteArray p = placement;
             SetWord(p, 2, 6);
             s.setValue(kMain + "placement", p);
         }},
        {"bar index 0x7fffffff",
         [&](QSettings& s) {
             QByteArray r = history;
             SetWord(r, 4, 0x7fffffffu);
             s.setValue(kHistoryRecord, r);
         }},
        {"an unreadable file", [&](QSettings&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edit([&](QSettings& s) {
            s.setValue(kMain + "placement", placement);
            s.setValue(kHistoryRecord, history);
            s.setValue("WinSettings/General/SM_CXSCREEN", 1920);
            c.change(s);
        });
        if (std::strcmp(c.name, "an unreadable file") == 0) {
            QFile file(Path());
            ASSERT_TRUE(file.open(QIODevice::Append));
            // Appends a section header with no closing bracket and a line with an empty key,
            // making the whole file unreadable.
            file.write("\n[WinSettings\n=\\x\n");
        }
        Start();
        EXPECT_TRUE(frame->isVisible());
        EXPECT_FALSE(frame->isMinimized());
        EXPECT_TRUE(OnScreen(frame->geometry()));
        EXPECT_TRUE(Reachable(History()));
        EXPECT_TRUE(Reachable(Variables()));
        if (!History()->IsDocked()) {
            EXPECT_TRUE(OnScreen(History()->geometry()));
        }
        Close();
    }
}

TEST_F(WindowStateTest, RandomlyDamagedValuesRestoreWithEveryPaneReachable)
{
    Start();
    History()->SetFloatingRect({300, 200, 600, 500});
    ASSERT_TRUE(History()->Float());
    Close();
    QSettings original(Path(), QSettings::IniFormat);
    QStringList keys = original.allKeys();
    std::map<QString, QVariant> values;
    for (const QString& key : keys)
        values[key] = original.value(key);

    // A fixed seed makes all 40 rounds repeat identically on every run.
    std::mt19937 random(20261210);
    // A uniform value from 0 to n-1; n must be at least 1.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // The file is removed first, so keys that an earlier round added or damaged do not carry
        // over.
        QFile::remove(Path());
        Edit([&](QSettings& s) {
            for (const auto& [key, value] : values)
                s.setValue(key, value);
            // Each round makes one to three changes, each to a key picked at random from the
            // stored keys.
            for (int changes = 1 + pick(3); changes > 0; --changes) {
                const QString key = keys[pick(static_cast<int>(keys.size()))];
                QVariant v = s.value(key);
                switch (pick(6)) {
                case 0: {  // random bytes changed
                    QByteArray b = v.toByteArray();
                    for (int i = 0; i < 4 && !b.isEmpty(); ++i)
                        b[pick(static_cast<int>(b.size()))] = static_cast<char>(pick(256));
                    s.setValue(key, b);
                    break;
                }
                // Truncates to a length from 0 to size-1; for example, a 44-byte placement keeps 0
                // to 43 bytes. The max keeps n at least 1 for an empty value.
                case 1: s.setValue(key, v.toByteArray().left(pick(std::max<int>(1, v.toByteArray().size())))); break;
                // Appends 1 to 20 bytes of 0x7f.
                case 2: s.setValue(key, v.toByteArray() + QByteArray(1 + pick(20), '\x7f')); break;
                case 3: s.setValue(key, QStringLiteral("text")); break;
                case 4: s.remove(key); break;
                // Adds an unknown key next to the picked one; it must be ignored.
                default: s.setValue(key + "x", 12345); break;
                }
            }
        });
        Start();
        EXPECT_TRUE(OnScreen(frame->geometry()));
        EXPECT_TRUE(Reachable(History()));
        EXPECT_TRUE(Reachable(Variables()));
        Close();
    }
}

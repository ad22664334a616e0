#pragma once
// The main window on the X display that the test harness gives the X tests
// (Xvfb with openbox): started over a window state file of the test's own,
// shown and made the active window, then closed as a user closes it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "WindowFixture.h"
#include "XDesktop.h"
#include "platform/Event.h"
#include "settings/WindowSettings.h"
#include "tests/harness/XDisplay.h"
#include "shell/frame/MainFrame.h"
#include "worker/InProcessCalcWorker.h"

inline bool Eventually(const std::function<bool()>& condition, int ms = 10000)
{
    return QTest::qWaitFor(condition, ms);
}

inline unsigned long Id(const QWidget* w) { return static_cast<unsigned long>(w->window()->winId()); }

class XFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QUILLIX_NEEDS_X_DISPLAY();
        TestApplication();
        m_desktop = std::make_unique<CXDesktop>();
        ASSERT_TRUE(m_desktop->IsOpen());
        ASSERT_TRUE(Eventually([this] { return m_desktop->HasWindowManager(); })) << "the window manager did not come up";
        WindowSettings::Instance().SetDefaults();
    }
    void TearDown() override
    {
        if (frame)
            Close();
        WindowSettings::Instance().SetDefaults();
    }

    void Start()
    {
        CMainFrame::Setup setup;
        setup.events = {&m_done, &m_aborted};
        setup.workerFactory = m_host;
        setup.processWaiter = m_host;
        setup.windowStatePath = StatePath();
        frame = std::make_unique<CMainFrame>(setup);
        frame->Create();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        ASSERT_TRUE(Eventually([this] { return m_desktop->IsManaged(Id(frame.get())); }));
        frame->activateWindow();
        ASSERT_TRUE(Eventually([this] { return m_desktop->ActiveWindow() == Id(frame.get()); }));
    }
    // A first start: no stored state.
    void StartAfresh()
    {
        QFile::remove(StatePath());
        WindowSettings::Instance().SetDefaults();
        Start();
    }
    void Close() { CloseMainFrame(frame); }
    QString StatePath() const { return m_dir.filePath("Calculator.ini"); }
    // The window manager has made the window active (and raised it).
    bool Activated(const QWidget* w) const { return m_desktop->ActiveWindow() == Id(w); }

    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CXDesktop> m_desktop;

private:
    QTemporaryDir m_dir;
    CEvent m_done;
    CEvent m_aborted;
    std::shared_ptr<CInProcessWorkerHost> m_host = std::make_shared<CInProcessWorkerHost>();
};

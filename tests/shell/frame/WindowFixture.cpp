/*
 * Builds the real main window offscreen for each test, with the in-process worker host, the
 * delaying factory and scripted services, and keeps its state file in a temporary folder. One
 * QApplication serves the whole test process. TypeKeys clicks keys into the calculator edit and,
 * after each key, calls Settle, which runs the event loop until the controller is no longer busy.
 * CloseMainFrame and the destructor set delays to zero and drain pending events, so each test ends
 * with its frame gone.
 */
#include "WindowFixture.h"

#include <QElapsedTimer>
#include <QTest>

#include "keypad/CalcEdit.h"
#include "keypad/CalcWindow.h"
#include "shell/frame/FrameController.h"

QApplication& TestApplication()
{
    // Static, because QApplication keeps references to argc and argv, which must stay valid for as
    // long as it lives.
    static int argc = 1;
    static char name[] = "frame_window_tests";
    static char* argv[] = {name, nullptr};
    // Made on the first call and never deleted; every later call returns the same application.
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        // Otherwise closing one test's window would quit the application that the following tests
        // share.
        QApplication::setQuitOnLastWindowClosed(false);
        return a;
    }();
    return *app;
}

// Pending events are processed first, and deferred deletes are then delivered explicitly, so
// objects the closing windows scheduled for deletion are gone before the frame itself is
// destroyed. The final pass takes the events that the destruction posted.
void CloseMainFrame(std::unique_ptr<CMainFrame>& frame)
{
    frame->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame.reset();
    QApplication::processEvents();
}

WindowFixture::WindowFixture()
{
    // The application must exist before any widget is built.
    TestApplication();
    CMainFrame::Setup setup;
    setup.events = {&m_done, &m_aborted};
    setup.workerFactory = m_factory;
    setup.processWaiter = m_host;
    setup.services = &m_services;
    setup.windowStatePath = m_stateDir.filePath("Calculator.ini");
    m_frame = std::make_unique<CMainFrame>(setup);
    m_frame->Create();
    m_frame->show();
    QApplication::processEvents();
}

WindowFixture::~WindowFixture()
{
    // The delay is set to zero first, so closing does not wait on a slow calculation.
    m_factory->SetDelay(0);
    if (m_frame && !m_frame->IsDestroyed())
        m_frame->close();
    m_frame.reset();
    std::shared_ptr<ICalcWorker> worker;
    // Resets the calculation duration on a worker from the host, so a slow worker does not carry
    // over into the next test.
    if (Succeeded(m_host->CreateWorker(kCalcWorkerProgId, &worker)) && worker)
        worker->SetCalcDuration(0);
    QApplication::processEvents();
}

bool WindowFixture::Settle(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    do {
        // Each pass handles events for at most 20 ms and then asks whether the controller is still
        // busy; false means it stayed busy for the whole timeout (20000 ms by default).
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!m_frame->Controller().IsBusy()) {
            // One more pass takes the events that were posted as the step ended.
            QApplication::processEvents();
            return true;
        }
    } while (timer.elapsed() < timeoutMs);
    return false;
}

void WindowFixture::TypeKeys(const char* text)
{
    // Spaces are skipped, '\n' becomes Return and '\x1b' becomes Escape; for example, "2 +3\n"
    // clicks 2, +, 3 and Return, waiting for each to settle.
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (c == ' ')
            continue;
        if (c == '\n')
            QTest::keyClick(m_frame->CalcWindow()->Edit(), Qt::Key_Return);
        else if (c == '\x1b')
            QTest::keyClick(m_frame->CalcWindow()->Edit(), Qt::Key_Escape);
        else
            QTest::keyClick(m_frame->CalcWindow()->Edit(), c);
        if (!Settle())
            ADD_FAILURE() << "no report after " << c;
    }
}

std::string WindowFixture::Entry() const { return m_frame->Controller().EntryLine().GetText(); }

/*
 * Provides the shared pieces of the keypad widget tests. A Google Test global environment creates
 * one QApplication before the first test and deletes it after the last. The mouse helpers build
 * QMouseEvents and deliver them with QApplication::sendEvent, so the widget handles each one
 * before the helper returns. Click moves, presses and releases at the widget's centre, while
 * DrainEvents and Wait let posted work run.
 */
#include "WidgetTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "settings/ConfigOptions.h"

namespace {

// One QApplication for the whole test program, made before the first test.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // These are static because QApplication needs argc and argv to stay valid for as long as
        // it exists.
        static int argc = 1;
        static char name[] = "keypad_widget_tests";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        // A fixed style makes the drawing in the widget tests independent of the platform's
        // default style.
        QApplication::setStyle(QStringLiteral("Fusion"));
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

// Registration happens during static initialization, and Google Test takes ownership of the
// environment object.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    // Local and window positions are the same point; the global position is mapped from the widget
    // so code reading screen coordinates sees a consistent event.
    QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

namespace keypad_test {

void Press(QWidget* widget, QPoint at)
{
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void Release(QWidget* widget, QPoint at)
{
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void Move(QWidget* widget, QPoint at, bool leftDown)
{
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, leftDown ? Qt::LeftButton : Qt::NoButton);
}

void Leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget)
{
    const QPoint middle = widget->rect().center();
    // The move comes first, so a widget that tracks hover sees the pointer arrive before the
    // press.
    Move(widget, middle);
    Press(widget, middle);
    Release(widget, middle);
}

void DrainEvents()
{
    // Several passes also run events posted by handlers during an earlier pass.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void Wait(int milliseconds)
{
    QTest::qWait(milliseconds);
}

}  // namespace keypad_test

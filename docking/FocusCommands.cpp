#include "docking/FocusCommands.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <QWidget>

#include "docking/core/FocusRules.h"
#include "platform/qt/WindowSystemActivation.h"

namespace dockwins {

void RestoreFocusAfterCommand(QWidget* before, QWidget* topLevel)
{
    QWidget* after = QApplication::focusWidget();
    switch (ChooseFocusAfterClose<QWidget*>(before, after, before && before->isVisible())) {
    case FocusAfterClose::Leave: break;
    case FocusAfterClose::Restore: before->setFocus(); break;
    case FocusAfterClose::TopLevel:
        if (topLevel)
            topLevel->setFocus();
        break;
    }
}

namespace {

// Waits on a window for its activation, then focuses the target once.
class CFocusOnActivation final : public QObject {
public:
    CFocusOnActivation(QWidget* window, QWidget* target) : QObject(target), m_window(window), m_target(target)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window.data() && event->type() == QEvent::WindowActivate) {
            // Object filters run after the application's: the focus handler
            // has given back its remembered control by now.
            if (m_target && m_target->isVisible() && m_target->window() == m_window)
                m_target->setFocus(Qt::ActiveWindowFocusReason);
            m_window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_target;
};

// A window active for the widgets, and for the window system where it can be
// asked: Qt's idea alone may count a window active that the window manager
// has just given up for another.
bool IsActive(QWidget* window)
{
    return window->isActiveWindow() &&
           window_system::ActivationOf(window->windowHandle()) != window_system::Activation::Inactive;
}

// A minimised window, or one floating over a minimised frame, is left to the
// window system: asked to activate it, the window manager would restore it.
bool IsMinimised(const QWidget* window)
{
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window->isMinimized() || (owner && owner->isMinimized());
}

}  // namespace

void FocusAndActivate(QWidget* target)
{
    if (!target)
        return;
    QWidget* window = target->window();
    target->setFocus(Qt::OtherFocusReason);
    if (IsActive(window))
        return;
    // The latest command's focus wins (user-interface thread only).
    static QPointer<CFocusOnActivation> waiting;
    delete waiting.data();
    waiting = new CFocusOnActivation(window, target);
    ActivateWindow(window);
}

void ActivateWindow(QWidget* window)
{
    if (!window || IsMinimised(window))
        return;
    // The window system may count the window as the focused one already
    // while the widgets lost their active window (the active window of the
    // program was hidden or made a child): no event will tell them, so they
    // follow it directly.
    if (QWindow* handle = window->windowHandle();
        !window->isActiveWindow() && handle && QGuiApplication::focusWindow() == handle)
        QApplication::setActiveWindow(window);
    // Qt's focused window is its idea of the window system's, which may
    // still hold a window the window manager is about to leave for another
    // (the one that went had the activation): the window manager is asked
    // whenever the window system does not have this window active, and, where
    // it cannot be asked, whenever the widgets do not.
    switch (window_system::ActivationOf(window->windowHandle())) {
    case window_system::Activation::Active: break;
    case window_system::Activation::Inactive: window->activateWindow(); break;
    case window_system::Activation::Unknown:
        if (!window->isActiveWindow())
            window->activateWindow();
        break;
    }
}

}  // namespace dockwins

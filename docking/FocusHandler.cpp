#include "docking/FocusHandler.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>
#include <QWidget>

#include "docking/AutoHidePane.h"
#include "docking/DockingWindow.h"
#include "docking/FocusCommands.h"

namespace dockwins {

namespace {

QWidget* ParentWidgetOf(QWidget* const& w) { return w ? w->parentWidget() : nullptr; }

}  // namespace

bool CDockingFocusHandler::HasCaption(QWidget* const& w)
{
    // A tab of a box has no caption of its own: the box's shows its focus;
    // a pinned window's is drawn by the auto-hide pane.
    if (const auto* window = qobject_cast<CTabbedAutoHideDockingWindow*>(w))
        return !window->IsInBox() && window->HasOwnCaption();
    return qobject_cast<CAutoHidePane*>(w) != nullptr;
}

void CDockingFocusHandler::RecordCaption(void* window)
{
    auto* owner = static_cast<QWidget*>(window);
    if (!owner)
        return;
    QWidget* focus = QApplication::focusWidget();
    Watch(owner);
    Watch(focus);
    m_lastFocus.Record(owner, focus, IsStrictDescendant<QWidget*>(focus, owner, ParentWidgetOf));
}

CDockingFocusHandler::~CDockingFocusHandler() { Remove(); }

void CDockingFocusHandler::Install(void* frame)
{
    if (m_installed)
        return;
    m_installed = true;
    m_frame = static_cast<QWidget*>(frame);
    connect(qApp, &QApplication::focusChanged, this, &CDockingFocusHandler::OnFocusChanged);
    qApp->installEventFilter(this);
}

void CDockingFocusHandler::Remove()
{
    if (!m_installed)
        return;
    m_installed = false;
    if (!qApp)
        return;  // the application went first: its connections and filters with it
    disconnect(qApp, &QApplication::focusChanged, this, &CDockingFocusHandler::OnFocusChanged);
    qApp->removeEventFilter(this);
}

void CDockingFocusHandler::Watch(QWidget* w)
{
    if (w)
        connect(w, &QObject::destroyed, this, &CDockingFocusHandler::OnDestroyed, Qt::UniqueConnection);
}

void CDockingFocusHandler::OnDestroyed(QObject* object)
{
    // Only the address is used: the object is going.
    auto* w = static_cast<QWidget*>(object);
    m_lastFocus.Forget(w);
    m_activation.Forget(w);
}

void CDockingFocusHandler::OnFocusChanged(QWidget* lost, QWidget* gained)
{
    for (QWidget* owner : CaptionRepaintsForFocusChange<QWidget*>(gained, lost, ParentWidgetOf, HasCaption))
        owner->update();
    QWidget* owner = FindCaptionOwner<QWidget*>(gained, ParentWidgetOf, HasCaption);
    if (owner && IsStrictDescendant<QWidget*>(gained, owner, ParentWidgetOf)) {
        Watch(owner);
        Watch(gained);
        m_lastFocus.FocusChanged(owner, gained, true);
    }
}

bool CDockingFocusHandler::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // A click into a caption-bearing window gives the focus back to the
        // control it last had; a click on a control then focuses that one.
        auto* w = qobject_cast<QWidget*>(watched);
        QWidget* owner = FindCaptionOwner<QWidget*>(w, ParentWidgetOf, HasCaption);
        if (!owner || !m_lastFocus.Has(owner) || (m_frame && owner->window() != m_frame && !owner->isWindow()))
            break;
        QWidget* target = m_lastFocus.FocusTarget(owner, ParentWidgetOf);
        QWidget* focus = QApplication::focusWidget();
        if (!IsStrictDescendant<QWidget*>(focus, owner, ParentWidgetOf) && target && target->isVisible())
            target->setFocus(Qt::MouseFocusReason);
        break;
    }
    case QEvent::Hide:
        // Hidden by the program; the window system's hiding (a minimised
        // desktop) leaves the activation to the window system.
        if (!event->spontaneous())
            TakeActivationFrom(qobject_cast<QWidget*>(watched));
        break;
    case QEvent::WindowDeactivate:
        if (watched == m_frame.data()) {
            Watch(QApplication::focusWidget());
            m_activation.Deactivated(QApplication::focusWidget());
        }
        break;
    case QEvent::WindowActivate:
        if (watched == m_frame.data()) {
            if (QWidget* back = m_activation.Activated(m_frame.data(), ParentWidgetOf); back && back->isVisible())
                back->setFocus(Qt::ActiveWindowFocusReason);
        }
        break;
    default: break;
    }
    return false;
}

void CDockingFocusHandler::TakeActivationFrom(QWidget* hidden)
{
    // A floating docking window or box of this frame that holds the
    // activation is hidden: it is docked, joined to a box, pinned or closed.
    // The window system then leaves no window of the program active, so the
    // frame takes the activation, once the operation is over, with the focus
    // back on the control that had it when that is in the frame now.
    const auto* window = qobject_cast<CTabbedAutoHideDockingWindow*>(hidden);
    if (!window || !m_frame || !window->isWindow() || window->Frame() != m_frame || !m_frame->isVisible())
        return;
    // The widgets may have lost their active window already while the
    // window system still has the window focused.
    const QWindow* handle = hidden->windowHandle();
    if (QApplication::activeWindow() != hidden && (!handle || QGuiApplication::focusWindow() != handle))
        return;
    // The control focused in it (kept by the window while the widgets have
    // no active window).
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != hidden && !hidden->isAncestorOf(focus)))
        focus = hidden->focusWidget();
    m_afterHide = focus;
    m_hiddenActive = hidden;
    if (m_activationQueued)
        return;
    m_activationQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_activationQueued = false;
            // The top-level window that holds the hidden window now (the
            // frame, or a floating box it joined); the frame when it holds
            // none (closed).
            QWidget* top = m_hiddenActive ? m_hiddenActive->window() : nullptr;
            if (!top || top == m_hiddenActive || !top->isVisible())
                top = m_frame ? m_frame->window() : nullptr;
            QWidget* focus = m_afterHide;
            m_afterHide = nullptr;
            m_hiddenActive = nullptr;
            if (!top || !top->isVisible() || top->isMinimized())
                return;
            if (!focus || !focus->isVisible() || focus->window() != top)
                focus = top;
            FocusAndActivate(focus);
        },
        Qt::QueuedConnection);
}

}  // namespace dockwins

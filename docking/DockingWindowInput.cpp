// The docking window's pointer and keyboard input: the caption buttons'
// tracking (hot, pressed, a click only when released on the button; Escape or
// another button cancel), the caption press that starts a drag, the double
// click, and the resize margin of a floating window.

#include "docking/DockingWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWindow>

#include "docking/DockEvents.h"
#include "docking/DockingWindowOwner.h"
#include "docking/core/FloatingPlacement.h"

using namespace dockwins;

// Gives the resize edges under a widget-local point, and only for an undocked top-level window.
// Left, right and bottom each come from a band kResizeMargin wide, but the top joins only in a
// corner. Say the margin is 4 on a 200 by 100 window: (2, 2) gives Left|Top, (100, 2) gives
// nothing, and (198, 98) gives Right|Bottom.
Qt::Edges CTabbedAutoHideDockingWindow::ResizeEdges(const QPoint& p) const
{
    Qt::Edges edges;
    if (m_dockedTo || !isWindow())
        return edges;
    if (p.x() < kResizeMargin)
        edges |= Qt::LeftEdge;
    if (p.x() >= width() - kResizeMargin)
        edges |= Qt::RightEdge;
    if (p.y() >= height() - kResizeMargin)
        edges |= Qt::BottomEdge;
    if (p.y() < kResizeMargin && edges)
        edges |= Qt::TopEdge;
    return edges;
}

// Rebuilds the geometry from the one saved at the press plus the pointer's whole travel since
// then, so no error builds up over many moves.
void CTabbedAutoHideDockingWindow::TrackResize(const QPoint& global)
{
    // Our own resize where the window system offers none.
    QRect r = m_resizeStart;
    const QPoint d = global - m_pressAt;
    const QSize minimum = minimumSize();
    // Each moving edge stops where the size would fall below minimumSize. QRect's right is left +
    // width - 1, hence the +1 and -1. With left 100, right 299 and a minimum width of 150,
    // dragging the left edge 80 pixels gives min(180, 150) = 150, a width of 150.
    if (m_resizeEdges & Qt::LeftEdge)
        r.setLeft(std::min(r.left() + d.x(), r.right() + 1 - minimum.width()));
    if (m_resizeEdges & Qt::RightEdge)
        r.setRight(std::max(r.right() + d.x(), r.left() + minimum.width() - 1));
    if (m_resizeEdges & Qt::TopEdge)
        r.setTop(std::min(r.top() + d.y(), r.bottom() + 1 - minimum.height()));
    if (m_resizeEdges & Qt::BottomEdge)
        r.setBottom(std::max(r.bottom() + d.y(), r.top() + minimum.height() - 1));
    // Never so far that the caption is out of reach.
    unsigned moving = 0;
    moving |= (m_resizeEdges & Qt::LeftEdge) ? kEdgeLeft : 0u;
    moving |= (m_resizeEdges & Qt::TopEdge) ? kEdgeTop : 0u;
    moving |= (m_resizeEdges & Qt::RightEdge) ? kEdgeRight : 0u;
    moving |= (m_resizeEdges & Qt::BottomEdge) ? kEdgeBottom : 0u;
    setGeometry(ToQRect(WithinReach(ToRect(r), moving)));
}
void CTabbedAutoHideDockingWindow::mousePressEvent(QMouseEvent* event)
{
    // A left press on a resize edge wins over the caption. The window system's resize is tried
    // first. Only when it is refused does the window keep the edges, start geometry and press
    // point that TrackResize uses.
    if (const Qt::Edges edges = ResizeEdges(event->position().toPoint());
        edges && event->button() == Qt::LeftButton) {
        event->accept();
        if (windowHandle() && windowHandle()->startSystemResize(edges))
            return;
        m_resizeEdges = edges;
        m_resizeStart = geometry();
        m_pressAt = event->globalPosition().toPoint();
        return;
    }
    const int hit = HitTest(event->position().toPoint());
    if (hit == CAPTION_HIT_NONE) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    if (event->button() != Qt::LeftButton) {
        // Another button cancels a button being held and a drag about to start.
        m_buttons->Cancel();
        m_dragArmed = false;
        return;
    }
    if (m_buttons->Press(hit))
        return;
    if (isWindow())
        raise();
    // The focus comes into the window unless it is already inside.
    if (!IsCaptionActive())
        setFocus(Qt::MouseFocusReason);
    // This only arms the drag. The drag itself starts in mouseMoveEvent once the pointer has moved
    // far enough from the press point.
    m_dragArmed = true;
    m_pressAt = event->globalPosition().toPoint();
}

void CTabbedAutoHideDockingWindow::mouseMoveEvent(QMouseEvent* event)
{
    // This resize lasts until a move arrives without the left button, which ends it even if no
    // release was delivered.
    if (m_resizeEdges) {
        if (event->buttons() & Qt::LeftButton)
            TrackResize(event->globalPosition().toPoint());
        else
            m_resizeEdges = {};
        event->accept();
        return;
    }
    // The cursor follows the edges only while the left button is up. Bottom-left gives the rising
    // diagonal and bottom-right the falling one.
    if (const Qt::Edges edges = ResizeEdges(event->position().toPoint()); !(event->buttons() & Qt::LeftButton)) {
        const bool diagonal = (edges & Qt::BottomEdge) && (edges & (Qt::LeftEdge | Qt::RightEdge));
        if (!edges)
            unsetCursor();
        else if (diagonal)
            setCursor((edges & Qt::LeftEdge) ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor);
        else
            setCursor((edges & Qt::BottomEdge) ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    }
    const int hit = HitTest(event->position().toPoint());
    // While a caption button is held, moves only update that button's pressed look, and no drag
    // can start.
    if (m_buttons->Held() != 0) {
        m_buttons->Move(hit, true);
        event->accept();
        return;
    }
    if (m_dragArmed && (event->buttons() & Qt::LeftButton)) {
        const QPoint global = event->globalPosition().toPoint();
        const int detect = 4;
        // A move of more than 4 pixels on either axis starts the drag. From a press at (100, 50),
        // a move to (103, 55) starts it, but (103, 53) does not. Disarming first means
        // StartCaptionDrag runs once per press.
        if (std::abs(global.x() - m_pressAt.x()) > detect || std::abs(global.y() - m_pressAt.y()) > detect) {
            m_dragArmed = false;
            if (m_owner)
                m_owner->StartCaptionDrag(*this, m_pressAt, global);
        }
        event->accept();
        return;
    }
    m_buttons->Move(hit, event->buttons() & Qt::LeftButton);
    QWidget::mouseMoveEvent(event);
}

void CTabbedAutoHideDockingWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragArmed = false;
    if (m_resizeEdges) {
        m_resizeEdges = {};
        event->accept();
        return;
    }
    // Only a left release ends a held caption button. Release returns the button that was clicked,
    // and that result alone picks the action.
    if (m_buttons->Held() == 0 || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const int clicked = m_buttons->Release(HitTest(event->position().toPoint()));
    if (clicked == CAPTION_HIT_CLOSE)
        CloseByButton();
    else if (clicked == CAPTION_HIT_PIN)
        PinByButton();
}

void CTabbedAutoHideDockingWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int hit = HitTest(event->position().toPoint());
    if (hit != CAPTION_HIT_CAPTION || event->button() != Qt::LeftButton) {
        // Double clicks on the caption's buttons are swallowed; only those off the caption reach
        // the base class.
        if (hit != CAPTION_HIT_NONE)
            event->accept();
        else
            QWidget::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    // Disarmed so that the double click's own press starts no drag after the window floats or
    // docks back.
    m_dragArmed = false;
    FloatOrDockBack();
}

void CTabbedAutoHideDockingWindow::focusInEvent(QFocusEvent* event)
{
    // The window hands the focus to its pane.
    if (m_client && m_client->isVisible())
        m_client->setFocus(event->reason());
    QWidget::focusInEvent(event);
}

void CTabbedAutoHideDockingWindow::leaveEvent(QEvent* event)
{
    m_buttons->Leave();
    QWidget::leaveEvent(event);
}

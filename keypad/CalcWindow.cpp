/*
 * Assembles the calculator pane from the entry line, free-form button, latching angle buttons,
 * keypad and display panel. Every child's command comes to OnChildCommand, which passes an angle
 * command only when SetAngle accepts it. All other commands are re-emitted later from the event
 * loop as command(). Layout positions the children relative to the entry line. It moves the angle
 * buttons and keypad only when their origin changes, and then posts keypadPlaced with the size
 * they take. The owner is asked before an angle change and told after it.
 */
#include "keypad/CalcWindow.h"

#include <QPainter>
#include <QResizeEvent>

#include "keypad/CalcBtn.h"
#include "keypad/CalcBtnMgr.h"
#include "keypad/CalcDisplayWindow.h"
#include "keypad/CalcEdit.h"
#include "keypad/CalcToolbarBtn.h"
#include "keypad/ICalcWindowParent.h"
#include "keypad/KeypadLayout.h"
#include "keypad/PostedSignal.h"
#include "platform/qt/BeepService.h"
#include "platform/qt/VisualStyles.h"
#include "resources/CommandIds.h"

namespace {

constexpr int kSmallButtonWidth = 32;
constexpr int kSmallButtonHeight = 18;
}  // namespace

CCalcWindow::CCalcWindow(ICalcWindowParent* owner, QWidget* parent) : QWidget(parent), m_owner(owner)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_edit = new CCalcEdit(this);
    // SetFontMode resizes only the height, to the line height + 12, so the width set here survives
    // it. The move puts the entry where Layout expects it.
    m_edit->setGeometry(23, 23, 350 - 23, 85 - 23);
    m_edit->SetFontMode(0);
    m_edit->move(27, 27);

    m_freeForm = new CCalcBtn(&m_angleGlyphs, cmd::kFreeFormEntry, AngleGlyph("free-form"), this);
    m_freeForm->setFixedSize(kSmallButtonWidth, kSmallButtonHeight);
    connect(m_freeForm, &CCalcBtn::command, this, &CCalcWindow::OnChildCommand);
    for (std::size_t row = 0; row < kAngleCommands.size(); ++row) {
        const AngleCommand& angle = kAngleCommands[row];
        auto* button = new CCalcToolbarBtn(angle.command, &m_angleGlyphs, static_cast<int>(angle.upGlyph),
                                           static_cast<int>(angle.downGlyph), this);
        button->setFixedSize(kSmallButtonWidth, kSmallButtonHeight);
        connect(button, &CCalcToolbarBtn::command, this, &CCalcWindow::OnChildCommand);
        m_angleButtons[row] = button;
    }

    m_keypad = new CCalcBtnMgr(this);
    m_keypad->BuildKeypad();
    // This is set after BuildKeypad, so help requests from any keypad button reach ShowCommandHelp
    // here.
    m_keypad->SetParent(this);
    connect(m_keypad, &CCalcBtnMgr::command, this, &CCalcWindow::OnChildCommand);

    m_display = new CCalcDisplayWindow(this);
    connect(m_display, &CCalcDisplayWindow::command, this, &CCalcWindow::OnChildCommand);

    // The latch states are set before the first layout, so they match m_angle from the start.
    ShowAngle(m_angle);
    Layout();
}

CCalcWindow::~CCalcWindow()
{
    // The faces chosen on multi-face buttons are written to ConfigOptions while the keypad still
    // exists.
    m_keypad->SaveButtonAlternatives();
}

bool CCalcWindow::SetAngle(AngleUnit unit)
{
    // The calculation thread reads the angle unit while it runs: a change now
    // would convert one argument and its result with different units.
    if (m_owner && (m_owner->IsCalculating() || m_owner->IsCancelPending())) {
        MessageBeep();
        // The clicked button may already have latched itself down, so the buttons are re-latched
        // to the unit still in force.
        ShowAngle(m_angle);
        return false;
    }
    m_angle = unit;
    ShowAngle(unit);
    if (m_owner)
        m_owner->OnAngleChosen(unit);
    return true;
}

void CCalcWindow::ShowAngleSetting(AngleUnit unit)
{
    // Only reflects a unit chosen elsewhere: it neither asks the owner nor notifies it.
    m_angle = unit;
    ShowAngle(m_angle);
}

void CCalcWindow::ShowAngle(AngleUnit unit)
{
    for (std::size_t row = 0; row < kAngleCommands.size(); ++row)
        m_angleButtons[row]->SetDown(kAngleCommands[row].unit == unit);
}

CCalcToolbarBtn* CCalcWindow::AngleButton(AngleUnit unit) const
{
    for (std::size_t row = 0; row < kAngleCommands.size(); ++row)
        if (kAngleCommands[row].unit == unit)
            return m_angleButtons[row];
    return nullptr;
}

void CCalcWindow::EnableFreeFormButton(bool enable)
{
    if (m_freeForm->isEnabled() != enable) {
        m_freeForm->setEnabled(enable);
        m_freeForm->update();
    }
}

void CCalcWindow::EnableAngleButtons(bool enable)
{
    // The angle buttons are only ever enabled together, so the first one stands for all three.
    if (m_angleButtons.front()->isEnabled() == enable)
        return;
    for (auto* button : m_angleButtons) {
        button->setEnabled(enable);
        button->update();
    }
}

void CCalcWindow::ShowCommandHelp(unsigned commandId)
{
    m_display->ShowCommandHelp(commandId);
}

void CCalcWindow::PostFlashButton(int commandId)
{
    // Posted so the flash happens after the current event has been handled.
    PostToEventLoop(this, [this, commandId] { flashButton(commandId); });
}

void CCalcWindow::flashButton(int commandId)
{
    m_keypad->FlashButton(static_cast<unsigned>(commandId));
}

void CCalcWindow::ForwardCommand(int id)
{
    PostToEventLoop(this, [this, id] { emit command(id); });
}

void CCalcWindow::OnChildCommand(int id)
{
    const std::optional<AngleUnit> unit = AngleOfCommand(static_cast<unsigned>(id));
    // A refused angle command is dropped and never reaches command().
    if (unit && !SetAngle(*unit))
        return;
    ForwardCommand(id);
}

void CCalcWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CCalcWindow::Layout()
{
    const int w = width();
    const int h = height();
    // The frame is inset 4 pixels on each side, for example (4,4) to (395,295) in a 400 × 300
    // pane.
    m_frameRect = QRect(QPoint(4, 4), QPoint(w - 5, h - 5));

    // The entry spans the width less 27 pixels on each side and keeps the height its font mode
    // gave it.
    m_edit->setGeometry(27, 27, std::max(1, w - 54), m_edit->height());
    m_entryRect = m_edit->geometry();
    const int entryRight = m_entryRect.left() + m_entryRect.width();
    const int entryBottom = m_entryRect.top() + m_entryRect.height();

    m_freeForm->move(entryRight - kSmallButtonWidth, entryBottom + 5);

    // The angle buttons and the keypad hang below the entry line: they move
    // whenever its left edge or its bottom (its font) changes.
    const QPoint anglesOrigin(m_entryRect.left(), entryBottom + 5);
    if (!m_anglesPlaced || anglesOrigin != m_anglesOrigin) {
        for (int a = 0; a < 3; ++a)
            m_angleButtons[static_cast<std::size_t>(a)]->move(anglesOrigin.x() + 37 * a, anglesOrigin.y());
        m_anglesPlaced = true;
        m_anglesOrigin = anglesOrigin;
    }
    // The keypad hangs 46 pixels below the entry line. Example: an entry bottom of 55 puts the
    // angle buttons at y = 60 and the keypad at y = 101.
    const QPoint keypadOrigin(m_entryRect.left(), entryBottom + 46);
    if (!m_keypadPlaced || keypadOrigin != m_keypadOrigin) {
        m_keypadBottom = m_keypad->LayoutButtons(keypadOrigin.x(), keypadOrigin.y());
        m_keypadPlaced = true;
        m_keypadOrigin = keypadOrigin;
        // The keypad's bottom plus a 27-pixel margin is announced after the layout has finished,
        // not from inside the resize handling.
        const int placedHeight = m_keypadBottom + 27;
        PostToEventLoop(this, [this, placedHeight] { emit keypadPlaced(kPlacedWidth, placedHeight); });
    }

    // The display sits 50 pixels right of the keypad's width, aligned with the keypad's top. Its
    // width shrinks with the pane and never goes below 0.
    m_display->setGeometry(kKeypadWidth + 50, m_keypad->KeypadTop(), std::max(0, w - kKeypadWidth - 77),
                           kKeypadHeight);
    update();
}

void CCalcWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // The classic raised edge is drawn only when no themed pane could be drawn.
    if (!visual_styles::DrawThemedPane(painter, m_frameRect, this))
        visual_styles::DrawClassicRaisedEdge(painter, m_frameRect, this);
}

/*
 * Draws the side panel from a CDisplayModel. Each public setter hands the change to the model and
 * repaints only when the model reports a change. paintEvent then picks what to draw from the
 * model's CurrentContent. While busy, the spinner and cancel button are shown as child widgets at
 * positions the model computes, and the cancel button's command is re-emitted later from the event
 * loop. Text content gets a status icon, a bold heading and a wrapped body; the cancelling notice
 * is drawn as a centred band.
 */
#include "keypad/CalcDisplayWindow.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QIcon>
#include <QPainter>
#include <QStyle>

#include "keypad/BusySpinner.h"
#include "keypad/CalcBtn.h"
#include "keypad/PaletteSchemeColors.h"
#include "keypad/PostedSignal.h"
#include "keypad/WrappedText.h"
#include "platform/qt/ColorRef.h"
#include "platform/qt/VisualStyles.h"
#include "resources/CommandIds.h"
#include "settings/ColorScheme.h"

namespace {

// A status icon: the style's message-box icon, and the drawn glyph where the
// style has none.
struct StatusIcon {
    // Used first; the glyph in the icon strip is drawn only when the style gives a null icon.
    QStyle::StandardPixmap standard;
    unsigned glyph;
};
constexpr StatusIcon kErrorIcon{QStyle::SP_MessageBoxCritical, IconGlyph("error")};
constexpr StatusIcon kHelpIcon{QStyle::SP_MessageBoxQuestion, IconGlyph("help")};
constexpr StatusIcon kMessageIcon{QStyle::SP_MessageBoxInformation, IconGlyph("info")};

// Wrapped text in rect, one line per line spacing.
void DrawWrappedText(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
                     Qt::Alignment horizontal)
{
    // Each returned line gets its own strip, one line spacing high, stacked down from the rect's
    // top.
    const int lineHeight = QFontMetrics(font).lineSpacing();
    painter.setFont(font);
    const QStringList lines = WrapText(text, font, rect.width(), rect.height());
    for (int i = 0; i < lines.size(); ++i) {
        const QRect lineRect(rect.left(), rect.top() + i * lineHeight, rect.width(), lineHeight);
        // TextSingleLine keeps each wrapped line on one row, even if it holds a line-break
        // character.
        painter.drawText(lineRect, static_cast<int>(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine,
                         lines[i]);
    }
}

}  // namespace

CCalcDisplayWindow::CCalcDisplayWindow(QWidget* parent)
    : QWidget(parent), m_icons(kStripIcons), m_cancelGlyph(kStripCancel)
{
    setFocusPolicy(Qt::NoFocus);
    // paintEvent fills the whole rect itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_normalFont = font();
    m_normalFont.setFamily(QStringLiteral("Arial"));
    // The style hint gives a sans-serif fallback when Arial is not installed.
    m_normalFont.setStyleHint(QFont::SansSerif);
    m_boldFont = m_normalFont;
    m_boldFont.setWeight(QFont::Bold);

    m_spinner = new CBusySpinner(this);
    m_spinner->hide();
    m_cancel = new CCalcBtn(&m_cancelGlyph, cmd::kClearAll, 0, this);
    m_cancel->setFixedSize(110, 27);
    m_cancel->hide();
    // The emit runs later from the event loop, after the button's own click handling has returned.
    connect(m_cancel, &CCalcBtn::command, this,
            [this](int id) { PostToEventLoop(this, [this, id] { emit command(id); }); });
    InstallPaletteSchemeColors();
    ApplyColorScheme();
}

CCalcDisplayWindow::~CCalcDisplayWindow()
{
    // Stops the spinner's animation while the spinner still exists. This does nothing when not
    // busy, because SetBusy(false) then reports no change.
    HideBusy();
}

void CCalcDisplayWindow::Changed(bool changed)
{
    if (changed)
        update();
}

void CCalcDisplayWindow::SetErrorDetail(const std::string& text) { Changed(m_model.SetErrorDetail(text)); }
void CCalcDisplayWindow::ClearErrorDetail() { Changed(m_model.ClearErrorDetail()); }
void CCalcDisplayWindow::SetMessage(const std::string& text) { Changed(m_model.SetMessage(text)); }
void CCalcDisplayWindow::ClearMessage() { Changed(m_model.ClearMessage()); }
void CCalcDisplayWindow::ShowMessageString(unsigned id) { Changed(m_model.ShowMessageString(id)); }
void CCalcDisplayWindow::ShowCommandHelp(unsigned commandId) { Changed(m_model.ShowCommandHelp(commandId)); }
void CCalcDisplayWindow::ShowCancelling() { Changed(m_model.SetCancelling(true)); }
void CCalcDisplayWindow::HideCancelling() { Changed(m_model.SetCancelling(false)); }

void CCalcDisplayWindow::ShowBusy()
{
    // SetBusy returns whether the state changed, so a repeated ShowBusy neither restarts the
    // spinner nor repositions the controls.
    if (!m_model.SetBusy(true))
        return;
    m_spinner->show();
    m_cancel->show();
    m_spinner->Start();
    PlaceBusyControls();
    update();
}

void CCalcDisplayWindow::HideBusy()
{
    if (!m_model.SetBusy(false))
        return;
    m_spinner->Stop();
    m_spinner->hide();
    m_cancel->hide();
    update();
}

void CCalcDisplayWindow::ApplyColorScheme()
{
    m_background = ColorFromColorRef(GetCurrentColorScheme().m_crBackground);
    QPalette p = palette();
    p.setColor(QPalette::Window, m_background);
    setPalette(p);
    update();
}

void CCalcDisplayWindow::PlaceBusyControls()
{
    // When the model gives no position, that control stays where it was.
    if (const auto at = CDisplayModel::AnimationPosition(width(), height()))
        m_spinner->move(at->x, at->y);
    if (const auto at = CDisplayModel::CancelButtonPosition(width(), height()))
        m_cancel->move(at->x, at->y);
}

void CCalcDisplayWindow::resizeEvent(QResizeEvent* event)
{
    // Controls are only repositioned while they are visible and the panel has a real size;
    // ShowBusy places them again on the next show.
    if (m_model.IsBusy() && width() > 0 && height() > 0)
        PlaceBusyControls();
    QWidget::resizeEvent(event);
}

void CCalcDisplayWindow::mousePressEvent(QMouseEvent* event)
{
    // A left click drops the message; ClearMessage repaints only if the model actually had one.
    if (event->button() == Qt::LeftButton)
        ClearMessage();
    QWidget::mousePressEvent(event);
}

void CCalcDisplayWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, m_background);
    // With themes, a flat one-pixel border in the Mid colour is drawn, inset by one pixel on the
    // right and bottom so it lies inside the widget. Without themes, a classic sunken edge is
    // drawn.
    if (visual_styles::ThemesAvailable()) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        visual_styles::DrawClassicSunkenEdge(painter, r, this);
    }
    painter.setPen(QColor(0x1E, 0x1E, 0x1E));
    switch (m_model.CurrentContent()) {
    case CDisplayModel::Content::Cancelling:
        PaintCancelling(painter);
        break;
    case CDisplayModel::Content::ErrorDetail:
    case CDisplayModel::Content::Message:
    case CDisplayModel::Content::Help:
        PaintTextContent(painter);
        break;
    case CDisplayModel::Content::Busy:
    // Busy shows nothing beyond the background because the spinner and cancel button paint
    // themselves as child widgets.
    case CDisplayModel::Content::Nothing:
        break;
    }
}

void CCalcDisplayWindow::PaintCancelling(QPainter& painter)
{
    const QFontMetrics metrics(m_normalFont);
    // The band is two lines high, centred vertically, with 10-pixel side margins. Example: height
    // 100 and line spacing 16 give a 32-pixel band at y = 34.
    const int band = 2 * metrics.lineSpacing();
    const QRect bandRect(10, (height() - band) / 2, std::max(0, width() - 20), band);
    DrawWrappedText(painter, bandRect, QString::fromStdString(NormalizeLineBreaks(m_model.Body())),
                    m_normalFont, Qt::AlignHCenter);
}

void CCalcDisplayWindow::DrawIcon(QPainter& painter, QStyle::StandardPixmap standard, unsigned glyph) const
{
    const QIcon icon = style()->standardIcon(standard, nullptr, this);
    const QRect at(10, 10, 16, 16);
    if (!icon.isNull())
        icon.paint(&painter, at);
    else
        m_icons.Draw(painter, static_cast<int>(glyph), at.topLeft());
}

void CCalcDisplayWindow::PaintTextContent(QPainter& painter)
{
    const auto content = m_model.CurrentContent();
    // Only error detail and message have their own icons; any other text content (the help) gets
    // the question icon.
    const StatusIcon& icon = content == CDisplayModel::Content::ErrorDetail ? kErrorIcon
                             : content == CDisplayModel::Content::Message   ? kMessageIcon
                                                                            : kHelpIcon;
    DrawIcon(painter, icon.standard, icon.glyph);

    const QString heading = QString::fromStdString(m_model.Heading());
    const QFontMetrics boldMetrics(m_boldFont);
    // The heading starts at x = 36, right of the 16-pixel icon at x = 10, and its box is capped 10
    // pixels inside the right edge. Example: width 200 and a 180-pixel heading give min(190, 226)
    // = 190, so the text gets 154 pixels and is elided.
    const int headingRight = std::min(width() - 10, 46 + boldMetrics.horizontalAdvance(heading));
    painter.setFont(m_boldFont);
    painter.drawText(QRect(36, 10, std::max(0, headingRight - 36), 16), Qt::AlignLeft | Qt::AlignVCenter,
                     boldMetrics.elidedText(heading, Qt::ElideRight, std::max(0, headingRight - 36)));

    // The body runs from y = 42 to 5 pixels above the bottom, with 10-pixel margins on both sides.
    const QRect body(10, 42, std::max(0, width() - 20), std::max(0, height() - 5 - 42));
    DrawWrappedText(painter, body, QString::fromStdString(NormalizeLineBreaks(m_model.Body())),
                    m_normalFont, Qt::AlignLeft);
}

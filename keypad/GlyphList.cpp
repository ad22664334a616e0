/*
 * Draws cells of a glyph strip whose labels come from the table found by strip id. Draw clips to
 * the cell and halves the opacity of a disabled glyph. It then paints either an icon (a filled
 * disc with white bold text) or a label of up to three runs. Each label run is measured with Qt
 * font metrics, placed by FitGlyphLabel and drawn scaled about the cell's centre. Every painter
 * change happens between Draw's save and restore.
 */
#include "keypad/GlyphList.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "keypad/GlyphFit.h"

namespace {

QColor ToneColor(GlyphTone tone)
{
    // Plain and any unlisted tone fall through to the dark default colour.
    switch (tone) {
    case GlyphTone::Digit: return QColor(0x1A, 0x23, 0x5A);
    case GlyphTone::Operator: return QColor(0x9A, 0x1B, 0x1B);
    case GlyphTone::Function: return QColor(0x1F, 0x4E, 0x8C);
    case GlyphTone::Clear: return QColor(0xC0, 0x28, 0x1E);
    case GlyphTone::Latched: return QColor(0x0B, 0x5C, 0xAD);
    case GlyphTone::ErrorIcon: return QColor(0xD3, 0x2F, 0x2F);
    case GlyphTone::HelpIcon: return QColor(0x1E, 0x6F, 0xC8);
    case GlyphTone::InfoIcon: return QColor(0x2E, 0x7D, 0x32);
    case GlyphTone::Plain: break;
    }
    return QColor(0x20, 0x20, 0x20);
}

bool IsIcon(GlyphTone tone)
{
    return tone == GlyphTone::ErrorIcon || tone == GlyphTone::HelpIcon || tone == GlyphTone::InfoIcon;
}

QFont GlyphFont(const GlyphStripSpec& spec, QFont::Weight weight, double scale = 1.0)
{
    // Uses the application font only when a QApplication exists. The pixel size is rounded and
    // never goes below 6, so a size of 14 at scale 0.62 gives 8.68 + 0.5, which truncates to 9.
    QFont font = qApp ? QApplication::font() : QFont();
    font.setPixelSize(std::max(6, static_cast<int>(spec.fontPixelSize * scale + 0.5)));
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void DrawIcon(QPainter& painter, const GlyphStripSpec& spec, const GlyphLabel& label, QRectF cell)
{
    // Inset by half a pixel so that the disc's antialiased edge stays inside the cell's clip
    // rectangle.
    const QRectF disc = cell.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToneColor(label.tone));
    painter.drawEllipse(disc);
    painter.setPen(Qt::white);
    painter.setFont(GlyphFont(spec, QFont::Bold));
    painter.drawText(disc, Qt::AlignCenter, QString::fromUtf8(label.text.data(), label.text.size()));
}

GlyphRun MeasureRun(const QFontMetricsF& metrics, const QString& text)
{
    // The advance places the next run. The tight bounding box gives the ink's left and right with
    // the pen at 0, which is what GlyphRun holds.
    const QRectF ink = metrics.tightBoundingRect(text);
    return {metrics.horizontalAdvance(text), ink.left(), ink.right()};
}

void DrawLabel(QPainter& painter, const GlyphStripSpec& spec, const GlyphLabel& label, QRectF cell)
{
    // Bold for a bold strip or a latched key, demibold for digits, and normal for everything else.
    const QFont::Weight weight = spec.bold || label.tone == GlyphTone::Latched ? QFont::Bold
                                 : label.tone == GlyphTone::Digit                ? QFont::DemiBold
                                                                                 : QFont::Normal;
    const QFont mainFont = GlyphFont(spec, weight);
    const QFont smallFont = GlyphFont(spec, weight, 0.62);
    const QFontMetricsF main(mainFont);
    const QFontMetricsF small(smallFont);
    const QString text = QString::fromUtf8(label.text.data(), label.text.size());
    const QString sup = QString::fromUtf8(label.superscript.data(), label.superscript.size());
    const QString pre = QString::fromUtf8(label.prescript.data(), label.prescript.size());

    GlyphRuns runs;
    runs.text = MeasureRun(main, text);
    if (!pre.isEmpty())
        runs.prescript = MeasureRun(small, pre);
    if (!sup.isEmpty())
        runs.superscript = MeasureRun(small, sup);
    const GlyphFit fit = FitGlyphLabel(runs, cell.width());

    // The label is laid out at its own size around the cell's middle and
    // scaled there, so that a label drawn smaller stays centred.
    const QPointF middle = cell.center();
    painter.translate(middle);
    painter.scale(fit.scale, fit.scale);
    // Shifting by the ink's middle centres the ink, not the pen origin. Shifting back by the
    // centre's y lets the cell's own y coordinates below apply, with vertical scaling pivoting on
    // the cell's middle.
    painter.translate(-fit.InkMiddle(), -middle.y());

    // Centres the main font's ascent-minus-descent box in the cell. For example, with top 0,
    // height 24, ascent 11 and descent 3, the baseline is 16, and the small runs sit 0.42 of the
    // ascent higher, at 11.38.
    const double baseline = cell.top() + (cell.height() + main.ascent() - main.descent()) / 2.0;
    const double raised = baseline - main.ascent() * 0.42;
    painter.setPen(ToneColor(label.tone));
    if (!pre.isEmpty()) {
        painter.setFont(smallFont);
        painter.drawText(QPointF(fit.prescriptX, raised), pre);
    }
    painter.setFont(mainFont);
    painter.drawText(QPointF(fit.textX, baseline), text);
    if (!sup.isEmpty()) {
        painter.setFont(smallFont);
        painter.drawText(QPointF(fit.superscriptX, raised), sup);
    }
}

}  // namespace

CGlyphList::CGlyphList(int stripId) : m_spec(FindGlyphStrip(stripId)) {}

QSize CGlyphList::CellSize() const
{
    return m_spec ? QSize(m_spec->cellWidth, m_spec->cellHeight) : QSize();
}

int CGlyphList::Count() const
{
    return m_spec ? static_cast<int>(m_spec->labels.size()) : 0;
}

void CGlyphList::Draw(QPainter& painter, int index, QPoint topLeft, bool enabled) const
{
    // With no strip spec or an index outside the strip, nothing is drawn and the painter is left
    // untouched.
    if (!m_spec || index < 0 || index >= Count())
        return;
    const GlyphLabel& label = m_spec->labels[static_cast<std::size_t>(index)];
    const QRectF cell(topLeft, QSizeF(m_spec->cellWidth, m_spec->cellHeight));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(cell);
    if (!enabled)
        painter.setOpacity(0.5);
    if (IsIcon(label.tone))
        DrawIcon(painter, *m_spec, label, cell);
    else
        DrawLabel(painter, *m_spec, label, cell);
    painter.restore();
}

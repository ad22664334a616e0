#include "panes/ElidedNumberDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QToolTip>

#include "panes/PaneText.h"

namespace {

const QStyle* StyleOf(const QStyleOptionViewItem& item)
{
    return item.widget ? item.widget->style() : QApplication::style();
}

// The style's rectangle for item's text. The style lays the whole text out to
// find it; what lies beyond the longest text a column shows does not move it,
// so a longer one (megabytes, from a file) is handed over shortened.
QRect TextRectOf(const QStyleOptionViewItem& item)
{
    if (item.text.size() <= static_cast<qsizetype>(kLongestMeasuredText))
        return StyleOf(item)->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
    QStyleOptionViewItem shortened = item;
    shortened.text.truncate(static_cast<qsizetype>(kLongestMeasuredText));
    return StyleOf(item)->subElementRect(QStyle::SE_ItemViewItemText, &shortened, item.widget);
}

}  // namespace

QString ElideShownNumber(const QString& text, const QFontMetricsF& metrics, qreal width)
{
    const std::string cut = ElideNumberText(text.toStdString(), width, [&metrics](std::string_view piece) {
        return metrics.horizontalAdvance(QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())));
    });
    return QString::fromStdString(cut);
}

void RedrawTextsAfterScroll(QAbstractScrollArea& view, int dx)
{
    if (dx != 0)
        view.viewport()->update();
}

QRect CElidedNumberDelegate::InView(const QStyleOptionViewItem& item, const QRect& text)
{
    // The item's rectangle is in the coordinates of the view's viewport.
    const auto* view = qobject_cast<const QAbstractItemView*>(item.widget);
    if (!view)
        return text;
    const CTextSpan shown = TextSpanInView({text.left(), text.left() + text.width()}, view->viewport()->width());
    return QRect(shown.m_nLeft, text.top(), shown.Width(), text.height());
}

QString CElidedNumberDelegate::CutTo(const QStyleOptionViewItem& item, const QRect& textRect)
{
    // The style sets the text in from the rectangle by the focus frame's
    // margin and one pixel on each side.
    const int margin = StyleOf(item)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    return ElideShownNumber(item.text, QFontMetricsF(item.font), textRect.width() - 2 * margin);
}

void CElidedNumberDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.textElideMode = Qt::ElideNone;  // cut here
    const QStyle* style = StyleOf(item);
    const QRect whole = TextRectOf(item);
    const QRect inView = InView(item, whole);
    const QString cut = CutTo(item, inView);
    if (inView == whole) {
        item.text = cut;
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        return;
    }
    // Partly out of sight: the cell as it stands without its text, then the
    // text alone in the part in view, in the colour it has in the cell.
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    if (cut.isEmpty())
        return;
    QStyleOptionViewItem text = item;
    text.rect = inView;
    text.text = cut;
    text.features &= ~(QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator);
    text.icon = QIcon();
    text.backgroundBrush = Qt::NoBrush;
    if (item.state & QStyle::State_Selected)
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            text.palette.setColor(group, QPalette::Text, item.palette.color(group, QPalette::HighlightedText));
    text.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    style->drawControl(QStyle::CE_ItemViewItem, &text, painter, item.widget);
}

bool CElidedNumberDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!event || !view || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    if (item.text.isEmpty() || CutTo(item, InView(item, TextRectOf(item))) == item.text) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), QString::fromStdString(WholeTextTip(item.text.toStdString())),
                       view->viewport(), option.rect);
    return true;
}

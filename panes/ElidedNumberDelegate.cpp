#include "panes/ElidedNumberDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QToolTip>

#include "panes/PaneText.h"

QString ElideShownNumber(const QString& text, const QFontMetricsF& metrics, qreal width)
{
    const std::string cut = ElideNumberText(text.toStdString(), width, [&metrics](std::string_view piece) {
        return metrics.horizontalAdvance(QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())));
    });
    return QString::fromStdString(cut);
}

QString CElidedNumberDelegate::CutToItem(const QStyleOptionViewItem& option) const
{
    // The room the style gives the text: its rectangle less the focus
    // frame's margin and one pixel on each side.
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return ElideShownNumber(option.text, QFontMetricsF(option.font), textRect.width() - 2 * margin);
}

QString CElidedNumberDelegate::ShownText(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    return CutToItem(item);
}

void CElidedNumberDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.text = CutToItem(item);
    item.textElideMode = Qt::ElideNone;  // cut already
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
}

bool CElidedNumberDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!event || !view || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    if (item.text.isEmpty() || CutToItem(item) == item.text) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), item.text, view->viewport(), option.rect);
    return true;
}

#pragma once
// Number texts cut to their column so that they still read as the same
// number (ElideNumberText), and the item delegate of the history and
// variables lists that draws them so, with the whole text as the tooltip of
// a cut one.

#include <QStyledItemDelegate>

class QFontMetricsF;

// text cut to width in the font of metrics.
QString ElideShownNumber(const QString& text, const QFontMetricsF& metrics, qreal width);

class CElidedNumberDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The text that the item of index is drawn with in option's rectangle.
    QString ShownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    QString CutToItem(const QStyleOptionViewItem& option) const;
};

#pragma once
// Number texts cut to their column so that they still read as the same
// number (ElideNumberText), and the item delegate of the history and
// variables lists that draws them so, with the whole text as the tooltip of
// a cut one. A cell partly out of its view's sight shows its text in the part
// in view, cut to that part (TextSpanInView); the view redraws its texts after
// a horizontal scroll (RedrawTextsAfterScroll).

#include <QStyledItemDelegate>

class QAbstractScrollArea;
class QFontMetricsF;

// text cut to width in the font of metrics.
QString ElideShownNumber(const QString& text, const QFontMetricsF& metrics, qreal width);

// Call from a view's scrollContentsBy after the base class: a horizontal
// scroll moves the part of each cell in view, and with it where its text is
// laid out and how it is cut, so the scrolled pixels are stale.
void RedrawTextsAfterScroll(QAbstractScrollArea& view, int dx);

class CElidedNumberDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    // Where the text of item goes: text, the style's rectangle for it,
    // narrowed to the part of it in the view's sight.
    static QRect InView(const QStyleOptionViewItem& item, const QRect& text);
    // item's text cut to textRect.
    static QString CutTo(const QStyleOptionViewItem& item, const QRect& textRect);
};

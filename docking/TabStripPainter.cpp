/*
 * Draws the parts of a tab strip with QPainter, using the colours and fonts of a TabPaintContext:
 * the strip's background and frame, each tab item with its icon and cut text, and the close and
 * scroll buttons. Lines are one-pixel rectangle fills with an exclusive end, so a zero or reversed
 * span draws nothing. Painting the background before the items lets a selected tab's fill cover
 * the band's line, joining the tab to its window. Both buttons get their edge from one shared
 * helper, which draws nothing for the normal look.
 */
#include "docking/TabStripPainter.h"

#include <QPainter>
#include <QPolygon>

#include "docking/CaptionPainter.h"
#include "docking/core/TabColours.h"
#include "docking/core/TabLayout.h"

namespace dockwins {

namespace {

// Fills row y from x1 up to, but not including, x2.
void HLine(QPainter& painter, int x1, int x2, int y, const QColor& colour)
{
    if (x2 > x1)
        painter.fillRect(QRect(x1, y, x2 - x1, 1), colour);
}

void VLine(QPainter& painter, int x, int y1, int y2, const QColor& colour)
{
    if (y2 > y1)
        painter.fillRect(QRect(x, y1, 1, y2 - y1), colour);
}

// A pressed button gets a sunken edge and any other look except Normal a raised one. The top line
// stops one pixel short, so the right edge's colour takes the top-right corner, while the bottom
// line runs through its corner.
void TabButtonEdge(QPainter& painter, const TabPaintContext& context, const QRect& r, TabButtonLook look)
{
    if (look == TabButtonLook::Normal || r.isEmpty())
        return;
    const bool pressed = look == TabButtonLook::Pressed;
    const QColor topLeft = pressed ? context.shadow : context.light;
    const QColor bottomRight = pressed ? context.light : context.shadow;
    HLine(painter, r.left(), r.right(), r.top(), topLeft);
    VLine(painter, r.left(), r.top(), r.bottom(), topLeft);
    HLine(painter, r.left(), r.right() + 1, r.bottom(), bottomRight);
    VLine(painter, r.right(), r.top(), r.bottom(), bottomRight);
}

}  // namespace

void PaintTabStripBackground(QPainter& painter, const TabPaintContext& context, const QRect& strip, unsigned style)
{
    painter.fillRect(strip, context.background);
    if (strip.isEmpty())
        return;
    // right and bottom are made exclusive, because QRect's right() and bottom() are the last
    // pixel, so right - 1 is the last column.
    const int left = strip.left(), right = strip.right() + 1, top = strip.top(), bottom = strip.bottom() + 1;
    // With a strip at y 100, the band covers rows 100 to 102 and the dark line lies on 103. A
    // strip shorter than 3 gets a thinner band.
    if (style & TAB_BOTTOM) {
        // The band that joins the window above, with a dark line under it.
        painter.fillRect(QRect(left, top, strip.width(), std::min(3, strip.height())), context.buttonFace);
        HLine(painter, left, right, top + 3, context.text);
        return;
    }
    // Tabs at the top: a two-pixel band along the bottom with a light line just above it, at
    // bottom - 3.
    painter.fillRect(QRect(left, bottom - 2, strip.width(), 2), context.buttonFace);
    HLine(painter, left, right, bottom - 3, context.light);
    // The frame: light at the top and left, shadow at the right, unless flat.
    HLine(painter, left, right, top, context.light);
    VLine(painter, left, top, bottom - 2, context.light);
    VLine(painter, right - 1, top, bottom - 2, (style & TAB_FLATEDGE) ? context.light : context.shadow);
}

void PaintTabItem(QPainter& painter, const TabPaintContext& context, const TabItemPaint& item)
{
    const QRect& r = item.rect;
    if (r.width() <= 0)
        return;
    const bool selected = item.state & kTabItemSelected;
    const bool hot = item.state & kTabItemHot;
    const bool highlighted = item.state & kTabItemHighlighted;
    const int left = r.left(), right = r.right() + 1;
    if (selected) {
        // Raised: joined to the window on the strip's edge side.
        const int top = item.bottom ? item.stripRect.top() + 3 : r.top() + 2;
        const int bottom = item.bottom ? r.bottom() + 1 - 2 : item.stripRect.bottom() + 1 - 2;
        painter.fillRect(QRect(left, top, r.width(), bottom - top), highlighted ? context.highlight : context.selectedFill);
        VLine(painter, left, top, bottom, context.light);
        VLine(painter, right - 1, top, bottom, context.text);
        if (item.bottom)
            HLine(painter, left, right, bottom - 1, context.text);
        else
            HLine(painter, left, right - 1, top, context.light);
    } else {
        // A highlighted unselected tab is filled inside a 3-pixel top margin and a 2-pixel bottom
        // margin.
        if (highlighted)
            painter.fillRect(QRect(left, r.top() + 3, r.width(), r.height() - 5), context.highlight);
        // The right-hand separator is left out before a selected tab, whose own light left edge
        // stands there. Its insets are 6 and 3 on a bottom strip, 4 and 5 on a top one.
        if (!item.nextIsSelected)
            VLine(painter, right - 1, r.top() + (item.bottom ? 6 : 4), r.bottom() + 1 - (item.bottom ? 3 : 5),
                  context.shadow);
    }

    const QFont& font = selected ? context.selectedFont : context.normalFont;
    // A null icon is laid out with no width, so the text starts at the left. The rectangle is
    // passed with exclusive right and bottom.
    const TabItemContent content =
        LayOutTabItem({left, r.top(), right, r.bottom() + 1}, item.icon.isNull() ? 0 : item.iconSize,
                      item.iconSize, context.imageOffset, !item.text.isEmpty());
    if (content.showImage) {
        const RECT& i = content.image;
        item.icon.paint(&painter, QRect(i.left, i.top, i.Width(), i.Height()));
    }
    if (content.showText) {
        QColor colour;
        switch (ChooseTabTextRole(selected, hot, highlighted)) {
        case TabTextRole::HighlightedText: colour = context.highlightedText; break;
        case TabTextRole::HotTrack: colour = context.hotText; break;
        case TabTextRole::Selected: colour = context.selectedText; break;
        case TabTextRole::Inactive: colour = context.inactiveText; break;
        }
        // A text that does not fit keeps its start, cut with "...": one
        // character at least, clipped to the tab.
        DrawEllipsisText(painter, font, content.text, true, item.text, colour);
    }
}

void PaintTabCloseButton(QPainter& painter, const TabPaintContext& context, const QRect& button, TabButtonLook look)
{
    if (button.isEmpty())
        return;
    TabButtonEdge(painter, context, button, look);
    // In a 16-pixel button the cross runs from 4,4 to 11,11 relative to its corner; pressed, it
    // moves one pixel right and down, to 5,5 through 12,12.
    const int shift = look == TabButtonLook::Pressed ? 1 : 0;
    const QRect x = button.adjusted(4 + shift, 4 + shift, -4 + shift, -4 + shift);
    // Saving and restoring keeps the caller's pen and brush for whatever is painted next.
    painter.save();
    painter.setPen(QPen(context.inactiveText, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(x.topLeft(), x.bottomRight());
    painter.drawLine(x.topRight(), x.bottomLeft());
    painter.restore();
}

void PaintTabScrollButton(QPainter& painter, const TabPaintContext& context, const QRect& button, bool right,
                          bool enabled, TabButtonLook look)
{
    if (button.isEmpty())
        return;
    TabButtonEdge(painter, context, button, look);
    const int shift = look == TabButtonLook::Pressed ? 1 : 0;
    // The centre moves with the same pressed shift. The triangle is 4 wide and 8 tall, with its
    // point towards the scroll direction.
    const int cx = button.left() + button.width() / 2 + shift;
    const int cy = button.top() + button.height() / 2 + shift;
    QPolygon triangle;
    if (right)
        triangle << QPoint(cx - 2, cy - 4) << QPoint(cx + 2, cy) << QPoint(cx - 2, cy + 4);
    else
        triangle << QPoint(cx + 2, cy - 4) << QPoint(cx - 2, cy) << QPoint(cx + 2, cy + 4);
    painter.save();
    painter.setPen(context.inactiveText);
    // Disabled, only the triangle's outline is drawn.
    painter.setBrush(enabled ? QBrush(context.inactiveText) : QBrush(Qt::NoBrush));
    painter.drawPolygon(triangle);
    painter.restore();
}

}  // namespace dockwins

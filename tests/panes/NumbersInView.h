#pragma once
// Whether a number shown in a cell of a pane reads as that number in the
// part of the cell in view: what is painted over that part lies wholly in
// the viewport, and a cut keeps the sign, the first digits, the ellipsis and
// the whole exponent there.

#include <QAbstractItemView>
#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "PaintedText.h"
#include "settings/DigitGrouping.h"

// Long numbers as the engine stores them: with and without exponents,
// negative, fractions; shown grouped or not.
inline const char* const kLongNumbers[] = {
    "-2.8242294079603478742934215780245346E+456573",
    "4.4706569031563282637294163E+903086",
    "-123456789012345678.9E-1234",
    "123456789012345678901234567890",
    "-1234567.891",
    "-0.000012345678901234567890123",
    "0.33333333333333333333333333333333",
};

// A number text read as a decimal: its sign, its significant digits (from
// the first that is not 0) and the power of ten of the first of them.
struct CDecimalReading {
    bool negative = false;
    QString digits;
    long long exponent = 0;
};

// Grouping separators are skipped; nothing for a text that is not a number
// or is zero.
inline std::optional<CDecimalReading> ReadDecimal(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([-+]?)([0-9,]*)(?:\\.([0-9]*))?(?:[eE]([-+]?[0-9]+))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString integer = match.captured(2).remove(',');
    const QString digits = integer + match.captured(3);
    const qsizetype first = digits.indexOf(QRegularExpression(QStringLiteral("[1-9]")));
    if (first < 0)
        return std::nullopt;
    CDecimalReading reading;
    reading.negative = match.captured(1) == "-";
    reading.digits = digits.mid(first);
    reading.exponent = static_cast<long long>(integer.size()) - 1 - first + match.captured(4).toLongLong();
    return reading;
}

// Whether shown reads as number: number whole, or cut behind its first
// significant digits with the ellipsis, its sign and its power of ten kept
// (its own exponent whole, or one put in place of integer digits).
inline ::testing::AssertionResult ReadsAsNumber(const QString& shown, const QString& number)
{
    if (shown == number)
        return ::testing::AssertionSuccess();
    static const QRegularExpression cut(QStringLiteral("^[-+]?[0-9.,]*[0-9]\u2026([eE][-+]?[0-9]+)?$"));
    const auto whole = ReadDecimal(number);
    QString uncut = shown;
    const auto part = cut.match(shown).hasMatch() ? ReadDecimal(uncut.remove(QChar(0x2026))) : std::nullopt;
    if (!whole || !part || part->negative != whole->negative || part->exponent != whole->exponent ||
        !whole->digits.startsWith(part->digits))
        return ::testing::AssertionFailure() << "\"" << shown.toStdString() << "\" does not read as "
                                             << number.toStdString();
    return ::testing::AssertionSuccess();
}

// Room that a cell keeps beside its text: an item's mark and the margins.
inline constexpr int kCellChrome = 32;

// Checks the cell of view at cell (viewport coordinates) that shows number
// in font, in painted (the view's texts, PaintedTextItems): every text over
// the part of the cell in view lies wholly in the viewport, and it reads as
// the number; only where even the number's shortest cut (sign, first digit,
// ellipsis, exponent) and kCellChrome are wider than that part may it be the
// ellipsis alone or nothing. Where the number is cut, the tooltip over that
// part shows it whole; else there is none.
inline ::testing::AssertionResult ShowsNumberInView(QAbstractScrollArea& view,
                                                    const std::vector<CPaintedText>& painted, const QRect& cell,
                                                    const QString& number, const QFont& font)
{
    QWidget& viewport = *view.viewport();
    const QPoint offset = viewport.mapTo(&view, QPoint(0, 0));
    const QRectF sight(QRect(offset, viewport.size()));
    const QRect inView = cell & viewport.rect();
    if (inView.isEmpty())
        return ::testing::AssertionSuccess();
    const QRectF over = QRectF(inView.translated(offset));
    QString shown;
    int count = 0;
    for (const CPaintedText& item : painted) {
        const qreal middle = item.box.center().y();
        if (middle < over.top() || middle > over.bottom() || item.box.right() <= over.left() ||
            item.box.left() >= over.right())
            continue;
        if (item.box.left() < sight.left() - 0.5 || item.box.right() > sight.right() + 0.5)
            return ::testing::AssertionFailure() << "\"" << item.text.toStdString() << "\" runs from x "
                                                 << item.box.left() << " to " << item.box.right()
                                                 << ", out of the viewport's " << sight.left() << " to "
                                                 << sight.right();
        shown = item.text;
        ++count;
    }
    if (count > 1)
        return ::testing::AssertionFailure() << count << " texts over the cell of " << number.toStdString();
    if (shown.isEmpty() || shown == QStringLiteral("\u2026")) {
        const auto reading = ReadDecimal(number);
        if (!reading)
            return ::testing::AssertionFailure() << number.toStdString() << " is not a number";
        const QString shortest = QString(reading->negative ? "-" : "") + reading->digits.left(1) +
                                 QStringLiteral("\u2026E") + (reading->exponent < 0 ? "-" : "+") +
                                 QString::number(std::abs(reading->exponent));
        if (QFontMetricsF(font).horizontalAdvance(shortest) + kCellChrome <= inView.width())
            return ::testing::AssertionFailure() << "\"" << shown.toStdString() << "\" for "
                                                 << number.toStdString() << " in " << inView.width()
                                                 << " pixels in view";
    } else if (auto reads = ReadsAsNumber(shown, number); !reads) {
        return reads;
    }
    const std::string tip = ToolTipAt(viewport, inView.center());
    const std::string expected = shown == number ? std::string() : number.toStdString();
    if (tip != expected)
        return ::testing::AssertionFailure() << "the tooltip over \"" << shown.toStdString() << "\" is \"" << tip
                                             << "\"";
    return ::testing::AssertionSuccess();
}

// A cell that shows a number: where it is (viewport coordinates), the
// number as the cell shows it whole, and its font.
struct CNumberCell {
    QRect cell;
    QString number;
    QFont font;
};

// The cells of column of view, each with the text it shows whole, in the
// view's font.
inline std::vector<CNumberCell> CellsOfColumn(const QAbstractItemView& view, int column)
{
    std::vector<CNumberCell> cells;
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        const QModelIndex index = view.model()->index(row, column);
        cells.push_back({view.visualRect(index), index.data().toString(), view.font()});
    }
    return cells;
}

// Expects each cell of view that cells gives to show its number as
// ShowsNumberInView has it: with digit grouping on in all windows and off
// (group(grouping) sets it), with view resized to each of widths (and
// height), scrolled across to its start, middle and end.
template <class Group, class Cells>
void ExpectNumbersReadInView(QAbstractScrollArea& view, std::initializer_list<int> widths, int height, Group group,
                             Cells cells)
{
    for (const DigitGrouping grouping : {DigitGrouping::Off, DigitGrouping::AllWindows}) {
        group(grouping);
        for (const int width : widths) {
            view.resize(width, height);
            QApplication::processEvents();
            const int end = view.horizontalScrollBar()->maximum();
            for (const int scroll : {0, end / 2, end}) {
                view.horizontalScrollBar()->setValue(scroll);
                const std::vector<CPaintedText> painted = PaintedTextItems(view);
                for (const CNumberCell& cell : cells())
                    EXPECT_TRUE(ShowsNumberInView(view, painted, cell.cell, cell.number, cell.font))
                        << "grouping " << static_cast<int>(grouping) << ", " << width << " pixels wide, scrolled " << scroll;
            }
        }
    }
}

// The part of view's viewport that is painted anew when it is scrolled
// across to position, after it was painted whole.
inline QRegion RepaintedAfterHorizontalScroll(QAbstractScrollArea& view, int position)
{
    struct Recorder : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } recorder;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.window()));
    view.viewport()->repaint();
    view.viewport()->installEventFilter(&recorder);
    view.horizontalScrollBar()->setValue(position);
    QApplication::processEvents();
    view.viewport()->removeEventFilter(&recorder);
    return recorder.painted;
}

// Whether all of view's viewport is painted anew when it is scrolled
// across, as the texts in partly shown cells move with the part in view.
inline ::testing::AssertionResult ScrollingAcrossRepaintsEveryText(QAbstractScrollArea& view)
{
    view.horizontalScrollBar()->setValue(0);
    const int middle = view.horizontalScrollBar()->maximum() / 2;
    if (middle == 0)
        return ::testing::AssertionFailure() << "the view does not scroll across";
    const QRegion stale = QRegion(view.viewport()->rect()) - RepaintedAfterHorizontalScroll(view, middle);
    if (!stale.isEmpty())
        return ::testing::AssertionFailure() << "not painted anew after the scroll: " << stale.boundingRect().x()
                                             << "," << stale.boundingRect().y() << " "
                                             << stale.boundingRect().width() << "x"
                                             << stale.boundingRect().height();
    return ::testing::AssertionSuccess();
}

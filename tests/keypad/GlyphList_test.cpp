#include "keypad/GlyphList.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <utility>

namespace {

int InkPixels(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return ink;
}

QImage Render(const CGlyphList& list, int index, qreal ratio, bool enabled = true)
{
    const QSize cell = list.CellSize();
    QImage image(cell * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    list.Draw(painter, index, QPoint(0, 0), enabled);
    return image;
}

TEST(GlyphList, EveryLabelOfEveryStripDrawsInsideItsCell)
{
    const struct {
        int strip;
        int count;
        QSize cell;
    } strips[] = {
        {kStripAngles, 7, {30, 16}},   {kStripKeypad, 51, {32, 25}}, {kStripEquals, 1, {32, 56}},
        {kStripBackspace, 1, {108, 25}}, {kStripStepBack, 1, {70, 25}}, {kStripCancel, 1, {108, 25}},
        {kStripIcons, 3, {16, 16}},
    };
    for (const auto& s : strips) {
        const CGlyphList list(s.strip);
        ASSERT_EQ(list.Count(), s.count) << s.strip;
        EXPECT_EQ(list.CellSize(), s.cell) << s.strip;
        for (int i = 0; i < s.count; ++i) {
            if (s.strip == kStripKeypad && i == static_cast<int>(KeypadGlyph("unused")))
                continue;  // the one cell no command uses
            EXPECT_GT(InkPixels(Render(list, i, 1.0)), 4) << s.strip << " index " << i;
        }
    }
    // Out-of-range indexes and unknown strips draw nothing.
    const CGlyphList keypad(kStripKeypad);
    EXPECT_EQ(InkPixels(Render(keypad, 51, 1.0)), 0);
    EXPECT_EQ(InkPixels(Render(keypad, -1, 1.0)), 0);
    EXPECT_EQ(CGlyphList(999).Count(), 0);
}

// Ink columns of face index drawn with its cell at (margin, margin) of an
// image larger than the cell by margin on every side: [first, last], or
// (-1, -1) for a face with no ink.
std::pair<int, int> InkColumns(const CGlyphList& list, int index, qreal ratio)
{
    constexpr int margin = 8;
    const QSize cell = list.CellSize();
    QImage image((cell + QSize(2 * margin, 2 * margin)) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        list.Draw(painter, index, QPoint(margin, margin));
    }
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    if (first < 0)
        return {-1, -1};
    const int offset = static_cast<int>(margin * ratio);
    return {first - offset, last - offset};
}

TEST(GlyphList, EveryFaceKeepsClearOfItsCellsSides)
{
    // The labels of the text strips (the icons are discs that fill their
    // cell): no ink on a cell's first or last column of device pixels, nor
    // beyond them, and ink on every face a command uses.
    for (const int strip : {kStripKeypad, kStripAngles, kStripEquals, kStripBackspace, kStripStepBack, kStripCancel})
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            const CGlyphList list(strip);
            const int lastColumn = static_cast<int>(list.CellSize().width() * ratio) - 1;
            for (int i = 0; i < list.Count(); ++i) {
                if (strip == kStripKeypad && i == 40)
                    continue;  // the one cell no command uses
                const auto [first, last] = InkColumns(list, i, ratio);
                EXPECT_GE(first, 1) << "strip " << strip << " index " << i << " ratio " << ratio;
                EXPECT_LE(last, lastColumn - 1) << "strip " << strip << " index " << i << " ratio " << ratio;
            }
        }
}

TEST(GlyphList, DrawsAtTheDevicePixelRatio)
{
    const CGlyphList keypad(kStripKeypad);
    const int single = InkPixels(Render(keypad, 8, 1.0));
    const int twice = InkPixels(Render(keypad, 8, 2.0));
    EXPECT_GT(twice, 2 * single);  // four times the pixels, not a scaled-up copy
}

TEST(GlyphList, DisabledGlyphsAreBlended)
{
    const CGlyphList keypad(kStripKeypad);
    const QImage enabled = Render(keypad, 7, 1.0);
    const QImage disabled = Render(keypad, 7, 1.0, false);
    int maxEnabled = 0, maxDisabled = 0;
    for (int y = 0; y < enabled.height(); ++y)
        for (int x = 0; x < enabled.width(); ++x) {
            maxEnabled = std::max(maxEnabled, qAlpha(enabled.pixel(x, y)));
            maxDisabled = std::max(maxDisabled, qAlpha(disabled.pixel(x, y)));
        }
    EXPECT_EQ(maxEnabled, 255);
    EXPECT_NEAR(maxDisabled, 128, 2);
}

}  // namespace

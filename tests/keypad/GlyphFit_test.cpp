#include "keypad/GlyphFit.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Runs with ink one pixel inside their advance on each side.
GlyphRun Inked(double advance) { return {advance, 1.0, advance - 1.0}; }

struct FitCase {
    const char* what;
    GlyphRuns runs;
    double cellWidth;
    double scale;
    double prescriptX, textX, superscriptX;
    double inkLeft, inkRight;
};

TEST(GlyphFit, NaturalThenCloserThenSmaller)
{
    const FitCase cases[] = {
        // Fits as laid out: the superscript half a pixel after the text's
        // advance, a prescript tucked half a pixel under the text.
        {"plain text", {{}, Inked(20), {}}, 32, 1.0, 0, 0, 0, 1, 19},
        {"text and superscript", {{}, Inked(14), Inked(6)}, 32, 1.0, 0, 0, 14.5, 1, 19.5},
        {"prescript and text", {Inked(6), Inked(14), {}}, 32, 1.0, 0, 5.5, 0, 1, 18.5},
        {"exactly the room", {{}, Inked(31), {}}, 32, 1.0, 0, 0, 0, 1, 30},
        // Half a pixel too wide: the superscript comes half a pixel closer.
        {"superscript closer", {{}, Inked(22), Inked(9)}, 32, 1.0, 0, 0, 22, 1, 30},
        // Closer only down to half a pixel of air between the inks; then
        // the whole label is drawn smaller.
        {"closest, then smaller", {{}, Inked(28), Inked(10)}, 32, 29.0 / 34.5, 0, 0, 26.5, 1, 35.5},
        {"text alone too wide", {{}, Inked(40), {}}, 32, 29.0 / 38.0, 0, 0, 0, 1, 39},
        {"prescript too wide", {Inked(10), Inked(30), {}}, 32, 29.0 / 37.5, 0, 9.5, 0, 1, 38.5},
        // No room at all: the scale is 0, nothing is drawn outside.
        {"no room", {{}, Inked(10), {}}, 2, 0.0, 0, 0, 0, 1, 9},
    };
    for (const auto& c : cases) {
        const GlyphFit fit = FitGlyphLabel(c.runs, c.cellWidth);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.what;
        EXPECT_DOUBLE_EQ(fit.prescriptX, c.prescriptX) << c.what;
        EXPECT_DOUBLE_EQ(fit.textX, c.textX) << c.what;
        EXPECT_DOUBLE_EQ(fit.superscriptX, c.superscriptX) << c.what;
        EXPECT_DOUBLE_EQ(fit.inkLeft, c.inkLeft) << c.what;
        EXPECT_DOUBLE_EQ(fit.inkRight, c.inkRight) << c.what;
        EXPECT_LE(fit.scale * fit.InkWidth(), std::max(0.0, c.cellWidth - 2 * kGlyphSideClearance) + 1e-9) << c.what;
    }
}

TEST(GlyphFit, InkThatOverhangsItsAdvanceCounts)
{
    // A glyph whose ink reaches left of its pen and past its advance.
    const GlyphFit fit = FitGlyphLabel({{}, {28.0, -1.0, 30.0}, {}}, 32);
    EXPECT_DOUBLE_EQ(fit.InkWidth(), 31.0);
    EXPECT_DOUBLE_EQ(fit.scale, 29.0 / 31.0);
    EXPECT_DOUBLE_EQ(fit.InkMiddle(), 14.5);
}

}  // namespace

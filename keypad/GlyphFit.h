#pragma once
// Where the runs of a glyph label go in its cell, and at what size: a label
// wider than its cell first pulls its superscript closer to the text, and is
// then drawn smaller, so that its ink keeps clear of the cell's sides.

#include <optional>

// One run of a label (its prescript, its text or its superscript) measured at
// the label's own size with the pen at 0: how far the pen moves, and where
// the run's ink starts and ends.
struct GlyphRun {
    double advance = 0.0;
    double inkLeft = 0.0;
    double inkRight = 0.0;
};

struct GlyphRuns {
    std::optional<GlyphRun> prescript;
    GlyphRun text;
    std::optional<GlyphRun> superscript;
};

// The label laid out in its own units (pen positions of the runs, the ink's
// extent over all of them) and the scale at which it is drawn, centred on its
// ink in the cell.
struct GlyphFit {
    double scale = 1.0;
    double prescriptX = 0.0;
    double textX = 0.0;
    double superscriptX = 0.0;
    double inkLeft = 0.0;
    double inkRight = 0.0;
    double InkWidth() const { return inkRight - inkLeft; }
    double InkMiddle() const { return (inkLeft + inkRight) / 2.0; }
};

// Ink keeps this far from each side of its cell: antialiased edges stay off
// the cell's outer columns of pixels.
inline constexpr double kGlyphSideClearance = 1.5;
// The least room between the text's ink and a superscript's.
inline constexpr double kSuperscriptAir = 0.5;

GlyphFit FitGlyphLabel(const GlyphRuns& runs, double cellWidth);

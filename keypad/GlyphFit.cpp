/*
 * Lays out a label's prescript, text and superscript in the label's own units, then finds the
 * scale at which its ink fits the cell minus kGlyphSideClearance on each side. A label that is too
 * wide first moves its superscript closer, and then is scaled down uniformly.
 */
#include "keypad/GlyphFit.h"

#include <algorithm>

namespace {

// A prescript tucks half a pixel under the text; a superscript follows the
// text's advance after half a pixel.
constexpr double kPrescriptTuck = 0.5;
constexpr double kSuperscriptGap = 0.5;

void MeasureInk(const GlyphRuns& runs, GlyphFit& fit)
{
    // The ink spans from the leftmost of prescript and text to the rightmost of text and
    // superscript. The prescript's pen stays at 0.
    fit.inkLeft = runs.prescript ? fit.prescriptX + runs.prescript->inkLeft : fit.textX + runs.text.inkLeft;
    fit.inkRight = fit.textX + runs.text.inkRight;
    if (runs.prescript)
        fit.inkLeft = std::min(fit.inkLeft, fit.textX + runs.text.inkLeft);
    if (runs.superscript)
        fit.inkRight = std::max(fit.inkRight, fit.superscriptX + runs.superscript->inkRight);
}

}  // namespace

GlyphFit FitGlyphLabel(const GlyphRuns& runs, double cellWidth)
{
    GlyphFit fit;
    fit.textX = runs.prescript ? runs.prescript->advance - kPrescriptTuck : 0.0;
    if (runs.superscript)
        fit.superscriptX = fit.textX + runs.text.advance + kSuperscriptGap;
    MeasureInk(runs, fit);

    const double room = std::max(0.0, cellWidth - 2.0 * kGlyphSideClearance);
    if (fit.InkWidth() <= room)
        return fit;

    if (runs.superscript) {
        // The superscript moves no closer than kSuperscriptAir from the text's ink, and no further
        // left than needed to fit. It never moves right of its first place.
        const double closest = fit.textX + runs.text.inkRight + kSuperscriptAir - runs.superscript->inkLeft;
        fit.superscriptX = std::min(fit.superscriptX, std::max(closest, room - runs.superscript->inkRight + fit.inkLeft));
        MeasureInk(runs, fit);
        if (fit.InkWidth() <= room)
            return fit;
    }
    // Any remaining overflow is scaled away: an ink width of 36 in a room of 27 gives a scale of
    // 0.75.
    if (fit.InkWidth() > 0.0)
        fit.scale = room / fit.InkWidth();
    return fit;
}

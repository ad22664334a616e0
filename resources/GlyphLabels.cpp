/*
 * Defines the label arrays of the strips that hold one glyph each, and a table giving every strip
 * its resource id, cell width and height, text size, bold flag and labels. FindGlyphStrip looks up
 * that table by resource id. A compile-time check keeps names distinct within each strip of
 * several glyphs.
 */
#include "resources/GlyphLabels.h"

namespace {

using T = GlyphTone;

using glyph_strips::kAngles;
using glyph_strips::kIcons;
using glyph_strips::kKeypad;

// The strips of one glyph each.
constexpr GlyphLabel kEquals[] = {{"equals", "=", {}, {}, T::Operator}};
constexpr GlyphLabel kBackspace[] = {{"backspace", "Backspace", {}, {}, T::Clear}};
constexpr GlyphLabel kStepBack[] = {{"step back", "Stepback", {}, {}, T::Clear}};
constexpr GlyphLabel kCancel[] = {{"cancel", "Cancel", {}, {}, T::Clear}};

// No two cells of a strip share a name.
template <std::size_t N>
constexpr bool NamesAreUnique(const GlyphLabel (&strip)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (strip[i].name == strip[j].name)
                return false;
    return true;
}
// GlyphCell returns the first cell whose name matches, so a repeated name would leave the later
// cell unreachable; a duplicate stops the build here.
static_assert(NamesAreUnique(kKeypad) && NamesAreUnique(kAngles) && NamesAreUnique(kIcons),
              "a glyph's name finds one cell");

// Fields in order: resource id, cell width, cell height, font pixel size, bold, labels. For
// example, keypad cells are 32 by 25 pixels with 14-pixel text.
constexpr GlyphStripSpec kStrips[] = {
    {kStripAngles, 30, 16, 10, false, kAngles},
    {kStripKeypad, 32, 25, 14, false, kKeypad},
    {kStripEquals, 32, 56, 22, true, kEquals},
    {kStripBackspace, 108, 25, 13, false, kBackspace},
    {kStripStepBack, 70, 25, 13, false, kStepBack},
    {kStripCancel, 108, 25, 13, true, kCancel},
    {kStripIcons, 16, 16, 11, true, kIcons},
};

}  // namespace

const GlyphStripSpec* FindGlyphStrip(int resourceId)
{
    // A linear scan of the seven entries; an id not in the table, such as 0, gives null.
    for (const auto& strip : kStrips)
        if (strip.resourceId == resourceId)
            return &strip;
    return nullptr;
}

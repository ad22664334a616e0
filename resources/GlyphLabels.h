#pragma once
// Label tables of the keypad's glyph strips. No artwork ships with the program:
// each strip is a row of equal cells, and each cell is drawn at run time from
// its label (text, an optional raised superscript after it and an optional
// raised index before it, as in the cube root) in the colour of its tone.

#include <cstddef>
#include <span>
#include <string_view>

enum class GlyphTone {
    Digit,      // digits, point and sign change
    Operator,   // binary operators and equals
    Function,   // one-argument functions, constants and parentheses
    Clear,      // C, CE, backspace, step back, cancel
    Plain,      // free-form entry, angle buttons (raised)
    Latched,    // angle buttons (down)
    ErrorIcon,  // 16-pixel status icons
    HelpIcon,
    InfoIcon,
};

struct GlyphLabel {
    std::string_view name;         // the cell's name in code (GlyphCell); unique in its strip
    std::string_view text;
    std::string_view superscript;  // drawn smaller and raised after the text
    std::string_view prescript;    // drawn smaller and raised before the text
    GlyphTone tone = GlyphTone::Plain;
};

struct GlyphStripSpec {
    int resourceId = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int fontPixelSize = 0;  // height of the main text
    bool bold = false;
    std::span<const GlyphLabel> labels;
};

// Strip ids: 204 free-form and angle glyphs (30 x 16), 205 keypad (32 x 25),
// 206 equals (32 x 56), 207 backspace (108 x 25), 208 step back (70 x 25),
// 214 cancel (108 x 25), 233 status icons (16 x 16).
inline constexpr int kStripAngles = 204;
inline constexpr int kStripKeypad = 205;
inline constexpr int kStripEquals = 206;
inline constexpr int kStripBackspace = 207;
inline constexpr int kStripStepBack = 208;
inline constexpr int kStripCancel = 214;
inline constexpr int kStripIcons = 233;

// The strip with that id, or null.
const GlyphStripSpec* FindGlyphStrip(int resourceId);

// The cells of the strips of more than one glyph, in strip order. Code names
// a cell by its name (KeypadGlyph("sin")), never by its place.
namespace glyph_strips {

using T = GlyphTone;

// Keypad (205); an operation's glyph bears the operation's name.
inline constexpr GlyphLabel kKeypad[] = {
    {"0", "0", {}, {}, T::Digit},
    {"1", "1", {}, {}, T::Digit},
    {"2", "2", {}, {}, T::Digit},
    {"3", "3", {}, {}, T::Digit},
    {"4", "4", {}, {}, T::Digit},
    {"5", "5", {}, {}, T::Digit},
    {"6", "6", {}, {}, T::Digit},
    {"7", "7", {}, {}, T::Digit},
    {"8", "8", {}, {}, T::Digit},
    {"9", "9", {}, {}, T::Digit},
    {"negate", "\u00B1", {}, {}, T::Digit},
    {"point", ".", {}, {}, T::Digit},
    {"/", "\u00F7", {}, {}, T::Operator},
    {"*", "\u00D7", {}, {}, T::Operator},
    {"-", "\u2212", {}, {}, T::Operator},
    {"+", "+", {}, {}, T::Operator},
    {"sqrt", "\u221Ax", {}, {}, T::Function},
    {"cbrt", "\u221Ax", {}, "3", T::Function},
    {"reciprocal", "1/x", {}, {}, T::Function},
    {"pi", "\u03C0", {}, {}, T::Function},
    {"e", "e", {}, {}, T::Function},
    {"(", "(", {}, {}, T::Function},
    {")", ")", {}, {}, T::Function},
    {"sin", "sin", {}, {}, T::Function},
    {"asin", "sin", "-1", {}, T::Function},
    {"sinh", "sinh", {}, {}, T::Function},
    {"asinh", "sinh", "-1", {}, T::Function},
    {"cos", "cos", {}, {}, T::Function},
    {"acos", "cos", "-1", {}, T::Function},
    {"cosh", "cosh", {}, {}, T::Function},
    {"acosh", "cosh", "-1", {}, T::Function},
    {"tan", "tan", {}, {}, T::Function},
    {"atan", "tan", "-1", {}, T::Function},
    {"tanh", "tanh", {}, {}, T::Function},
    {"atanh", "tanh", "-1", {}, T::Function},
    {"^", "x", "y", {}, T::Operator},
    {"square", "x", "2", {}, T::Function},
    {"cube", "x", "3", {}, T::Function},
    {"factorial", "n!", {}, {}, T::Function},
    {"log", "log", {}, {}, T::Function},
    {"unused", "", {}, {}, T::Function},  // no command shows it
    {"ncr", "nCr", {}, {}, T::Operator},
    {"npr", "nPr", {}, {}, T::Operator},
    {"ln", "ln", {}, {}, T::Function},
    {"clear all", "C", {}, {}, T::Clear},
    {"clear entry", "CE", {}, {}, T::Clear},
    {"sci", "sci", {}, {}, T::Function},
    {"int", "int", {}, {}, T::Function},
    {"rnd", "rnd", {}, {}, T::Function},
    {"idiv", "idiv", {}, {}, T::Operator},
    {"mod", "mod", {}, {}, T::Operator},
};

// Free-form entry and the angle buttons, raised and down (204).
inline constexpr GlyphLabel kAngles[] = {
    {"free-form", "Edit", {}, {}, T::Plain},
    {"degrees", "Deg", {}, {}, T::Plain},
    {"degrees down", "Deg", {}, {}, T::Latched},
    {"radians", "Rad", {}, {}, T::Plain},
    {"radians down", "Rad", {}, {}, T::Latched},
    {"grads", "Grad", {}, {}, T::Plain},
    {"grads down", "Grad", {}, {}, T::Latched},
};

// The display's status icons (233).
inline constexpr GlyphLabel kIcons[] = {
    {"error", "!", {}, {}, T::ErrorIcon},
    {"help", "?", {}, {}, T::HelpIcon},
    {"info", "i", {}, {}, T::InfoIcon},
};

}  // namespace glyph_strips

// The cell of the glyph of that name in a strip; a name the strip does not
// hold does not compile.
template <std::size_t N>
consteval unsigned GlyphCell(const GlyphLabel (&strip)[N], std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (strip[i].name == name)
            return static_cast<unsigned>(i);
    throw "no glyph of this name in the strip";
}

consteval unsigned KeypadGlyph(std::string_view name) { return GlyphCell(glyph_strips::kKeypad, name); }
consteval unsigned AngleGlyph(std::string_view name) { return GlyphCell(glyph_strips::kAngles, name); }
consteval unsigned IconGlyph(std::string_view name) { return GlyphCell(glyph_strips::kIcons, name); }

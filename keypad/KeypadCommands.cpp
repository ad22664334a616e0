/*
 * Builds, once, the table of keypad slots. Each slot lists the commands its key can carry (command
 * id, glyph and face name) together with a face setting. In this table, F::None goes only with
 * slots that have one command. Faces come from operation keys through KeyOf, from a digit
 * template, or are written inline. MakeCommandList turns one slot's alternatives into a list of
 * shared command infos.
 */
#include "keypad/KeypadCommands.h"

#include "keypad/OperationKeys.h"
#include "resources/CommandIds.h"

namespace {

using F = FaceSetting;

// The face of an operation's key.
CCommandInfo Face(const OperationKey& key)
{
    return {key.commandId, key.glyph, std::string(key.faceName)};
}

constexpr const char* kDigitNames[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr unsigned kDigitGlyphs[] = {KeypadGlyph("0"), KeypadGlyph("1"), KeypadGlyph("2"), KeypadGlyph("3"),
                                     KeypadGlyph("4"), KeypadGlyph("5"), KeypadGlyph("6"), KeypadGlyph("7"),
                                     KeypadGlyph("8"), KeypadGlyph("9")};

// The face of digit N's key.
template <unsigned N>
CCommandInfo Digit()
{
    // Digit N's command id is counted from cmd::kDigit0, and its glyph and name are taken from the
    // arrays at index N.
    return {cmd::kDigit0 + N, kDigitGlyphs[N], kDigitNames[N]};
}

std::array<KeypadSlotSpec, kKeypadSlotCount> BuildSlots()
{
    // Entries follow slot order. The initialiser may not hold more than kKeypadSlotCount entries;
    // if it holds fewer, the remaining slots are left value-initialised.
    return {{
        {{{cmd::kPi, KeypadGlyph("pi"), "pi"}, {cmd::kE, KeypadGlyph("e"), "e"}}, F::Pi},
        {{{cmd::kOpenParen, KeypadGlyph("("), ""}}, F::None},
        {{{cmd::kCloseParen, KeypadGlyph(")"), ""}}, F::None},
        {{Face(KeyOf("sin")), Face(KeyOf("asin")), Face(KeyOf("sinh")), Face(KeyOf("asinh"))}, F::Sin},
        {{Face(KeyOf("^"))}, F::None},
        {{Face(KeyOf("square")), Face(KeyOf("cube"))}, F::XSquared},
        {{Face(KeyOf("cos")), Face(KeyOf("acos")), Face(KeyOf("cosh")), Face(KeyOf("acosh"))}, F::Cos},
        {{Face(KeyOf("factorial"))}, F::None},
        {{Face(KeyOf("log"))}, F::None},
        {{Face(KeyOf("tan")), Face(KeyOf("atan")), Face(KeyOf("tanh")), Face(KeyOf("atanh"))}, F::Tan},
        {{Face(KeyOf("ncr")), Face(KeyOf("npr"))}, F::NCr},
        {{Face(KeyOf("ln"))}, F::None},
        {{Digit<7>()}, F::None},
        {{Digit<8>()}, F::None},
        {{Digit<9>()}, F::None},
        {{Face(KeyOf("/")), Face(KeyOf("idiv")), Face(KeyOf("mod"))}, F::Div},
        {{Face(KeyOf("sqrt")), Face(KeyOf("cbrt"))}, F::Sqrt},
        {{Digit<4>()}, F::None},
        {{Digit<5>()}, F::None},
        {{Digit<6>()}, F::None},
        {{Face(KeyOf("*"))}, F::None},
        {{Face(KeyOf("reciprocal"))}, F::None},
        {{Digit<1>()}, F::None},
        {{Digit<2>()}, F::None},
        {{Digit<3>()}, F::None},
        {{Face(KeyOf("-"))}, F::None},
        {{Digit<0>()}, F::None},
        {{Face(KeyOf("negate"))}, F::None},
        {{{cmd::kPoint, KeypadGlyph("point"), "."}}, F::None},
        {{Face(KeyOf("+"))}, F::None},
        {{{cmd::kClearAll, KeypadGlyph("clear all"), "C"}}, F::None},
        {{{cmd::kClearEntry, KeypadGlyph("clear entry"), "CE"}}, F::None},
        {{{cmd::kSci, KeypadGlyph("sci"), "sci"}, Face(KeyOf("int")), Face(KeyOf("rnd"))}, F::Sci},
    }};
}

}  // namespace

const std::array<KeypadSlotSpec, kKeypadSlotCount>& KeypadSlotTable()
{
    // Built on the first call; the language makes the initialisation of this local static happen
    // once, and every call returns the same array.
    static const auto slots = BuildSlots();
    return slots;
}

CommandList MakeCommandList(const KeypadSlotSpec& slot)
{
    CommandList list;
    // Each alternative is copied into its own shared object, keeping the table's order, so the
    // first alternative comes first in the list.
    for (const auto& c : slot.alternatives)
        list.push_back(std::make_shared<CCommandInfo>(c));
    return list;
}

/*
 * Maps a key press to a calculator command id, with 0 meaning the key is no calculator command and
 * goes on to ordinary handling. CalculatorCommandForKey tries, in order, the keys of their own,
 * the Ctrl+Shift roots and the letters through LetterCommand. It then refuses any other Ctrl or
 * Alt combination, and last turns the typed character into a command through CharacterCommand.
 */
#include "shell/frame/KeyTable.h"

#include <array>

#include "resources/CommandIds.h"

namespace {

// Only these count: the masking drops the keypad flag, so Enter on the numeric keypad still
// matches as a key without modifiers.
constexpr Qt::KeyboardModifiers kRelevant = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The trigonometric letters: the function, its inverse, the hyperbolic
// function and its inverse on the plain key, Shift, Ctrl+Shift and Ctrl+Alt.
struct TrigKey {
    int key;
    std::array<unsigned, 4> commands;
};

constexpr TrigKey kTrigKeys[] = {
    {Qt::Key_I, {cmd::kSin, cmd::kAsin, cmd::kSinh, cmd::kAsinh}},
    {Qt::Key_O, {cmd::kCos, cmd::kAcos, cmd::kCosh, cmd::kAcosh}},
    {Qt::Key_T, {cmd::kTan, cmd::kAtan, cmd::kTanh, cmd::kAtanh}},
};

// The place of the modifiers in a trigonometric key's commands; -1: none.
int TrigModifierIndex(bool shift, bool ctrl, bool alt)
{
    if (!ctrl && !alt)
        return shift ? 1 : 0;
    if (ctrl && shift && !alt)
        return 2;
    if (ctrl && alt && !shift)
        return 3;
    return -1;
}

// Trigonometric letters are settled by the table before any other rule, and E before the
// plain-only rule because its Ctrl form has a command of its own.
int LetterCommand(int key, Qt::KeyboardModifiers mods)
{
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    const bool plain = !ctrl && !alt;
    for (const TrigKey& trig : kTrigKeys) {
        if (trig.key != key)
            continue;
        const int index = TrigModifierIndex(shift, ctrl, alt);
        return index < 0 ? 0 : static_cast<int>(trig.commands[static_cast<std::size_t>(index)]);
    }
    switch (key) {
    case Qt::Key_E:
        if (ctrl && !alt && !shift)
            return cmd::kE;
        // Shift does not spoil plain here, so Shift+E gives the same command as E.
        return plain ? static_cast<int>(cmd::kSci) : 0;
    default: break;
    }
    if (!plain)
        return 0;
    switch (key) {
    // With Shift, R and L keep their command, C switches to its other one, and P, Y, N and M give
    // 0.
    case Qt::Key_R: return cmd::kReciprocal;
    case Qt::Key_L: return cmd::kLog;
    case Qt::Key_P: return shift ? 0 : static_cast<int>(cmd::kPi);
    case Qt::Key_Y: return shift ? 0 : static_cast<int>(cmd::kPower);
    case Qt::Key_C: return static_cast<int>(shift ? cmd::kNPr : cmd::kNCr);
    case Qt::Key_N: return shift ? 0 : static_cast<int>(cmd::kLn);
    case Qt::Key_M: return shift ? 0 : static_cast<int>(cmd::kModulo);
    default: return 0;
    }
}

int CharacterCommand(QChar c)
{
    // Digits count up from kDigit0: '7' gives kDigit0 + 7, so the ten digit ids must follow each
    // other.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return static_cast<int>(cmd::kDigit0) + (c.unicode() - '0');
    switch (c.unicode()) {
    case '.': return cmd::kPoint;
    case '/': return cmd::kDivide;
    case '*': return cmd::kMultiply;
    case '-': return cmd::kSubtract;
    case '+': return cmd::kAdd;
    case '(': return cmd::kOpenParen;
    case ')': return cmd::kCloseParen;
    case '@': return cmd::kSquare;
    case '#': return cmd::kCube;
    case '!': return cmd::kFactorial;
    case '=': return cmd::kEquals;
    case ';': return cmd::kInt;
    case ':': return cmd::kRound;
    case '?': return cmd::kIntegerDivide;
    default: return 0;
    }
}

}  // namespace

int CalculatorCommandForKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const Qt::KeyboardModifiers mods = modifiers & kRelevant;
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    const bool shift = mods.testFlag(Qt::ShiftModifier);

    // Keys of their own.
    switch (key) {
    // Any of Shift, Ctrl or Alt disables these keys: Shift+Escape gives 0.
    case Qt::Key_Escape: return mods ? 0 : static_cast<int>(cmd::kClearAll);
    case Qt::Key_Delete: return mods ? 0 : static_cast<int>(cmd::kClearEntry);
    case Qt::Key_Return:
    case Qt::Key_Enter: return mods ? 0 : static_cast<int>(cmd::kEquals);
    case Qt::Key_Backspace:
        if (ctrl && !alt && !shift)
            return cmd::kStepBack;
        return mods ? 0 : static_cast<int>(cmd::kBackspace);
    case Qt::Key_Home: return mods ? 0 : static_cast<int>(cmd::kScrollHome);
    case Qt::Key_End: return mods ? 0 : static_cast<int>(cmd::kScrollEnd);
    case Qt::Key_Left: return mods ? 0 : static_cast<int>(cmd::kScrollLeft);
    case Qt::Key_Right: return mods ? 0 : static_cast<int>(cmd::kScrollRight);
    case Qt::Key_F9: return mods ? 0 : static_cast<int>(cmd::kNegate);
    default: break;
    }
    // Ctrl+Shift+2 and Ctrl+Shift+3: the roots (the key may come as the
    // digit or as its shifted symbol).
    if (ctrl && shift && !alt) {
        // Key_At and Key_NumberSign cover layouts that report the shifted symbol instead of the
        // digit.
        if (key == Qt::Key_2 || key == Qt::Key_At)
            return cmd::kSqrt;
        if (key == Qt::Key_3 || key == Qt::Key_NumberSign)
            return cmd::kCbrt;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return LetterCommand(key, mods);
    // Reached only by keys that are no letter, so Ctrl+5 gives 0 while Ctrl+Shift+2 was taken
    // above.
    if (ctrl || alt)
        return 0;  // Ctrl+"=" and the like belong to the menus
    // The numeric keypad's decimal key gives a comma in some layouts.
    if (modifiers.testFlag(Qt::KeypadModifier) && (key == Qt::Key_Comma || key == Qt::Key_Period))
        return cmd::kPoint;
    // Digits, symbols and the numeric keypad by the character they give.
    if (text.size() == 1)
        return CharacterCommand(text.at(0));
    return 0;
}

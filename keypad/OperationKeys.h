#pragma once
// The keys of the operations (port/Operations.h), one line each: the
// operation by its name, the key's command id, the cell of its glyph in the
// keypad strip (the glyph bears the operation's name) and the item text of
// its face in a button's popup menu. The keypad's faces (KeypadCommands.h)
// and the dispatcher's command maps take an operation's key from here; "abs"
// and "exp" have none.

#include <string_view>

#include "port/Operations.h"
#include "resources/CommandIds.h"
#include "resources/GlyphLabels.h"

struct OperationKey {
    std::string_view operation;  // its name in the operation table
    unsigned commandId = 0;
    unsigned glyph = 0;          // cell in the keypad's glyph strip
    std::string_view faceName;   // item text in a button's popup menu
};

inline constexpr OperationKey kOperationKeys[] = {
    {"+", cmd::kAdd, KeypadGlyph("+"), "+"},
    {"-", cmd::kSubtract, KeypadGlyph("-"), "-"},
    {"*", cmd::kMultiply, KeypadGlyph("*"), "x"},
    {"/", cmd::kDivide, KeypadGlyph("/"), "\u00F7"},
    {"idiv", cmd::kIntegerDivide, KeypadGlyph("idiv"), "idiv"},
    {"mod", cmd::kModulo, KeypadGlyph("mod"), "mod"},
    {"^", cmd::kPower, KeypadGlyph("^"), "x to the power y"},
    {"ncr", cmd::kNCr, KeypadGlyph("ncr"), "nCr"},
    {"npr", cmd::kNPr, KeypadGlyph("npr"), "nPr"},
    {"sqrt", cmd::kSqrt, KeypadGlyph("sqrt"), "sqrt"},
    {"cbrt", cmd::kCbrt, KeypadGlyph("cbrt"), "cbrt"},
    {"ln", cmd::kLn, KeypadGlyph("ln"), "ln"},
    {"log", cmd::kLog, KeypadGlyph("log"), "log"},
    {"sin", cmd::kSin, KeypadGlyph("sin"), "sin"},
    {"asin", cmd::kAsin, KeypadGlyph("asin"), "asin"},
    {"cos", cmd::kCos, KeypadGlyph("cos"), "cos"},
    {"acos", cmd::kAcos, KeypadGlyph("acos"), "acos"},
    {"tan", cmd::kTan, KeypadGlyph("tan"), "tan"},
    {"atan", cmd::kAtan, KeypadGlyph("atan"), "atan"},
    {"sinh", cmd::kSinh, KeypadGlyph("sinh"), "sinh"},
    {"asinh", cmd::kAsinh, KeypadGlyph("asinh"), "asinh"},
    {"cosh", cmd::kCosh, KeypadGlyph("cosh"), "cosh"},
    {"acosh", cmd::kAcosh, KeypadGlyph("acosh"), "acosh"},
    {"tanh", cmd::kTanh, KeypadGlyph("tanh"), "tanh"},
    {"atanh", cmd::kAtanh, KeypadGlyph("atanh"), "atanh"},
    {"square", cmd::kSquare, KeypadGlyph("square"), "x squared"},
    {"cube", cmd::kCube, KeypadGlyph("cube"), "x cubed"},
    {"reciprocal", cmd::kReciprocal, KeypadGlyph("reciprocal"), "1/x"},
    {"factorial", cmd::kFactorial, KeypadGlyph("factorial"), "n!"},
    {"negate", cmd::kNegate, KeypadGlyph("negate"), "+/-"},
    {"int", cmd::kInt, KeypadGlyph("int"), "int"},
    {"rnd", cmd::kRound, KeypadGlyph("rnd"), "rnd"},
};

// The key of the operation with that name; a name without a key does not compile.
consteval const OperationKey& KeyOf(std::string_view operation)
{
    for (const OperationKey& key : kOperationKeys)
        if (key.operation == operation)
            return key;
    throw "no key for this operation";
}

// The operation of a key's command id, or null for any other id.
const OperationSpec* OperationOfCommand(unsigned commandId);

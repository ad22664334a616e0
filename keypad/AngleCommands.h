#pragma once
// The angle units' commands, one row per unit: the command of its keypad
// button, menu item and shortcut, and the glyphs of the button raised and
// down. The keypad's buttons and the Options menu take the unit of a command,
// and the command of a unit, from here. Qt-free.

#include <array>
#include <optional>

#include "port/CalcTypes.h"
#include "resources/CommandIds.h"
#include "resources/GlyphLabels.h"

struct AngleCommand {
    AngleUnit unit;
    unsigned command;
    unsigned upGlyph;    // cell of the angle strip while the button is raised
    unsigned downGlyph;  // and while it is down
};

// In the order of the keypad's buttons and the menu's items.
inline constexpr std::array<AngleCommand, 3> kAngleCommands{{
    {AngleUnit::Degrees, cmd::kDegrees, AngleGlyph("degrees"), AngleGlyph("degrees down")},
    {AngleUnit::Radians, cmd::kRadians, AngleGlyph("radians"), AngleGlyph("radians down")},
    {AngleUnit::Grads, cmd::kGrads, AngleGlyph("grads"), AngleGlyph("grads down")},
}};

// The unit a command chooses; nothing for any other id.
constexpr std::optional<AngleUnit> AngleOfCommand(unsigned id)
{
    for (const AngleCommand& row : kAngleCommands)
        if (row.command == id)
            return row.unit;
    return std::nullopt;
}

// The command that chooses a unit.
constexpr std::optional<unsigned> CommandOfAngle(AngleUnit unit)
{
    for (const AngleCommand& row : kAngleCommands)
        if (row.unit == unit)
            return row.command;
    return std::nullopt;
}

/*
 * Holds one table that describes each kind of tile, and three ways to read it: by Command value,
 * by name, and as the list the palette offers. The table and the palette list are function-local
 * statics, built on the first call and handed out by const reference from then on. Row order
 * matters twice: it is the index for lookups and the order of the palette.
 */
#include "commands/commands.h"

#include <array>

namespace plovix {

namespace {

using enum Command;
using enum TileShape;
using Form = OptionForm;

const std::array<CommandRow, 19>& rows() {
    // Built on first use: other tables are made from it during static initialisation.
    static const std::array<CommandRow, 19> table = {{
        {move, "move", one_line, Form::number, {"50"}, Step::move, 1, true},
        {back, "back", one_line, Form::number, {"50"}, Step::move, -1, true},
        {right, "right", one_line, Form::number, {"90"}, Step::turn, 1, true},
        {left, "left", one_line, Form::number, {"90"}, Step::turn, -1, true},
        {repeat, "repeat", box, Form::number, {"4"}, Step::repeat, 1, true},
        {pendown, "pendown", one_line, Form::colour, {"blue"}, Step::pen_colour, 1, true},
        {stamp, "stamp", one_line, Form::colour, {"green"}, Step::stamp, 1, true},
        {mark, "mark", one_line, Form::none, {}, Step::mark, 1, true},
        {gotomark, "gotomark", one_line, Form::none, {}, Step::to_mark_pen, 1, true},
        {module, "module", head, Form::none, {}, Step::module, 1, true},
        {call, "call", one_line, Form::call, {}, Step::call, 1, true},
        {if_, "if", box, Form::condition, {"A", ">", "0"}, Step::branch, 1, true},
        {start, "start", head, Form::none, {}, Step::begin, 1, false},
        {reset, "reset", one_line, Form::none, {}, Step::face_up, 1, false},
        {penup, "penup", one_line, Form::none, {}, Step::pen_up, 1, false},
        {clear, "clear", one_line, Form::none, {}, Step::clear, 1, false},
        {gomark, "gomark", one_line, Form::none, {}, Step::to_mark, 1, false},
        {gotostart, "gotostart", one_line, Form::none, {}, Step::to_start, 1, false},
        {unknown, "", one_line, Form::none, {}, Step::nothing, 1, false},
    }};
    return table;
}

}  // namespace

const CommandRow& command_row(Command command) {
    // Indexes without searching, so the rows must stand in the order of the enum: repeat has the
    // value 4, and its row is the fifth.
    return rows()[static_cast<std::size_t>(command)];
}

// Compares names exactly, case included. The row of unknown has an empty name and is skipped, so
// an empty string yields none rather than unknown.
std::optional<Command> command_named(std::string_view name) {
    for (const CommandRow& row : rows())
        if (row.command != unknown && row.name == name) return row.command;
    return std::nullopt;
}

const std::vector<Command>& palette_commands() {
    static const std::vector<Command> commands = [] {
        std::vector<Command> list;
        // Keeps the table's order, so move comes first and if_ last.
        for (const CommandRow& row : rows())
            if (row.palette) list.push_back(row.command);
        return list;
    }();
    return commands;
}

}  // namespace plovix

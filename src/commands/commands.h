#pragma once

// The command table: one row per kind of tile. Everything that depends on what a tile does
// (its class, its shape, its option, its colour, how the interpreter steps it, where the
// palette shows it) is read from its row, never from comparing names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plovix {

enum class Command {
    // The palette's commands, in the palette's order.
    move,
    back,
    right,
    left,
    repeat,
    pendown,
    stamp,
    mark,
    gotomark,
    module,
    call,
    if_,
    // Made with a turtle, or only from project files.
    start,
    reset,
    penup,
    clear,
    gomark,
    gotostart,
    // A name no tile can have ("forever" has a caption and nothing else).
    unknown,
};

/// How a tile of the command sits in a program.
enum class TileShape {
    one_line,  // a tile in a chain
    box,       // a tile that holds a chain of its own
    head,      // a tile that heads its chain for good: nothing goes above or around it
};

/// What the option holds, and so which pad edits it.
enum class OptionForm {
    none,       // no option, no option items
    number,     // one operand or an expression: the number pad
    condition,  // a comparison: the condition pad
    colour,     // one colour name: the colour pad
    call,       // a module number and three arguments: the module pad
};

/// What the interpreter does with the tile.
enum class Step {
    begin,        // a start tile: the run begins
    move,         // moves by the option, forward (sign 1) or back (sign -1)
    turn,         // turns by the option, right (1) or left (-1)
    face_up,      // the heading becomes up
    pen_colour,   // the pen takes the colour; white lifts it
    stamp,        // a disc in the colour; white does nothing
    pen_up,       // lifts the pen
    clear,        // removes the turtle's drawings
    mark,         // remembers the place and heading
    to_mark,      // back to the mark, without drawing
    to_mark_pen,  // back to the mark, drawing with the pen down
    to_start,     // back to where the run began, drawing with the pen down
    module,       // a module's head: its body follows
    call,         // runs a module
    repeat,       // runs its box the option's number of times
    branch,       // runs its box when its condition holds
    nothing,      // no tile of this kind can run
};

struct CommandRow {
    Command command;
    std::string_view name;  // in project files, captions and colour tables
    TileShape shape;
    OptionForm option;
    std::vector<std::string> palette_option;  // what a new tile from the palette holds
    Step step;
    int sign;      // for move and turn: 1 or -1
    bool palette;  // offered by the palette
};

/// The row of a command.
const CommandRow& command_row(Command command);
/// The command with that name in files, or none.
std::optional<Command> command_named(std::string_view name);
/// The palette's commands, in its order.
const std::vector<Command>& palette_commands();

}  // namespace plovix

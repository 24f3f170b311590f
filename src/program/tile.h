#pragma once

// A tile's record. The child's program is nothing but tiles and the links between them:
// tiles stack into chains, and a box tile ("repeat", "if") holds a chain of its own. Links
// and the registries name tiles by id; a record is a value, so a program can be copied and
// compared, and nothing holds on to a tile across events but its id.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commands/commands.h"

namespace plovix::program {

/// A tile's or turtle's identity in a program and in its project file; 0 names none.
using Id = std::int64_t;

using Option = std::vector<std::string>;

/// An option as tiles and pads show it: its parts joined with nothing between ("A>0").
inline std::string joined(const Option& option) {
    std::string text;
    for (const std::string& part : option)
        text += part;
    return text;
}

/// A module's parameter names, in the order the plus button adds them; a call tile's
/// argument fields carry the same letters.
inline constexpr const char* kParameterNames[3] = {"A", "B", "C"};

/// A start tile's run state: whether its turtle takes part in the run.
enum class RunFlag { waiting, running };

struct Tile {
    Id id = 0;
    Command command = Command::unknown;
    Option option;  // the value, the colour, or a call tile's module number as text
    /// A call tile's arguments for the parameters A, B and C, each one operand or three texts.
    std::array<Option, 3> args{};  // "0" each on a call tile (`Program::make`); nothing on others
    Id tile_next = 0;              // the next tile of the same chain
    Id tile_prev = 0;              // the previous tile of the same chain; none for the first of any chain
    Id box_in = 0;                 // the box whose inner chain holds this tile
    Id box_next = 0;               // on a box tile, the first tile of its inner chain

    // Where layout put it: the body's top-left corner, its size, and where the body ends on
    // the right (beyond x + width when a unit caption stretches it).
    double x = 0, y = 0;
    int width = 180;
    int height = 30;
    double right = 180;

    std::string varname;                  // a repeat tile's loop variable
    bool varname_loaded = false;          // the variable came from a file (its label's font)
    std::string label;                    // the loop label while stepping ("D=2"); else the name
    std::vector<std::string> parameters;  // a module tile's parameter names, "A", "B", "C" in order
    int module_id = 0;                    // a module tile's number
    Id turtle = 0;                        // a start tile's turtle
    RunFlag runflg = RunFlag::waiting;    // a start tile's run state
    bool placed = false;                  // in the program's tiles (a palette's new tile is not yet)
    bool is_template = false;             // one of the palette's templates: a source of tiles only

    bool operator==(const Tile&) const = default;
    const CommandRow& row() const { return command_row(command); }
    std::string_view name() const { return row().name; }
    bool is_box() const { return row().shape == TileShape::box; }
    /// Start and module tiles head their chains: nothing goes above, below or around them.
    bool is_head_kind() const { return row().shape == TileShape::head; }
    /// The module a module tile numbers or a call tile calls; 0 for every other kind.
    int module_number() const;
    int tiletype() const { return is_box() ? 2 : 1; }
};

}  // namespace plovix::program

#pragma once

// The project document as plain records: the whole stage as a project file holds it, with
// no widgets and no canvas. Readers fill it only after every check has passed; the app side
// turns it into tiles and turtles in one place, and back when saving.
//
// Ids are the canvas item ids of the moment of saving: a turtle's body image, a tile's body
// rectangle. They mean nothing beyond the file. Records keep the order of the file.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace plovix::project {

using Id = std::int64_t;
/// A number as the file holds it: a whole number or a fraction, kept apart because the
/// text form writes them apart (90 and 90.0).
using Scalar = std::variant<std::int64_t, double>;
/// An option as tiles hold it: empty, one operand, three parts, or one colour name.
using Option = std::vector<std::string>;

/// A turtle's pen mark: a line from (x1, y1) to (x2, y2) in a colour, or a stamp (a disc in
/// that bounding box) when the value is "*" followed by the colour.
struct PenMark {
    std::array<double, 4> numbers;
    std::string value;
};

struct TurtleRecord {
    Id id = 0;
    double x = 0, y = 0;  // the centre of the body image
    Scalar direction = std::int64_t{-90};
    Id start_tile = 0;
    std::vector<PenMark> penline;  // in the order first drawn
    std::string color;
};

/// A call tile's option: the module's number and one argument for each parameter.
struct CallOption {
    std::int64_t module = 0;
    std::array<Option, 3> arguments;
};

struct TileRecord {
    Id rect_id = 0;
    std::vector<double> coords;  // the body rectangle x1, y1, x2, y2 (files may hold only x1, y1)
    std::string command;
    Option option;                   // every command but "call"
    std::optional<CallOption> call;  // "call" only
    std::optional<Id> tile_next, tile_prev, box_in, box_next;
    std::optional<Id> turtle;     // "start" only: its turtle's id
    std::optional<Id> module_id;  // "module" only: its module number
};

/// A repeat tile's loop variable: its name, stored value and owner.
struct LoopVariable {
    std::string name;
    Scalar value = std::int64_t{0};
    Id rect_id = 0;
};

/// How many parameters (A, B, C in that order) a module tile declares.
struct ModuleParameters {
    Id rect_id = 0;
    int var_count = 0;
};

/// The format tag that every project file carries.
inline constexpr const char* kFormatTag = "plvx-json";

struct Document {
    std::string version;
    std::vector<TurtleRecord> turtles;
    std::vector<TileRecord> tiles;
    std::vector<LoopVariable> rep_variables;  // in the order the names were entered
    std::vector<ModuleParameters> mod_variables;
};

}  // namespace plovix::project

#pragma once

// The checks every project document passes, whichever reader brought it: a project file
// streamed from its bytes, or a legacy stream converted to the same structure. A document
// that passes them is one the stage can rebuild without a single further question.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "commands/commands.h"
#include "project/document.h"
#include "project/result.h"

namespace plovix::project {

using Json = nlohmann::ordered_json;

/// What the stage can draw: the reader asks it instead of knowing the canvas or the
/// vocabulary itself.
struct Catalogue {
    /// A command that names a kind of tile (it has a caption and a colour).
    std::function<bool(std::string_view)> known_command;
    /// A colour name or "#rrggbb" that the canvas draws.
    std::function<bool(std::string_view)> drawable_colour;
};

/// The kind of tile a record names, from the command table; unknown for a name it lacks.
Command kind(const TileRecord& tile);

/// Parses the bytes of a project file as one JSON value. A byte-order mark is refused.
Result<Json> parse_json(std::string_view bytes);
/// The pen marks of one turtle, read apart from the rest of a document (a drawing may hold
/// millions), or what was wrong with their shape.
struct PenLine {
    /// The marks in pieces of a known size: a reader reserves for what it has seen, never
    /// for what the rest of the file might hold, and pieces never move once filled.
    std::vector<std::vector<PenMark>> pieces;
    std::string fault;

    void push(PenMark mark);
    std::size_t size() const;
    /// All the marks in one list, each piece freed as soon as it is moved.
    std::vector<PenMark> take();
};
using PenLines = std::map<std::size_t, PenLine>;  // by the turtle's place in "turtles"

/// Checks a parsed project file and turns it into a document: the format tag, every member
/// and its type, every reference, the shape of the chains and boxes, and every value the
/// stage will draw.
Result<Document> read_document(const Json& json, const Catalogue& catalogue);
/// The same, with the turtles' pen marks read apart: their "penline" members in `json` are
/// empty, and `pens` holds them.
Result<Document> read_document(const Json& json, const Catalogue& catalogue, PenLines* pens);
}  // namespace plovix::project

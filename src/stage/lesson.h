#pragma once

// A palette for the lesson: which kinds of tile and which sample turtles the palette offers,
// as the setting "palette/show" names them (the commands' names in files and the turtles'
// colours, comma-separated; absent or empty, everything). A project keeps every kind it
// uses: only new tiles of a kind left out cannot be taken from the palette.

#include <QString>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "commands/commands.h"

namespace plovix {

struct Lesson {
    std::set<Command> commands;
    std::set<std::string> turtles;  // "red", "green", "blue"
    bool operator==(const Lesson&) const = default;
};

/// The palette's sample turtles, in their order.
const std::vector<std::string>& sample_colours();

/// The lesson a "palette/show" value names: none (everything) for an empty value. A name that
/// is no palette command or sample turtle is ignored with one line on `err`.
std::optional<Lesson> parse_lesson(const QString& value, std::ostream& err);
/// The value that names the lesson, turtles first, then the commands in palette order.
QString lesson_text(const Lesson& lesson);

}  // namespace plovix

/*
 * Builds the phrases that name tiles, turtles and places, by filling patterns looked up in vocab
 * with text taken from the program's records. spoken_tile is the centre: spoken_place and
 * spoken_inside set its result into longer phrases, and spoken_place also walks outwards through
 * the boxes around a tile. The helpers in the unnamed namespace trim and join the fragments, so
 * that an empty value leaves no double blank. The program is only read, through const references.
 */
#include "program/spoken.h"

#include <algorithm>
#include <cmath>

#include "common/constants.h"
#include "program/chains.h"
#include "program/layout.h"

namespace plovix::program {

namespace {

std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Words joined by single blanks, empty ones left out.
std::string words(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        const std::string word = trimmed(part);
        if (word.empty()) continue;
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += vocab::MSG("spokenList");
        text += item;
    }
    return text;
}

// An option's parts with blanks between, so "D<3" is read as "D < 3".
std::string spoken_option(const Option& option) {
    return words(option);
}

// A colour with no entry in the vocabulary is spoken as its raw value, so an unusual colour still
// gets a word.
std::string colour_word(const std::string& colour) {
    const std::string key = "colour_" + colour;
    return vocab::MSG().contains(key) ? vocab::MSG(key) : colour;
}

// lround takes halves away from zero, so 2.5 reads "3", and -0.4 reads "0" without a minus sign.
std::string number_text(double value) {
    return std::to_string(static_cast<long long>(std::lround(value)));
}

// The remainder is taken twice because % keeps a negative sign: -180 gives -90, then 270, which is
// left. A heading of 0 gives 90, right.
std::string heading(double direction) {
    // The stage's -90 is up; a child counts degrees clockwise from up.
    const long long degrees = ((std::lround(direction) + 90) % 360 + 360) % 360;
    switch (degrees) {
        case 0:
            return vocab::MSG("headingUp");
        case 90:
            return vocab::MSG("headingRight");
        case 180:
            return vocab::MSG("headingDown");
        case 270:
            return vocab::MSG("headingLeft");
        default:
            return fill(vocab::MSG("headingDegrees"), {std::to_string(degrees)});
    }
}

}  // namespace

std::string fill(const std::string& pattern, const std::vector<std::string>& values) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Only one digit counts, and a number beyond the values stays as written: with two values,
        // "%3" is copied unchanged. Inserted text is not scanned again, so a value may itself
        // contain "%1".
        if (pattern[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < values.size()) {
            text += values[static_cast<std::size_t>(next - '1')];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

int turtle_number(const Program& program, Id turtle) {
    const auto it = std::find(program.turtles.begin(), program.turtles.end(), turtle);
    // An id that is not in the list gives 0, which no real turtle has because counting starts at
    // 1.
    return it == program.turtles.end() ? 0 : static_cast<int>(it - program.turtles.begin()) + 1;
}

std::string spoken_tile(const Program& program, const Tile& tile) {
    const vocab::Caption& caption = vocab::NAME(std::string(tile.name()));
    switch (tile.command) {
        case Command::start: {
            const Id turtle = tile.turtle;
            return fill(vocab::MSG("spokenStart"), {std::to_string(turtle_number(program, turtle))});
        }
        case Command::module: {
            if (tile.is_template) return trimmed(caption.first);
            const std::string name = words({caption.first, std::to_string(tile.module_id)});
            if (tile.parameters.empty()) return name;
            return fill(vocab::MSG("spokenModule"), {name, listed(tile.parameters)});
        }
        case Command::call: {
            // Both caption halves go in as one part, so only the outer blanks are trimmed and the
            // join stays as the captions have it.
            if (tile.is_template) return words({caption.first + caption.second});
            const std::string name = words({caption.first, option_text(tile), caption.second});
            // The loop below indexes args with this count, so it must not exceed the three entries
            // a tile has.
            const auto k = static_cast<std::size_t>(program.argument_count(tile));
            if (k == 0) return name;
            std::vector<std::string> values;
            for (std::size_t i = 0; i < k; ++i)
                values.push_back(spoken_option(tile.args[i]));
            return fill(vocab::MSG("spokenCall"), {name, listed(values)});
        }
        default:
            break;
    }
    std::string option;
    if (tile.row().option == OptionForm::colour) {
        // front() needs an element, so an empty option is caught first and words then leaves it
        // out.
        option = tile.option.empty() ? "" : colour_word(tile.option.front());
    } else {
        option = spoken_option(tile.option);
    }
    // An if is said as its condition: "if D < 3".
    const std::string unit = tile.command == Command::if_ ? std::string() : caption.second;
    const std::string name = words({caption.first, option, unit});
    if (tile.command == Command::repeat && !tile.varname.empty() && !tile.is_template)
        return fill(vocab::MSG("spokenLoop"), {name, tile.varname});
    return name;
}

std::string spoken_turtle(const Program& program, const Turtle& turtle) {
    return fill(vocab::MSG("spokenTurtle"),
                {std::to_string(turtle_number(program, turtle.id)), colour_word(turtle.color),
                 number_text(turtle.x), number_text(turtle.y), heading(turtle.direction)});
}

std::string spoken_sample(const std::string& color) {
    return fill(vocab::MSG("spokenSample"), {colour_word(color)});
}

bool is_running(const Program& program, Id tile) {
    // nxtile alone does not make a tile running. It counts only while loopstatus is set or some
    // turtle has stepflg.
    if (!program.loopstatus && !std::any_of(program.turtles.begin(), program.turtles.end(),
                                            [&](Id id) { return program.turtle(id)->stepflg; }))
        return false;
    return std::any_of(program.turtles.begin(), program.turtles.end(),
                       [&](Id id) { return program.turtle(id)->nxtile == tile; });
}

std::string spoken_place(const Program& program, const Tile& tile) {
    if (tile.is_template) return vocab::MSG("placePalette");
    std::vector<std::string> parts;
    const Tile* head = program.tile(find_head(program, tile.id));
    if (head && head->command == Command::start) {
        parts.push_back(
            fill(vocab::MSG("placeProgram"), {std::to_string(turtle_number(program, head->turtle))}));
    } else if (head && head->command == Command::module) {
        parts.push_back(fill(vocab::MSG("placeModule"), {std::to_string(head->module_id)}));
    } else {
        // A chain headed by any other tile, or one whose head is not found, counts as free.
        parts.push_back(vocab::MSG("placeFree"));
    }
    // Boxes are named from the innermost outwards: a tile in an if within a repeat names the if
    // first. The walk ends only when box_in leads to no tile, so boxes must not contain each other
    // in a circle.
    for (const Tile* box = program.tile(tile.box_in); box; box = program.tile(box->box_in))
        parts.push_back(fill(vocab::MSG("placeBox"), {spoken_tile(program, *box)}));
    if (is_running(program, tile.id)) parts.push_back(vocab::MSG("placeRunning"));
    return listed(parts);
}

std::string spoken_inside(const Program& program, const Tile& box) {
    return fill(vocab::MSG("spokenInside"), {spoken_tile(program, box)});
}

}  // namespace plovix::program

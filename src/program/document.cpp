/*
 * Turns the running program into a project document and back. `snapshot` copies turtles, tiles and
 * variables into plain records, with absent links as empty optionals. `rebuild` creates objects
 * with ids of their own, so `make_records` keeps maps from the document's ids to the new ones and
 * sets links only once all tiles exist. It expects a consistent document: an id that is looked up
 * but missing makes `at` throw. The result tells whether the program uses parameters or letters in
 * its numbers.
 */
#include "program/document.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <unordered_map>

#include "common/constants.h"
#include "program/chains.h"
#include "program/interpreter.h"
#include "program/layout.h"
#include "project/project_file.h"

namespace plovix::program {

using project::Document;
using project::Scalar;

namespace {

// Fractions become doubles and the rest 64-bit integers; `to_number` reads the kind back from the
// type held, so a fraction of 2.0 does not turn into a whole number on the way.
Scalar to_scalar(const Number& n) {
    if (n.is_fraction()) return n.value();
    return n.whole();
}

Number to_number(const Scalar& s) {
    if (const auto* whole = std::get_if<std::int64_t>(&s)) return Number(*whole);
    return Number::fraction(std::get<double>(s));
}

// A heading is a whole number until a turn by a fraction makes it one.
Scalar heading(double direction) {
    // Below 9e15 a double still holds each whole number exactly, and the cast to 64 bits cannot
    // overflow. So 90.0 is stored as 90, while 22.5 stays a double.
    if (direction == std::trunc(direction) && std::fabs(direction) < 9e15)
        return static_cast<std::int64_t>(direction);
    return direction;
}

double as_double(const Scalar& s) {
    return std::visit([](auto v) { return static_cast<double>(v); }, s);
}

std::optional<project::Id> link(Id id) {
    if (!id) return std::nullopt;
    return id;
}

// Takes characters as unsigned, because isalpha is undefined for negative values other than EOF.
bool has_letter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

}  // namespace

bool option_has_alpha(const Option& option) {
    return std::any_of(option.begin(), option.end(), has_letter);
}

// Only reads the records. Turtles and tiles are written in the order of the program's own lists.
Document snapshot(const Records& program) {
    Document d;
    d.version = vocab::CFG.str("version");
    d.turtles.reserve(program.turtles.size());
    for (Id id : program.turtles) {
        const Turtle& t = *program.turtle(id);
        project::TurtleRecord r;
        r.id = t.id;
        r.x = t.x;
        r.y = t.y;
        r.direction = heading(t.direction);
        r.start_tile = t.sttile;
        const PenStore& pen = *t.penline;
        r.penline.reserve(pen.size());
        for (std::size_t i = 0; i < pen.size(); ++i) {
            // A copy of the entry, so its value can be moved into the record.
            PenStore::Entry e = pen.entry(i);
            r.penline.push_back({e.numbers, std::move(e.value)});
        }
        r.color = t.color;
        d.turtles.push_back(std::move(r));
    }
    d.tiles.reserve(program.tiles.size());
    for (Id id : program.tiles) {
        const Tile& t = *program.tile(id);
        project::TileRecord r;
        r.rect_id = t.id;
        // The bottom edge is inclusive: a tile at y = 10 with height 20 ends at 29.
        r.coords = {t.x, t.y, t.right, t.y + t.height - 1};
        r.command = std::string(t.name());
        // The one option whose parts are not all texts: a call's module number and arguments.
        if (t.command == Command::call) {
            r.call = project::CallOption{t.module_number(), t.args};
        } else {
            r.option = t.option;
        }
        r.tile_next = link(t.tile_next);
        r.tile_prev = link(t.tile_prev);
        r.box_in = link(t.box_in);
        r.box_next = link(t.box_next);
        if (t.command == Command::start && t.turtle) r.turtle = t.turtle;
        if (t.command == Command::module) r.module_id = t.module_id;
        d.tiles.push_back(std::move(r));
    }
    for (const auto& [name, entry] : program.variables)
        d.rep_variables.push_back({name, to_scalar(entry.value), entry.tile});
    for (Id id : program.tiles) {
        const Tile& t = *program.tile(id);
        if (t.command == Command::module)
            d.mod_variables.push_back({t.id, static_cast<int>(t.parameters.size())});
    }
    return d;
}

namespace {

// What `rebuild` makes, while the program is quiet: the views are made once, when it speaks
// again, and what served only here is gone by then.
bool make_records(Program& program, const Document& document) {
    // From ids in the document to those the program gives out; each link below goes through these.
    std::unordered_map<project::Id, Id> turtles, tiles;
    std::unordered_map<project::Id, std::string> variable_of;
    for (const auto& v : document.rep_variables)
        variable_of[v.rect_id] = v.name;
    std::unordered_map<project::Id, int> parameters_of;
    for (const auto& p : document.mod_variables)
        parameters_of[p.rect_id] = p.var_count;

    for (const auto& r : document.turtles) {
        Turtle& t = program.make_turtle(r.x, r.y, r.color);
        program.turtles.push_back(t.id);
        turtles[r.id] = t.id;
        program.set_name(t, "turtle" + std::to_string(r.id));
        t.direction = as_double(r.direction);
        // The file's numbers exactly; a later pair with the same numbers only changes the colour.
        if (r.penline.empty()) continue;
        t.pen().put_all(r.penline);
    }
    // Module tiles first, so that call tiles find their modules. A module without a number
    // takes the smallest that neither the file nor an earlier module uses.
    std::set<int> numbers;
    // The numbers given in the file are gathered first, so that a module without one cannot take a
    // number that appears further down. With 1 and 3 in use, the next free one is 2.
    for (const auto& r : document.tiles)
        if (project::kind(r) == Command::module && r.module_id)
            numbers.insert(static_cast<int>(*r.module_id));
    for (const auto& r : document.tiles) {
        if (project::kind(r) != Command::module) continue;
        int number = r.module_id ? static_cast<int>(*r.module_id) : 1;
        if (!r.module_id) {
            while (numbers.count(number))
                ++number;
            numbers.insert(number);
        }
        Tile& module = program.make_tile(Command::module, r.option, r.coords[0], r.coords[1], number);
        // The file stores just a count, and the names come from the fixed list: a count of 2 gives
        // its first two. A missing count means 0, and others are held between 0 and 3.
        module.parameters.assign(
            std::begin(kParameterNames),
            std::begin(kParameterNames) +
                std::clamp(parameters_of.count(r.rect_id) ? parameters_of.at(r.rect_id) : 0, 0, 3));
        program.place(module.id);
        program.modules[number] = module.id;
        tiles[r.rect_id] = module.id;
    }
    for (const auto& r : document.tiles) {
        const Command command = project::kind(r);
        if (command == Command::module) continue;
        Tile& t = program.make_tile(command, command == Command::call ? Option{} : r.option, r.coords[0],
                                    r.coords[1]);
        if (command == Command::call) {
            // A call keeps its module number as the text of its one option, with the arguments
            // apart, which is why the tile was made with an empty option.
            t.option = {std::to_string(r.call->module)};
            t.args = r.call->arguments;
        } else if (command == Command::repeat) {
            t.varname = variable_of.at(r.rect_id);
            t.varname_loaded = true;
        }
        program.place(t.id);
        tiles[r.rect_id] = t.id;
    }
    auto tile_of = [&](const std::optional<project::Id>& id) -> Id { return id ? tiles.at(*id) : 0; };
    // A second pass, since a link may point to a tile that comes later in the document.
    for (const auto& r : document.tiles) {
        Tile& t = *program.tile(tiles.at(r.rect_id));
        t.tile_next = tile_of(r.tile_next);
        t.tile_prev = tile_of(r.tile_prev);
        t.box_in = tile_of(r.box_in);
        t.box_next = tile_of(r.box_next);
        if (t.command == Command::start) t.turtle = turtles.at(*r.turtle);
    }
    // A tile with neither a predecessor nor a box heads a top-level chain, so each chain is
    // refreshed once, from its head, after the links are complete.
    for (Id id : program.tiles) {
        const Tile& t = *program.tile(id);
        if (!t.tile_prev && !t.box_in) refresh_all(program, id);
    }
    for (const auto& r : document.turtles) {
        Turtle& t = *program.turtle(turtles.at(r.id));
        t.sttile = tiles.at(r.start_tile);
    }
    // Starts from an empty table so that it holds just the document's variables; if a name appears
    // twice, the later entry wins.
    program.variables.clear();
    for (const auto& v : document.rep_variables)
        program.variables.insert_or_assign(v.name, VariableEntry{to_number(v.value), tiles.at(v.rect_id)});

    bool needs_parameters = std::any_of(document.mod_variables.begin(), document.mod_variables.end(),
                                        [](const project::ModuleParameters& p) { return p.var_count > 0; });
    // Letters count in number and condition options and in call arguments: "10" does not set the
    // flag, "n" does. Other option forms are passed over.
    for (const auto& r : document.tiles) {
        const OptionForm form = command_row(project::kind(r)).option;
        if ((form == OptionForm::number || form == OptionForm::condition) && option_has_alpha(r.option))
            needs_parameters = true;
        if (r.call)
            for (const auto& argument : r.call->arguments)
                needs_parameters = needs_parameters || option_has_alpha(argument);
    }
    return needs_parameters;
}

}  // namespace

bool rebuild(Program& program, const Document& document) {
    // Quietly: the views are made once, at the end, in the order the stage stacks them.
    const Program::Quiet quiet(program);
    return make_records(program, document);
}

bool rebuild(Program& program, Document&& document) {
    // Destroyed on return, after the document has been emptied; this order is what gives the views
    // that room.
    const Program::Quiet quiet(program);
    const bool parameters = make_records(program, document);
    // The records live on in the program: the views made next have their room.
    document = {};
    return parameters;
}

}  // namespace plovix::program

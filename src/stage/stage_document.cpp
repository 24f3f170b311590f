/*
 * Turns the live canvas into a project document and back. snapshot copies turtles, tiles,
 * variables and parameter counts into records that refer to each other by id. rebuild goes the
 * other way in passes: it makes the objects and maps the file's ids to them, then joins the links,
 * lays out the chains, and hands turtles their start tiles and variables their values. The links
 * wait until every tile exists because a record may name one that comes later. rebuild adds to the
 * canvas's turtles and tiles without emptying them first, and it expects a consistent document,
 * since its lookups throw on an unknown id.
 */
#include "stage/stage_document.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <unordered_map>

#include "common/commands.h"
#include "common/constants.h"
#include "platform/x11_colors.h"
#include "stage/workspace.h"
#include "tiles/box_tiles.h"
#include "tiles/module_tiles.h"
#include "tiles/start_tile.h"
#include "tiles/tile_utils.h"
#include "turtles/turtle.h"

namespace plovix {

using project::Document;
using project::Id;
using project::Scalar;

namespace {

// The type held by the Scalar carries the kind of number: a fraction travels as a double and a
// whole number as an integer, and to_number picks its constructor by that type.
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
    // Below 9e15 a double still holds every whole number exactly and the cast fits 64 bits. So
    // 90.0 is stored as 90, while 22.5, an infinity or a NaN stays a double.
    if (direction == std::trunc(direction) && std::fabs(direction) < 9e15)
        return static_cast<std::int64_t>(direction);
    return direction;
}

double as_double(const Scalar& s) {
    return std::visit([](auto v) { return static_cast<double>(v); }, s);
}

// A missing link becomes an empty optional, not 0; tile_of in rebuild turns it back into a null
// pointer.
std::optional<Id> id_of(const Tile* tile) {
    if (!tile) return std::nullopt;
    return static_cast<Id>(tile->rect_id);
}

// A call tile keeps its module's number as its option and the three arguments apart; the
// file joins them into one four-element option. Both directions are here and only here.
project::CallOption call_option(const CallTile& call) {
    return {call.module_number(), call.args};
}

void apply_call_option(CallTile& call, const project::CallOption& option) {
    // The module's number becomes the single option text, so module 3 gives {"3"}.
    call.option = {std::to_string(option.module)};
    call.args = option.arguments;
}

// The character is taken as unsigned because isalpha is undefined for negative values, which bytes
// beyond ASCII can have.
bool has_letter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

// Tells an operand that uses a variable from a plain number: {"A"} has a letter, {"50"} has none.
bool option_has_alpha(const project::Option& option) {
    return std::any_of(option.begin(), option.end(), has_letter);
}

}  // namespace

project::Catalogue stage_catalogue() {
    return {[](std::string_view name) {
                const std::string command(name);
                // A command must pass all three tests: a known name, a tile colour and an English
                // tile name.
                return command_named(name).has_value() && vocab::TCOLOR.count(command) &&
                       vocab::TILENAME.at("en").count(command);
            },
            [](std::string_view colour) { return platform::parse_color(colour).isValid(); }};
}

Document snapshot(const Workspace& canvas) {
    Document d;
    d.version = vocab::CFG.str("version");
    for (const auto& turtle : canvas.turtles) {
        project::TurtleRecord r;
        r.id = static_cast<Id>(turtle->id);
        const Point at = turtle->position();
        r.x = at.x;
        r.y = at.y;
        r.direction = heading(turtle->direction);
        r.start_tile = turtle->sttile ? static_cast<Id>(turtle->sttile->rect_id) : 0;
        r.penline.reserve(turtle->penline.size());
        for (std::size_t i = 0; i < turtle->penline.size(); ++i) {
            // The entry is a local copy, so its text can be moved into the record without touching
            // the turtle's drawing.
            PenStore::Entry e = turtle->penline.entry(i);
            r.penline.push_back({e.numbers, std::move(e.value)});
        }
        r.color = turtle->color;
        d.turtles.push_back(std::move(r));
    }
    for (const auto& tile : canvas.tiles) {
        project::TileRecord r;
        r.rect_id = static_cast<Id>(tile->rect_id);
        r.coords = canvas.get_coords(tile->rect_id);
        r.command = tile->command;
        // A call tile fills r.call and leaves r.option empty; rebuild reads r.call for every call
        // record without testing it.
        if (const auto* call = dynamic_cast<const CallTile*>(tile.get())) {
            r.call = call_option(*call);
        } else {
            r.option = tile->option;
        }
        r.tile_next = id_of(tile->tile_next);
        r.tile_prev = id_of(tile->tile_prev);
        r.box_in = id_of(tile->box_in);
        r.box_next = id_of(tile->box_next);
        if (const auto* start = dynamic_cast<const StartTile*>(tile.get()); start && start->turtle)
            r.turtle = static_cast<Id>(start->turtle->id);
        if (tile->cmd == Command::module) r.module_id = tile->module_number();
        d.tiles.push_back(std::move(r));
    }
    for (const auto& [name, entry] : canvas.variables)
        d.rep_variables.push_back({name, to_scalar(entry.value), static_cast<Id>(entry.tile->rect_id)});
    // Only the number of parameters is kept. Their names need no place in the document, as rebuild
    // gives them out in the fixed order A, B, C.
    for (const auto& tile : canvas.tiles)
        if (tile->cmd == Command::module)
            d.mod_variables.push_back(
                {static_cast<Id>(tile->rect_id),
                 static_cast<int>(tile->parameters() ? tile->parameters()->size() : 0)});
    return d;
}

bool rebuild(Workspace& canvas, const Document& document) {
    std::unordered_map<Id, MainTurtle*> turtles;
    std::unordered_map<Id, std::shared_ptr<Tile>> tiles;
    std::vector<Tile*> made;
    std::unordered_map<Id, std::string> variable_of;
    // Turned round to go from tile to name, because a repeat tile needs its variable's name when
    // it is created, long before canvas.variables is filled.
    for (const auto& v : document.rep_variables)
        variable_of[v.rect_id] = v.name;
    std::unordered_map<Id, int> parameters_of;
    for (const auto& p : document.mod_variables)
        parameters_of[p.rect_id] = p.var_count;

    // Turtles with their drawings. Marks go to the bottom layer in the order first drawn;
    // a later pair with the same numbers only changes the colour.
    for (const auto& r : document.turtles) {
        auto turtle = TurtleBase::create<MainTurtle>(canvas, r.x, r.y, r.color);
        canvas.turtles.push_back(turtle);
        // The key is the id from the file, which the later passes look up; the new object need not
        // have the same one. The plain pointer relies on canvas.turtles to keep the turtle alive.
        turtles[r.id] = turtle.get();
        turtle->set_name("turtle" + std::to_string(r.id));
        turtle->direction = as_double(r.direction);
        turtle->move_eyes();
        turtle->penline.reserve(r.penline.size());
        for (const auto& mark : r.penline)
            turtle->penline.put(mark.numbers, mark.value);  // the file's numbers, exactly
        const std::string tag = turtle->pen_tag();
        for (std::size_t i = 0; i < turtle->penline.size(); ++i) {
            const PenStore::Entry e = turtle->penline.entry(i);
            const auto& n = e.numbers;
            // A leading star marks an oval and the rest is its colour: "*red" gives a red oval,
            // "red" a red line.
            if (!e.value.empty() && e.value.front() == '*') {
                canvas.add_mark_oval(tag, n[0], n[1], n[2], n[3], e.value.substr(1),
                                     platform::MarkPlace::bottom);
            } else {
                canvas.add_mark_line(tag, n[0], n[1], n[2], n[3], e.value, platform::MarkPlace::bottom);
            }
        }
    }
    // Module tiles first, so that call tiles find their modules. A module without a number
    // takes the smallest that neither the file nor an earlier module uses.
    std::set<int> numbers;
    // All numbers in the file are gathered before one is given out, so a module further down
    // cannot clash. With 1 and 3 taken, two modules without a number get 2 and then 4.
    for (const auto& r : document.tiles)
        if (r.command == "module" && r.module_id) numbers.insert(static_cast<int>(*r.module_id));
    for (const auto& r : document.tiles) {
        if (r.command != "module") continue;
        int number = r.module_id ? static_cast<int>(*r.module_id) : 1;
        if (!r.module_id) {
            while (numbers.count(number))
                ++number;
            numbers.insert(number);
        }
        auto module = Tile::create<ModuleTile>(r.coords[0], r.coords[1], canvas, r.command, r.option, number);
        module->draw_var_pos();
        canvas.tiles.push_back(module);
        canvas.modules[module->module_id] = module;
        module->refresh_varid();
        tiles[r.rect_id] = module;
        made.push_back(module.get());
    }
    for (const auto& r : document.tiles) {
        if (r.command == "module") continue;
        const double x = r.coords[0], y = r.coords[1];
        std::shared_ptr<Tile> tile;
        switch (command_named(r.command).value_or(Command::unknown)) {
            case Command::start:
                tile = Tile::create<StartTile>(x, y, canvas, r.command, r.option);
                break;
            case Command::call: {
                // Built in two steps so that the module number and the arguments are in place
                // before construct runs.
                auto call = std::make_shared<CallTile>(canvas, r.command, project::Option{});
                apply_call_option(*call, *r.call);
                call->construct(x, y);
                tile = call;
                break;
            }
            case Command::repeat:
                // Every repeat tile needs a record in rep_variables; without one, at throws here.
                tile =
                    Tile::create<RepTile_load>(x, y, canvas, r.command, r.option, variable_of.at(r.rect_id));
                break;
            case Command::if_:
                tile = Tile::create<IfTile>(x, y, canvas, r.command, r.option);
                break;
            default:
                tile = Tile::create<Tile>(x, y, canvas, r.command, r.option);
                break;
        }
        canvas.tiles.push_back(tile);
        if (r.command == "call" || r.command == "repeat") {
            tile->draw_var();
            tile->refresh_varid();
        }
        tiles[r.rect_id] = tile;
        made.push_back(tile.get());
    }
    // No id gives a null pointer, while an id that no tile record has makes at throw.
    auto tile_of = [&](const std::optional<Id>& id) -> Tile* { return id ? tiles.at(*id).get() : nullptr; };
    for (const auto& r : document.tiles) {
        Tile* t = tiles.at(r.rect_id).get();
        t->tile_next = tile_of(r.tile_next);
        t->tile_prev = tile_of(r.tile_prev);
        t->box_in = tile_of(r.box_in);
        t->box_next = tile_of(r.box_next);
        if (auto* start = dynamic_cast<StartTile*>(t)) start->turtle = turtles.at(*r.turtle);
    }
    // The parameters are set, not added one press at a time: every tile's variable items
    // follow once, when the parameter view is set after opening.
    bool needs_parameters = false;
    static const std::vector<std::string> letters = {"A", "B", "C"};
    for (const auto& [id, count] : parameters_of) {
        auto* module = static_cast<ModuleTile*>(tiles.at(id).get());
        // The count is held between 0 and 3, the letters there are: 2 gives A and B, and 5 gives
        // A, B and C. The cast before it relies on each id here belonging to a module tile.
        module->varname.assign(letters.begin(), letters.begin() + std::clamp(count, 0, 3));
        needs_parameters = needs_parameters || count > 0;
    }
    for (Tile* t : made) {
        // Only the head of a chain, with no tile before it and no box around it, starts a layout;
        // make_movelist works out from the head which tiles go along. This needs the links set
        // above.
        if (t->tile_prev || t->box_in) continue;
        t->refresh_all();
        Tile::move_alltiles_xy(make_movelist(t), 0, 0);
    }
    for (const auto& r : document.turtles) {
        MainTurtle* turtle = turtles.at(r.id);
        // Turtles come before tiles in this function, so their start tiles can be attached only
        // now. The cast relies on start_tile naming a start tile.
        turtle->sttile = static_cast<StartTile*>(tiles.at(r.start_tile).get());
        turtle->draw_line(r.x, r.y);
        turtle->move_line();
    }
    // Entries already in the map, including any that came in while the tiles were made, give way
    // to the file's. Should a name occur twice, the later record wins.
    canvas.variables.clear();
    for (const auto& v : document.rep_variables)
        canvas.variables.insert_or_assign(v.name, VariableEntry{to_number(v.value), tiles.at(v.rect_id)});
    for (const auto& r : document.tiles) {
        const Command c = command_named(r.command).value_or(Command::unknown);
        // Letters count only where the option is a number or a condition, since there they name a
        // variable; words in other kinds of option must not switch the parameters on. The
        // arguments of a call are looked at separately below.
        const bool operand =
            command_row(c).option == OptionForm::number || command_row(c).option == OptionForm::condition;
        if (operand && option_has_alpha(r.option)) needs_parameters = true;
        if (r.call)
            for (const auto& argument : r.call->arguments)
                needs_parameters = needs_parameters || option_has_alpha(argument);
    }
    // True when a module has parameters or when an operand or a call argument contains a letter.
    return needs_parameters;
}

}  // namespace plovix

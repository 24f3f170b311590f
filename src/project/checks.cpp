/*
 * Turns the bytes of a project file into a Document, or into one error that says why it was
 * refused. parse_json makes JSON of the bytes, and read_document checks it. Inside, collect reads
 * the records and fills the lookup maps of Collected, check_references proves that the ids used
 * name records, and check_structure follows the links, relying on that proof, so the three must
 * run in this order. A failed check throws Refusal, which read_checked turns back into a returned
 * error. PenLine gathers a drawing's marks in pieces until collect_turtle takes them.
 */
#include "project/checks.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "project/checks_detail.h"
#include "project/limits.h"

namespace plovix::project {

// A name that is no command gives Command::unknown instead of failing; collect_tile asks the
// catalogue about the name before it relies on the result.
Command kind(const TileRecord& tile) {
    return command_named(tile.command).value_or(Command::unknown);
}

namespace detail {

// Counts brackets in the raw bytes, so depth is bounded before any JSON value is built. Brackets
// inside strings do not count. Whether the text is well formed is left to the parse that follows.
// Exactly kMaxDepth levels pass, one more does not.
bool too_deep(std::string_view bytes) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (in_string) {
            if (c == '\\') {
                // Skips the escaped character, so that an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Every member name a project document uses, at any level. An object's other members are
// passed over while parsing: nothing reads them, and an object's members are found by a
// linear search, so a file of many unknown members would take time in their square.
bool known_member(std::string_view name) {
    // A member that the collect functions come to read must be listed here too. Otherwise
    // parse_json drops it and the reader sees it as absent.
    static constexpr std::string_view names[] = {
        "format",   "version", "turtles",   "tiles",      "rep_variables", "mod_variables",
        "id",       "coords",  "direction", "start_tile", "penline",       "color",
        "rect_id",  "command", "option",    "tile_next",  "tile_prev",     "box_in",
        "box_next", "turtle",  "module_id", "name",       "value",         "var_count"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Because this never returns, callers can use a value right after its check without an else
// branch.
[[noreturn]] void refuse(ErrorCode code, std::string reason) {
    throw Refusal{fail(code, std::move(reason))};
}

// Only absence is refused here; a member that is present but null is returned, and the caller
// decides what null means. The reference points into record and lives no longer than it.
const Json& member(const Json& record, const char* name, const char* what) {
    auto it = record.find(name);
    if (it == record.end()) refuse(ErrorCode::not_a_project, std::string(what) + " has no \"" + name + "\"");
    return *it;
}

const Json& object(const Json& value, const std::string& what) {
    if (!value.is_object()) refuse(ErrorCode::not_a_project, what + " is not an object");
    return value;
}

const Json& array_member(const Json& document, const char* name) {
    // Static, because the function returns a reference to it that must outlive the call.
    static const Json empty = Json::array();
    auto it = document.find(name);
    if (it == document.end()) return empty;  // a missing list counts as empty
    if (!it->is_array()) refuse(ErrorCode::not_a_project, std::string("\"") + name + "\" is not an array");
    return *it;
}

Id integer(const Json& value, const std::string& what) {
    // The library counts unsigned numbers as integers too, so without this test a value above
    // INT64_MAX would pass the next one and turn negative in get. A number written as 5.0 is a
    // floating one and is refused.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        refuse(ErrorCode::bad_value, what + " is too large");
    if (!value.is_number_integer()) refuse(ErrorCode::bad_value, what + " is not a whole number");
    return value.get<Id>();
}

// Null stands for no link. A 0 is kept as an id, so for a tile link check_references goes on to
// look for a tile with that id.
std::optional<Id> optional_integer(const Json& value, const std::string& what) {
    if (value.is_null()) return std::nullopt;
    return integer(value, what);
}

double number(const Json& value, const std::string& what) {
    if (!value.is_number()) refuse(ErrorCode::bad_value, what + " is not a number");
    const double v = value.get<double>();
    // coordinate relies on this: a NaN compares false with any bound and would slip through its
    // range test.
    if (!std::isfinite(v)) refuse(ErrorCode::bad_value, what + " is not a finite number");
    return v;
}

// The bound holds on both sides, and reach itself is still allowed.
double coordinate(const Json& value, const std::string& what, double reach = kMaxCoordinate) {
    const double v = number(value, what);
    if (std::fabs(v) > reach) refuse(ErrorCode::bad_value, what + " lies too far off the stage");
    return v;
}

// Keeps a whole number exact as an integer, so 90 stays 90 while 90.5 becomes a double. A whole
// number too large for int64 is not refused as in integer, but falls through to a double.
Scalar scalar_of(const Json& value, const std::string& what) {
    if (value.is_number_integer() &&
        !(value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
        return value.get<std::int64_t>();
    return number(value, what);
}

// at_least is a minimum only. Further numbers are kept and must pass the same range check, so a
// list of four is accepted where two are asked for.
std::vector<double> coords(const Json& value, std::size_t at_least, const std::string& what, double reach) {
    if (!value.is_array() || value.size() < at_least)
        refuse(ErrorCode::bad_value, what + " has fewer than " + std::to_string(at_least) + " coordinates");
    std::vector<double> result;
    for (const Json& v : value)
        result.push_back(coordinate(v, what, reach));
    return result;
}

std::string text(const Json& value, const std::string& what) {
    if (!value.is_string()) refuse(ErrorCode::bad_value, what + " is not a string");
    return value.get<std::string>();
}

// sizes lists the allowed lengths: with {0, 1, 3}, an empty list, ["5"] and ["D", "<", "3"] pass,
// while a list of two is refused.
Option string_option(const Json& value, const std::string& what, std::initializer_list<std::size_t> sizes) {
    if (!value.is_array()) refuse(ErrorCode::bad_value, what + " is not an array");
    bool fits = false;
    for (std::size_t size : sizes)
        fits = fits || value.size() == size;
    if (!fits) refuse(ErrorCode::bad_value, what + " has " + std::to_string(value.size()) + " elements");
    Option option;
    for (const Json& part : value)
        option.push_back(text(part, what));
    return option;
}

std::string id_text(Id id) {
    return std::to_string(id);
}

/// The file's records, collected, with the checks of every single record.
struct Collected {
    // tile_at and turtle_at hold positions in this document's lists, so the records must not be
    // reordered or removed while the maps are in use.
    Document document;
    std::unordered_map<Id, std::size_t> tile_at;    // tile id to its record
    std::unordered_map<Id, std::size_t> turtle_at;  // turtle id to its record
    // These are the numbers that call tiles use, not the ids of the module tiles.
    std::set<std::int64_t> module_numbers;
    // If several records name the same repeat tile, the last one stands here.
    std::unordered_map<Id, std::string> variable_of;  // repeat tile to its variable's name
    std::unordered_map<std::string, Id> owner_of;     // a variable's name to its repeat tile
    std::unordered_map<Id, int> parameters_of;        // module tile to its parameter count
};

// A line's colour, or "*" and a stamp's colour. Files hold few colours: the last one that
// passed (kept by the caller) is not asked about again.
void check_colour(const Catalogue& catalogue, const std::string& value, const std::string& mark,
                  std::string& last_good) {
    if (!last_good.empty() && value == last_good) return;
    // Asking rfind to start at 0 tests only the beginning: "*red" is judged as "red", and "red" as
    // it stands.
    const std::string_view colour = std::string_view(value).substr(value.rfind('*', 0) == 0 ? 1 : 0);
    if (!catalogue.drawable_colour(colour))
        refuse(ErrorCode::bad_value, mark + " has the colour \"" + value + "\", which cannot be drawn");
    // Kept with its star, so "*red" after "red" is looked up once more.
    last_good = value;
}

// When streamed is given, the marks come from it and any "penline" in the record is ignored.
// last_good lives for one turtle, so its first mark is always looked up.
TurtleRecord collect_turtle(const Json& value, const Catalogue& catalogue, PenLine* streamed) {
    std::string last_good;
    const Json& record = object(value, "a turtle record");
    TurtleRecord turtle;
    turtle.id = integer(member(record, "id", "a turtle"), "a turtle's \"id\"");
    const std::string who = "turtle " + id_text(turtle.id);
    const std::vector<double> at =
        coords(member(record, "coords", who.c_str()), 2, who + "'s \"coords\"", kTurtleReach);
    turtle.x = at[0];
    turtle.y = at[1];
    turtle.direction = scalar_of(member(record, "direction", who.c_str()), who + "'s \"direction\"");
    const Json& start = member(record, "start_tile", who.c_str());
    // Caught before integer sees it, so that null is reported as a missing reference and not as a
    // bad number.
    if (start.is_null()) refuse(ErrorCode::bad_reference, who + " has no start tile");
    turtle.start_tile = integer(start, who + "'s \"start_tile\"");
    turtle.color = text(member(record, "color", who.c_str()), who + "'s \"color\"");
    if (streamed) {
        // Read while parsing: the shape is known, the values are checked here.
        const std::string mark = "a pen mark of " + who;
        if (!streamed->fault.empty()) refuse(ErrorCode::bad_value, mark + " " + streamed->fault);
        for (const auto& piece : streamed->pieces)
            for (const PenMark& m : piece) {
                for (double n : m.numbers)
                    if (std::fabs(n) > kMaxCoordinate)
                        refuse(ErrorCode::bad_value, mark + " lies too far off the stage");
                check_colour(catalogue, m.value, mark, last_good);
            }
        // The marks are moved out only after all of them have passed, which leaves streamed empty.
        turtle.penline = streamed->take();
    } else if (auto pen = record.find("penline"); pen != record.end() && !pen->is_null()) {
        if (!pen->is_array()) refuse(ErrorCode::bad_value, who + "'s \"penline\" is not an array");
        turtle.penline.reserve(pen->size());
        const std::string mark = "a pen mark of " + who;
        for (const Json& pair : *pen) {
            // The order of these tests matters: pair[0] may be read only once pair is known to be
            // an array of two. A mark that passes looks like [[0, 0, 10, 0], "blue"].
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_array() || pair[0].size() != 4)
                refuse(ErrorCode::bad_value, mark + " is not four numbers and a colour");
            PenMark m;
            for (std::size_t i = 0; i < 4; ++i)
                m.numbers[i] = coordinate(pair[0][i], mark);
            m.value = text(pair[1], mark);
            check_colour(catalogue, m.value, mark, last_good);
            turtle.penline.push_back(std::move(m));
        }
    }
    return turtle;
}

TileRecord collect_tile(const Json& value, const Catalogue& catalogue) {
    const Json& record = object(value, "a tile record");
    TileRecord tile;
    tile.rect_id = integer(member(record, "rect_id", "a tile"), "a tile's \"rect_id\"");
    const std::string who = "tile " + id_text(tile.rect_id);
    const char* name = who.c_str();
    tile.coords = coords(member(record, "coords", name), 2, who + "'s \"coords\"", kTileReach);
    tile.command = text(member(record, "command", name), who + "'s \"command\"");
    // This has to come before the switch below, which picks the option's form from the command's
    // row.
    if (!catalogue.known_command(tile.command))
        refuse(ErrorCode::bad_value,
               who + " has the command \"" + tile.command + "\", which is no kind of tile");
    const Json& option = member(record, "option", name);
    const std::string what = who + "'s option";
    // What the option holds follows from the command's row.
    switch (command_row(kind(tile)).option) {
        case OptionForm::call: {
            // option[0] is read before the full length is checked, so an empty list has to be
            // turned away first. A complete option looks like [2, ["10"], ["A", "+", "1"], []]:
            // the module is a JSON number, the arguments are lists of strings.
            if (!option.is_array() || option.empty()) refuse(ErrorCode::bad_value, what + " is empty");
            CallOption call;
            call.module = integer(option[0], what + "'s module number");
            if (option.size() != 4) refuse(ErrorCode::bad_value, what + " does not have four elements");
            for (std::size_t i = 0; i < 3; ++i)
                call.arguments[i] = string_option(option[i + 1], what, {0, 1, 3});
            // check_references reads call->module of a call tile without testing it, so call must
            // be filled in here.
            tile.call = std::move(call);
            break;
        }
        case OptionForm::number:
        case OptionForm::condition:
            tile.option = string_option(option, what, {0, 1, 3});
            break;
        case OptionForm::colour:
            // Exactly one element is required, which is what lets front() be used next.
            tile.option = string_option(option, what, {1});
            if (!catalogue.drawable_colour(tile.option.front()))
                refuse(ErrorCode::bad_value,
                       what + " \"" + tile.option.front() + "\" is no colour that can be drawn");
            break;
        case OptionForm::none:
            // The member must still be there, as an empty list.
            tile.option = string_option(option, what, {0});
            break;
    }
    // All six members must be present, with null for none; a record that leaves one out is
    // refused.
    tile.tile_next = optional_integer(member(record, "tile_next", name), who + "'s \"tile_next\"");
    tile.tile_prev = optional_integer(member(record, "tile_prev", name), who + "'s \"tile_prev\"");
    tile.box_in = optional_integer(member(record, "box_in", name), who + "'s \"box_in\"");
    tile.box_next = optional_integer(member(record, "box_next", name), who + "'s \"box_next\"");
    tile.turtle = optional_integer(member(record, "turtle", name), who + "'s \"turtle\"");
    tile.module_id = optional_integer(member(record, "module_id", name), who + "'s \"module_id\"");
    return tile;
}

Collected collect(const Json& json, const Catalogue& catalogue, PenLines* pens, Preread& preread) {
    if (!json.is_object()) refuse(ErrorCode::other_format, "the file is not a JSON object");
    auto format = json.find("format");
    if (format == json.end() || !format->is_string() || format->get<std::string>() != kFormatTag)
        refuse(ErrorCode::other_format, std::string("the file has no \"format\": \"") + kFormatTag + "\"");
    Collected c;
    Document& d = c.document;
    // The version is optional, and one that is not a string is passed over without an error.
    if (auto version = json.find("version"); version != json.end() && version->is_string())
        d.version = version->get<std::string>();
    const Json& turtles = array_member(json, "turtles");
    d.turtles.reserve(turtles.size());
    for (const Json& record : turtles) {
        const std::size_t i = d.turtles.size();
        d.turtles.push_back(preread.turtles.next(i, [&] {
            PenLine* streamed = nullptr;
            if (pens) {
                // Drawings are found by the turtle's place in the file's list, not by its id, so i
                // must be the index this record is about to get.
                auto it = pens->find(i);
                if (it != pens->end()) streamed = &it->second;
            }
            return collect_turtle(record, catalogue, streamed);
        }));
        // emplace does not overwrite, so a false second means an earlier turtle already has this
        // id. The record was pushed just before, hence size() - 1 as its position.
        if (!c.turtle_at.emplace(d.turtles.back().id, d.turtles.size() - 1).second)
            refuse(ErrorCode::bad_reference, "two turtles have the id " + id_text(d.turtles.back().id));
    }
    const Json& tiles = array_member(json, "tiles");
    d.tiles.reserve(tiles.size());
    for (const Json& record : tiles) {
        d.tiles.push_back(
            preread.tiles.next(d.tiles.size(), [&] { return collect_tile(record, catalogue); }));
        const TileRecord& tile = d.tiles.back();
        if (!c.tile_at.emplace(tile.rect_id, d.tiles.size() - 1).second)
            refuse(ErrorCode::bad_reference, "two tiles have the id " + id_text(tile.rect_id));
        if (kind(tile) == Command::module && tile.module_id) {
            // The program keeps module numbers in an int, with 0 for tiles that have none, so the
            // 64-bit number must lie between 1 and the largest int. A null module_id skips this
            // block and adds no number for calls to find.
            if (*tile.module_id <= 0 || *tile.module_id > std::numeric_limits<int>::max())
                refuse(ErrorCode::bad_value,
                       "tile " + id_text(tile.rect_id) + " has a module number out of range");
            if (!c.module_numbers.insert(*tile.module_id).second)
                refuse(ErrorCode::bad_reference, "two module tiles are number " + id_text(*tile.module_id));
        }
    }
    for (const Json& value : array_member(json, "rep_variables")) {
        const Json& record = object(value, "a loop-variable record");
        LoopVariable variable;
        variable.name = text(member(record, "name", "a loop variable"), "a loop variable's \"name\"");
        const std::string who = "loop variable " + variable.name;
        variable.value = scalar_of(member(record, "value", who.c_str()), who + "'s \"value\"");
        // The owner's id is only read here; that it names a repeat tile can be told once the
        // references are checked.
        variable.rect_id = integer(member(record, "rect_id", who.c_str()), who + "'s \"rect_id\"");
        // A name stands for one repeat tile: two would share one variable in every turtle.
        if (auto [at, added] = c.owner_of.try_emplace(variable.name, variable.rect_id);
            !added && at->second != variable.rect_id)
            refuse(ErrorCode::bad_reference, "two repeat tiles have the loop variable " + variable.name);
        c.variable_of[variable.rect_id] = variable.name;
        d.rep_variables.push_back(std::move(variable));
    }
    for (const Json& value : array_member(json, "mod_variables")) {
        const Json& record = object(value, "a module-parameter record");
        ModuleParameters parameters;
        parameters.rect_id =
            integer(member(record, "rect_id", "module parameters"), "a module's \"rect_id\"");
        const Json& count = member(record, "var_count", "module parameters");
        const double n = number(count, "a module's \"var_count\"");
        // The count is read as a double, so 2.0 is accepted and 2.5 is refused.
        if (n != std::floor(n))
            refuse(ErrorCode::bad_value, "a module's \"var_count\" is not a whole number");
        // Clamping comes before the cast, since a double such as 1e300 does not fit an int. It
        // becomes 3, and -7 becomes -1.
        parameters.var_count =
            static_cast<int>(std::clamp(n, -1.0, 3.0));  // more than three still gives three
        c.parameters_of[parameters.rect_id] = parameters.var_count;
        d.mod_variables.push_back(parameters);
    }
    return c;
}

void check_references(const Collected& c) {
    const Document& d = c.document;
    // Gives null only for a link that is not set; an id without a record is refused. Callers that
    // pass a plain Id can therefore use the result without a test.
    auto tile = [&](const std::optional<Id>& id, const std::string& what) -> const TileRecord* {
        if (!id) return nullptr;
        auto it = c.tile_at.find(*id);
        if (it == c.tile_at.end())
            refuse(ErrorCode::bad_reference, what + " names no tile (" + id_text(*id) + ")");
        return &d.tiles[it->second];
    };
    for (const TurtleRecord& turtle : d.turtles) {
        const TileRecord* start = tile(turtle.start_tile, "turtle " + id_text(turtle.id) + "'s start tile");
        // Both directions are compared. If turtle 1 names tile 5 as its start, tile 5 must be a
        // start tile that names turtle 1.
        if (kind(*start) != Command::start || start->turtle != turtle.id)
            refuse(ErrorCode::bad_reference,
                   "turtle " + id_text(turtle.id) + " and its start tile do not name each other");
    }
    for (const TileRecord& t : d.tiles) {
        const std::string who = "tile " + id_text(t.rect_id);
        // The results are dropped on purpose: the calls only prove that the linked tiles exist.
        // Whether the links fit together is for check_structure.
        tile(t.tile_next, who + "'s \"tile_next\"");
        tile(t.tile_prev, who + "'s \"tile_prev\"");
        tile(t.box_in, who + "'s \"box_in\"");
        tile(t.box_next, who + "'s \"box_next\"");
        const Command command = kind(t);
        if (command == Command::start) {
            if (!t.turtle) refuse(ErrorCode::bad_reference, who + " is a start tile without a turtle");
            auto it = c.turtle_at.find(*t.turtle);
            if (it == c.turtle_at.end())
                refuse(ErrorCode::bad_reference, who + "'s \"turtle\" names no turtle");
            // This also rules out a second start tile for the same turtle, because the turtle can
            // name only one of them.
            if (d.turtles[it->second].start_tile != t.rect_id)
                refuse(ErrorCode::bad_reference, who + " and its turtle do not name each other");
        } else if (command == Command::repeat && !c.variable_of.count(t.rect_id)) {
            refuse(ErrorCode::bad_reference, who + " is a repeat tile without a loop variable");
        } else if (command == Command::module && !c.parameters_of.count(t.rect_id)) {
            refuse(ErrorCode::bad_reference, who + " is a module tile without a parameter count");
        } else if (command == Command::call && !c.module_numbers.count(t.call->module)) {
            refuse(ErrorCode::bad_reference,
                   who + " calls module " + id_text(t.call->module) + ", which is not there");
        }
    }
    for (const LoopVariable& v : d.rep_variables) {
        const TileRecord* owner = tile(v.rect_id, "loop variable " + v.name + "'s tile");
        // The other half of the test on repeat tiles above: a repeat needs a variable, and a
        // variable needs a repeat.
        if (kind(*owner) != Command::repeat)
            refuse(ErrorCode::bad_reference, "loop variable " + v.name + " belongs to no repeat tile");
    }
    for (const ModuleParameters& p : d.mod_variables) {
        const TileRecord* owner = tile(p.rect_id, "module parameters' tile");
        if (kind(*owner) != Command::module)
            refuse(ErrorCode::bad_reference, "module parameters belong to no module tile");
    }
}

// The links must form chains and boxes: every chain is doubly linked, shares its box, and
// is reached exactly once from a head. Anything else would hang the layout or the
// interpreter, or leave a tile in two places.
void check_structure(const Collected& c) {
    const Document& d = c.document;
    // Relies on check_references having passed. For an id without a record, at would throw an
    // exception that read_checked does not catch.
    auto at = [&](Id id) -> const TileRecord& { return d.tiles[c.tile_at.at(id)]; };
    auto is_box = [](const TileRecord& t) { return command_row(kind(t)).shape == TileShape::box; };
    for (const TileRecord& t : d.tiles) {
        const std::string who = "tile " + id_text(t.rect_id);
        if (command_row(kind(t)).shape == TileShape::head && (t.tile_prev || t.box_in))
            refuse(ErrorCode::bad_structure,
                   who + " heads its chain but stands below or inside another tile");
        if (t.tile_next == t.rect_id || t.tile_prev == t.rect_id || t.box_next == t.rect_id ||
            t.box_in == t.rect_id)
            refuse(ErrorCode::bad_structure, who + " links to itself");
        // Both sides of a box link are tested, the holder here and the held tile in the next
        // check, since either may be set without the other.
        if (t.box_next && !is_box(t)) refuse(ErrorCode::bad_structure, who + " holds tiles but is no box");
        if (t.box_in && !is_box(at(*t.box_in)))
            refuse(ErrorCode::bad_structure, who + " is inside a tile that is no box");
        if (t.tile_next) {
            const TileRecord& next = at(*t.tile_next);
            // If tile 5 names 6 as next, 6 must name 5 as previous. The test on tile_prev further
            // down covers the opposite direction, so neither link can stand alone.
            if (next.tile_prev != t.rect_id)
                refuse(ErrorCode::bad_structure, who + "'s next tile does not name it as its previous tile");
            // Comparing neighbours is enough to give a whole chain one common box_in.
            if (next.box_in != t.box_in)
                refuse(ErrorCode::bad_structure, who + " and its next tile lie in different boxes");
        }
        if (t.tile_prev && at(*t.tile_prev).tile_next != t.rect_id)
            refuse(ErrorCode::bad_structure, who + "'s previous tile does not name it as its next tile");
        if (t.box_next) {
            const TileRecord& first = at(*t.box_next);
            // Having no previous tile makes it the top of the inner chain; otherwise the tiles
            // above it would be left out when the box is entered.
            if (first.tile_prev || first.box_in != t.rect_id)
                refuse(ErrorCode::bad_structure, who + "'s first inner tile does not lie first in it");
        }
    }
    // The walk keeps its own list of tiles still to visit instead of calling itself, so a long
    // chain or deep boxes do not use up the call stack.
    std::unordered_set<Id> seen;
    std::vector<Id> pending;
    for (const TileRecord& t : d.tiles) {
        // Only the first tile of an outermost chain starts a walk; inner chains are reached
        // through box_next.
        if (t.tile_prev || t.box_in) continue;
        pending.push_back(t.rect_id);
        while (!pending.empty()) {
            const TileRecord& tile = at(pending.back());
            pending.pop_back();
            if (!seen.insert(tile.rect_id).second)
                refuse(ErrorCode::bad_structure, "tile " + id_text(tile.rect_id) + " is reached twice");
            if (tile.tile_next) pending.push_back(*tile.tile_next);
            if (tile.box_next) pending.push_back(*tile.box_next);
        }
    }
    // In a ring of 1, 2 and 3 each tile has a previous one, so no walk starts there and seen stays
    // short. The same happens to a tile whose box_in names a box that does not lead to it.
    if (seen.size() != d.tiles.size())
        refuse(ErrorCode::bad_structure, "some tiles form a loop that no chain's head reaches");
}

Result<Document> read_checked(const Json& json, const Catalogue& catalogue, PenLines* pens,
                              Preread& preread) {
    try {
        Collected collected = collect(json, catalogue, pens, preread);
        check_references(collected);
        check_structure(collected);
        // A member of a local object is not moved by a plain return, so without std::move the
        // whole document would be copied.
        return std::move(collected.document);
    } catch (const Refusal& refusal) {
        return refusal.error;
    }
}

}  // namespace detail

void PenLine::push(PenMark mark) {
    // Pieces double up to a megabyte of marks each: few pieces for a large drawing, and no
    // more room than twice what was read.
    constexpr std::size_t kLargest = 16384;
    // A full piece is left as it is and a new one is begun, so marks already stored are not moved
    // to grow a vector. With room for 16 and then 32, the 40th mark is the 24th of the second
    // piece.
    if (pieces.empty() || pieces.back().size() == pieces.back().capacity()) {
        const std::size_t next = pieces.empty() ? 16 : std::min(kLargest, pieces.back().capacity() * 2);
        pieces.emplace_back().reserve(next);
    }
    pieces.back().push_back(std::move(mark));
}

std::size_t PenLine::size() const {
    std::size_t count = 0;
    for (const auto& piece : pieces)
        count += piece.size();
    return count;
}

// Hands over the marks in the order they were pushed and leaves no pieces behind, so a second call
// gives an empty list. A single piece is moved as a whole, without touching its marks.
std::vector<PenMark> PenLine::take() {
    if (pieces.size() == 1) {
        std::vector<PenMark> marks = std::move(pieces.front());
        pieces.clear();
        return marks;
    }
    std::vector<PenMark> marks;
    marks.reserve(size());
    for (auto& piece : pieces) {
        std::move(piece.begin(), piece.end(), std::back_inserter(marks));
        // Swapping with an empty vector gives the piece's memory back at once; clear would keep it
        // until the end, next to the full result.
        std::vector<PenMark>().swap(piece);
    }
    pieces.clear();
    return marks;
}

Result<Json> parse_json(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return fail(ErrorCode::byte_order_mark, "the file starts with a byte-order mark");
    // Must come before the parse, which would otherwise build the nested values first.
    if (detail::too_deep(bytes))
        return fail(ErrorCode::not_a_project, "the file nests deeper than a project file does");
    // The root's member being read, and whether the turtle record being read named its
    // drawing already: the streamed reader refuses a record that names it twice, and so must
    // this one.
    std::string root_member;
    // A parsed object keeps one value for a name, so a repeated member can be noticed only while
    // parsing. penline_seen covers one record, and penline_twice stays set for the whole file.
    bool penline_seen = false, penline_twice = false;
    const Json::parser_callback_t members = [&](int depth, nlohmann::json::parse_event_t event,
                                                Json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        // Depth counts the containers already open: the root's keys come at 1, a record in one of
        // its lists opens at 2, and that record's keys come at 3.
        if (event == Event::object_start && depth == 2) penline_seen = false;
        if (event != Event::key) return true;
        const std::string& name = parsed.get_ref<const std::string&>();
        if (depth == 1) root_member = name;
        if (depth == 3 && root_member == "turtles" && name == "penline") {
            penline_twice = penline_twice || penline_seen;
            penline_seen = true;
        }
        // False for a key leaves out the member together with its value.
        return detail::known_member(name);
    };
    // The last argument turns exceptions off, so broken text comes back as a discarded value,
    // tested next.
    Json json = Json::parse(bytes, members, false);
    if (json.is_discarded()) return fail(ErrorCode::not_json, "the file is not JSON text in UTF-8");
    // Tested after the parse result, so text that is not JSON is reported as that first.
    if (penline_twice) return fail(ErrorCode::not_a_project, detail::kPenlineTwice);
    return json;
}

// pens may be null. Otherwise marks can be moved out of it even when a later check refuses the
// file, so it should not be used for a second read.
Result<Document> read_document(const Json& json, const Catalogue& catalogue, PenLines* pens) {
    detail::Preread none;
    return detail::read_checked(json, catalogue, pens, none);
}

Result<Document> read_document(const Json& json, const Catalogue& catalogue) {
    return read_document(json, catalogue, nullptr);
}

}  // namespace plovix::project

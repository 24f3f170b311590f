#include "program/program.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "program/chains.h"
#include "program/layout.h"

namespace plovix::program {

int Tile::module_number() const {
    if (command == Command::module) return module_id;
    if (command != Command::call || option.empty()) return 0;
    try {
        return std::stoi(option.front());
    } catch (...) {
        return 0;
    }
}

std::shared_ptr<const PenStore> empty_pen_store() {
    static const std::shared_ptr<const PenStore> empty = std::make_shared<PenStore>();
    return empty;
}

PenStore& Turtle::pen() {
    // A copy of the program (undo, a recovery copy) may share the store: drawing takes a
    // store of its own first, so the copy keeps what it saw.
    if (penline.use_count() > 1) penline = std::make_shared<PenStore>(*penline);
    return const_cast<PenStore&>(*penline);
}

double caldir(double d) {
    if (d > 180) return d - 360;
    if (d < -180) return d + 360;
    return d;
}

Point forward(double step, double direction) {
    const double radians = caldir(direction) * std::numbers::pi / 180.0;
    // y comes from x through the tangent: at +-90 degrees the cosine is tiny but not zero.
    const double x = step * std::cos(radians);
    return {x, x * std::tan(radians)};
}

Box marker_box(double x, double y, double direction, int i) {
    const Marker& m = kMarkers[i];
    const Point c = forward(m.distance, direction + m.angle);
    return {x + c.x - m.radius, y + c.y - m.radius, x + c.x + m.radius, y + c.y + m.radius};
}

Program::Program(const Measure& measure) : m_measure(&measure) {}

Tile* Records::tile(Id id) {
    if (!id) return nullptr;
    auto it = tile_records.find(id);
    return it == tile_records.end() ? nullptr : &it->second;
}

const Tile* Records::tile(Id id) const {
    return const_cast<Records*>(this)->tile(id);
}

Turtle* Records::turtle(Id id) {
    if (!id) return nullptr;
    auto it = turtle_records.find(id);
    return it == turtle_records.end() ? nullptr : &it->second;
}

const Turtle* Records::turtle(Id id) const {
    return const_cast<Records*>(this)->turtle(id);
}

Turtle* Program::owner(Id start_tile) {
    const Tile* start = tile(start_tile);
    return start ? turtle(start->turtle) : nullptr;
}

int Program::listen(Listener listener) {
    m_listeners.emplace(++m_next_listener, std::move(listener));
    return m_next_listener;
}

void Program::unlisten(int handle) {
    m_listeners.erase(handle);
}

void Program::announce(const Notice& notice) const {
    if (m_quiet > 0) return;
    for (const auto& [handle, listener] : m_listeners)
        listener(notice);
}

void Program::announce(Change change, Id tile_id, Id turtle_id) const {
    if (m_listeners.empty() || m_quiet > 0) return;  // a program run without a window tells nobody
    Notice notice{change};
    notice.tile = tile_id;
    notice.turtle = turtle_id;
    announce(notice);
}

void Program::modified() {
    updateflg = true;
    announce(Change::modified);
}

void Program::begin_edit() {
    if (m_edit_open) return;
    m_edit_open = true;
    announce(Change::edit_begins);
}

void Program::end_edit(const char* what, Command command, int fields) {
    if (!m_edit_open || m_held > 0) return;
    m_edit_open = false;
    Notice done{Change::edit_done};
    done.text = what;
    done.command = command;
    done.part = fields;
    announce(done);
}

Tile& Program::make_tile(Command command, Option option, double x, double y, int module_number) {
    return make(command, std::move(option), x, y, false, module_number);
}

Tile& Program::make_template(Command command, Option option, double x, double y) {
    Tile& t = make(command, std::move(option), x, y, true, 0);
    templates.push_back(t.id);
    return t;
}

Tile& Program::make(Command command, Option option, double x, double y, bool template_tile,
                    int module_number) {
    const Id id = next_id();
    Tile& t = tile_records[id];
    t.id = id;
    t.command = command;
    t.option = std::move(option);
    t.is_template = template_tile;
    // Only a call tile has arguments: a stage of other tiles keeps no room for them.
    if (command == Command::call) t.args = {Option{"0"}, Option{"0"}, Option{"0"}};
    t.width = template_tile ? 170 : 180;
    t.height = t.is_box() ? 55 : 30;
    t.x = x;
    t.y = y;
    // The search for a free number walks the modules: opening many takes the file's numbers.
    if (command == Command::module && !template_tile)
        t.module_id = module_number ? module_number : set_module_num();
    if (command == Command::call && !template_tile && t.option.empty() && !modules.empty())
        t.option = {std::to_string(modules.begin()->first)};
    t.right = place_items(*this, t, x, y).body.x2;
    announce(Change::tile_made, id);
    return t;
}

void Program::place(Id id) {
    Tile* t = tile(id);
    if (!t || t->placed || t->is_template) return;
    t->placed = true;
    tiles.push_back(id);
}

void Program::clear_next_tiles() {
    for (auto& [id, t] : turtle_records)
        t.nxtile = 0;
}

void Program::delete_tile(Id id) {
    Tile* t = tile(id);
    if (!t) return;
    clear_next_tiles();
    if (t->command == Command::repeat) {
        // Only the tile that holds the name gives it up.
        variables.erase_if(t->varname, [id](const VariableEntry& entry) { return entry.tile == id; });
    }
    if (t->command == Command::module) {
        auto it = modules.find(t->module_id);
        if (it != modules.end() && it->second == id) modules.erase(it);
    }
    const Id owner_id = t->command == Command::start ? t->turtle : 0;
    if (t->placed) tiles.erase(std::find(tiles.begin(), tiles.end(), id));
    tile_records.erase(id);
    announce(Change::tile_deleted, id);
    // A turtle never outlives its start tile, whichever path deleted the tile.
    if (Turtle* turtle_record = turtle(owner_id)) {
        turtle_record->sttile = 0;
        delete_turtle(owner_id);
    }
}

Turtle& Program::make_turtle(double x, double y, const std::string& color) {
    const Id id = next_id();
    Turtle& t = turtle_records[id];
    t.id = id;
    t.color = color;
    t.x = x;
    t.y = y;
    set_name(t, "turtle" + std::to_string(id));
    announce(Change::turtle_made, 0, id);
    return t;
}

void Program::set_name(Turtle& t, const std::string& wanted) {
    // The names in use are a set: opening tens of thousands of turtles stays linear.
    names.erase(t.name);
    t.name = wanted;
    for (int n = 2; names.count(t.name); ++n)
        t.name = wanted + "_" + std::to_string(n);
    names.insert(t.name);
}

void Program::delete_turtle(Id id) {
    Turtle* t = turtle(id);
    if (!t) return;
    const Id start = t->sttile;
    names.erase(t->name);
    turtles.erase(std::remove(turtles.begin(), turtles.end(), id), turtles.end());
    turtle_records.erase(id);
    announce(Change::turtle_deleted, 0, id);
    // The pair comes apart first, so that the start tile's deletion does not come back here.
    if (Tile* start_tile = tile(start)) {
        start_tile->turtle = 0;
        delete_alltiles(*this, make_movelist(*this, start));
    }
}

void Program::clear() {
    // Records first, so that no deletion searches the registries; the views hear once.
    for (auto it = tile_records.begin(); it != tile_records.end();)
        it = it->second.is_template ? std::next(it) : tile_records.erase(it);
    turtle_records.clear();
    tiles.clear();
    modules.clear();
    variables.clear();
    turtles.clear();
    names.clear();
    // Ids start again after the palette's, so that a new project numbers as a new program does.
    last_id = templates.empty() ? 0 : *std::max_element(templates.begin(), templates.end());
    announce(Change::everything);
}

void Program::copy_from(const Program& other) {
    static_cast<Records&>(*this) = other;
    flags = other.flags;
    width = other.width;
    height = other.height;
}

Tile* Program::find_module(int number) {
    auto it = modules.find(number);
    return it == modules.end() ? nullptr : tile(it->second);
}

const Tile* Program::find_module(int number) const {
    auto it = modules.find(number);
    return it == modules.end() ? nullptr : tile(it->second);
}

int Program::argument_count(const Tile& call) const {
    const Tile* module = call.command == Command::call ? find_module(call.module_number()) : nullptr;
    return module ? static_cast<int>(
                        std::min<std::size_t>(module->parameters.size(), std::size(kParameterNames)))
                  : 0;
}

bool Program::find_call(const Tile& module) const {
    for (Id id : tiles) {
        const Tile* t = tile(id);
        if (t->command == Command::call && t->module_number() == module.module_id) return true;
    }
    return false;
}

int Program::set_module_num() const {
    int number = 1;
    while (modules.count(number))
        ++number;
    return number;
}

std::string Program::conv_alf(int n) {
    // No A, B or C (the module parameters' names) and no M.
    constexpr const char* kAlphabet = " DEFGHIJKLNOPQRSTUVWXYZ";
    constexpr int kLetters = 22;
    if (n < kLetters) return std::string(1, kAlphabet[n + 1]);
    // Past the one-letter names, count in base 22 with the letters as digits: DD..ZZ, then
    // DDD and so on, so that names never run out.
    std::string name;
    int rest = n - kLetters;
    int length = 2;
    int span = kLetters * kLetters;
    while (rest >= span) {
        rest -= span;
        ++length;
        span *= kLetters;
    }
    for (int i = 0; i < length; ++i) {
        name.insert(name.begin(), kAlphabet[rest % kLetters + 1]);
        rest /= kLetters;
    }
    return name;
}

std::string Program::get_newvar() const {
    for (int n = 0;; ++n) {
        std::string name = conv_alf(n);
        if (!variables.contains(name)) return name;
    }
}

}  // namespace plovix::program

#include "program/history.h"

#include <algorithm>
#include <set>

#include "program/interpreter.h"
#include "program/layout.h"

namespace plovix::program {

namespace {

// Run state is no part of an edit: a start tile's button and a loop label while stepping.
bool same_tile(Tile a, Tile b) {
    a.runflg = b.runflg;
    a.label = b.label;
    return a == b;
}

bool same_turtle(const Turtle& a, const Turtle& b, int fields) {
    if ((fields & turtle_place) && (a.x != b.x || a.y != b.y)) return false;
    if ((fields & turtle_heading) && a.direction != b.direction) return false;
    if ((fields & turtle_pen) && a.penline != b.penline) return false;
    return true;
}

template <class Record, class Same>
void differences(const std::unordered_map<Id, Record>& before, const std::unordered_map<Id, Record>& after,
                 Same same, std::vector<std::pair<Id, std::optional<Record>>>& was,
                 std::vector<std::pair<Id, std::optional<Record>>>& is) {
    std::set<Id> ids;
    for (const auto& [id, record] : before)
        ids.insert(id);
    for (const auto& [id, record] : after)
        ids.insert(id);
    for (Id id : ids) {
        auto b = before.find(id), a = after.find(id);
        const Record* old_record = b == before.end() ? nullptr : &b->second;
        const Record* new_record = a == after.end() ? nullptr : &a->second;
        if (old_record && new_record && same(*old_record, *new_record)) continue;
        was.emplace_back(id, old_record ? std::optional<Record>(*old_record) : std::nullopt);
        is.emplace_back(id, new_record ? std::optional<Record>(*new_record) : std::nullopt);
    }
}

void registries(const Records& records, Patch& patch) {
    patch.tile_order = records.tiles;
    patch.modules = records.modules;
    patch.variables = records.variables;
    patch.turtle_order = records.turtles;
    patch.names = records.names;
}

bool is_template(const Tile& tile) {
    return tile.is_template;
}

}  // namespace

std::optional<UndoStep> make_step(const Records& before, const Records& after, int fields) {
    UndoStep step;
    step.fields = fields;
    auto tile_same = [](const Tile& a, const Tile& b) { return is_template(a) || same_tile(a, b); };
    differences(before.tile_records, after.tile_records, tile_same, step.before.tiles, step.after.tiles);
    auto turtle_same = [fields](const Turtle& a, const Turtle& b) { return same_turtle(a, b, fields); };
    differences(before.turtle_records, after.turtle_records, turtle_same, step.before.turtles,
                step.after.turtles);
    const bool registries_same = before.tiles == after.tiles && before.modules == after.modules &&
                                 before.variables == after.variables && before.turtles == after.turtles;
    if (step.before.tiles.empty() && step.before.turtles.empty() && registries_same) return std::nullopt;
    registries(before, step.before);
    registries(after, step.after);
    return step;
}

void apply(Program& program, const UndoStep& step, bool undo) {
    const Patch& target = undo ? step.before : step.after;
    std::vector<Id> tiles_gone, tiles_back, turtles_gone, turtles_back, turtles_moved;
    for (const auto& [id, record] : target.tiles) {
        if (!record) {
            program.tile_records.erase(id);
            tiles_gone.push_back(id);
            continue;
        }
        Tile& t = program.tile_records[id] = *record;
        t.runflg = RunFlag::waiting;
        t.label.clear();
        tiles_back.push_back(id);
    }
    program.tiles = target.tile_order;
    program.modules = target.modules;
    program.variables = target.variables;
    program.turtles = target.turtle_order;
    program.names = target.names;
    for (const auto& [id, record] : target.turtles) {
        Turtle* now = program.turtle(id);
        if (!record) {
            program.turtle_records.erase(id);
            turtles_gone.push_back(id);
        } else if (!now) {
            program.turtle_records[id] = *record;
            turtles_back.push_back(id);
        } else if (step.fields & turtle_pen && now->penline != record->penline) {
            // A drawing comes back (or goes): the turtle's view is made again with it.
            now->penline = record->penline;
            now->direction = record->direction;
            if (step.fields & turtle_place) {
                now->x = record->x;
                now->y = record->y;
            }
            turtles_gone.push_back(id);
            turtles_back.push_back(id);
        } else {
            if (step.fields & turtle_place) {
                now->x = record->x;
                now->y = record->y;
            }
            if (step.fields & turtle_heading) now->direction = record->direction;
            turtles_moved.push_back(id);
        }
    }
    // Undo and redo are edits: every run ends at the next pass.
    for (Id id : program.turtles)
        init_para(*program.turtle(id));

    // The views of what changed are made again from the records, which hold where layout
    // put every tile: laying them out again would move them by the rounding of a drag.
    for (Id id : tiles_gone)
        program.announce(Change::tile_deleted, id);
    for (Id id : tiles_back)
        program.announce(Change::tile_deleted, id);
    for (Id id : turtles_gone)
        program.announce(Change::turtle_deleted, 0, id);
    for (Id id : turtles_back)
        program.announce(Change::turtle_made, 0, id);
    for (Id id : tiles_back)
        program.announce(Change::tile_made, id);
    for (Id id : tiles_back)
        refresh_varid(program, id);
    // A call tile shows an argument field for each parameter of its module: when a module
    // came, went or changed, every call follows, changed or not.
    bool modules_changed = step.before.modules != step.after.modules;
    for (Id id : tiles_back)
        modules_changed = modules_changed || program.tile(id)->command == Command::module;
    if (modules_changed)
        for (Id id : program.tiles)
            if (program.tile(id)->command == Command::call) refresh_varid(program, id);
    for (Id id : turtles_moved)
        program.announce(Change::turtle_moved, 0, id);
    for (Id id : program.turtles)
        move_line(program, id);
    program.announce(Change::palette_raise);
    program.modified();
    program.announce(Change::edit_done);  // an edit as any other: paused runs end too
}

}  // namespace plovix::program

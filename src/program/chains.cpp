/*
 * Follows and changes the links between tiles: `tile_prev` and `tile_next` along a chain, `box_in`
 * and `box_next` between a box and its contents, with 0 for no link. The move functions overwrite
 * the links at the new joint, so a caller who needs the old neighbours must read them first. The
 * scope functions climb the same links to collect names.
 */
#include "program/chains.h"

namespace plovix::program {

std::vector<Id> make_movelist(const Program& program, Id tile) {
    std::vector<Id> group;
    walk(program, tile, [&](const Tile& t) { group.push_back(t.id); });
    return group;
}

// Inside a box it jumps straight to the box, since each tile of an inner chain carries `box_in`;
// outside it steps back tile by tile. An unknown tile gives 0.
Id find_head(const Program& program, Id tile) {
    const Tile* t = program.tile(tile);
    while (t) {
        const Id up = t->box_in ? t->box_in : t->tile_prev;
        const Tile* above = up ? program.tile(up) : nullptr;
        if (!above) break;
        t = above;
    }
    return t ? t->id : 0;
}

Id find_lasttile(const Program& program, Id tile) {
    const Tile* t = program.tile(tile);
    while (t && t->tile_next)
        t = program.tile(t->tile_next);
    return t ? t->id : 0;
}

Id find_endtile(const Program& program, const std::vector<Id>& group) {
    return group.empty() ? 0 : find_lasttile(program, group.front());
}

// Walks the links and not the group's list, which also holds the contents of nested boxes; those
// must keep their own box.
void reset_box_in(Program& program, const std::vector<Id>& group, Id box) {
    if (group.empty()) return;
    for (Tile* t = program.tile(group.front()); t; t = program.tile(t->tile_next))
        t->box_in = box;
}

void move_alltiles(Program& program, const std::vector<Id>& group, Id destination, bool boxtop) {
    Tile* first = group.empty() ? nullptr : program.tile(group.front());
    Tile* to = program.tile(destination);
    if (!first || !to) return;
    if (boxtop) {
        to->box_next = first->id;
        first->tile_prev = 0;
        first->box_in = to->id;
    } else {
        to->tile_next = first->id;
        first->tile_prev = to->id;
        first->box_in = to->box_in;
    }
    // The first tile has its box by now; this passes it on to the tiles that follow it.
    reset_box_in(program, group, first->box_in);
}

void move_alltiles9(Program& program, const std::vector<Id>& group, Id head) {
    Tile* last = program.tile(find_endtile(program, group));
    Tile* below = program.tile(head);
    // A start or module tile heads its chain for good: a turtle and the module's scope hang on it.
    if (!last || !below || below->is_head_kind()) return;
    last->tile_next = below->id;
    below->tile_prev = last->id;
}

void delete_alltiles(Program& program, const std::vector<Id>& group) {
    for (Id id : group)
        program.delete_tile(id);
}

std::vector<std::string> find_var(const Program& program, Id tile) {
    std::vector<std::string> names;
    const Tile* t = program.tile(tile);
    for (const Tile* box = t ? program.tile(t->box_in) : nullptr; box; box = program.tile(box->box_in))
        if (!box->varname.empty()) names.push_back(box->varname);
    return names;
}

std::optional<std::vector<std::string>> find_var_module(const Program& program, Id tile) {
    const Tile* head = program.tile(find_head(program, tile));
    if (head && head->command == Command::module) return head->parameters;
    return std::nullopt;
}

// `find_var` returns a temporary that lives through the loop, so its names can be moved out.
std::vector<std::string> scope(const Program& program, Id tile) {
    std::vector<std::string> names = find_var_module(program, tile).value_or(std::vector<std::string>{});
    for (std::string& name : find_var(program, tile))
        names.push_back(std::move(name));
    return names;
}

}  // namespace plovix::program

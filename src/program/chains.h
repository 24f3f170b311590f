#pragma once

// Chains of tiles: the queries that walk them and the link operations that change them.
// Link operations change links only; the caller lays the result out afterwards.

#include <optional>
#include <string>
#include <vector>

#include "program/program.h"

namespace plovix::program {

/// The flat group of `tile` and every tile after it in its chain, each box tile directly
/// followed by the flat group of its inner chain, depth first. Empty for none.
std::vector<Id> make_movelist(const Program& program, Id tile);
/// The head of the top-level chain that holds `tile`.
Id find_head(const Program& program, Id tile);
/// The last tile of the chain that `tile` is in, from `tile` on.
Id find_lasttile(const Program& program, Id tile);
/// The same, from the group's first tile.
Id find_endtile(const Program& program, const std::vector<Id>& group);
/// The top level of the group (from its first tile along tile_next) gets `box` as its box.
void reset_box_in(Program& program, const std::vector<Id>& group, Id box);
/// Links the group's first tile after `destination`, or first into it when `boxtop`.
void move_alltiles(Program& program, const std::vector<Id>& group, Id destination, bool boxtop);
/// Puts the group's chain above the free chain that `head` begins.
void move_alltiles9(Program& program, const std::vector<Id>& group, Id head);
/// Deletes every tile of the group, in order.
void delete_alltiles(Program& program, const std::vector<Id>& group);

/// The loop variables in scope at `tile`: those of every enclosing box, innermost first.
std::vector<std::string> find_var(const Program& program, Id tile);
/// The parameters of the module whose body holds `tile`, or none.
std::optional<std::vector<std::string>> find_var_module(const Program& program, Id tile);
/// The names an option of `tile` may use: the module's parameters, then the loop
/// variables of the enclosing boxes.
std::vector<std::string> scope(const Program& program, Id tile);

/// Every tile of the chain from `head`, boxes' contents right after their box, in order.
template <class Visit>
void walk(const Program& program, Id head, Visit visit) {
    std::vector<Id> pending;  // where each entered box's chain goes on
    Id current = head;
    while (current || !pending.empty()) {
        if (!current) {
            current = pending.back();
            pending.pop_back();
            continue;
        }
        const Tile* t = program.tile(current);
        if (!t) break;
        visit(*t);
        if (t->is_box() && t->box_next) {
            if (t->tile_next) pending.push_back(t->tile_next);
            current = t->box_next;
        } else {
            current = t->tile_next;
        }
    }
}

}  // namespace plovix::program

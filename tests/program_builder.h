#pragma once

// Builds programs as the palette and the pointer would: shared by the tests and the benchmarks.

#include "program/chains.h"
#include "program/editing.h"
#include "program/layout.h"
#include "program/program.h"

namespace plovix::testing {

/// A tile made as a drop from the palette would make it, linked after `after` or, with
/// `into_box`, first into the box `after`; free at (x, y) without `after`. The project counts
/// as modified, as after any drop.
inline program::Id add_tile(program::Program& program, program::Id after, Command command,
                            program::Option option = {}, bool into_box = false, double x = 300,
                            double y = 100) {
    if (const program::Tile* a = program.tile(after)) {
        x = a->x;
        y = a->y + a->height;
    }
    const program::Id id = program.make_tile(command, std::move(option), x, y).id;
    program.modified();
    program::draw_var(program, id);
    if (after) program::move_alltiles(program, program::make_movelist(program, id), after, into_box);
    program::refresh_all(program, id);
    return id;
}

}  // namespace plovix::testing

#pragma once

// What several benchmarks measure on: a large project built as the palette and the pointer
// would build it, a turtle's drawing of many marks, and a stopwatch in milliseconds.

#include <chrono>
#include <cmath>
#include <string>

#include "program/editing.h"
#include "program_builder.h"

namespace plovix::bench {

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// `count` one-step marks along a spiral around (cx, cy): a drawing of that many marks.
inline void add_spiral(PenStore& pen, int count, double cx, double cy, double step, double r0, double growth,
                       const std::string& colour) {
    for (int i = 0; i < count; ++i) {
        const double a = i * step, r = r0 + i * growth;
        pen.add(PenStore::key(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(a + step),
                              cy + r * std::sin(a + step)),
                colour);
    }
}

/// 1,000 tiles in 100 free chains of ten, and a turtle with 100,000 marks; the heads of the
/// chains, and the turtle.
struct LargeProgram {
    std::vector<program::Id> heads;
    program::Id turtle = 0;
};
inline LargeProgram build_large_program(program::Program& p) {
    LargeProgram made;
    for (int chain = 0; chain < 100; ++chain) {
        program::Id last = testing::add_tile(p, 0, Command::move, {"10"}, false, 220 + (chain % 10) * 75,
                                             10 + chain / 10 * 60);
        made.heads.push_back(last);
        for (int i = 1; i < 10; ++i)
            last = testing::add_tile(p, last, i % 3 ? Command::right : Command::move, {"90"});
    }
    made.turtle = program::new_turtle(p, 600, 300, "blue").id;
    add_spiral(p.turtle(made.turtle)->pen(), 100000, 600, 300, 0.001, 50, 0.002, "blue");
    return made;
}

}  // namespace plovix::bench

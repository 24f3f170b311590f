#pragma once

// The tile each running turtle carries out next, ringed in the turtle's colour while a child
// can follow the run (Slow, Slowest, or paused). Each turtle's ring stands a little further
// out than the one before, so that five turtles on one tile stay apart.

#include <unordered_map>

#include "platform/canvas.h"
#include "program/program.h"

namespace plovix {

class RunRings {
public:
    RunRings(platform::Canvas& canvas, const program::Program& program);
    ~RunRings();
    RunRings(const RunRings&) = delete;
    RunRings& operator=(const RunRings&) = delete;

    /// Rings the next tile of every running turtle when `shown`, and nothing otherwise.
    void update(bool shown);
    /// The ring of a turtle, 0 when it has none shown.
    platform::ItemId ring(program::Id turtle) const;
    /// The tile the turtle carries out next, or none when it does not run.
    program::Id next_tile(const program::Turtle& turtle) const;

private:
    platform::Canvas& m_canvas;
    const program::Program& m_program;
    std::unordered_map<program::Id, platform::ItemId> m_rings;
};

}  // namespace plovix

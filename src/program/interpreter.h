#pragma once

// Running programs: a turtle carries out one tile per step, straight from the tiles; the
// scheduler's pass gives every running turtle one step; the motions move, turn, draw and
// stamp; and the run controls of the start tile and the toolbar start, step, stop and clear.

#include <string>

#include "program/program.h"

namespace plovix::program {

/// Shows a message tile with the vocabulary's message `key` at `at`. `keep` lets it survive
/// the next click on the stage (a run error shown by that click's own handler); `turtle` is
/// the turtle whose run it stopped, for those who cannot see where it stands.
void message(const Program& program, const char* key, Point at, bool keep = false, Id turtle = 0);

// The turtle's motions.
/// Resets the run state before a run: pen up, no next tile, empty stacks, no marks, no error.
void init_para(Turtle& turtle);
/// Moves by `steps` in the heading, drawing with the pen down. A move that would leave
/// project::kTurtleReach on either axis does nothing and returns false.
bool move(Program& program, Turtle& turtle, double steps);
void turn(Program& program, Turtle& turtle, double degrees);
/// A disc in the colour of the tile being run, unless one is at that place already.
void stamp(Program& program, Turtle& turtle);
void mark(Turtle& turtle);
void mark_return(Program& program, Turtle& turtle, const std::optional<Point>& at,
                 const std::optional<double>& heading, bool draw);
/// Every mark goes and the pen store is empty.
void clear_pen(Program& program, Turtle& turtle);
/// The link line runs from the turtle to its start tile's top, 30 pixels in.
void move_line(Program& program, Id turtle);
void show_halo(Program& program, Id turtle);
void hide_halo(Program& program, Id turtle);

// The interpreter.
/// One step: carries out the next tile (the start tile shares its step with the first
/// command) and chooses the tile after it.
void execute(Program& program, Turtle& turtle);
/// After a tile was carried out: the next tile, leaving finished boxes and calls.
void setnxtile(Program& program, Turtle& turtle, Id done);
/// While there is no next tile and a call is in progress, returns from it.
void setnxtile_callback(Turtle& turtle);
/// The tile after `tile` for the turtle: its next tile, or, at the end of a box's chain, the
/// box's first tile for another pass or the tile after the box once the passes are done.
Id findnxtile(Program& program, Turtle& turtle, Id tile);
inline void set_variables(Turtle& turtle, const std::string& name, Number value) {
    turtle.var[name] = value;
}
/// Gives every running turtle one step, in the order of the turtles; a turtle that has no
/// next tile, was stopped or failed is set waiting instead. Returns whether any turtle ran.
bool run_pass(Program& program);

// The run controls.
/// The start tile's start/stop button; true when a run must begin (none is going on).
bool b_start(Program& program, Id start_tile);
/// The step button: one step of a waiting turtle, with the marker on its next tile; while
/// the runs are paused, one step of a running turtle of the run.
void b_step(Program& program, Id start_tile);
/// The clear button: the turtle's drawings go, it faces up and stops where it stands.
void b_clear(Program& program, Id start_tile);
/// Start All: every turtle that does not run starts from its start tile.
void start_all(Program& program);
/// Stop All: every turtle waits from the next pass on.
void stop_all(Program& program);
/// Clear All: every drawing goes, every turtle faces up where it stands and stops.
void clear_all(Program& program);
/// Every loop label shows its bare name again.
void reset_varid(Program& program);

}  // namespace plovix::program

#pragma once

// Evaluation of tile options: one operand, or two joined by an operator. Nothing is parsed
// in advance; a tile evaluates its option each time a turtle runs it.

#include "program/program.h"

namespace plovix::program {

/// The value of the tile's option (p = 0), or of a call tile's argument p (1 to 3), for the
/// turtle that runs it. Bad operands count as 0, turn the box red, show a message and set
/// the turtle's error flag; evaluation goes on.
Number calc_num(Program& program, Turtle& turtle, const Tile& tile, int p = 0);
/// Whether an if tile's condition holds for the turtle. A condition without a comparison
/// stops the turtle without a message; any error makes it false.
bool condition_holds(Program& program, Turtle& turtle, const Tile& tile);
/// Marks box `part` of the tile red, stops the turtle and says that the parameter cannot be
/// used there, at the box's lower-right corner.
void report_bad_operand(Program& program, Turtle& turtle, const Tile& tile, int part);

}  // namespace plovix::program

#pragma once

// What assistive technology says of the program's objects, in the interface's language: a
// tile by what a child would read on it ("forward 50", "repeat 4 times, loop variable D",
// "call module 2 with 10, 20"), a turtle by its number, colour, place and heading, and where
// a tile stands (a turtle's program, a module, inside a box, running).

#include <string>
#include <vector>

#include "program/program.h"

namespace plovix::program {

/// `pattern` with %1, %2, ... replaced by `values` in order.
std::string fill(const std::string& pattern, const std::vector<std::string>& values);

/// The name of a stage tile or palette template.
std::string spoken_tile(const Program& program, const Tile& tile);
/// A turtle's number as the stage counts them: 1 for the first made.
int turtle_number(const Program& program, Id turtle);
/// "turtle 1, red, at 400, 300, heading up".
std::string spoken_turtle(const Program& program, const Turtle& turtle);
/// A sample turtle of the palette: "new red turtle".
std::string spoken_sample(const std::string& color);
/// Where a tile stands: in whose program, inside which boxes, and whether its turtle is
/// carrying it out now.
std::string spoken_place(const Program& program, const Tile& tile);
/// The top of a box's inner chain, where a tile can go: "inside of repeat 4 times".
std::string spoken_inside(const Program& program, const Tile& box);
/// Whether some turtle is carrying out this tile now.
bool is_running(const Program& program, Id tile);

}  // namespace plovix::program

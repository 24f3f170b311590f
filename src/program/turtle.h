#pragma once

// A turtle's record: the figure's place and heading, its pen and what it drew, and the
// interpreter's run state. All pending state of a run (next tile, loop frames, call frames,
// variables) lives here, so a step never waits and turtles take turns.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/number.h"
#include "program/geometry.h"
#include "program/pen_store.h"
#include "program/tile.h"

namespace plovix::program {

/// A loop frame: the current pass, the number of passes and the loop variable (none for
/// the box of an if tile).
struct LoopFrame {
    std::int64_t current = 1;
    std::int64_t total = 1;
    std::optional<std::string> name;
    bool operator==(const LoopFrame&) const = default;
};

/// A call frame: the module number, where the caller goes on, and the caller's variables.
struct CallFrame {
    int module = 0;
    Id back = 0;
    std::map<std::string, Number> saved;
    bool operator==(const CallFrame&) const = default;
};

/// The deepest a turtle's calls may nest: a module that calls itself before its end stops
/// here with a run error, so that a run's memory stays bounded whatever the program.
inline constexpr std::size_t kMaxCallDepth = 100000;

/// The store of every turtle that has not drawn yet.
std::shared_ptr<const PenStore> empty_pen_store();

struct Turtle {
    Id id = 0;
    std::string name;   // everything it draws is found by "pen" + name
    std::string color;  // "red", "green" or "blue"; anything else shows the red body
    double x = 0, y = 0;
    double direction = -90;  // degrees: -90 up, 0 right, 90 down
    Id sttile = 0;           // its start tile
    Id nxtile = 0;           // the next tile to run

    std::string pencolor = "blue";
    bool pendown = false;
    /// What it drew. Shared between copies of a program (undo, recovery copies); whoever
    /// draws takes a copy of its own first (`pen`). Turtles that drew nothing share one
    /// empty store.
    std::shared_ptr<const PenStore> penline = empty_pen_store();

    bool stepflg = false;
    std::map<std::string, Number> var;
    std::vector<LoopFrame> loopcount;
    std::vector<CallFrame> callback;
    std::optional<Point> mark_xy, start_xy;
    std::optional<double> mark_dir, start_dir;
    bool errorflg = false;

    /// The same record; pen stores are the same when they are one store.
    bool operator==(const Turtle&) const = default;
    Point position() const { return {x, y}; }
    std::string pen_tag() const { return "pen" + name; }
    /// The pen store to draw into, made this turtle's own if a copy shares it.
    PenStore& pen();
};

/// The offset of a step of `step` pixels in `direction` degrees: y comes from x through the
/// tangent, as the first version did.
Point forward(double step, double direction);
/// One correction into -180..180: 549 gives 189.
double caldir(double direction);

/// A marker of the figure (head or leg): its distance and angle from the figure's centre
/// and its radius.
struct Marker {
    double distance, angle, radius;
};
/// The head, two front legs and two hind legs.
inline constexpr Marker kMarkers[5] = {{16, 0, 6}, {15, -50, 4}, {15, 50, 4}, {15, -150, 4}, {15, 150, 4}};
/// The box of marker i for a figure at (x, y) heading `direction`.
Box marker_box(double x, double y, double direction, int i);
/// The figure's body picture is this many pixels on a side, centred on the turtle.
inline constexpr int kBodySize = 39;

}  // namespace plovix::program

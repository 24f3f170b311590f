#pragma once

// The tile editor's one gesture and the turtles' own: a press picks up a tile with
// everything below it, a drag moves the group within the stage and shows where it would
// snap, a release links it there, leaves it free or throws it away over the palette. A
// template makes a new tile at the press; a sample turtle makes a turtle at the release.
//
// Positions are on the stage. Whether the pointer is over the trash is the caller's to say
// (`trash_tile`, `trash_turtle` give the rule for a pointer's x on the stage).

#include <vector>

#include "program/program.h"

namespace plovix::program {

/// Where a dragged group would go: after a one-line tile, into or after a box, or above
/// the head of a free chain.
struct Overlap {
    Id ovtile = 0;        // a one-line tile whose lower part the group covers: it goes after it
    Id ovbox = 0;         // a box whose top bar or bottom part the group covers
    bool boxtop = false;  // with ovbox: into the box at the top of its inside (else after it)
    Id ovtile9 = 0;       // the head of a free chain just below the group: it goes above it
};

/// The state of the gesture in progress, from a press to its release.
struct Drag {
    Id tile = 0;               // the pressed tile, or a template's new tile
    std::vector<Id> movelist;  // the group that moves with it
    Point pos;                 // its body's top-left at the press
    double sx = 0, sy = 0;     // the pointer at the last press or drag event
    double shadow_w = 0, shadow_h = 0;
    Id orgbox = 0;  // the box the tile left at the press
};

/// Whether a pointer at `x` on the stage is over the palette's trash for a tile (x < 200)
/// or a turtle (x < 160), with the script view on.
bool trash_tile(const Program& program, double x);
bool trash_turtle(const Program& program, double x);

// A stage tile.
void on_click_tile(Program& program, Drag& drag, Id tile, double x, double y);
void on_drag_tile(Program& program, Drag& drag, double x, double y);
void on_release_tile(Program& program, Drag& drag, bool over_trash);
/// The step that the bounds leave of (dx, dy) for the tile's body: each direction is kept,
/// dropped, or turned back toward the stage.
Point bounded_step(const Program& program, Id tile, double dx, double dy);
/// Moves a group by a step, kept within the stage's bounds as the dragged tile's body says.
void on_drag_tile_all(Program& program, Id dragged, const std::vector<Id>& group, double dx, double dy);
/// Moves every tile of the group, unchecked; each rises above everything in group order.
void move_alltiles_xy(Program& program, const std::vector<Id>& group, double dx, double dy);
/// The stage took a new size: it bounds drags and drops from now on, and a chain whose
/// head slipped out of it comes back far enough for the head to be seen and taken again
/// (only the head is tested: a long chain may still reach below the edge).
void resize_stage(Program& program, double width, double height);
Overlap check_overlap(const Program& program, Id tile);
/// Places the insertion pointer for the tile where it stands, or hides it.
void show_tilepointer(const Program& program, Id tile);
void show_tileshadow(const Program& program, const Drag& drag, double dx, double dy);

/// A tile made from the palette lands: it is entered among the placed tiles and gets what
/// placing gives its kind (a repeat its loop variable, a module its number), and its
/// variable items follow.
void draw_var(Program& program, Id tile);

// A palette template: the press makes a new tile (`drag.tile`, none when a call template
// finds no module), the drag steers it and the release places it or throws it away.
void template_press(Program& program, Drag& drag, Id template_tile, double x, double y);
void template_drag(Program& program, Drag& drag, double x, double y);
void template_release(Program& program, Drag& drag, bool over_trash);

// A turtle on the stage.
void on_click_turtle(Program& program, Drag& drag, Id turtle, double x, double y);
void on_drag_turtle(Program& program, Id turtle, double x, double y);
/// Snaps to the grid, keeps right of the palette and on the stage, or takes the turtle to
/// the trash (or back, with a message, when its start tile has commands).
void on_release_turtle(Program& program, const Drag& drag, Id turtle, double x, double y, bool over_trash);
/// A sample turtle let go with its figure centred at `at`: a new turtle of its colour with
/// its start tile, unless five are there or `at` is off the stage.
void drop_turtle(Program& program, const std::string& color, Point at, double x, double y, bool over_trash);
/// Puts the figure at (x, y), with its link line following.
void go_to(Program& program, Id turtle, double x, double y);
/// A runnable turtle centred at (x, y) with its start tile 20 pixels right of and below it
/// and its link line; entered in the turtles.
Turtle& new_turtle(Program& program, double x, double y, const std::string& color);
/// The box that the turtle's figure covers (body and markers).
Box figure_box(const Turtle& turtle);

// What the pads write.
/// The number or condition pad's OK: the whole option is replaced.
void write_option(Program& program, Id tile, Option option);
/// The number pad's OK on a call tile's argument field p (0 to 2).
void write_argument(Program& program, Id tile, int p, Option option);
/// The colour pad's choice. Marks the project modified.
void write_colour(Program& program, Id tile, const std::string& colour);
/// The module pad's OK: the call tile calls module `number` (none selected: 0, nothing
/// changes). Marks the project modified either way.
void write_module(Program& program, Id tile, int number);
/// The module tile's plus and minus buttons: a parameter more ("A", then "B", then "C") or
/// one less; every call tile of the module follows.
void varb_plus(Program& program, Id module);
void varb_minus(Program& program, Id module);
/// Every call tile of the module shows as many argument fields as the module has parameters.
void var_call_refresh(Program& program, Id module);

}  // namespace plovix::program

#pragma once

// Typed change notices: every change of the program is announced once, and whoever draws it
// (the stage's views) or keeps it (recovery copies, undo) listens. A notice names what
// changed by id; the listener reads the records.

#include <functional>
#include <string>

#include "program/geometry.h"
#include "program/tile.h"

namespace plovix::program {

enum class Change {
    // Tiles.
    tile_made,        // a record exists: its view draws it where layout put it
    tile_deleted,     // the record is gone
    tile_laid_out,    // layout placed the tile: its items follow and rise, body first
    box_sized,        // a box's height is final: its body and inner background follow
    tile_moved,       // a group move carried the tile: its items follow and rise, in group order
    tile_relabelled,  // captions in the current language, re-placed where it stands, nothing raised
    variables,        // its variable items follow (loop label, parameters and buttons, arguments)
    option_changed,   // its option's text or colour
    option_marked,    // evaluation marked box `part` red (`flag`) or white again
    run_state,        // a start tile's run button: stop (`flag`) or play, and its turtle's link line
    // Turtles.
    turtle_made,
    turtle_deleted,
    turtle_moved,  // the figure follows its place and heading and rises
    link_line,     // the turtle's link line runs as `box` says (x1, y1 to x2, y2)
    halo,          // the turtle's link line is shown (`flag`) or hidden
    drew,          // the turtle's pen store holds a new mark at its end, drawn at `box` exactly
    pen_cleared,   // the turtle's drawings are gone
    // The stage.
    message,        // a message tile: `text` at `at`, or at box `part` of `tile`
    step_mark,      // the step marker on `tile`, or hidden (none)
    run_step,       // a paused run's turtle made one step of its own (its start tile's button)
    drag_pointer,   // the insertion pointer at `box`, or hidden (`flag` false)
    drag_shadow,    // the drag shadow at `box`, or hidden (`flag` false)
    palette_raise,  // the palette goes above everything again
    everything,     // the whole program was replaced: every view is made again
    modified,       // the project now has changes that Save would write
    // Edits, for undo.
    edit_begins,  // an edit's first change comes next
    edit_done,    // the edit is complete: `text` names it, `command` the tile it concerns,
                  // `part` the turtle fields it may have changed (history.h)
};

struct Notice {
    explicit Notice(Change what) : change(what) {}

    Change change;
    Id tile = 0;
    Id turtle = 0;
    int part = 0;  // 0 the option box, 1 to 3 a call tile's argument box
    bool flag = false;
    Point at;
    Box box;
    std::string text;  // a message's text, an edit's name
    Command command = Command::unknown;
};

using Listener = std::function<void(const Notice&)>;

}  // namespace plovix::program

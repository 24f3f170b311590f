#pragma once

// The editor's gestures from the keyboard, for a child who cannot use a pointer: each is
// the pointer's own gesture, pressed, steered and let go at the place the keys name, so
// that a key does exactly what a drop or a drag to the trash does, refusals and messages
// included.

#include <string>

#include "program/editing.h"

namespace plovix::program {

/// Where a tile made from the keyboard lands: after `tile` (under it, for a start tile), or
/// with `inside` at the top of box `tile`'s inner chain; with no tile, at a free place.
struct KeyPlace {
    Id tile = 0;
    bool inside = false;
    bool operator==(const KeyPlace&) const = default;
};

/// Enter on a palette template: a new tile of its kind dropped at the place (start and
/// module tiles, which head chains, at a free place). The new tile, or 0 when none was made.
Id key_drop_template(Program& program, Drag& drag, Id template_tile, KeyPlace place);
/// Enter on a sample turtle: a new turtle of its colour at a free place of the stage. The
/// new turtle, or 0 when none was made (five are there already).
Id key_drop_turtle(Program& program, const std::string& color);
/// Delete on a stage tile: it goes to the trash with everything below it.
void key_trash_tile(Program& program, Drag& drag, Id tile);
/// Delete on a turtle: it goes to the trash (or stays, with the message, when its program
/// has commands).
void key_trash_turtle(Program& program, Drag& drag, Id turtle);
/// The top-left corner of a place right of the palette where a `width` by `height` box
/// touches no tile and no turtle; the first candidate when the stage is full.
Point free_place(const Program& program, double width, double height);

}  // namespace plovix::program

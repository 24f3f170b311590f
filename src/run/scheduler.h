#pragma once

// The scheduler's unit of work: one pass over the turtles. The run loop (MainMenu::main_loop)
// makes passes between the window's events; anything that runs projects without a window
// can make them back to back.

namespace plovix {

class Workspace;

/// Gives every running turtle one step, in the order of canvas.turtles; a turtle that has
/// no next tile, was stopped or failed is set waiting instead. Returns whether any turtle ran.
bool run_pass(Workspace& canvas);

}  // namespace plovix

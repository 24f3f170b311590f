#pragma once

// What the views ask of the stage they draw on: the gesture in progress, the pads, the
// runs, and a place where views taken off the stage wait until no handler uses them.

#include <memory>

#include "program/editing.h"

namespace plovix {

class ViewHost {
public:
    virtual ~ViewHost() = default;
    /// The one gesture in progress on the stage.
    virtual program::Drag& gesture() = 0;
    /// A click on a tile's option box (part 0) or a call tile's argument field (1 to 3).
    virtual void open_pad(program::Id tile, int part) = 0;
    /// A start button began a run: the stage's passes must go on.
    virtual void start_runs() = 0;
    /// Keeps an object that left the stage alive until the outermost handler returns.
    virtual void retire(std::shared_ptr<void> object) = 0;
};

}  // namespace plovix

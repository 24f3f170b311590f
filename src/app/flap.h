#pragma once

// The palette strip along the stage's left edge.

namespace plovix {

class Workspace;

class Flap {
public:
    explicit Flap(Workspace& workspace) : canvas(workspace) {}
    virtual ~Flap() = default;

    Workspace& canvas;

    /// Raises the palette above every other item of the stage, keeping its own order.
    virtual void tagraise() {}
};

}  // namespace plovix

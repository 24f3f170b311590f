#pragma once

// The palette strip along the stage's left edge: a background, a divider, the three sample
// turtles and one template for each palette command. Its templates are records of the
// program (never placed) drawn by their views; the strip is kept above everything else.

#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "program/tile.h"

namespace plovix {

class Workspace;
class SampleTurtle;
class TileView;

class Flap {
public:
    /// Draws the palette at once.
    explicit Flap(Workspace& workspace);

    Workspace& canvas;
    platform::ItemId flame = 0;                                        // the background
    platform::ItemId line = 0;                                         // the divider
    std::shared_ptr<SampleTurtle> topturtle1, topturtle2, topturtle3;  // red, green, blue
    std::vector<program::Id> flap_tile;                                // the templates, in palette order

    void draw();
    void show();
    void hide();
    /// Shows or hides the if template, which is offered only with the parameter view on.
    void ifshow();
    void ifhide();
    /// Raises the palette above every other item of the stage, keeping its own order.
    void tagraise();
    /// Relabels the templates in the current language.
    void changeLang();
    /// Follows the stage's height.
    void resize();
    /// The template of a command, or none.
    program::Id template_of(Command command) const;

private:
    TileView* view(program::Id id) const;
    /// Every item of the palette in the order tagraise raises them.
    std::vector<platform::ItemId> stacking() const;

    // The palette's items never change, and tagraise runs after every pass of a run.
    std::vector<platform::ItemId> m_stacking;
};

}  // namespace plovix

#pragma once

// The palette strip along the stage's left edge: a background, a divider, the three sample
// turtles and one template for each palette command. It is a group of items on the stage
// canvas, kept above everything else.

#include <memory>
#include <vector>

#include "platform/canvas.h"

namespace plovix {

class Workspace;
class Tile;
class OrgTurtle;

class Flap {
public:
    /// Draws the palette at once.
    explicit Flap(Workspace& workspace);

    Workspace& canvas;
    platform::ItemId flame = 0;                                     // the background
    platform::ItemId line = 0;                                      // the divider
    std::shared_ptr<OrgTurtle> topturtle1, topturtle2, topturtle3;  // red, green, blue
    std::vector<std::shared_ptr<Tile>> flap_tile;                   // the templates, in palette order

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

private:
    Tile* if_template() const;
    /// Every item of the palette in the order tagraise raises them.
    std::vector<platform::ItemId> stacking() const;

    // The palette's items never change, and tagraise runs after every pass of a run.
    std::vector<platform::ItemId> m_stacking;
};

}  // namespace plovix

#pragma once

// A turtle's figure on the canvas: its body picture with a grey head and four legs that show
// its heading. Runnable turtles, the palette's samples and the figure that follows the
// pointer while a new turtle is dragged out all draw one.

#include <array>
#include <string>

#include "platform/canvas.h"

namespace plovix {

class Figure {
public:
    /// Draws the figure centred at (x, y), heading up, with every item tagged `tag`.
    Figure(platform::Canvas& canvas, const std::string& color, const std::string& tag, double x, double y);

    /// Puts the figure at (x, y) with the heading, and raises it: legs and head, then the body.
    void place(double x, double y, double direction);
    void set_shown(bool shown);
    void remove();
    /// The items in the order that raising puts them: legs and head, then the body.
    std::array<platform::ItemId, 6> stacking() const { return {id1, id2, id3, id4, id5, id}; }

    platform::ItemId id = 0;                                       // the body picture
    platform::ItemId id1 = 0, id2 = 0, id3 = 0, id4 = 0, id5 = 0;  // head and legs
    std::string tag;

private:
    platform::Canvas& m_canvas;
};

}  // namespace plovix

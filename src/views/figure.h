#pragma once

// A turtle's figure on the canvas: its body picture with a grey head and four legs that show
// its heading. Runnable turtles, the palette's samples and the figure that follows the
// pointer while a new turtle is dragged out all draw one.

#include <array>
#include <string>
#include <vector>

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
    /// Where the head and the four legs go, four numbers for each.
    static std::vector<double> marker_coords(double x, double y, double direction);
    /// The items in the order that raising puts them: legs and head, then the body.
    std::array<platform::ItemId, 2> stacking() const { return {markers, id}; }

    platform::ItemId id = 0;       // the body picture
    platform::ItemId markers = 0;  // head and legs, one item of five ovals: a stage holds
                                   // tens of thousands of turtles
    std::string tag;

private:
    platform::Canvas& m_canvas;
};

}  // namespace plovix

/*
 * Draws a turtle as two canvas items under one tag, a picture and one item of five ovals, and
 * afterwards moves, hides or deletes the pair together.
 */
#include "views/figure.h"

#include "platform/resources.h"
#include "program/turtle.h"

namespace plovix {

using platform::Opt;

Figure::Figure(platform::Canvas& canvas, const std::string& color, const std::string& tag_name, double x,
               double y)
    : tag(tag_name), m_canvas(canvas) {
    id = m_canvas.add_image(x, y,
                            Opt().set_image(resources::pixmap(resources::turtle_image(color))).set_tag(tag));
    markers =
        m_canvas.add_ovals(marker_coords(x, y, -90), Opt().set_fill("gray40").set_outline("").set_tag(tag));
    // The ovals were added last, so the picture is raised over them, the order stacking() reports.
    m_canvas.raise_items(id);
}

std::vector<double> Figure::marker_coords(double x, double y, double direction) {
    std::vector<double> coords;
    coords.reserve(20);
    // Five boxes of four numbers fill the 20 reserved.
    for (int i = 0; i < 5; ++i) {
        const program::Box b = program::marker_box(x, y, direction, i);
        coords.insert(coords.end(), {b.x1, b.y1, b.x2, b.y2});
    }
    return coords;
}

void Figure::place(double x, double y, double direction) {
    m_canvas.set_coords(id, {x, y});
    m_canvas.set_coords(markers, marker_coords(x, y, direction));
    m_canvas.raise_sequence({markers, id});
}

void Figure::set_shown(bool shown) {
    for (platform::ItemId item : {id, markers})
        m_canvas.configure_item(item, Opt().set_hidden(!shown));
}

// No destructor does this: an owner calls it before letting the figure go, or the items stay on
// the canvas.
void Figure::remove() {
    for (platform::ItemId item : {id, markers})
        m_canvas.delete_items(item);
    m_canvas.unbind_tag(tag);
}

}  // namespace plovix

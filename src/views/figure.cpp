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
    platform::ItemId* markers[5] = {&id1, &id2, &id3, &id4, &id5};
    for (int i = 0; i < 5; ++i) {
        const program::Box b = program::marker_box(x, y, -90, i);
        *markers[i] =
            m_canvas.add_oval(b.x1, b.y1, b.x2, b.y2, Opt().set_fill("gray40").set_outline("").set_tag(tag));
    }
    m_canvas.raise_items(id);
}

void Figure::place(double x, double y, double direction) {
    m_canvas.set_coords(id, {x, y});
    const platform::ItemId markers[5] = {id1, id2, id3, id4, id5};
    for (int i = 0; i < 5; ++i) {
        const program::Box b = program::marker_box(x, y, direction, i);
        m_canvas.set_coords(markers[i], {b.x1, b.y1, b.x2, b.y2});
    }
    m_canvas.raise_sequence({id1, id2, id3, id4, id5, id});
}

void Figure::set_shown(bool shown) {
    for (platform::ItemId item : {id, id1, id2, id3, id4, id5})
        m_canvas.configure_item(item, Opt().set_hidden(!shown));
}

void Figure::remove() {
    for (platform::ItemId item : {id, id1, id2, id3, id4, id5})
        m_canvas.delete_items(item);
    m_canvas.unbind_tag(tag);
}

}  // namespace plovix

/*
 * Puts one turtle on the canvas and keeps it in step with the program's record. draw() creates the
 * figure, the marks and the link line, then binds the gestures; handle() later changes just the
 * items a notice concerns. Input runs the other way: the bound handler passes presses, drags and
 * releases to the program's functions and moves no canvas item itself. draw() has to come first,
 * because it sets the figure, pen tag and line id that the other methods use.
 */
#include "views/turtle_view.h"

#include "program/editing.h"
#include "views/lifetime.h"
#include "views/view_host.h"

namespace plovix {

using platform::CanvasEvent;
using platform::EventKind;
using platform::Opt;
using program::Change;

TurtleView::TurtleView(platform::Canvas& canvas, program::Program& program, ViewHost& host,
                       program::Id turtle)
    : m_canvas(canvas), m_program(program), m_host(host), m_id(turtle) {}

void TurtleView::draw() {
    const program::Turtle* t = record();
    if (!t) return;
    pen_tag = t->pen_tag();
    m_figure.emplace(m_canvas, t->color, "tt" + std::to_string(m_id), t->x, t->y);
    // The constructor is given no heading, so a direction other than -90 needs this separate call.
    if (t->direction != -90) m_figure->place(t->x, t->y, t->direction);
    // Marks in the order first drawn, each beneath the ones before: as a file gives them.
    for (std::size_t i = 0; i < t->penline->size(); ++i)
        add_mark(i, platform::MarkPlace::bottom);
    // To the start tile's top, 30 pixels in; a new turtle's start tile comes right after it.
    const program::Tile* start = m_program.tile(t->sttile);
    // Without a start tile, a turtle at (50, 60) gets a short line ending at (70, 80); a later
    // link_line notice replaces both ends.
    const std::vector<double> ends = start ? std::vector<double>{t->x, t->y, start->x + 30, start->y}
                                           : std::vector<double>{t->x, t->y, t->x + 20, t->y + 20};
    line = m_canvas.add_line(ends[0], ends[1], ends[2], ends[3],
                             Opt().set_fill("red").set_dash({4, 4}).set_hidden(!m_program.flags.scriptshow));
    m_canvas.lower_items(line);
    bind();
}

void TurtleView::bind() {
    // Needs a shared_ptr that already owns the view, so draw() can't be called from the
    // constructor.
    auto me = shared_from_this();
    m_canvas.bind_gesture(
        m_figure->tag, guarded(me, [](TurtleView& v, const CanvasEvent& e) {
            switch (e.kind) {
                case EventKind::click:
                    program::on_click_turtle(v.m_program, v.m_host.gesture(), v.m_id, e.x, e.y);
                    break;
                case EventKind::drag:
                    program::on_drag_turtle(v.m_program, v.m_id, e.x, e.y);
                    break;
                case EventKind::release:
                    // The trash_turtle argument is evaluated before the release is processed, and
                    // from the pointer's x on the surface, not from e.x.
                    program::on_release_turtle(
                        v.m_program, v.m_host.gesture(), v.m_id, e.x, e.y,
                        program::trash_turtle(v.m_program, v.m_canvas.pointer_x_on_surface()));
                    break;
            }
        }));
}

void TurtleView::add_mark(std::size_t index, platform::MarkPlace place) {
    const PenStore::Entry e = record()->penline->entry(index);
    const auto& n = e.numbers;
    // A leading '*' selects an oval: "*red" draws one with "red", while "red" draws a line. The
    // empty() test must come first, since front() on an empty string is undefined.
    if (!e.value.empty() && e.value.front() == '*') {
        m_canvas.add_mark_oval(pen_tag, n[0], n[1], n[2], n[3], e.value.substr(1), place);
    } else {
        m_canvas.add_mark_line(pen_tag, n[0], n[1], n[2], n[3], e.value, place);
    }
}

void TurtleView::handle(const program::Notice& notice) {
    const program::Turtle* t = record();
    if (!t || !m_figure) return;
    switch (notice.change) {
        case Change::turtle_moved:
            m_figure->place(t->x, t->y, t->direction);
            break;
        case Change::link_line:
            m_canvas.set_coords(line, {notice.box.x1, notice.box.y1, notice.box.x2, notice.box.y2});
            m_canvas.lower_items(line);
            break;
        case Change::halo:
            m_canvas.configure_item(line, Opt().set_hidden(!notice.flag));
            if (notice.flag) m_canvas.lower_items(line);
            break;
        // The newest entry supplies only the value, so it must already be in the store when this
        // notice arrives.
        case Change::drew: {
            // Where the turtle went, not the key's rounding; lines beneath every item, stamps on top.
            const PenStore::Entry e = t->penline->entry(t->penline->size() - 1);
            const program::Box& b = notice.box;
            if (!e.value.empty() && e.value.front() == '*') {
                m_canvas.add_mark_oval(pen_tag, b.x1, b.y1, b.x2, b.y2, e.value.substr(1),
                                       platform::MarkPlace::top);
            } else {
                m_canvas.add_mark_line(pen_tag, b.x1, b.y1, b.x2, b.y2, e.value, platform::MarkPlace::bottom);
            }
            break;
        }
        case Change::pen_cleared:
            m_canvas.delete_items(pen_tag);
            break;
        default:
            break;
    }
}

// Works from what draw() kept and never reads the record, so the record may already be gone.
void TurtleView::remove() {
    if (m_figure) m_figure->remove();
    m_canvas.delete_items(line);
    m_canvas.delete_items(pen_tag);
}

}  // namespace plovix

/*
 * Turns a press, drag and release on a palette figure into a new turtle: the press opens an edit
 * and draws a dummy, drags move it, and the release hands its last place to drop_turtle and takes
 * it away.
 */
#include "views/sample_turtle.h"

#include "program/editing.h"
#include "views/lifetime.h"

namespace plovix {

using platform::CanvasEvent;
using platform::EventKind;

// The member color is declared before m_figure and so is set first; the figure's picture and tag
// are built from it, not from the moved-from parameter.
SampleTurtle::SampleTurtle(platform::Canvas& canvas, program::Program& program, std::string colour, double x,
                           double y)
    : color(std::move(colour)),
      m_canvas(canvas),
      m_program(program),
      m_figure(canvas, color, "sample" + color, x, y) {}

void SampleTurtle::bind() {
    // Throws unless a shared_ptr already owns the sample, so the constructor cannot do this.
    auto me = shared_from_this();
    m_canvas.bind_items(m_figure.tag, EventKind::click, guarded(me, &SampleTurtle::on_click_turtle));
    m_canvas.bind_items(m_figure.tag, EventKind::drag, guarded(me, &SampleTurtle::on_drag_turtle));
    m_canvas.bind_items(m_figure.tag, EventKind::release, guarded(me, &SampleTurtle::on_release_turtle));
}

void SampleTurtle::on_click_turtle(const CanvasEvent& event) {
    // A figure of the sample's colour at the pointer; making it marks the project modified.
    m_dummy = std::make_unique<Figure>(m_canvas, color, "dummy", event.x, event.y);
    m_x = event.x;
    m_y = event.y;
    m_program.begin_edit();  // the release closes it
    m_program.modified();
}

void SampleTurtle::on_drag_turtle(const CanvasEvent& event) {
    // Without a press there is no dummy, and the event is ignored.
    if (!m_dummy) return;
    m_x = event.x;
    m_y = event.y;
    m_dummy->place(m_x, m_y, -90);
}

void SampleTurtle::on_release_turtle(const CanvasEvent& event) {
    if (!m_dummy) return;
    const double x = m_canvas.pointer_x_on_surface();
    program::drop_turtle(m_program, color, {m_x, m_y}, event.x, event.y, program::trash_turtle(m_program, x));
    // Must precede the reset, which frees the figure but leaves its canvas items.
    m_dummy->remove();
    m_dummy.reset();
}

}  // namespace plovix

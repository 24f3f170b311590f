#pragma once

// A sample turtle of the palette: dragging it out makes a runnable turtle of its colour with
// a start tile, at most five on the stage. While dragged, a figure of its own follows the
// pointer.

#include <memory>
#include <string>

#include "platform/canvas.h"
#include "program/program.h"
#include "views/figure.h"

namespace plovix {

class SampleTurtle : public std::enable_shared_from_this<SampleTurtle> {
public:
    SampleTurtle(platform::Canvas& canvas, program::Program& program, std::string color, double x, double y);
    /// Binds the figure's gestures (after construction: the handlers hold the sample weakly).
    void bind();

    void show_turtle() { m_figure.set_shown(true); }
    void hide_turtle() { m_figure.set_shown(false); }
    const Figure& figure() const { return m_figure; }
    const std::string color;

private:
    void on_click_turtle(const platform::CanvasEvent& event);
    void on_drag_turtle(const platform::CanvasEvent& event);
    void on_release_turtle(const platform::CanvasEvent& event);

    platform::Canvas& m_canvas;
    program::Program& m_program;
    Figure m_figure;
    std::unique_ptr<Figure> m_dummy;  // follows the pointer from a press to its release
    double m_x = 0, m_y = 0;          // where the dummy stands
};

}  // namespace plovix

#pragma once

// The view of one runnable turtle: its figure, the dashed link line to its start tile and
// everything it drew (pen marks found by its pen tag). It follows the turtle's record and
// turns presses, drags and releases on the figure into the program's gestures.

#include <memory>
#include <optional>

#include "platform/canvas.h"
#include "program/notice.h"
#include "program/program.h"
#include "views/figure.h"

namespace plovix {

class ViewHost;

class TurtleView : public std::enable_shared_from_this<TurtleView> {
public:
    TurtleView(platform::Canvas& canvas, program::Program& program, ViewHost& host, program::Id turtle);
    TurtleView(const TurtleView&) = delete;
    TurtleView& operator=(const TurtleView&) = delete;

    /// Draws the figure where the record says, the link line beneath everything, and every
    /// mark of the pen store in its order, at the bottom.
    void draw();
    void handle(const program::Notice& notice);
    void remove();

    program::Id id() const { return m_id; }
    const Figure& figure() const { return *m_figure; }
    platform::ItemId line = 0;  // the link line to the start tile
    std::string pen_tag;        // every mark it drew carries it

private:
    const program::Turtle* record() const { return m_program.turtle(m_id); }
    void bind();
    void add_mark(std::size_t index, platform::MarkPlace place);

    platform::Canvas& m_canvas;
    program::Program& m_program;
    ViewHost& m_host;
    program::Id m_id;
    std::optional<Figure> m_figure;  // in place: a stage holds tens of thousands of turtles
};

}  // namespace plovix

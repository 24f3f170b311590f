#pragma once

// The palette strip along the stage's left edge: a background, a divider, the three sample
// turtles and one template for each palette command. Its templates are records of the
// program (never placed) drawn by their views; the strip is kept above everything else.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "program/tile.h"
#include "stage/lesson.h"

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

    /// A palette for the lesson, or every kind and turtle (none): the templates offered stand
    /// one under the other from the top, as the whole palette does; the others are hidden.
    void offer(const std::optional<Lesson>& lesson);
    const std::optional<Lesson>& lesson() const { return m_lesson; }
    bool offered(Command command) const { return !m_lesson || m_lesson->commands.contains(command); }
    bool offered(const std::string& turtle_colour) const {
        return !m_lesson || m_lesson->turtles.contains(turtle_colour);
    }

private:
    TileView* view(program::Id id) const;
    /// Every item of the palette in the order tagraise raises them.
    std::vector<platform::ItemId> stacking() const;

    // The palette's items never change, and tagraise runs after every pass of a run.
    std::vector<platform::ItemId> m_stacking;
    std::optional<Lesson> m_lesson;
    bool m_shown = true;  // the script view's
};

}  // namespace plovix

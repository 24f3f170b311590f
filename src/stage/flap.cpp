/*
 * Draws the palette at the canvas's left edge and keeps it in step with the lesson and the canvas
 * height. The constructor creates everything once through draw: a background, three sample turtles
 * and a template tile for each palette command. Later calls only show, hide, move, raise or
 * relabel those items, finding a template's view by its program id. m_shown and m_lesson carry
 * state between calls, and m_stacking, recorded near the end of draw, is the order that tagraise
 * restores.
 */
#include "stage/flap.h"

#include "program/layout.h"
#include "stage/workspace.h"
#include "views/sample_turtle.h"

namespace plovix {

using platform::Opt;

Flap::Flap(Workspace& workspace) : canvas(workspace) {
    draw();
}

void Flap::draw() {
    flame = canvas.add_rectangle(0, 0, 198, 200, Opt().set_fill("LightCyan3").set_outline("LightCyan3"));
    line = canvas.add_rectangle(197, 0, 200, 200, Opt().set_fill("thistle4").set_outline("thistle4"));
    auto sample = [&](const char* colour, double x) {
        auto turtle = std::make_shared<SampleTurtle>(canvas, canvas.program, colour, x, 35);
        turtle->bind();
        return turtle;
    };
    topturtle1 = sample("red", 40);
    topturtle2 = sample("green", 95);
    topturtle3 = sample("blue", 150);
    double y = 60;
    for (Command command : palette_commands()) {
        const CommandRow& row = command_row(command);
        flap_tile.push_back(canvas.program.make_template(command, row.palette_option, 15, y).id);
        // A box tile needs 25 pixels more than a plain one: after a plain tile at 60 the next
        // stands at 100, and if that is a box, the one after it stands at 165.
        y += 40 + (row.shape == TileShape::box ? 25 : 0);
    }
    // Taken after the last template exists, because the list is not built again when templates are
    // hidden or moved.
    m_stacking = stacking();
    ifhide();
}

TileView* Flap::view(program::Id id) const {
    return canvas.views ? canvas.views->tile(id) : nullptr;
}

program::Id Flap::template_of(Command command) const {
    for (program::Id id : flap_tile)
        if (canvas.program.tile(id)->command == command) return id;
    return 0;
}

void Flap::show() {
    m_shown = true;
    for (platform::ItemId id : {flame, line})
        canvas.configure_item(id, Opt().set_hidden(false));
    for (const auto& turtle : {topturtle1, topturtle2, topturtle3})
        if (offered(turtle->color)) turtle->show_turtle();
    for (program::Id id : flap_tile)
        if (TileView* v = view(id); v && offered(canvas.program.tile(id)->command)) v->set_shown(true);
    tagraise();
}

void Flap::offer(const std::optional<Lesson>& lesson) {
    m_lesson = lesson;
    // The templates offered close up from the top in palette order, with the usual spacing.
    double y = 60;
    for (program::Id id : flap_tile) {
        const program::Tile& t = *canvas.program.tile(id);
        const bool shown = offered(t.command);
        // A template not offered keeps its old place and takes no slot. The step below must match
        // the one in draw, or the palette would change its spacing at the first lesson.
        if (shown) {
            if (t.y != y) program::refresh_tile(canvas.program, id, 15, y);
            y += 40 + (t.is_box() ? 25 : 0);
        }
        // The if template takes its slot above even while parashow is off, so showing it later
        // moves no other template.
        const bool visible = shown && m_shown && (t.command != Command::if_ || canvas.program.flags.parashow);
        if (TileView* v = view(id)) v->set_shown(visible);
    }
    for (const auto& turtle : {topturtle1, topturtle2, topturtle3}) {
        if (offered(turtle->color) && m_shown) {
            turtle->show_turtle();
        } else {
            turtle->hide_turtle();
        }
    }
    tagraise();
}

// With m_shown false, a later offer still moves templates but leaves them and the sample turtles
// hidden.
void Flap::hide() {
    m_shown = false;
    for (platform::ItemId id : {flame, line})
        canvas.configure_item(id, Opt().set_hidden(true));
    for (const auto& turtle : {topturtle1, topturtle2, topturtle3})
        turtle->hide_turtle();
    for (program::Id id : flap_tile)
        if (TileView* v = view(id)) v->set_shown(false);
}

void Flap::ifshow() {
    if (!offered(Command::if_)) return;
    if (TileView* v = view(template_of(Command::if_))) v->set_shown(true);
}

void Flap::ifhide() {
    if (TileView* v = view(template_of(Command::if_))) v->set_shown(false);
}

std::vector<platform::ItemId> Flap::stacking() const {
    std::vector<platform::ItemId> ids = {flame, line};
    for (const auto& turtle : {topturtle1, topturtle2, topturtle3})
        for (platform::ItemId id : turtle->figure().stacking())
            ids.push_back(id);
    for (program::Id id : flap_tile)
        if (TileView* v = view(id))
            for (platform::ItemId item : v->palette_items())
                ids.push_back(item);
    return ids;
}

void Flap::tagraise() {
    // One sequence: when the palette is on top already (the runs ask after every pass)
    // this costs a comparison and no repaint.
    canvas.raise_sequence(m_stacking);
}

void Flap::changeLang() {
    for (program::Id id : flap_tile)
        program::relabel(canvas.program, id);
}

// Only the height follows the canvas; the strip stays 200 pixels wide, the line taking the last
// two.
void Flap::resize() {
    const double h = canvas.height();
    canvas.set_coords(flame, {0, 0, 197, h});
    canvas.set_coords(line, {198, 0, 200, h});
}

}  // namespace plovix

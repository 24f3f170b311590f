/*
 * Draws the start tile with its play, step and clear buttons and drives the turtle that belongs to
 * it. A click on play switches runflg between "waiting" and "running" and enters the main loop if
 * none is active; step executes one move and marks the tile that comes next. Clear resets the
 * turtle and forgets its place in the program. The tile and the turtle point at each other, and
 * delete_tile undoes both links.
 */
#include "tiles/start_tile.h"

#include <tuple>
#include <utility>

#include "common/constants.h"
#include "common/resources.h"
#include "menus/main_menu.h"
#include "stage/flap.h"
#include "stage/lifetime.h"
#include "stage/workspace.h"
#include "turtles/turtle.h"

namespace plovix {

using platform::EventKind;
using platform::Opt;

StartTile::StartTile(Workspace& workspace, std::string name, Option opt)
    : Tile(workspace, std::move(name), std::move(opt)),
      ICON_PLAY(resources::pixmap(resources::IMG_menu_play)),
      ICON_STEP(resources::pixmap(resources::IMG_menu_step)),
      ICON_CLEAR(resources::pixmap(resources::IMG_menu_clear)),
      ICON_STOP(resources::pixmap(resources::IMG_menu_stop)) {}

// Built from text_id, so it is valid only once the caption has been drawn: with text_id 12, button
// 1 has the tag "12scriptb1". Button 1 is play, 2 is step and 3 is clear.
std::string StartTile::button_tag(int n) const {
    return std::to_string(text_id) + "scriptb" + std::to_string(n);
}

void StartTile::draw_tile(double x, double y, int tile_width) {
    tiletype = 1;
    width = tile_width;
    height = 30;
    text_id = canvas.add_text(x + 10, y + 10, caption_style().set_text(vocab::NAME("start").first));
    const Opt tomato = Opt().set_fill("tomato").set_outline("");
    rect_id = canvas.add_rectangle(x, y, x + width, y + height - 1, tomato);
    std::tie(start_oval1, start_oval2, start_oval3) = std::tuple_cat(draw_cap(x, y, "tomato"));
    tag_tile = "tg" + std::to_string(rect_id);
    // The buttons sit at fixed distances from the left edge, whatever the width. refresh_tile
    // repeats the same offsets, so change both together.
    start_button1 = canvas.add_image(x + 165, y + 14, Opt().set_image(ICON_PLAY).set_tag(button_tag(1)));
    start_button2 = canvas.add_image(x + 135, y + 14, Opt().set_image(ICON_STEP).set_tag(button_tag(2)));
    start_button3 = canvas.add_image(x + 105, y + 14, Opt().set_image(ICON_CLEAR).set_tag(button_tag(3)));
}

void StartTile::draw_tile_bind() {
    Tile::draw_tile_bind();
    for (platform::ItemId id : {start_oval1, start_oval2, start_oval3})
        canvas.configure_item(id, Opt().set_tag(tag_tile));
    // Needs a tile already owned by a shared_ptr, as shared_from_this throws otherwise.
    auto me = std::static_pointer_cast<StartTile>(shared_from_this());
    canvas.bind_items(button_tag(1), EventKind::click, guarded(me, &StartTile::b_start));
    canvas.bind_items(button_tag(2), EventKind::click, guarded(me, &StartTile::b_step));
    canvas.bind_items(button_tag(3), EventKind::click, guarded(me, &StartTile::b_clear));
}

void StartTile::refresh_tile(double x, double y) {
    canvas.set_coords(rect_id, {x, y, x + width, y + height - 1});
    canvas.set_coords(text_id, {x + 5, y + 12});
    place_cap({start_oval1, start_oval2, start_oval3}, x, y);
    canvas.set_coords(start_button1, {x + 165, y + 14});
    canvas.set_coords(start_button2, {x + 135, y + 14});
    canvas.set_coords(start_button3, {x + 105, y + 14});
    for (platform::ItemId id : {rect_id, text_id, start_oval1, start_oval2, start_oval3, start_button1,
                                start_button2, start_button3})
        canvas.raise_items(id);
}

void StartTile::delete_tile() {
    Tile::delete_tile();
    // A turtle never outlives its start tile, whichever path deleted the tile.
    if (MainTurtle* owner = std::exchange(turtle, nullptr)) {
        // Both links are cut before the turtle is deleted, so that its removal finds no way back
        // to a tile that is itself being deleted.
        owner->sttile = nullptr;
        owner->delete_turtle();
    }
    for (platform::ItemId id :
         {start_oval1, start_oval2, start_oval3, start_button1, start_button2, start_button3})
        canvas.delete_items(id);
    for (int n = 1; n <= 3; ++n)
        canvas.unbind_tag(button_tag(n));
}

void StartTile::show_tile() {
    Tile::show_tile();
    for (platform::ItemId id :
         {start_oval1, start_oval2, start_oval3, start_button1, start_button2, start_button3})
        canvas.configure_item(id, Opt().set_hidden(false));
}

void StartTile::hide_tile() {
    Tile::hide_tile();
    for (platform::ItemId id :
         {start_oval1, start_oval2, start_oval3, start_button1, start_button2, start_button3})
        canvas.configure_item(id, Opt().set_hidden(true));
}

void StartTile::move_own_items(double dx, double dy) {
    for (platform::ItemId id :
         {start_oval1, start_oval2, start_oval3, start_button1, start_button2, start_button3}) {
        // Raising after each move keeps the cap and buttons above the body.
        canvas.move_items(id, dx, dy);
        canvas.raise_items(id);
    }
}

void StartTile::on_drag_tile(const platform::CanvasEvent& event) {
    Tile::on_drag_tile(event);
    // Checked after the base handler, since the tile may have no turtle or be marked as deleted by
    // then.
    if (!turtle || deleted) return;
    Point at = turtle->position();
    // Brings a turtle that lies outside the limits back 20 pixels inside: x = 150 becomes 220, and
    // on a canvas 1000 wide x = 1010 becomes 980. Positions within the limits stay as they are,
    // even those between 200 and 220.
    if (at.x < 200) at.x = 220;
    if (at.x > canvas.width) at.x = canvas.width - 20;
    if (at.y < 0) at.y = 20;
    if (at.y > canvas.height) at.y = canvas.height - 20;
    turtle->go_to(at.x, at.y);
}

// Serves as both play and stop. Unless the tile is waiting, a click only sets runflg back to
// "waiting".
void StartTile::b_start(const platform::CanvasEvent&) {
    if (!turtle) return;
    turtle->stepflg = false;
    canvas.configure_item(canvas.tilepointer, Opt().set_hidden(true));
    if (runflg == "waiting") {
        runflg = "running";
        for (const auto& tile : std::vector(canvas.tiles))
            tile->reset_varid();
        turtle->init_para();
        // Set after init_para, so that the run begins at this tile whatever the reset leaves in
        // nxtile.
        turtle->nxtile = this;
        // Joins a loop that already runs at its next pass; otherwise runs one until every
        // turtle has stopped.
        if (!canvas.loopstatus && canvas.mainmenu) canvas.mainmenu->main_loop();
    } else {
        runflg = "waiting";
    }
}

// Ignored during a run, so single steps and the main loop do not drive the same turtle at once.
void StartTile::b_step(const platform::CanvasEvent&) {
    if (!turtle || runflg != "waiting") return;
    turtle->stepflg = true;
    turtle->execute();
    // After an error the turtle is reset and the method leaves early, without drawing a line or
    // moving the mark.
    if (turtle->errorflg) {
        turtle->init_para();
        return;
    }
    turtle->move_line();
    canvas.raise_items(turtle->id);
    // An empty nxtile means the chain has ended; pointing it back here lets the next click begin
    // again from the top.
    if (!turtle->nxtile) turtle->nxtile = this;
    show_stepmark();
}

void StartTile::show_stepmark() {
    if (!turtle) return;
    // When the turtle is at the start tile, the mark goes on the tile below it, the first that
    // does something. A start tile with nothing below gets no mark.
    Tile* marked = turtle->nxtile == this ? tile_next : turtle->nxtile;
    if (!marked) return;
    const auto box = canvas.bounding_box(marked->rect_id);
    if (!box) return;
    // The height comes from the setting and not from the tile's own box, so a tall tile gets the
    // same mark as a low one: a setting of 40 would give a mark from 2 to 32 pixels below the top.
    const double bottom = box->y1 + vocab::CFG.num("tile-height-1") - 8;
    canvas.set_coords(canvas.tilepointer, {box->x1 + 2, box->y1 + 2, box->x1 + 9, bottom});
    canvas.configure_item(canvas.tilepointer, Opt().set_hidden(false));
    canvas.raise_items(canvas.tilepointer);
}

void StartTile::b_clear(const platform::CanvasEvent&) {
    canvas.configure_item(canvas.tilepointer, Opt().set_hidden(true));
    if (!turtle) return;
    turtle->clear_pen();
    // The direction is set before move_eyes so that the eyes are placed for the new heading.
    turtle->direction = -90;
    turtle->move_eyes();
    if (canvas.flap) canvas.flap->tagraise();
    // With nxtile and callback emptied, no position or pending return from the earlier run is
    // left. runflg is not touched here.
    turtle->nxtile = nullptr;
    turtle->callback.clear();
    for (const auto& tile : std::vector(canvas.tiles))
        tile->reset_varid();
}

void StartTile::set_startimg() {
    canvas.configure_item(start_button1, Opt().set_image(ICON_PLAY));
    if (turtle) turtle->show_halo();
}

// Changes only the picture and the halo; the click still goes to b_start, which stops a running
// turtle.
void StartTile::set_stopimg() {
    canvas.configure_item(start_button1, Opt().set_image(ICON_STOP));
    if (turtle) turtle->hide_halo();
}

}  // namespace plovix

/*
 * Draws the start tile, a tomato-coloured body with a raised cap and three icon buttons, and binds
 * a click on each button to its own handler. Drawing comes first, since it creates the item ids
 * from which the button tags and the tile's tag are made; binding then relies on those tags. The
 * remaining overrides keep the extra items in step with the body: each calls the Tile version
 * where there is shared work, then goes through the cap and button items itself.
 */
#include "app/start_tile.h"

#include "app/lifetime.h"
#include "app/workspace.h"
#include "common/constants.h"
#include "common/resources.h"

namespace plovix {

using platform::EventKind;
using platform::Opt;

StartTile::StartTile(Workspace& workspace, std::string cmd, Option opt)
    : Tile(workspace, std::move(cmd), std::move(opt)),
      ICON_PLAY(resources::pixmap(resources::IMG_menu_play)),
      ICON_STEP(resources::pixmap(resources::IMG_menu_step)),
      ICON_CLEAR(resources::pixmap(resources::IMG_menu_clear)),
      ICON_STOP(resources::pixmap(resources::IMG_menu_stop)) {}

// Builds a tag that differs from tile to tile by using the caption's item id: with text_id 12,
// button 2 gets "12scriptb2". It is valid only once draw_tile has created the caption.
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
    start_oval1 = canvas.add_rectangle(x + 10, y - 5, x + 80, y, tomato);
    start_oval2 = canvas.add_oval(x, y - 5, x + 20, y + 5, tomato);
    start_oval3 = canvas.add_oval(x + 70, y - 5, x + 90, y + 5, tomato);
    tag_tile = "tg" + std::to_string(rect_id);
    // The buttons sit at fixed offsets from the left edge, whatever the width: a tile at x 220 has
    // play at 385, step at 355 and clear at 325. refresh_tile repeats these offsets, so both must
    // change together.
    start_button1 = canvas.add_image(x + 165, y + 14, Opt().set_image(ICON_PLAY).set_tag(button_tag(1)));
    start_button2 = canvas.add_image(x + 135, y + 14, Opt().set_image(ICON_STEP).set_tag(button_tag(2)));
    start_button3 = canvas.add_image(x + 105, y + 14, Opt().set_image(ICON_CLEAR).set_tag(button_tag(3)));
}

void StartTile::draw_tile_bind() {
    Tile::draw_tile_bind();
    // Only the cap joins the tile's tag. The buttons are left out because they carry tags of their
    // own, to which the clicks below are bound.
    for (platform::ItemId id : {start_oval1, start_oval2, start_oval3})
        canvas.configure_item(id, Opt().set_tag(tag_tile));
    // shared_from_this needs the tile to be owned by a shared_ptr already, so binding cannot be
    // done from the constructor. The cast gives back the type whose handlers are bound.
    auto me = std::static_pointer_cast<StartTile>(shared_from_this());
    canvas.bind_items(button_tag(1), EventKind::click, guarded(me, &StartTile::b_start));
    canvas.bind_items(button_tag(2), EventKind::click, guarded(me, &StartTile::b_step));
    canvas.bind_items(button_tag(3), EventKind::click, guarded(me, &StartTile::b_clear));
}

void StartTile::refresh_tile(double x, double y) {
    canvas.set_coords(rect_id, {x, y, x + width, y + height - 1});
    canvas.set_coords(text_id, {x + 5, y + 12});
    canvas.set_coords(start_oval1, {x + 10, y - 5, x + 80, y});
    canvas.set_coords(start_oval2, {x, y - 5, x + 20, y + 5});
    canvas.set_coords(start_oval3, {x + 70, y - 5, x + 90, y + 5});
    canvas.set_coords(start_button1, {x + 165, y + 14});
    canvas.set_coords(start_button2, {x + 135, y + 14});
    canvas.set_coords(start_button3, {x + 105, y + 14});
    // The order matters: the body is raised first, so the caption, cap and buttons end up above
    // it.
    for (platform::ItemId id : {rect_id, text_id, start_oval1, start_oval2, start_oval3, start_button1,
                                start_button2, start_button3})
        canvas.raise_items(id);
}

void StartTile::delete_tile() {
    Tile::delete_tile();
    for (platform::ItemId id :
         {start_oval1, start_oval2, start_oval3, start_button1, start_button2, start_button3})
        canvas.delete_items(id);
    // The click bindings belong to tags rather than item ids, so they are removed by name.
    // button_tag reads text_id, which must still hold its value after Tile::delete_tile.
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

// Shifts by an offset, where refresh_tile places at absolute coordinates. The buttons come last in
// the list, so they are raised above the cap.
void StartTile::move_own_items(double dx, double dy) {
    for (platform::ItemId id :
         {start_oval1, start_oval2, start_oval3, start_button1, start_button2, start_button3}) {
        canvas.move_items(id, dx, dy);
        canvas.raise_items(id);
    }
}

// The run controls come with the interpreter.
void StartTile::b_start(const platform::CanvasEvent&) {}
void StartTile::b_step(const platform::CanvasEvent&) {}
void StartTile::b_clear(const platform::CanvasEvent&) {}

}  // namespace plovix

/*
 * Draws and maintains two kinds of tile: one that heads a numbered module, and one that refers to
 * a module by the number in its option. The module tile adds a raised cap and two icons to what
 * Tile draws, and each override that binds, shows, hides or deletes calls the Tile version first,
 * then treats its own items the same way. Drawing must come before binding, because it creates the
 * item ids and the tag that binding uses. The call tile turns its option into a number and looks
 * the module up when it is constructed.
 */
#include "app/module_tiles.h"

#include "app/workspace.h"
#include "common/constants.h"
#include "common/resources.h"

namespace plovix {

using platform::Opt;

ModuleTile::ModuleTile(Workspace& workspace, std::string cmd, Option opt, int moduleid)
    : Tile(workspace, std::move(cmd), std::move(opt)),
      module_id(moduleid),
      ICON_PLUS(resources::pixmap(resources::IMG_module_plus)),
      ICON_MINUS(resources::pixmap(resources::IMG_module_minus)) {}

void ModuleTile::draw_tile(double x, double y, int tile_width) {
    tiletype = 1;
    height = 30;
    width = tile_width;
    // An id of 0 means not numbered yet, so a number is fetched here; an id given to the
    // constructor is kept. This has to precede the caption, which contains the number.
    if (module_id == 0) module_id = set_module_num();
    draw_tile_sub(x, y, width, vocab::NAME("module").first + std::to_string(module_id));
    const std::string caption = std::to_string(text_id);
    varb1 = canvas.add_image(x + width + 10, y + 10,
                             Opt().set_image(ICON_PLUS).set_tag(caption + "varb2").set_hidden(true));
    varb2 = canvas.add_image(x + width + 30, y + 10,
                             Opt().set_image(ICON_MINUS).set_tag(caption + "varb1").set_hidden(true));
}

// Uses the height set by draw_tile. At (100, 50) with height 30 the body spans y 50 to 79, and the
// cap above it is a strip from x 110 to 180, y 45 to 50, with its ends rounded by ovals at x 100
// to 120 and 170 to 190.
void ModuleTile::draw_tile_sub(double x, double y, int tile_width, const std::string& caption) {
    text_id = canvas.add_text(x + 10, y + 10, caption_style().set_text(caption));
    const Opt cap = Opt().set_fill(vocab::TCOLOR.at("module")).set_outline("");
    rect_id = canvas.add_rectangle(x, y, x + tile_width, y + height - 1, cap);
    start_oval1 = canvas.add_rectangle(x + 10, y - 5, x + 80, y, cap);
    start_oval2 = canvas.add_oval(x, y - 5, x + 20, y + 5, cap);
    start_oval3 = canvas.add_oval(x + 70, y - 5, x + 90, y + 5, cap);
    tag_tile = "tg" + std::to_string(rect_id);
}

void ModuleTile::draw_tile_bind() {
    Tile::draw_tile_bind();
    // The cap parts take the body's tag, so whatever is bound to tag_tile covers them as well.
    for (platform::ItemId id : {start_oval1, start_oval2, start_oval3})
        canvas.configure_item(id, Opt().set_tag(tag_tile));
}

void ModuleTile::refresh_tile(double x, double y) {
    canvas.set_coords(rect_id, {x, y, x + width, y + height - 1});
    canvas.set_coords(text_id, {x + 5, y + 12});
    canvas.set_coords(start_oval1, {x + 10, y - 5, x + 80, y});
    canvas.set_coords(start_oval2, {x, y - 5, x + 20, y + 5});
    canvas.set_coords(start_oval3, {x + 70, y - 5, x + 90, y + 5});
    for (platform::ItemId id : {rect_id, text_id, start_oval1, start_oval2, start_oval3})
        canvas.raise_items(id);
}

void ModuleTile::delete_tile() {
    Tile::delete_tile();
    for (platform::ItemId id : {start_oval1, start_oval2, start_oval3, varb1, varb2})
        canvas.delete_items(id);
    for (int i = 0; i < 3; ++i) {
        canvas.delete_items(vartx_id[i]);
        canvas.delete_items(vartxbox_id[i]);
    }
    // The tag names are rebuilt from text_id, which must therefore keep its value after the
    // caption item is deleted.
    canvas.unbind_tag(std::to_string(text_id) + "varb1");
    canvas.unbind_tag(std::to_string(text_id) + "varb2");
}

void ModuleTile::show_tile() {
    Tile::show_tile();
    for (platform::ItemId id : {start_oval1, start_oval2, start_oval3})
        canvas.configure_item(id, Opt().set_hidden(false));
}

void ModuleTile::hide_tile() {
    Tile::hide_tile();
    for (platform::ItemId id : {start_oval1, start_oval2, start_oval3})
        canvas.configure_item(id, Opt().set_hidden(true));
}

void ModuleTile::move_own_items(double dx, double dy) {
    for (platform::ItemId id : {start_oval1, start_oval2, start_oval3}) {
        canvas.move_items(id, dx, dy);
        canvas.raise_items(id);
    }
    for (platform::ItemId id : {varb1, varb2}) {
        canvas.move_items(id, dx, dy);
        canvas.raise_items(id);
    }
    for (int i = 0; i < 3; ++i) {
        canvas.move_items(vartx_id[i], dx, dy);
        canvas.move_items(vartxbox_id[i], dx, dy);
    }
}

CallTile::CallTile(Workspace& workspace, std::string cmd, Option opt)
    : Tile(workspace, std::move(cmd), std::move(opt)) {
    // Without an option the tile refers to the first entry of canvas.modules; with no modules the
    // option stays empty and module_number gives 0.
    if (option.empty() && !canvas.modules.empty()) option = {std::to_string(canvas.modules.begin()->first)};
}

int CallTile::module_number() const {
    if (option.empty()) return 0;
    try {
        return std::stoi(option.front());
    } catch (...) {
        // Text that does not start with a number, or one too large for an int, makes stoi throw
        // and counts as 0. Trailing text is ignored: "12a" gives 12.
        return 0;
    }
}

void CallTile::construct(double x, double y) {
    Tile::construct(x, y);
    auto module = find_module(module_number());
    // Only the plain pointer is kept, so this tile does not keep the module alive.
    callmodule = module.get();
}

}  // namespace plovix

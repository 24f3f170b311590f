/*
 * Draws and manages module tiles and the call tiles that refer to them by number. A module enters
 * canvas.modules when draw_var places it and leaves on deletion; in between, its plus and minus
 * buttons change the parameter list, and var_call_refresh passes the change on to the call tiles
 * with the same number. A call tile looks its module up by that number and shows one argument
 * field for each parameter. On both sides the label items are created once, and refresh_varid
 * decides which are visible.
 */
#include "tiles/module_tiles.h"

#include <tuple>

#include "common/constants.h"
#include "common/resources.h"
#include "pads/pads.h"
#include "stage/lifetime.h"
#include "stage/workspace.h"

namespace plovix {

using platform::EventKind;
using platform::Opt;

ModuleTile::ModuleTile(Workspace& workspace, std::string name, Option opt, int moduleid)
    : Tile(workspace, std::move(name), std::move(opt)),
      module_id(moduleid),
      ICON_PLUS(resources::pixmap(resources::IMG_module_plus)),
      ICON_MINUS(resources::pixmap(resources::IMG_module_minus)) {}

// Must run on a tile that a shared_ptr already owns, since shared_from_this fails otherwise; it
// therefore cannot be called from the constructor.
void ModuleTile::draw_tile(double x, double y, int tile_width) {
    tiletype = 1;
    height = 30;
    width = tile_width;
    if (module_id == 0) module_id = set_module_num();
    draw_tile_sub(x, y, width, caption_text());
    const std::string caption = std::to_string(text_id);
    // The tag suffixes are crossed against the field names: the plus image varb1 carries the
    // suffix "varb2", and the minus image varb2 carries "varb1". The bindings below follow the
    // tags, so a click on plus does reach varb_plus. Change the tags and the bindings together.
    varb1 = canvas.add_image(x + width + 10, y + 10,
                             Opt().set_image(ICON_PLUS).set_tag(caption + "varb2").set_hidden(true));
    varb2 = canvas.add_image(x + width + 30, y + 10,
                             Opt().set_image(ICON_MINUS).set_tag(caption + "varb1").set_hidden(true));
    auto me = std::static_pointer_cast<ModuleTile>(shared_from_this());
    canvas.bind_items(caption + "varb2", EventKind::click, guarded(me, &ModuleTile::varb_plus));
    canvas.bind_items(caption + "varb1", EventKind::click, guarded(me, &ModuleTile::varb_minus));
}

std::string ModuleTile::caption_text() const {
    return vocab::NAME(command).first + std::to_string(module_id);
}

// The number is chosen again on placement, because the one taken in draw_tile was not registered
// and so was not reserved. Only the entry in canvas.modules makes it count as taken.
void ModuleTile::draw_var() {
    module_id = set_module_num();
    canvas.modules[module_id] = self();
    draw_var_pos();
}

// Creates all three labels whatever the number of parameters; adding or removing a parameter later
// only switches their visibility in refresh_varid.
void ModuleTile::draw_var_pos() {
    const auto p = body();
    static const char* letters[3] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        std::tie(vartx_id[i], vartxbox_id[i]) = draw_var_sub(letters[i], p[2] + 9 + 25 * i, p[1]);
}

// The text is created first because the box is sized from it, 5 pixels wider on each side. The box
// then lies on top as the newer item, so the text has to be raised again.
std::pair<platform::ItemId, platform::ItemId> ModuleTile::draw_var_sub(const std::string& letter, double x,
                                                                       double y) {
    const platform::ItemId text = canvas.add_text(x, y + 10, caption_style().set_text(letter));
    const platform::Box b = canvas.bounding_box(text).value_or(platform::Box{x, y, x, y});
    const platform::ItemId box =
        canvas.add_rectangle(b.x1 - 5, b.y1, b.x2 + 5, b.y2, Opt().set_fill("#9437FF").set_outline(""));
    canvas.raise_items(text);
    return {text, box};
}

// Compares the tile as well as the number: a module still being dragged can carry a number under
// which another tile is registered, or none is.
bool ModuleTile::registered() const {
    auto it = canvas.modules.find(module_id);
    return it != canvas.modules.end() && it->second.get() == this;
}

void ModuleTile::refresh_varid() {
    const Opt shown = Opt().set_hidden(false), hidden = Opt().set_hidden(true);
    // A module still being dragged out of the palette gets its buttons when it lands.
    if (!(canvas.parashow && canvas.scriptshow) || !registered()) {
        for (int i = 0; i < 3; ++i) {
            canvas.configure_item(vartx_id[i], hidden);
            canvas.configure_item(vartxbox_id[i], hidden);
        }
        canvas.configure_item(varb1, hidden);
        canvas.configure_item(varb2, hidden);
        return;
    }
    // Each box is raised before its letter, so that the letter ends up on top.
    for (int i = 0; i < 3; ++i) {
        canvas.raise_items(vartxbox_id[i]);
        canvas.raise_items(vartx_id[i]);
    }
    canvas.raise_items(varb1);
    canvas.raise_items(varb2);
    const int k = static_cast<int>(varname.size());
    for (int i = 0; i < 3; ++i) {
        canvas.configure_item(vartx_id[i], i < k ? shown : hidden);
        canvas.configure_item(vartxbox_id[i], i < k ? shown : hidden);
    }
    // Without parameters there is no label to follow, so the plus button sits 10 pixels right of
    // the body and there is nothing for a minus button to remove.
    if (k == 0) {
        const auto b = canvas.bounding_box(rect_id).value_or(platform::Box{});
        canvas.set_coords(varb1, {b.x2 + 10, b.y1 + 10});
        canvas.configure_item(varb1, shown);
        canvas.configure_item(varb2, hidden);
        return;
    }
    // The minus button follows the last parameter, the plus button follows the minus.
    const auto b = canvas.bounding_box(vartxbox_id[std::min(k, 3) - 1]).value_or(platform::Box{});
    // With one parameter, minus stands 10 pixels and plus 30 pixels right of the box of A. With
    // three, minus follows C and plus is hidden. The min above keeps the index within the three
    // boxes even if varname were longer.
    canvas.set_coords(varb2, {b.x2 + 10, b.y1 + 10});
    canvas.configure_item(varb2, shown);
    if (k >= 3) {
        canvas.configure_item(varb1, hidden);
    } else {
        canvas.set_coords(varb1, {b.x2 + 30, b.y1 + 10});
        canvas.configure_item(varb1, shown);
    }
}

void ModuleTile::varb_plus(const platform::CanvasEvent&) {
    static const char* letters[3] = {"A", "B", "C"};
    // The current size is the index of the next letter: with A and B present it is 2, which adds
    // C. A fourth click on plus adds nothing.
    if (varname.size() < 3) varname.push_back(letters[varname.size()]);
    refresh_varid();
    var_call_refresh();
}

// Removes from the end only, so the names left are still A, then B, without a gap, as varb_plus
// and refresh_varid rely on.
void ModuleTile::varb_minus(const platform::CanvasEvent&) {
    if (!varname.empty()) varname.pop_back();
    refresh_varid();
    var_call_refresh();
}

// Works on a copy of the tile list, so a change to canvas.tiles during a refresh cannot invalidate
// the loop.
void ModuleTile::var_call_refresh() {
    for (const auto& tile : std::vector(canvas.tiles))
        if (tile->cmd == Command::call && tile->module_number() == module_id) tile->refresh_varid();
}

// The caller has to set height first, as it gives the lower edge: 30 puts it at y + 29. The tag is
// built from rect_id and so can only be set once the rectangle exists.
void ModuleTile::draw_tile_sub(double x, double y, int tile_width, const std::string& caption) {
    text_id = canvas.add_text(x + 10, y + 10, caption_style().set_text(caption));
    const Opt cap = Opt().set_fill(vocab::TCOLOR.at(command)).set_outline("");
    rect_id = canvas.add_rectangle(x, y, x + tile_width, y + height - 1, cap);
    std::tie(start_oval1, start_oval2, start_oval3) =
        std::tuple_cat(draw_cap(x, y, vocab::TCOLOR.at(command)));
    tag_tile = "tg" + std::to_string(rect_id);
}

// Gives the cap pieces the body's tag, so that whatever is bound to that tag also answers on the
// cap. It needs the tag_tile that draw_tile_sub sets.
void ModuleTile::draw_tile_bind() {
    Tile::draw_tile_bind();
    for (platform::ItemId id : {start_oval1, start_oval2, start_oval3})
        canvas.configure_item(id, Opt().set_tag(tag_tile));
}

// Places the body, caption and cap only. The plus and minus buttons get their position from
// refresh_varid, and the parameter labels move along in move_own_items.
void ModuleTile::refresh_tile(double x, double y) {
    canvas.set_coords(rect_id, {x, y, x + width, y + height - 1});
    canvas.set_coords(text_id, {x + 5, y + 12});
    place_cap({start_oval1, start_oval2, start_oval3}, x, y);
    for (platform::ItemId id : {rect_id, text_id, start_oval1, start_oval2, start_oval3})
        canvas.raise_items(id);
}

void ModuleTile::delete_tile() {
    Tile::delete_tile();
    // The number becomes free again; the registry never holds a deleted module.
    if (registered()) canvas.modules.erase(module_id);
    for (platform::ItemId id : {start_oval1, start_oval2, start_oval3, varb1, varb2})
        canvas.delete_items(id);
    for (int i = 0; i < 3; ++i) {
        canvas.delete_items(vartx_id[i]);
        canvas.delete_items(vartxbox_id[i]);
    }
    // These are the tag names that draw_tile built from text_id and bound; the two places have to
    // agree.
    canvas.unbind_tag(std::to_string(text_id) + "varb1");
    canvas.unbind_tag(std::to_string(text_id) + "varb2");
}

// Brings back the cap alone. Parameter labels and buttons depend on the view settings and the
// parameter count, so refresh_varid decides about them.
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

// The parameter labels are positioned absolutely only when created, so this shift is what keeps
// them beside the body.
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

CallTile::CallTile(Workspace& workspace, std::string name, Option opt)
    : Tile(workspace, std::move(name), std::move(opt)) {
    // Without any module the option stays empty, and module_number then gives 0.
    if (option.empty() && !canvas.modules.empty()) option = {std::to_string(canvas.modules.begin()->first)};
}

// A text that does not start with a number, or one too large for int, makes stoi throw and gives
// 0. That is also the value a module tile has before it gets its number.
int CallTile::module_number() const {
    if (option.empty()) return 0;
    try {
        return std::stoi(option.front());
    } catch (...) {
        return 0;
    }
}

void CallTile::construct(double x, double y) {
    Tile::construct(x, y);
    auto module = find_module(module_number());
    callmodule = module.get();
}

// Looks the module up again, as the result from construct may be out of date by the time the tile
// is placed.
void CallTile::draw_var() {
    callmodule = find_module(module_number()).get();
    static const char* letters[3] = {"A", "B", "C"};
    auto me = std::static_pointer_cast<CallTile>(shared_from_this());
    using Handler = void (CallTile::*)(const platform::CanvasEvent&);
    // A bound handler receives only the event, so each field has its own small method that
    // supplies the index.
    static const Handler handlers[3] = {&CallTile::set_option_call_0, &CallTile::set_option_call_1,
                                        &CallTile::set_option_call_2};
    for (int i = 0; i < 3; ++i) {
        // The value text and its white box share this tag, so a click on either opens the same
        // field. delete_tile rebuilds the tag to unbind it.
        const std::string tag = tag_option + "c" + std::to_string(i);
        var_id[i] = canvas.add_text(0, 0,
                                    Opt()
                                        .set_text(joined(args[i]))
                                        .set_fill("#9437FF")
                                        .set_anchor(platform::Anchor::w)
                                        .set_font(vocab::CFG.font("tileNumfont"))
                                        .set_hidden(true)
                                        .set_tag(tag));
        varbox_id[i] = canvas.add_rectangle(
            0, 0, 0, 0, Opt().set_fill("white").set_outline("gray25").set_hidden(true).set_tag(tag));
        canvas.raise_items(varbox_id[i]);
        canvas.raise_items(var_id[i]);
        vartx_id[i] = canvas.add_text(0, 0, caption_style().set_text(letters[i]).set_hidden(true));
        vartxbox_id[i] =
            canvas.add_rectangle(0, 0, 0, 0, Opt().set_fill("gray25").set_outline("").set_hidden(true));
        canvas.raise_items(vartx_id[i]);
        canvas.bind_items(tag, EventKind::click, guarded(me, handlers[i]));
    }
}

void CallTile::refresh_varid() {
    // Before draw_var has run there are no items to show or hide.
    if (!var_id[0]) return;
    if (!callmodule || callmodule->deleted || !(canvas.parashow && canvas.scriptshow)) {
        for (int i = 0; i < 3; ++i)
            refresh_varid_hide(i);
        return;
    }
    const auto b = body();
    const std::size_t k = callmodule->parameters() ? callmodule->parameters()->size() : 0;
    double x = b[2] + 7;
    for (int i = 0; i < 3; ++i) {
        // Surplus fields are hidden but their args are kept, so an argument reappears unchanged
        // when its parameter is added back.
        if (static_cast<std::size_t>(i) >= k) {
            refresh_varid_hide(i);
            continue;
        }
        // The fields are laid out from left to right: each starts 10 pixels after the white box of
        // the one before, so a longer value pushes the later fields along.
        refresh_varid_sub(i, x, b[1] - 1);
        x = canvas.bounding_box(varbox_id[i]).value_or(platform::Box{x, 0, x, 0}).x2 + 10;
    }
}

// Each step measures the one before: the letter is placed, the value goes 10 pixels after it, and
// the frame and white box are then fitted around both. The frame reaches 8 pixels past the value
// and the white box 5, which leaves a 3 pixel rim.
void CallTile::refresh_varid_sub(int i, double x, double y) {
    const Opt shown = Opt().set_hidden(false);
    canvas.set_coords(vartx_id[i], {x, y + 12});
    canvas.configure_item(vartx_id[i], shown);
    const platform::Box letter = canvas.bounding_box(vartx_id[i]).value_or(platform::Box{x, y, x, y});
    canvas.set_coords(var_id[i], {letter.x2 + 10, y + 12});
    canvas.configure_item(var_id[i], shown);
    const platform::Box value = canvas.bounding_box(var_id[i]).value_or(platform::Box{x, y, x, y});
    canvas.set_coords(vartxbox_id[i], {letter.x1 - 5, y + 1, value.x2 + 8, y + 30});
    canvas.configure_item(vartxbox_id[i], shown);
    canvas.set_coords(varbox_id[i], {value.x1 - 5, y + 3, value.x2 + 5, y + 20});
    // White again: evaluation marks a faulty argument red.
    canvas.configure_item(varbox_id[i], Opt().set_fill("white").set_hidden(false));
    // The order sets the stacking: the frame at the bottom, then the letter, the white box and the
    // value on top.
    for (platform::ItemId id : {vartxbox_id[i], vartx_id[i], varbox_id[i], var_id[i]})
        canvas.raise_items(id);
}

void CallTile::refresh_varid_hide(int i) {
    for (platform::ItemId id : {vartx_id[i], vartxbox_id[i], var_id[i], varbox_id[i]})
        canvas.configure_item(id, Opt().set_hidden(true));
}

void CallTile::delete_tile() {
    Tile::delete_tile();
    for (int i = 0; i < 3; ++i) {
        for (platform::ItemId id : {var_id[i], varbox_id[i], vartx_id[i], vartxbox_id[i]})
            canvas.delete_items(id);
        canvas.unbind_tag(tag_option + "c" + std::to_string(i));
    }
}

void CallTile::set_option(const platform::CanvasEvent&) {
    if (canvas.PadModule) canvas.PadModule->show(this);
}

// Here p counts from 0, while operand_option and argument_box count the same arguments from 1.
// Before draw_var or without a called module there is no field to attach the pad to, so nothing
// opens.
void CallTile::set_option_call(int p) {
    if (!callmodule || p < 0 || p > 2 || !canvas.PadNum) return;
    const auto box = canvas.bounding_box(var_id[static_cast<std::size_t>(p)]);
    if (!box) return;
    canvas.PadNum->show(box->x1, box->y1 + vocab::CFG.num("menu-height"), this,
                        args[static_cast<std::size_t>(p)], var_id[static_cast<std::size_t>(p)], p);
}

}  // namespace plovix

/*
 * Gives repeat and if tiles what they need beyond the plain Tile: a labelled loop variable, an
 * option pad and an inner box to colour and remove. Placing a repeat tile runs draw_var, which
 * settles the name, after which create_label draws the label and registers the name in
 * canvas.variables. From then on refresh_varid shows or hides the label, and delete_tile releases
 * the name.
 */
#include "tiles/box_tiles.h"

#include <algorithm>

#include "common/constants.h"
#include "pads/pads.h"
#include "stage/workspace.h"

namespace plovix {

using platform::Anchor;
using platform::Opt;

namespace {

// No A, B or C (the module parameters' names) and no M.
constexpr const char* kAlphabet = " DEFGHIJKLNOPQRSTUVWXYZ";
constexpr int kLetters = 22;

}  // namespace

std::string RepTile::conv_alf(int n) {
    // Index 0 of the alphabet is a space, hence the n + 1: n = 0 gives D and n = 21 gives Z.
    if (n < kLetters) return std::string(1, kAlphabet[n + 1]);
    // Past the one-letter names, count in base 22 with the letters as digits: DD..ZZ, then
    // DDD and so on, so that names never run out.
    std::string name;
    // From here rest is the index among names of one length. For n = 23 it is 1, which gives DE;
    // for n = 506 it is 484, the loop takes off the 484 two-letter names, and the result is DDD.
    int rest = n - kLetters;
    int length = 2;
    int span = kLetters * kLetters;
    while (rest >= span) {
        rest -= span;
        ++length;
        span *= kLetters;
    }
    for (int i = 0; i < length; ++i) {
        name.insert(name.begin(), kAlphabet[rest % kLetters + 1]);
        rest /= kLetters;
    }
    return name;
}

// Searches from index 0 on each call, so a released name is used again: with D and F taken, the
// result is E. Nothing is reserved here; create_label does that.
std::string RepTile::get_newvar() const {
    for (int n = 0;; ++n) {
        std::string name = conv_alf(n);
        if (!canvas.variables.contains(name)) return name;
    }
}

void RepTile::create_label(const Font& font) {
    vartx = canvas.add_text(
        0, 0,
        Opt().set_anchor(Anchor::w).set_fill("white").set_font(font).set_text(varname).set_hidden(true));
    vartx_box =
        canvas.add_rectangle(0, 0, 0, 0, Opt().set_fill("#9437FF").set_outline("#9437FF").set_hidden(true));
    refresh_varid();
    // A name that is already registered passes to this tile with the value 0, which is why
    // delete_tile checks the holder before it erases the entry.
    canvas.variables.insert_or_assign(varname, VariableEntry{Number(0), self()});
}

void RepTile::draw_var() {
    varname = get_newvar();
    create_label(vocab::CFG.font("tilefont"));
}

void RepTile::refresh_varid() {
    // The id stays 0 until create_label has run, so a tile that is not yet placed has nothing to
    // refresh.
    if (!vartx) return;
    if (canvas.parashow && canvas.scriptshow) {
        const auto b = body();
        canvas.set_coords(vartx, {b[2] + 8, b[1] + 10});
        canvas.configure_item(vartx, Opt().set_hidden(false));
        canvas.raise_items(vartx);
        // Measured only after the text has been moved, because the box takes its place and width
        // from the text.
        if (auto label = canvas.bounding_box(vartx))
            canvas.set_coords(vartx_box, {label->x1 - 5, label->y1, label->x2 + 5, label->y2 - 1});
        canvas.configure_item(vartx_box, Opt().set_hidden(false));
        canvas.raise_items(vartx_box);
        canvas.raise_items(vartx);
    } else {
        canvas.configure_item(vartx, Opt().set_hidden(true));
        canvas.configure_item(vartx_box, Opt().set_hidden(true));
    }
}

void RepTile::reset_varid() {
    if (!vartx) return;
    canvas.configure_item(vartx, Opt().set_text(varname));
    refresh_varid();
}

void RepTile::delete_tile() {
    Tile::delete_tile();
    canvas.delete_items(rectbg_id);
    canvas.delete_items(vartx);
    canvas.delete_items(vartx_box);
    // Only the tile that holds the name gives it up.
    canvas.variables.erase_if(varname,
                              [this](const VariableEntry& entry) { return entry.tile.get() == this; });
}

void RepTile::rectbgFill() {
    canvas.configure_item(rectbg_id, Opt().set_fill("white").set_outline("white"));
}

RepTile_load::RepTile_load(Workspace& workspace, std::string command_name, Option opt, std::string name)
    : RepTile(workspace, std::move(command_name), std::move(opt)) {
    varname = std::move(name);
}

void RepTile_load::draw_var() {
    create_label(vocab::CFG.font("tileNumfont"));
}

void IfTile::set_option(const platform::CanvasEvent&) {
    const auto box = canvas.bounding_box(optionbox_id);
    if (box && canvas.PadNumIf)
        canvas.PadNumIf->show(box->x1, box->y1 + vocab::CFG.num("menu-height"), this, option, option_id);
}

void IfTile::delete_tile() {
    Tile::delete_tile();
    canvas.delete_items(rectbg_id);
}

void IfTile::rectbgFill() {
    canvas.configure_item(rectbg_id, Opt().set_fill("white").set_outline("white"));
}

}  // namespace plovix

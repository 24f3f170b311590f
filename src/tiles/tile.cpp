/*
 * Builds a tile's canvas items, places them, links tiles into chains and takes them off the stage
 * again. Creation runs through `construct`: draw, bind, draw the option, lay out. After that the
 * methods work through the stored item ids, and a tile's position is not kept in a field of its
 * own but read back from the body rectangle with `body`. Links are plain pointers that layout
 * reads: change the links first, then call `refresh_all`, which climbs to the head of the
 * structure and places it from there. Raising order matters throughout, because a later raise
 * covers an earlier one.
 */
#include "tiles/tile.h"

#include <algorithm>

#include "common/constants.h"
#include "pads/pads.h"
#include "stage/lifetime.h"
#include "stage/workspace.h"
#include "tiles/tile_utils.h"

namespace plovix {

using platform::Anchor;
using platform::CanvasEvent;
using platform::EventKind;
using platform::Opt;

// `cmd` is looked up from the member `command`, not from `name`, which has been moved from by
// then. This relies on `command` being declared before `cmd` in the class. A name that the lookup
// does not know becomes `Command::unknown`.
Tile::Tile(Workspace& workspace, std::string name, Option opt)
    : canvas(workspace),
      command(std::move(name)),
      cmd(command_named(command).value_or(Command::unknown)),
      option(std::move(opt)) {}

// The order is fixed: `draw_tile` makes `tag_tile`, which the binding needs, and `draw_option`
// measures the caption that `draw_tile` made. It cannot run inside the constructor, since binding
// calls `self()`, which needs a shared pointer that already owns the tile.
void Tile::construct(double x, double y) {
    draw_tile(x, y, vocab::CFG.num("tile-width"));
    draw_tile_bind();
    draw_option(x, y);
    refresh_tile_fixedloc();
    // Until a press rebuilds the list from the chain, the tile moves alone.
    movelist = {this};
    canvas.updateflg = true;
}

std::array<double, 4> Tile::body() const {
    auto c = canvas.get_coords(rect_id);
    // Without a proper rectangle the result is four zeros, so callers can index it unchecked. They
    // cannot tell this case from a body of no size at the origin.
    if (c.size() != 4) return {0, 0, 0, 0};
    return {c[0], c[1], c[2], c[3]};
}

Opt Tile::caption_style() const {
    return Opt().set_anchor(Anchor::w).set_fill("white").set_font(vocab::CFG.font("tilefont"));
}

// ---- Drawing ---------------------------------------------------------------------------

std::array<platform::ItemId, 3> Tile::draw_cap(double x, double y, const std::string& fill) {
    // Without outlines the three pieces merge into one shape: the ovals are 20 wide and centred on
    // the rectangle's ends at x + 10 and x + 80.
    const Opt cap = Opt().set_fill(fill).set_outline("");
    return {canvas.add_rectangle(x + 10, y - 5, x + 80, y, cap),
            canvas.add_oval(x, y - 5, x + 20, y + 5, cap),
            canvas.add_oval(x + 70, y - 5, x + 90, y + 5, cap)};
}

// The offsets and the order of the items (rectangle, left oval, right oval) repeat those of
// `draw_cap`; change both together, or the cap jumps at the next layout.
void Tile::place_cap(const std::array<platform::ItemId, 3>& cap, double x, double y) {
    canvas.set_coords(cap[0], {x + 10, y - 5, x + 80, y});
    canvas.set_coords(cap[1], {x, y - 5, x + 20, y + 5});
    canvas.set_coords(cap[2], {x + 70, y - 5, x + 90, y + 5});
}

void Tile::draw_tile(double x, double y, int tile_width) {
    const bool box = row().shape == TileShape::box;
    // `is_box()` reads this field, so it gives the right answer for a box only from here on, not
    // straight after the constructor.
    tiletype = box ? 2 : 1;
    height = vocab::CFG.num(box ? "tile-height-2" : "tile-height-1");
    width = tile_width;
    text_id = canvas.add_text(x + 10, y + 10, caption_style().set_text(caption_text()));
    auto colour = vocab::TCOLOR.find(command);
    // The bottom edge is y + height - 1: a tile 30 high at y = 100 ends at 129, and the next one
    // can start at 130. A command without an entry in the colour table gets an empty fill.
    rect_id = canvas.add_rectangle(
        x, y, x + width, y + height - 1,
        Opt().set_fill(colour == vocab::TCOLOR.end() ? "" : colour->second).set_outline(""));
    if (box) {
        rectbg_id = canvas.add_rectangle(x + 19, y + 24, x + width - 1, y + height - 11,
                                         Opt().set_fill("LightCyan3").set_outline("LightCyan3"));
    }
    tag_tile = "tg" + std::to_string(rect_id);
}

void Tile::draw_tile_bind() {
    for (platform::ItemId id : {rect_id, text_id, rectbg_id})
        if (id) canvas.configure_item(id, Opt().set_tag(tag_tile));
    // The caption was created before the body, so without this raise the body would cover it.
    canvas.raise_items(text_id);
    auto me = self();
    canvas.bind_items(tag_tile, EventKind::click, guarded(me, &Tile::on_click_tile));
    canvas.bind_items(tag_tile, EventKind::drag, guarded(me, &Tile::on_drag_tile));
    canvas.bind_items(tag_tile, EventKind::release, guarded(me, &Tile::on_release_tile));
}

// Works from left to right: the caption's right edge places the option, and the option's bounds
// place its box and the unit caption. Where an item has no bounds, a point near the tile's start
// stands in. The positions are provisional, as `construct` lays the tile out right afterwards.
void Tile::draw_option(double x, double y) {
    if (option.empty()) return;
    const auto caption = canvas.bounding_box(text_id);
    const double c = caption ? caption->x2 : x + 10;
    const auto bounds = [&](platform::ItemId id) {
        return canvas.bounding_box(id).value_or(platform::Box{c, y, c, y});
    };
    if (row().option == OptionForm::colour) {
        // Blanks in the canvas's default font size the swatch or disc that shows the colour.
        const bool pen = cmd == Command::pendown;
        const char* space = pen ? "space_pen" : "space_stamp";
        option_id = canvas.add_text(
            c + 20, y + 10, Opt().set_text(vocab::CFG.str(space)).set_anchor(Anchor::w).set_fill("white"));
        const platform::Box b = bounds(option_id);
        const Opt swatch = Opt().set_fill(option.front()).set_outline("cyan");
        // The pen's swatch stretches with the blanks, 5 beyond them on both sides, while the
        // stamp's disc is always 19 by 19: from b.x1 - 5 to b.x1 + 14.
        optionbox_id = pen ? canvas.add_rectangle(b.x1 - 5, b.y1, b.x2 + 5, b.y2, swatch)
                           : canvas.add_oval(b.x1 - 5, b.y1, b.x1 + 14, b.y1 + 19, swatch);
    } else {
        // A call tile shows only its module number.
        const std::string text = cmd == Command::call ? option.front() : joined(option);
        option_id = canvas.add_text(c + 10, y + 10,
                                    Opt().set_text(text).set_anchor(Anchor::w).set_fill("black").set_font(
                                        vocab::CFG.font("tileNumfont")));
        const platform::Box b = bounds(option_id);
        optionbox_id = canvas.add_rectangle(b.x1 - 5, b.y1, b.x2 + 5, b.y2,
                                            Opt().set_fill("white").set_outline("white"));
    }
    const platform::Box b = bounds(option_id);
    optionunit_id = canvas.add_text(b.x2 + 10, y + 12, caption_style().set_text(vocab::NAME(command).second));
    // The option text and its box get a tag of their own, so that a click there opens a pad
    // instead of picking up the tile. The unit caption takes `tag_tile` and counts as part of the
    // body.
    tag_option = "op" + std::to_string(option_id);
    canvas.configure_item(option_id, Opt().set_tag(tag_option));
    canvas.configure_item(optionbox_id, Opt().set_tag(tag_option));
    canvas.configure_item(optionunit_id, Opt().set_tag(tag_tile));
    // The box was created after the text it frames, so it is raised first and the text after it;
    // the other way round the text would be hidden.
    canvas.raise_items(optionbox_id);
    canvas.raise_items(option_id);
    canvas.raise_items(optionunit_id);
    canvas.bind_items(tag_option, EventKind::click, guarded(self(), &Tile::set_option));
}

void Tile::set_option(const CanvasEvent&) {
    // The pad opens with its corner on the option box's corner.
    const auto box = canvas.bounding_box(optionbox_id);
    // A hidden or absent option box has no bounds, so there is no corner to open a pad at.
    if (!box) return;
    const double x = box->x1, y = box->y1 + vocab::CFG.num("menu-height");
    // Options of any other form open no pad here, and a pad that has not been set on the canvas is
    // skipped.
    if (row().option == OptionForm::number) {
        if (canvas.PadNum) canvas.PadNum->show(x, y, this, option, option_id);
    } else if (row().option == OptionForm::colour) {
        if (canvas.PadColor) canvas.PadColor->show(x, y, this, option, option_id);
    }
}

void Tile::show_tile() {
    const Opt shown = Opt().set_hidden(false);
    // An id of 0 means that the tile has no such item, for example no option or no box background.
    for (platform::ItemId id : {text_id, rect_id, rectbg_id, option_id, optionbox_id, optionunit_id})
        if (id) canvas.configure_item(id, shown);
}

void Tile::hide_tile() {
    const Opt hidden = Opt().set_hidden(true);
    for (platform::ItemId id : {text_id, rect_id, rectbg_id, option_id, optionbox_id, optionunit_id})
        if (id) canvas.configure_item(id, hidden);
}

std::vector<std::string> Tile::find_var(std::vector<std::string> names) const {
    // The search begins at the enclosing box, so a repeat tile's own variable is not in scope for
    // itself. Inside a repeat over B that sits in a repeat over A, the result is B, then A, after
    // any names passed in. It depends on `box_in` being set on every tile of an inner chain, which
    // `reset_box_in` does.
    for (const Tile* box = box_in; box; box = box->box_in) {
        std::string name = box->loop_variable();
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

std::optional<std::vector<std::string>> Tile::find_var_module() const {
    const Tile* head = find_head(this);
    // The names are returned as a copy, which does not follow later changes to the module tile. A
    // chain with another kind of head yields no value, which differs from an empty list.
    if (head->cmd == Command::module && head->parameters()) return *head->parameters();
    return std::nullopt;
}

// ---- Layout ----------------------------------------------------------------------------

void Tile::refresh_tile(double x, double y) {
    place_items(x, y);
    // The body is raised first because everything raised after it has to lie on top of it; the
    // option text comes after its box for the same reason.
    canvas.raise_items(rect_id);
    canvas.raise_items(text_id);
    if (!option.empty()) {
        canvas.raise_items(optionunit_id);
        canvas.raise_items(optionbox_id);
        canvas.raise_items(option_id);
    }
    if (is_box()) canvas.raise_items(rectbg_id);
    // Layout takes back the red mark that evaluation leaves on a faulty option.
    if (optionbox_id && (is_box() || row().option == OptionForm::number))
        canvas.configure_item(optionbox_id, Opt().set_fill("white"));
}

// Each step measures what the one before it placed: caption, option, option box, unit caption, and
// last the body's right edge. Keep this order, or items are placed by old widths.
void Tile::place_items(double x, double y) {
    canvas.set_coords(rect_id, {x, y, x + width, y + height - 1});
    canvas.set_coords(text_id, {x + 5, y + 12});
    if (!option.empty()) {
        // Hidden items have no box; fall back to their anchor points so a hidden tile still
        // gets a sensible layout.
        const auto right_edge = [&](platform::ItemId id) {
            if (auto box = canvas.bounding_box(id)) return box->x2;
            auto c = canvas.get_coords(id);
            return c.empty() ? x : c[0];
        };
        // A caption that ends at 160 puts the option at 170.
        canvas.set_coords(option_id, {right_edge(text_id) + 10, y + 12});
        const platform::Box o = canvas.bounding_box(option_id).value_or(platform::Box{x, y, x, y});
        if (cmd == Command::pendown) {
            canvas.set_coords(optionbox_id, {o.x1 - 5, o.y1 - 2, o.x2 + 5, o.y2});
        } else if (cmd == Command::stamp) {
            canvas.set_coords(optionbox_id, {o.x1 - 5, o.y1 - 2, o.x1 + 14, o.y1 + 17});
        } else {
            canvas.set_coords(optionbox_id, {o.x1 - 5, o.y1 + 1, o.x2 + 5, o.y2 - 3});
        }
        canvas.set_coords(optionunit_id, {o.x2 + 10, y + 12});
        const double unit_end = right_edge(optionunit_id);
        // The body grows to hold a long option but `width` keeps its value: at x = 100 with width
        // 180 the body ends at 280, or at 300 if the unit caption ends there. Since the first line
        // starts again from `width`, the body shrinks back when the option gets shorter.
        if (unit_end > x + width) canvas.set_coords(rect_id, {x, y, unit_end, y + height - 1});
    }
}

std::string Tile::caption_text() const {
    return vocab::NAME(command).first;
}

void Tile::relabel() {
    const Font font = vocab::CFG.font("tilefont");
    // Only the turns, the repeat, the call and the if have a unit caption in some language.
    const bool has_unit =
        std::any_of(vocab::TILENAME.begin(), vocab::TILENAME.end(), [&](const auto& language) {
            auto it = language.second.find(command);
            return it != language.second.end() && !it->second.second.empty();
        });
    // The test covers all languages and not just the current one: if the old language had a unit
    // and the new one has none, the old text still has to be overwritten with an empty one.
    if (optionunit_id && has_unit)
        canvas.configure_item(optionunit_id, Opt().set_text(vocab::NAME(command).second).set_font(font));
    canvas.configure_item(text_id, Opt().set_text(caption_text()).set_font(font));
    // Tiles with an option follow their caption's new width, where they stand.
    if (!option.empty()) {
        const auto b = body();
        // Comes after the new texts are set, because it measures them. Unlike `refresh_tile` it
        // leaves a red mark on the option box in place.
        place_items(b[0], b[1]);
    }
}

void Tile::refresh_tile_fixedloc() {
    const auto b = body();
    refresh_tile(b[0], b[1]);
}

// The head's position is the anchor for everything below it, and a head at or beyond the top or
// left edge is pulled to 1. The links must be complete before the call, as both the way to the
// head and the layout depend on them.
void Tile::refresh_all() {
    Tile* head = find_head(this);
    const auto b = head->body();
    double x = b[0], y = b[1];
    if (x <= 0) x = 1;
    if (y <= 0) y = 1;
    // A module tile's parameter items are not placed by its own layout: they take the shift.
    if (cmd == Command::module) move_own_items(x - body()[0], y - body()[1]);
    refresh_box(head, x, y);
}

// ---- Chains, registries and links --------------------------------------------------------

Tile* Tile::find_lasttile() {
    // Follows one chain only; the inner chain of a box on the way is not entered.
    Tile* t = this;
    while (t->tile_next)
        t = t->tile_next;
    return t;
}

Tile* Tile::find_endtile(const std::vector<Tile*>& group) {
    // The end is found through the links of the first tile, not taken from the back of the list,
    // which need not be the chain's last tile.
    return group.empty() ? nullptr : group.front()->find_lasttile();
}

std::shared_ptr<Tile> Tile::find_module(int number) const {
    // The registry holds every module tile on the stage under its number, and only those.
    auto it = canvas.modules.find(number);
    return it == canvas.modules.end() ? nullptr : it->second;
}

bool Tile::find_call() const {
    const int number = module_number();
    for (const auto& tile : canvas.tiles)
        if (tile->cmd == Command::call && tile->module_number() == number) return true;
    return false;
}

int Tile::set_module_num() const {
    int number = 1;
    // Takes the lowest free number: with modules 1, 2 and 4 on the stage the answer is 3.
    while (canvas.modules.count(number))
        ++number;
    return number;
}

void Tile::reset_box_in(const std::vector<Tile*>& group, Tile* box) {
    if (group.empty()) return;
    // Walks the chain from the group's first tile, so tiles inside a nested box keep that box as
    // their `box_in`.
    for (Tile* t = group.front(); t; t = t->tile_next)
        t->box_in = box;
}

// Ties just the group's front to the destination and overwrites the link that was there. A caller
// that inserts into a chain must first save the tiles that followed, then attach them to the
// group's end with a second call.
void Tile::move_alltiles(const std::vector<Tile*>& group, Tile* destination, bool boxtop) {
    if (group.empty() || !destination) return;
    Tile* first = group.front();
    if (boxtop) {
        destination->box_next = first;
        // The first tile of an inner chain has no previous tile; its way up leads through `box_in`
        // alone.
        first->tile_prev = nullptr;
        first->box_in = destination;
    } else {
        destination->tile_next = first;
        first->tile_prev = destination;
        first->box_in = destination->box_in;
    }
    reset_box_in(group, first->box_in);
}

void Tile::move_alltiles9(const std::vector<Tile*>& group, Tile* head) {
    Tile* last = find_endtile(group);
    // A start or module tile heads its chain for good: a turtle and the module's scope hang on it.
    if (!last || !head || head->is_head_kind()) return;
    // `head` must be the first tile of a free chain, since its `tile_prev` is overwritten and no
    // `box_in` is passed on.
    last->tile_next = head;
    head->tile_prev = last;
}

void Tile::delete_alltiles(const std::vector<Tile*>& group) {
    for (Tile* tile : group) {
        // The items and bindings go while the tile is still registered; `remove_tile` then takes
        // it from the canvas.
        tile->delete_tile();
        canvas.remove_tile(tile);
    }
}

void Tile::delete_tile() {
    canvas.clear_next_tiles();
    canvas.delete_items(rect_id);
    canvas.delete_items(text_id);
    if (!option.empty()) {
        canvas.delete_items(option_id);
        canvas.delete_items(optionbox_id);
        canvas.delete_items(optionunit_id);
    }
    canvas.unbind_tag(tag_tile);
    canvas.unbind_tag(tag_option);
    // The press, drag and release handlers test this flag first, so an event that arrives late
    // does nothing.
    deleted = true;
}

// ---- Moving a group ----------------------------------------------------------------------

void Tile::move_own_items(double, double) {}

// Tiles are raised in list order, so a box must come before the tiles inside it; otherwise its
// raised background would cover them. Positions are shifted without a layout, and the links stay
// as they are.
void Tile::move_alltiles_xy(const std::vector<Tile*>& group, double dx, double dy) {
    for (Tile* t : group) {
        Workspace& c = t->canvas;
        c.move_items(t->rect_id, dx, dy);
        c.raise_items(t->rect_id);
        t->move_own_items(dx, dy);
        if (t->is_box()) {
            c.move_items(t->rectbg_id, dx, dy);
            c.raise_items(t->rectbg_id);
            t->refresh_varid();
        }
        if (t->cmd == Command::module || t->cmd == Command::call) t->refresh_varid();
        c.move_items(t->text_id, dx, dy);
        c.raise_items(t->text_id);
        if (!t->option.empty()) {
            c.move_items(t->option_id, dx, dy);
            c.move_items(t->optionbox_id, dx, dy);
            c.raise_items(t->optionbox_id);
            c.raise_items(t->option_id);
            c.move_items(t->optionunit_id, dx, dy);
            c.raise_items(t->optionunit_id);
        }
    }
}

}  // namespace plovix

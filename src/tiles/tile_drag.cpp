// Dragging and snapping: the tile editor's one gesture. A press picks up a tile with
// everything below it, a drag moves the group within the stage and shows where it would
// snap, a release links it there, leaves it free or throws it away over the palette.

#include <algorithm>

#include "common/constants.h"
#include "stage/workspace.h"
#include "tiles/start_tile.h"
#include "tiles/tile.h"
#include "tiles/tile_utils.h"
#include "turtles/turtle.h"

namespace plovix {

using platform::CanvasEvent;
using platform::Opt;

namespace {

constexpr double kPaletteEdge = 200;  // the strip x < 200 is the palette

// Both tests are needed: the first tile of an inner chain has no `tile_prev` either, but it does
// have a box.
bool is_head(const Tile* t) {
    return !t->tile_prev && !t->box_in;
}

}  // namespace

void Tile::on_click_tile(const CanvasEvent& event) {
    if (deleted) return;
    sx = event.x;
    sy = event.y;
    // Kept for the release, which moves the group back here when the tile may not be thrown away.
    pos = body();
    // Cut the tile and what follows it loose from where it stood.
    if (tile_prev) tile_prev->tile_next = nullptr;
    // Must be noted before `reset_box_in` clears `box_in`; the release uses it to lay out the box
    // that lost the tiles.
    orgbox = box_in;
    // Only the first tile of the inner chain is linked from the box. For a later one, cutting
    // `tile_prev` above is enough, and the box keeps the tiles before it.
    if (box_in && box_in->box_next == this) box_in->box_next = nullptr;
    tile_prev = nullptr;
    movelist = make_movelist(this);
    reset_box_in(movelist, nullptr);
    double bottom = pos[3];
    for (Tile* t : movelist)
        bottom = std::max(bottom, t->body()[3]);
    // The shadow reaches down to the lowest tile of the group: with the top at 100 and the lowest
    // bottom at 219 it is 119 high. The width is the standard one, even if a body has grown.
    shadow_pos = {vocab::CFG.num("tile-width"), bottom - pos[1]};
    canvas.updateflg = true;
}

void Tile::on_drag_tile(const CanvasEvent& event) {
    if (deleted) return;
    canvas.configure_item(canvas.tilepointer, Opt().set_hidden(true));
    const double dx = event.x - sx, dy = event.y - sy;
    // The shadow is placed before the group moves, because it adds the step to the body's old
    // position. It takes the full step and the group the bounded one, so the two can part at the
    // edge of the stage.
    show_tileshadow(dx, dy);
    on_drag_tile_all(movelist, dx, dy);
    // From where the group stands now, which is where a release would find it: the pointer
    // shows what the release will do.
    show_tilepointer();
    // Stored even when the bounds dropped the step, so a group held at an edge does not catch up
    // with the pointer later.
    sx = event.x;
    sy = event.y;
}

void Tile::on_drag_tile_all(const std::vector<Tile*>& group, double dx, double dy) {
    // Only the pressed tile's body is tested; tiles further down a long chain may pass the lower
    // edge.
    const auto [bx, by] = bounded_step(dx, dy);
    move_alltiles_xy(group, bx, by);
}

// The first tests look at where the body is now, the later ones at where the step would put it. On
// a surface 1000 wide, a body at x1 = 880 with dx = 30 would reach 910, past the limit of 900, so
// dx becomes 0. A body already at 900 or more is pushed back by 50 whatever the pointer does. The
// vertical direction works alike, with a push of 10 at the lower edge.
std::pair<double, double> Tile::bounded_step(double dx, double dy) const {
    const auto [x1, y1, x2, y2] = body();
    const double w = canvas.surface_width(), h = canvas.surface_height();
    if (x1 >= w - 100) {
        dx = -50;
    } else if (x2 <= kPaletteEdge) {
        // Already beyond the left bound (a file can put a tile there): only back toward the stage.
        dx = std::max(dx, 0.0);
    } else if (x2 + dx <= kPaletteEdge || x1 + dx >= w - 100) {
        dx = 0;
    }
    if (y2 >= h) {
        dy = -10;
    } else if (y1 <= 0) {
        dy = y2 + dy >= h ? 0 : std::max(dy, 0.0);
    } else if (y1 + dy <= 0 || y2 + dy >= h) {
        dy = 0;
    }
    return {dx, dy};
}

void Tile::show_tileshadow(double dx, double dy) {
    const auto b = body();
    const auto [w, h] = shadow_pos;
    canvas.set_coords(canvas.tileshadow,
                      {b[0] + dx + 5, b[1] + dy + 5, b[0] + w + dx + 5, b[1] + h + dy + 5});
    canvas.configure_item(canvas.tileshadow, Opt().set_hidden(false));
    canvas.raise_items(canvas.tileshadow);
}

// Two points decide: the top-left corner of this tile, which may lie on another tile, and the last
// tile of its chain, whose body may cover the top of a free chain's head. The exact walk goes
// first, so a direct hit beats a near one.
Tile::Overlap Tile::check_overlap() {
    Overlap found;
    const auto own = body();
    const double px = own[0], py = own[1];
    Tile* last = find_lasttile();
    const auto q = last->body();
    const double qx = q[0], qy = q[1], hl = last->height;
    std::vector<Tile*> boxes;
    auto walk = [&](bool wide) {
        const double reach = wide ? 100 : 0;  // the wide walk also looks left of a tile
        const double below = wide ? 5 : 0;    // and a little below it
        for (const auto& candidate : canvas.tiles) {
            if (found.ovtile || found.ovtile9) break;
            Tile* j = candidate.get();
            if (j == this) continue;
            const auto b = j->body();
            const double jx = b[0], jy = b[1], jw = j->width, jh = j->height;
            // Take a tile at (300, 100), 180 wide and 30 high, and a corner at (250, 120). The
            // first walk misses, as 250 is left of 300; the wide one accepts x from 200 and
            // compares 115 with 100 to 130, so it hits.
            if (jx - reach < px && px < jx + jw && jy < py - below && py - below < jy + jh) {
                if (j->is_box()) {
                    // A box does not end the walk, because a one-line tile inside it may also lie
                    // under the corner, and callers prefer that one.
                    boxes.push_back(j);
                } else {
                    found.ovtile = j;
                }
            } else if (is_head(j) && jx - reach < qx && qx < jx + jw && qy + below < jy &&
                       jy < qy + hl + below) {
                found.ovtile9 = j;
            }
        }
    };
    walk(false);
    // A box found alone does not prevent the second walk. It may then be listed twice, which does
    // not affect the choice below.
    if (!found.ovtile && !found.ovtile9) walk(true);
    // The innermost box under the corner: the first that holds none of the others.
    for (Tile* box : boxes) {
        const bool holds_another =
            std::any_of(boxes.begin(), boxes.end(), [&](const Tile* other) { return other->box_in == box; });
        if (!holds_another) {
            found.ovbox = box;
            break;
        }
    }
    if (found.ovbox) {
        const double top = found.ovbox->body()[1];
        // The box's top 30 units mean "into the box, at the front", anything lower "after the
        // box". For a box at y = 100, a corner at 120 goes inside and one at 140 goes behind it.
        found.boxtop = top < py && py < top + 30;
    }
    // Nothing snaps to hidden tiles.
    for (Tile* target : {found.ovtile, found.ovbox, found.ovtile9}) {
        if (target && canvas.is_hidden(target->text_id)) return {};
    }
    return found;
}

// The order of the cases matches `on_release_tile`: tile, box, then free head. Keep them in step,
// or the bar promises something other than the drop does. The early returns for head tiles leave
// the bar hidden, because `on_drag_tile` hides it beforehand.
void Tile::show_tilepointer() {
    const Overlap o = check_overlap();
    std::vector<double> bar;
    if (o.ovtile) {
        if (is_head_kind()) return;
        const auto b = o.ovtile->body();
        bar = {b[0], b[1] + 25, b[2], b[1] + 30};
    } else if (o.ovbox) {
        if (is_head_kind()) return;
        const auto b = o.ovbox->body();
        if (o.boxtop) {
            // The bar is a thin line when the group would push an inner chain down, and thicker
            // when it would fill an empty box.
            bar = o.ovbox->box_next ? std::vector<double>{b[0] + 20, b[1] + 20, b[2] + 20, b[1] + 25}
                                    : std::vector<double>{b[0] + 20, b[1] + 25, b[2] + 20, b[1] + 34};
        } else {
            bar = {b[0], b[3], b[2], b[3] + 5};
        }
    } else if (o.ovtile9) {
        if (o.ovtile9->is_head_kind()) return;
        const auto b = o.ovtile9->body();
        bar = {b[0], b[1] - 2, b[2], b[1] + 3};
    } else {
        canvas.configure_item(canvas.tilepointer, Opt().set_hidden(true));
        return;
    }
    canvas.set_coords(canvas.tilepointer, bar);
    canvas.configure_item(canvas.tilepointer, Opt().set_hidden(false));
    canvas.raise_items(canvas.tilepointer);
}

bool Tile::trash_tile() const {
    // The pointer's position is made relative to the drawing surface first. The pointer decides
    // here, not the tile's body, which the bounds may have held back.
    const int x = canvas.pointer_x() - canvas.surface_origin().x();
    return canvas.scriptshow && x < kPaletteEdge;
}

void Tile::on_release_tile(const CanvasEvent&) {
    if (deleted) return;
    canvas.configure_item(canvas.tilepointer, Opt().set_hidden(true));
    canvas.configure_item(canvas.tileshadow, Opt().set_hidden(true));
    // Any edit ends every run: no turtle goes on along links that changed.
    for (const auto& turtle : std::vector(canvas.turtles))
        turtle->init_para();

    if (trash_tile()) {
        const auto b = body();
        auto spring_back = [&](const char* message) {
            // The way back passes through the bounds as well, and the turtle's link line has to be
            // moved separately.
            on_drag_tile_all(movelist, pos[0] - b[0], pos[1] - b[1]);
            if (auto* start = dynamic_cast<StartTile*>(this); start && start->turtle)
                start->turtle->move_line();
            canvas.msgtile(b[0], b[1], vocab::MSG(message));
        };
        if (cmd == Command::start && !tile_next) {
            auto* start = static_cast<StartTile*>(this);
            if (start->turtle) start->turtle->delete_turtle();
        } else if (cmd == Command::start) {
            spring_back("trashErr2");
        } else if (cmd == Command::module && (find_call() || tile_next)) {
            spring_back("moduleErr2");
        } else {
            // The list is passed as a copy because this tile, which owns `movelist`, is itself
            // among the tiles being removed.
            delete_alltiles(std::vector(movelist));
            movelist.clear();
        }
        // Closes the gap in the box the group came from, unless that box has been taken off the
        // stage.
        if (orgbox && !orgbox->deleted) orgbox->refresh_all();
        return;
    }

    const Overlap o = check_overlap();
    auto top_level_height = [&] {
        double h = 0;
        for (Tile* t = this; t; t = t->tile_next)
            h += t->height;
        return h;
    };
    if (is_head_kind()) {
        auto* start = cmd == Command::start ? static_cast<StartTile*>(this) : nullptr;
        if (o.ovtile9 && !o.ovtile9->is_head_kind()) {
            // The height must be summed before linking; afterwards the walk along `tile_next`
            // would count the chain below too.
            const double h = top_level_height();
            move_alltiles9(movelist, o.ovtile9);
            const auto head = o.ovtile9->body(), own = body();
            // Puts the group's bottom edge on the head's top: with the head at y = 300 and a group
            // 60 high, the group's top goes to 240.
            move_alltiles_xy(movelist, head[0] - own[0], head[1] - h - own[1]);
            refresh_all();
            if (start && start->turtle) start->turtle->move_line();
        } else if (auto box = canvas.bounding_box(rect_id); box && box->x1 < kPaletteEdge) {
            move_alltiles_xy(movelist, 202 - box->x1, 0);
            refresh_all();
            if (start && start->turtle) start->turtle->show_halo();
        }
        return;
    }

    if (o.ovtile) {
        // The tiles after the target are saved first, since the next line overwrites the link to
        // them. They are then attached behind the group's end, so A, C with B dropped on A becomes
        // A, B, C.
        const std::vector<Tile*> followers = make_movelist(o.ovtile->tile_next);
        move_alltiles(movelist, o.ovtile, false);
        if (!followers.empty()) move_alltiles(followers, find_endtile(movelist), false);
        (o.ovtile->box_in ? o.ovtile->box_in : o.ovtile)->refresh_all();
    } else if (o.ovbox) {
        // The same insertion for a box: the followers are the old inner chain when dropping into
        // the box, or the tiles below it when dropping after it.
        const std::vector<Tile*> followers = make_movelist(o.boxtop ? o.ovbox->box_next : o.ovbox->tile_next);
        move_alltiles(movelist, o.ovbox, o.boxtop);
        if (!followers.empty()) move_alltiles(followers, find_endtile(movelist), false);
        o.ovbox->refresh_all();
    } else if (o.ovtile9 && !o.ovtile9->is_head_kind()) {
        // Nothing goes above a start or module tile: it heads its chain for good.
        const double h = top_level_height();
        move_alltiles9(movelist, o.ovtile9);
        const auto head = o.ovtile9->body();
        // This tile is now the head, and `refresh_all` starts from the head's body, so it must
        // stand at its new place first.
        refresh_tile(head[0], head[1] - h);
        refresh_all();
    } else {
        if (auto box = canvas.bounding_box(rect_id); box && box->x1 < kPaletteEdge) {
            const auto b = body();
            // Moving the body alone is enough: `refresh_all` reads the position from it and places
            // the rest to match.
            canvas.set_coords(rect_id, {202, box->y1, 202 + (b[2] - b[0]), box->y1 + (b[3] - b[1])});
        }
        refresh_all();
    }
    // `box_in` is final at this point, so a box that ended up free gets a white background.
    if (is_box() && !box_in) canvas.configure_item(rectbg_id, Opt().set_fill("white").set_outline("white"));
    if (orgbox && !orgbox->deleted) orgbox->refresh_all();
}

}  // namespace plovix

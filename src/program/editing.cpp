/*
 * Turns pointer gestures and pad entries into changes of the program's tiles and turtles. A press
 * cuts a tile and its followers loose and notes them in the caller's Drag, each drag event moves
 * that group by the step since the last event, and a release relinks, frees or deletes it. What is
 * shown during a drag and what happens at the release both rest on check_overlap, so the two have
 * to read its answer alike. Presses open an edit with begin_edit, and the EditStep made at the
 * release closes it, so a press needs its release. Screen changes go out as notices through
 * program.announce.
 */
#include "program/editing.h"

#include <algorithm>
#include <cmath>

#include "common/constants.h"
#include "program/chains.h"
#include "program/history.h"
#include "program/interpreter.h"
#include "program/layout.h"

namespace plovix::program {

namespace {

// The palette's numbers, once: the strip left of kPaletteEdge is the palette (its trash for
// tiles); a turtle is thrown away only left of kTurtleTrashEdge, well inside it; a tile or a
// chain dropped over the palette stands at kTileComesBackAt, just right of its border; a
// turtle put over it comes back to kTurtleComesBackAt, where its figure is clear of it.
constexpr double kPaletteEdge = 200;
constexpr double kTurtleTrashEdge = 160;
constexpr double kTileComesBackAt = 202;
constexpr double kTurtleComesBackAt = 220;

// Judged by links alone, whatever the command: a loose tile with nothing before it and no box
// around it is its own head.
bool is_head(const Tile& t) {
    return !t.tile_prev && !t.box_in;
}

// The bottom is the last row covered, so y 100 with height 30 gives 129. The right edge comes from
// the stored `right`, not from x + width, so code that shifts x has to shift `right` as well.
Box body_of(const Tile& t) {
    return {t.x, t.y, t.right, t.y + t.height - 1};
}

// Sends the notice without setting its flag; the senders that show a mark set the flag to true and
// add a box.
void hide(const Program& program, Change change) {
    Notice notice{change};
    program.announce(notice);
}

// Declared ahead because the public release functions open their EditStep first and then call
// these, which are defined further down.
void release_tile(Program& program, Drag& drag, bool over_trash);
void release_turtle(Program& program, const Drag& drag, Id id, double x, double y, bool over_trash);

}  // namespace

bool trash_tile(const Program& program, double x) {
    return program.flags.scriptshow && x < kPaletteEdge;
}

// Between 160 and 200 a turtle is over the palette but not over its trash: at x 180 this is false,
// and release_turtle then brings it back to 220.
bool trash_turtle(const Program& program, double x) {
    return program.flags.scriptshow && x < kTurtleTrashEdge;
}

// ---- A stage tile --------------------------------------------------------------------------

void on_click_tile(Program& program, Drag& drag, Id id, double x, double y) {
    // A missing or unplaced tile ends the press before an edit is opened or `drag` is touched.
    Tile* t = program.tile(id);
    if (!t || !t->placed) return;
    program.begin_edit();  // the release closes it
    drag = Drag{};
    drag.tile = id;
    drag.sx = x;
    drag.sy = y;
    // Kept until the release: a tile that the trash refuses goes back to this corner.
    drag.pos = {t->x, t->y};
    // Cut the tile and what follows it loose from where it stood.
    if (Tile* prev = program.tile(t->tile_prev)) prev->tile_next = 0;
    // The box has to be noted before reset_box_in runs on the group with 0, because the release
    // still needs it to lay out the box that lost the tile. Only the first tile inside a box is
    // named by box_next; a later one was cut loose through its predecessor above.
    drag.orgbox = t->box_in;
    if (Tile* box = program.tile(t->box_in); box && box->box_next == id) box->box_next = 0;
    t->tile_prev = 0;
    drag.movelist = make_movelist(program, id);
    reset_box_in(program, drag.movelist, 0);
    // The shadow reaches down to the lowest member. A tile at y 100 and a follower at y 130, both
    // 30 high, have bottoms 129 and 159, so shadow_h becomes 59.
    double bottom = t->y + t->height - 1;
    for (Id member : drag.movelist) {
        // Dereferenced without a test, so make_movelist has to return ids of existing tiles only.
        const Tile& m = *program.tile(member);
        bottom = std::max(bottom, m.y + m.height - 1);
    }
    drag.shadow_w = 180;
    drag.shadow_h = bottom - t->y;
    program.modified();
}

void on_drag_tile(Program& program, Drag& drag, double x, double y) {
    const Tile* t = program.tile(drag.tile);
    if (!t || !t->placed) return;
    // The old bar goes first because show_tilepointer can return without sending a notice when a
    // start or module tile is involved, which would leave that bar standing.
    hide(program, Change::drag_pointer);
    const double dx = x - drag.sx, dy = y - drag.sy;
    // Has to come before the move: show_tileshadow adds the step to the tile's current position,
    // so a later call would count it twice.
    show_tileshadow(program, drag, dx, dy);
    on_drag_tile_all(program, drag.tile, drag.movelist, dx, dy);
    // From where the group stands now, which is where a release would find it: the pointer
    // shows what the release will do.
    show_tilepointer(program, drag.tile);
    // The next step counts from here even if the bounds dropped this one, so a tile held at an
    // edge does not leap to catch up with the pointer.
    drag.sx = x;
    drag.sy = y;
    // A start tile pushes its turtle back into the stage; its link line follows the tile.
    if (t->command == Command::start) {
        // go_to runs even when no limit applies, since it is also what makes the link line follow
        // the moved tile. A turtle at x 150 is put at 220; one beyond the right edge of an 800
        // wide stage is put at 780.
        if (const Turtle* turtle = program.owner(drag.tile)) {
            Point at = turtle->position();
            if (at.x < kPaletteEdge) at.x = kTurtleComesBackAt;
            if (at.x > program.width) at.x = program.width - 20;
            if (at.y < 0) at.y = 20;
            if (at.y > program.height) at.y = program.height - 20;
            go_to(program, turtle->id, at.x, at.y);
        }
    }
}

// Only the dragged tile's own body is tested, and a step that would cross a bound is dropped
// whole, not shortened to reach it. The axes are independent, so a tile stopped sideways still
// moves up and down.
Point bounded_step(const Program& program, Id id, double dx, double dy) {
    const Tile* t = program.tile(id);
    if (!t) return {};
    const Box b = body_of(*t);
    const double w = program.width, h = program.height;
    // With a 1000 wide stage the right bound for x1 is 900. At x1 870 a step of 40 would reach 910
    // and becomes 0; a tile already at 900 or more gets -50 whatever the pointer did.
    if (b.x1 >= w - 100) {
        dx = -50;
    } else if (b.x2 <= kPaletteEdge) {
        // Already beyond the left bound (a file can put a tile there): only back toward the stage.
        dx = std::max(dx, 0.0);
    } else if (b.x2 + dx <= kPaletteEdge || b.x1 + dx >= w - 100) {
        dx = 0;
    }
    if (b.y2 >= h) {
        dy = -10;
    } else if (b.y1 <= 0) {
        // The bottom is tested again here because this branch bypasses the last one: a tall tile
        // at the top edge could otherwise be pushed through the lower edge.
        dy = b.y2 + dy >= h ? 0 : std::max(dy, 0.0);
    } else if (b.y1 + dy <= 0 || b.y2 + dy >= h) {
        dy = 0;
    }
    return {dx, dy};
}

// One step is worked out from the dragged tile and given to the whole group, so the members keep
// their places relative to each other.
void on_drag_tile_all(Program& program, Id dragged, const std::vector<Id>& group, double dx, double dy) {
    const Point step = bounded_step(program, dragged, dx, dy);
    move_alltiles_xy(program, group, step.x, step.y);
}

void move_alltiles_xy(Program& program, const std::vector<Id>& group, double dx, double dy) {
    for (Id id : group) {
        Tile* t = program.tile(id);
        // Ids whose tile no longer exists are skipped.
        if (!t) continue;
        t->x += dx;
        t->y += dy;
        // body_of reads `right`, so it moves along with x. The bottom needs no such care, being
        // worked out from y and height.
        t->right += dx;
        program.announce(Change::tile_moved, id);
    }
}

void resize_stage(Program& program, double width, double height) {
    program.width = width;
    program.height = height;
    // Walks a copy, so the loop holds whatever the moves and their notices do to the program's own
    // list.
    const std::vector<Id> tiles = program.tiles;
    for (Id id : tiles) {
        const Tile* head = program.tile(id);
        // Followers and boxed tiles are passed over because they move with their head's group.
        if (!head || head->tile_prev || head->box_in) continue;
        // With width 800 a head at x 750 gets dx -50 and ends at 700, leaving 100 pixels in view.
        // With height 600 a head at y 590, 30 high, has its bottom at 619 and gets dy -19. Both
        // shifts go only left or up, so a growing stage moves nothing.
        const double dx = head->x + 100 > width ? width - head->x - 100 : 0;
        const double dy = head->y + head->height - 1 > height ? height - (head->y + head->height - 1) : 0;
        if (dx != 0 || dy != 0) move_alltiles_xy(program, make_movelist(program, id), dx, dy);
    }
}

void show_tileshadow(const Program& program, const Drag& drag, double dx, double dy) {
    const Tile* t = program.tile(drag.tile);
    if (!t) return;
    Notice notice{Change::drag_shadow};
    notice.flag = true;
    // Offset by 5 pixels from where the step puts the tile; the size is the one fixed at the
    // press.
    notice.box = {t->x + dx + 5, t->y + dy + 5, t->x + drag.shadow_w + dx + 5, t->y + drag.shadow_h + dy + 5};
    program.announce(notice);
}

// Two points of the group are tested: the first tile's top-left corner, to go after a tile or into
// a box, and the last tile's lower edge, to go above a free chain. An ovbox can be reported
// together with ovtile or ovtile9, so callers have to choose by order: ovtile, then ovbox, then
// ovtile9.
Overlap check_overlap(const Program& program, Id id) {
    Overlap found;
    const Tile* self = program.tile(id);
    const Tile* last = program.tile(find_lasttile(program, id));
    if (!self || !last) return found;
    // Nothing snaps to hidden tiles, and with the script view off every tile is hidden.
    if (!program.flags.scriptshow) return found;
    const double px = self->x, py = self->y;
    const double qx = last->x, qy = last->y, hl = last->height;
    std::vector<const Tile*> boxes;
    // One pass over the tiles, exact or tolerant. For a last tile at y 100, 30 high, the exact
    // pass accepts a chain head strictly between 100 and 130, the wide one between 105 and 135, so
    // a head exactly flush at 130 is caught only by the wide pass.
    auto walk_tiles = [&](bool wide) {
        const double reach = wide ? 100 : 0;  // the wide walk also looks left of a tile
        const double below = wide ? 5 : 0;    // and a little below it
        for (Id candidate : program.tiles) {
            if (found.ovtile || found.ovtile9) break;
            if (candidate == id) continue;
            const Tile& j = *program.tile(candidate);
            const double jx = j.x, jy = j.y, jw = j.width, jh = j.height;
            if (jx - reach < px && px < jx + jw && jy < py - below && py - below < jy + jh) {
                // A box does not end the walk, because a tile inside it or a deeper box may also
                // lie under the corner and is the better answer.
                if (j.is_box()) {
                    boxes.push_back(&j);
                } else {
                    found.ovtile = j.id;
                }
            } else if (is_head(j) && jx - reach < qx && qx < jx + jw && qy + below < jy &&
                       jy < qy + hl + below) {
                found.ovtile9 = j.id;
            }
        }
    };
    walk_tiles(false);
    // Boxes found by the exact pass do not prevent the wide one, so a box can enter the list
    // twice. That is harmless, as the choice below only compares ids.
    if (!found.ovtile && !found.ovtile9) walk_tiles(true);
    // The innermost box under the corner: the first that holds none of the others.
    for (const Tile* box : boxes) {
        // If box 1 and a box 2 inside it both lie under the corner, box 1 is passed over because
        // box 2 names it in box_in, and box 2 is taken.
        const bool holds_another = std::any_of(boxes.begin(), boxes.end(),
                                               [&](const Tile* other) { return other->box_in == box->id; });
        if (!holds_another) {
            found.ovbox = box->id;
            // For a box at y 100, a corner strictly between 100 and 130 means into the box; 130 or
            // lower means after it.
            found.boxtop = box->y < py && py < box->y + 30;
            break;
        }
    }
    return found;
}

void show_tilepointer(const Program& program, Id id) {
    const Tile* self = program.tile(id);
    if (!self) return;
    const Overlap o = check_overlap(program, id);
    Box bar;
    if (const Tile* target = program.tile(o.ovtile)) {
        // Start and module tiles cannot go after a tile or into a box, so no bar is shown; the
        // callers have already hidden the old one.
        if (self->is_head_kind()) return;
        const Box b = body_of(*target);
        bar = {b.x1, b.y1 + 25, b.x2, b.y1 + 30};
    } else if (const Tile* box = program.tile(o.ovbox)) {
        if (self->is_head_kind()) return;
        const Box b = body_of(*box);
        if (o.boxtop) {
            // The bar is 5 pixels high when the group would push in before tiles already inside,
            // and 9 when the box is empty.
            bar = box->box_next ? Box{b.x1 + 20, b.y1 + 20, b.x2 + 20, b.y1 + 25}
                                : Box{b.x1 + 20, b.y1 + 25, b.x2 + 20, b.y1 + 34};
        } else {
            bar = {b.x1, b.y2, b.x2, b.y2 + 5};
        }
    } else if (const Tile* head = program.tile(o.ovtile9)) {
        // The same refusal as in release_tile: nothing is linked above a start or module tile.
        if (head->is_head_kind()) return;
        const Box b = body_of(*head);
        bar = {b.x1, b.y1 - 2, b.x2, b.y1 + 3};
    } else {
        hide(program, Change::drag_pointer);
        return;
    }
    Notice notice{Change::drag_pointer};
    notice.flag = true;
    notice.box = bar;
    program.announce(notice);
}

void on_release_tile(Program& program, Drag& drag, bool over_trash) {
    const Tile* t = program.tile(drag.tile);
    // Read before the release, which may delete the tile.
    const Command command = t ? t->command : Command::unknown;
    // A start tile pushes its turtle back into the stage on the way.
    const EditStep step(program, over_trash ? "stepTrash" : "stepMove", command,
                        command == Command::start ? turtle_place : no_turtle_field);
    release_tile(program, drag, over_trash);
}

namespace {

void release_tile(Program& program, Drag& drag, bool over_trash) {
    // Both marks go before the tile is looked up, so they vanish even if it is gone.
    hide(program, Change::drag_pointer);
    hide(program, Change::drag_shadow);
    Tile* t = program.tile(drag.tile);
    if (!t) return;
    const Id id = t->id;
    // Any edit ends every run: no turtle goes on along links that changed.
    for (Id turtle : program.turtles)
        init_para(*program.turtle(turtle));

    if (over_trash) {
        const Box b = body_of(*t);
        auto spring_back = [&](const char* key) {
            // The step leads from the drop point back to the press point: pressed at (300, 120)
            // and let go at (150, 140) gives (150, -20). It still passes through bounded_step. The
            // message uses `b`, taken before the move, and so appears where the tile was dropped.
            on_drag_tile_all(program, id, drag.movelist, drag.pos.x - b.x1, drag.pos.y - b.y1);
            if (t->command == Command::start) move_line(program, t->turtle);
            message(program, key, {b.x1, b.y1});
        };
        // A start tile stands for its turtle: alone it takes the turtle with it, with commands
        // below it both stay.
        if (t->command == Command::start && !t->tile_next) {
            program.delete_turtle(t->turtle);
        } else if (t->command == Command::start) {
            spring_back("trashErr2");
        } else if (t->command == Command::module && (program.find_call(*t) || t->tile_next)) {
            // A module goes only when no call uses it and nothing hangs below it.
            spring_back("moduleErr2");
        } else {
            // `t` must not be used after this, and the list is cleared so that `drag` keeps no ids
            // of deleted tiles.
            delete_alltiles(program, drag.movelist);
            drag.movelist.clear();
        }
        if (program.tile(drag.orgbox)) refresh_all(program, drag.orgbox);
        return;
    }

    const Overlap o = check_overlap(program, id);
    // Follows tile_next only, so tiles inside a box are not added on their own. Heights 30, 70 and
    // 30 give 130, and above a chain head at y 400 the group starts at 270. It has to be measured
    // before move_alltiles9, since after linking the walk would run on into the chain below.
    auto top_level_height = [&] {
        double h = 0;
        for (const Tile* m = t; m; m = program.tile(m->tile_next))
            h += m->height;
        return h;
    };
    const Tile* chain_head = program.tile(o.ovtile9);
    // A start or module tile can only be put above a free chain whose head is an ordinary tile;
    // any ovtile or ovbox is ignored here.
    if (t->is_head_kind()) {
        if (chain_head && !chain_head->is_head_kind()) {
            const double h = top_level_height();
            move_alltiles9(program, drag.movelist, chain_head->id);
            move_alltiles_xy(program, drag.movelist, chain_head->x - t->x, chain_head->y - h - t->y);
            refresh_all(program, id);
            if (t->command == Command::start) move_line(program, t->turtle);
        } else if (program.flags.scriptshow && t->x < kPaletteEdge) {
            move_alltiles_xy(program, drag.movelist, kTileComesBackAt - t->x, 0);
            refresh_all(program, id);
            if (t->command == Command::start) show_halo(program, t->turtle);
        }
        return;
    }

    if (const Tile* after = program.tile(o.ovtile)) {
        // Collected before the group is linked in, while tile_next still leads to them. Dropping X
        // after A in the chain A, B first gives A, X and then hangs B below the last tile of X's
        // group.
        const std::vector<Id> followers = make_movelist(program, after->tile_next);
        move_alltiles(program, drag.movelist, after->id, false);
        if (!followers.empty())
            move_alltiles(program, followers, find_endtile(program, drag.movelist), false);
        refresh_all(program, after->box_in ? after->box_in : after->id);
    } else if (const Tile* box = program.tile(o.ovbox)) {
        // The chain to hang on again depends on the spot: the box's present contents when going in
        // at the top, or what follows the box when going after it.
        const std::vector<Id> followers = make_movelist(program, o.boxtop ? box->box_next : box->tile_next);
        move_alltiles(program, drag.movelist, box->id, o.boxtop);
        if (!followers.empty())
            move_alltiles(program, followers, find_endtile(program, drag.movelist), false);
        refresh_all(program, box->id);
    } else if (chain_head && !chain_head->is_head_kind()) {
        // Nothing goes above a start or module tile: it heads its chain for good.
        const double h = top_level_height();
        move_alltiles9(program, drag.movelist, chain_head->id);
        refresh_tile(program, id, chain_head->x, chain_head->y - h);
        refresh_all(program, id);
    } else {
        if (program.flags.scriptshow && t->x < kPaletteEdge) {
            // `right` is shifted first, while x still holds the old value: x 180 and right 330
            // become 202 and 352.
            t->right += kTileComesBackAt - t->x;
            t->x = kTileComesBackAt;
        }
        refresh_all(program, id);
    }
    // Comes last, when the links are settled, so the box that lost the group is laid out from its
    // final contents.
    if (program.tile(drag.orgbox)) refresh_all(program, drag.orgbox);
}

}  // namespace

// ---- A palette template ------------------------------------------------------------------

void template_press(Program& program, Drag& drag, Id template_tile, double x, double y) {
    // Opened ahead of the early returns because template_release makes its EditStep even when no
    // tile was made.
    program.begin_edit();  // the release closes it
    drag = Drag{};
    drag.sx = x;
    drag.sy = y;
    const Tile* source = program.tile(template_tile);
    if (!source) return;
    // A call needs a module to call: without one the gesture makes nothing.
    if (source->command == Command::call && program.modules.empty()) return;
    const Command command = source->command;
    Tile& made = program.make_tile(command, source->option, x, y);
    drag.tile = made.id;
    drag.pos = {made.x, made.y};
    drag.movelist = {made.id};
    drag.shadow_w = made.width;
    drag.shadow_h = made.height;
    program.modified();
}

void template_drag(Program& program, Drag& drag, double x, double y) {
    // Only existence is tested, not `placed` as in on_drag_tile: a template's tile is placed at
    // the release, by draw_var.
    if (!program.tile(drag.tile)) return;
    hide(program, Change::drag_pointer);
    // The shadow shows where the new tile really goes: the step as the bounds leave it.
    const Point step = bounded_step(program, drag.tile, x - drag.sx, y - drag.sy);
    show_tileshadow(program, drag, step.x, step.y);
    move_alltiles_xy(program, {drag.tile}, step.x, step.y);
    show_tilepointer(program, drag.tile);  // where a release would find the tile
    drag.sx = x;
    drag.sy = y;
}

void template_release(Program& program, Drag& drag, bool over_trash) {
    hide(program, Change::drag_shadow);
    Tile* made = program.tile(drag.tile);
    const EditStep step(program, "stepDrop", made ? made->command : Command::unknown);
    if (!made) return;
    // Placing comes before release_tile, so the new tile takes the same path as one picked up from
    // the stage, including deletion over the trash.
    draw_var(program, made->id);
    drag.pos = {made->x, made->y};
    drag.movelist = {made->id};
    drag.orgbox = 0;
    release_tile(program, drag, over_trash);
    drag = Drag{};
}

void draw_var(Program& program, Id id) {
    Tile* made = program.tile(id);
    if (!made) return;
    program.place(id);
    if (made->command == Command::repeat) {
        made->varname = program.get_newvar();
        // Registers the loop variable under its new name, with value 0 and the repeat tile's id.
        program.variables.insert_or_assign(made->varname, VariableEntry{Number(0), id});
    } else if (made->command == Command::module) {
        made->module_id = program.set_module_num();
        program.modules[made->module_id] = id;
    }
    // Runs after the name or number is set, so the refresh can use them.
    refresh_varid(program, id);
}

// ---- Turtles ----------------------------------------------------------------------------

Box figure_box(const Turtle& turtle) {
    // The body picture lands on whole pixels, as the canvas places images.
    const double left = std::round(turtle.x) - std::floor(kBodySize / 2.0);
    const double top = std::round(turtle.y) - std::floor(kBodySize / 2.0);
    Box box{left, top, left + kBodySize, top + kBodySize};
    // The box grows to take in five markers, whose places depend on the direction, so it can
    // change when the turtle turns.
    for (int i = 0; i < 5; ++i) {
        const Box m = marker_box(turtle.x, turtle.y, turtle.direction, i);
        box = {std::min(box.x1, m.x1), std::min(box.y1, m.y1), std::max(box.x2, m.x2),
               std::max(box.y2, m.y2)};
    }
    return box;
}

// Applies no limits of its own; callers that need the turtle on the stage adjust the position
// themselves.
void go_to(Program& program, Id id, double x, double y) {
    Turtle* t = program.turtle(id);
    if (!t) return;
    t->x = x;
    t->y = y;
    program.announce(Change::turtle_moved, 0, id);
    move_line(program, id);
}

namespace {

void keep_on_stage(Program& program, Id id) {
    // A turtle let go beyond the stage's edge would stay out of sight, saved there, with
    // nothing to bring it back: it comes back just far enough to be seen whole.
    const Turtle* t = program.turtle(id);
    if (!t) return;
    const Box figure = figure_box(*t);
    double dx = 0, dy = 0;
    // The far edge is corrected first and the near edge checked with that shift included, so a
    // figure larger than the stage ends up aligned left and top. On an 800 wide stage a figure
    // from 770 to 830 gets dx -30.
    if (figure.x2 > program.width) dx = program.width - figure.x2;
    if (figure.x1 + dx < 0) dx = -figure.x1;
    if (figure.y2 > program.height) dy = program.height - figure.y2;
    if (figure.y1 + dy < 0) dy = -figure.y1;
    if (dx != 0 || dy != 0) go_to(program, id, t->x + dx, t->y + dy);
}

}  // namespace

void on_click_turtle(Program& program, Drag& drag, Id id, double x, double y) {
    program.begin_edit();  // the release closes it
    hide(program, Change::step_mark);
    drag = Drag{};
    // on_drag_turtle does not change these, so at the release they still hold the press position,
    // to which a turtle refused by the trash returns.
    drag.sx = x;
    drag.sy = y;
    show_halo(program, id);
}

void on_drag_turtle(Program& program, Id id, double x, double y) {
    go_to(program, id, x, y);
    program.modified();
}

void on_release_turtle(Program& program, const Drag& drag, Id id, double x, double y, bool over_trash) {
    const EditStep step(program, over_trash ? "stepTrashTurtle" : "stepMoveTurtle", Command::unknown,
                        turtle_place);
    release_turtle(program, drag, id, x, y, over_trash);
}

namespace {

void release_turtle(Program& program, const Drag& drag, Id id, double x, double y, bool over_trash) {
    double gx = x, gy = y;
    if (program.flags.gridshow) {
        // Rounds to the nearest multiple of 50: 374 becomes 350 and 375 becomes 400.
        gx = std::trunc((gx + 25) / 50) * 50;
        gy = std::trunc((gy + 25) / 50) * 50;
    }
    // Applied after the grid, so it can leave the turtle off it: 210 snaps to 200 and then becomes
    // 220.
    if (program.flags.scriptshow && gx < kTurtleComesBackAt) gx = kTurtleComesBackAt;
    go_to(program, id, gx, gy);
    keep_on_stage(program, id);
    if (!over_trash) return;
    const Turtle* t = program.turtle(id);
    const Tile* start = t ? program.tile(t->sttile) : nullptr;
    // A turtle is deleted only if no commands hang below its start tile; otherwise it goes back
    // and a message says so.
    if (!start || !start->tile_next) {
        program.delete_turtle(id);
    } else {
        go_to(program, id, drag.sx, drag.sy);
        message(program, "trashErr1", {x, y});
    }
}

}  // namespace

Turtle& new_turtle(Program& program, double x, double y, const std::string& color) {
    Turtle& t = program.make_turtle(x, y, color);
    const Id id = t.id;
    Tile& start = program.make_tile(Command::start, {}, x + 20, y + 20);
    start.turtle = id;
    program.place(start.id);
    // Looked up again by id after the tile was made and placed. The two then point at each other,
    // through start.turtle and sttile.
    Turtle& made = *program.turtle(id);
    made.sttile = start.id;
    made.nxtile = start.id;
    program.turtles.push_back(id);
    // The link line first runs to where the start tile's corner was made.
    Notice line{Change::link_line};
    line.turtle = id;
    line.box = {x, y, x + 20, y + 20};
    program.announce(line);
    return made;
}

void drop_turtle(Program& program, const std::string& color, Point at, double x, double y, bool over_trash) {
    const EditStep step(program, "stepNewTurtle", Command::unknown, turtle_place);
    // Refuses the sixth turtle: the count is taken before the new one is added.
    if (program.turtles.size() > 4) {
        message(program, "turtleErr1", at);
    } else if (at.x < kPaletteEdge || at.x > program.width - 50 || at.y < 0 || at.y > program.height - 50) {
        message(program, "turtleErr2", {50, 50});
    } else if (!over_trash) {
        const Id id = new_turtle(program, at.x, at.y, color).id;
        // Goes through the ordinary release for the grid and the edges. The empty Drag is never
        // read, since over_trash is false.
        release_turtle(program, Drag{}, id, x, y, false);
    }
}

// ---- What the pads write -------------------------------------------------------------

void write_option(Program& program, Id id, Option option) {
    Tile* t = program.tile(id);
    if (!t) return;
    const EditStep step(program, "stepChange", t->command);
    t->option = std::move(option);
    program.announce(Change::option_changed, id);
    program.modified();
}

void write_argument(Program& program, Id id, int p, Option option) {
    Tile* t = program.tile(id);
    if (!t || t->command != Command::call) return;
    const EditStep step(program, "stepChange", t->command);
    // An index outside the fields lands on the nearest one: -1 writes field 0 and 5 writes field
    // 2.
    t->args[static_cast<std::size_t>(std::clamp(p, 0, 2))] = std::move(option);
    program.announce(Change::option_changed, id);
    program.modified();
}

void write_colour(Program& program, Id id, const std::string& colour) {
    const Tile* tile = program.tile(id);
    const EditStep step(program, "stepChange", tile ? tile->command : Command::unknown);
    if (Tile* t = program.tile(id)) {
        t->option = {colour};
        program.announce(Change::option_changed, id);
    }
    program.modified();
}

void write_module(Program& program, Id id, int number) {
    Tile* t = program.tile(id);
    const EditStep step(program, "stepChange", Command::call);
    if (t && number > 0) {
        // An empty option gets its first slot before that slot is written; further items are left
        // as they are.
        if (t->option.empty()) t->option.resize(1);
        t->option[0] = std::to_string(number);
        program.announce(Change::option_changed, id);
    }
    program.modified();
}

void varb_plus(Program& program, Id id) {
    Tile* t = program.tile(id);
    if (!t) return;
    const EditStep step(program, "stepAddParameter", t->command);
    if (t->parameters.size() < std::size(kParameterNames)) {
        // The present count picks the name: with one parameter there, the second name is added. At
        // the limit nothing is added or marked modified, though the refreshes still run.
        t->parameters.push_back(kParameterNames[t->parameters.size()]);
        program.modified();
    }
    refresh_varid(program, id);
    var_call_refresh(program, id);
}

void varb_minus(Program& program, Id id) {
    Tile* t = program.tile(id);
    if (!t) return;
    const EditStep step(program, "stepRemoveParameter", t->command);
    if (!t->parameters.empty()) {
        // Removing from the end keeps the names an unbroken run from the first, which varb_plus
        // relies on when it picks the next by count.
        t->parameters.pop_back();
        program.modified();
    }
    refresh_varid(program, id);
    var_call_refresh(program, id);
}

void var_call_refresh(Program& program, Id id) {
    const Tile* module = program.tile(id);
    if (!module) return;
    for (Id tile : program.tiles) {
        const Tile& t = *program.tile(tile);
        // Calls are matched by module number, not tile id. The loop walks program.tiles itself, so
        // refresh_varid must not add or remove entries there.
        if (t.command == Command::call && t.module_number() == module->module_id)
            refresh_varid(program, tile);
    }
}

}  // namespace plovix::program

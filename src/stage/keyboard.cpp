/*
 * Works the stage from the keyboard and describes it to assistive technology. Each place the keys
 * can stand on is a spot, and groups() rebuilds the ordered lists of spots from the program
 * whenever they are needed, so the focus and the target are kept as ids and looked up again before
 * use. Canvas hooks bring in keys, Tab and focus changes; these move m_focus or edit the program,
 * then redraw the ring and announce the new focus. m_target is kept apart from m_focus, so that
 * the keys can stand in the palette while remembering where a new tile goes. objects() lists the
 * same spots with names, roles and boxes.
 */
#include "stage/keyboard.h"

#include <QAccessible>
#include <algorithm>

#include "common/constants.h"
#include "program/chains.h"
#include "program/editing.h"
#include "program/interpreter.h"
#include "program/spoken.h"
#include "stage/flap.h"
#include "stage/workspace.h"
#include "views/sample_turtle.h"
#include "views/tile_view.h"

namespace plovix {

using platform::Box;
using platform::Opt;
using program::Id;
using program::Tile;

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Names a spot for the accessibility objects. Templates and placed tiles share the prefix "tile"
// and are told apart by id; argument 2 of tile 7 becomes "argument 7 2". The empty spot gives an
// empty key.
std::string key_of(const Keyboard::Spot& spot) {
    switch (spot.kind) {
        case Keyboard::Kind::sample:
            return "sample " + spot.color;
        case Keyboard::Kind::template_tile:
        case Keyboard::Kind::tile:
            return "tile " + std::to_string(spot.id);
        case Keyboard::Kind::inside:
            return "inside " + std::to_string(spot.id);
        case Keyboard::Kind::turtle:
            return "turtle " + std::to_string(spot.id);
        case Keyboard::Kind::argument:
            return "argument " + std::to_string(spot.id) + " " + std::to_string(spot.part);
        case Keyboard::Kind::none:
            break;
    }
    return {};
}

// How many argument fields a call tile shows: its arguments, with the parameter view on.
int argument_count(const program::Program& program, const Tile& t) {
    return program.flags.parashow && program.flags.scriptshow ? program.argument_count(t) : 0;
}

Box grown(const Box& b, double by) {
    return {b.x1 - by, b.y1 - by, b.x2 + by, b.y2 + by};
}

}  // namespace

// Makes the rings hidden and connects the canvas. The four hooks capture this object, which is why
// the destructor clears them again and stops listening to the program.
Keyboard::Keyboard(Workspace& canvas, Flap& flap)
    : m_canvas(canvas), m_flap(flap), m_program(canvas.program) {
    // A white ring under a blue one: clear on every tile colour, on the stage and on a turtle.
    m_ring_outer =
        m_canvas.add_rectangle(0, 0, 0, 0, Opt().set_outline("white").set_width(6).set_hidden(true));
    m_ring_inner =
        m_canvas.add_rectangle(0, 0, 0, 0, Opt().set_outline("#0033CC").set_width(3).set_hidden(true));
    m_target_ring = m_canvas.add_rectangle(
        0, 0, 0, 0, Opt().set_outline("#0033CC").set_width(2).set_dash({6, 4}).set_hidden(true));
    // Out of the way until shown: the palette stays the top of the stage.
    m_canvas.lower_sequence({m_target_ring, m_ring_outer, m_ring_inner});
    m_canvas.set_keyboard(true);
    m_canvas.on_key = [this](int key, Qt::KeyboardModifiers modifiers) { return on_key(key, modifiers); };
    m_canvas.on_tab = [this](bool forward) { return on_tab(forward); };
    m_canvas.on_focus = [this](bool in, Qt::FocusReason reason) { on_focus(in, reason); };
    m_canvas.surface_objects = [this] { return objects(); };
    // The ring is for whoever uses the keys: a press of the pointer puts it away, and the
    // keys start again from the tile pressed, or from nothing after a press on the empty
    // stage, so that a key never acts on something the child cannot see.
    m_canvas.bind_surface(platform::EventKind::click, [this](const platform::CanvasEvent& event) {
        m_shown = false;
        m_focus = pressed_spot(event.x, event.y);
        draw_ring();
    });
    m_listening = m_program.listen([this](const program::Notice& notice) {
        switch (notice.change) {
            case program::Change::edit_done:
            case program::Change::everything:
            case program::Change::palette_raise:
                // Without the focus the ring is hidden, so nothing needs drawing. A focus that has
                // gone stale meanwhile is caught by exists when the next key arrives.
                if (m_canvas.has_focus()) refresh();
                break;
            default:
                break;
        }
    });
}

Keyboard::~Keyboard() {
    m_program.unlisten(m_listening);
    m_canvas.on_key = nullptr;
    m_canvas.on_tab = nullptr;
    m_canvas.on_focus = nullptr;
    m_canvas.surface_objects = nullptr;
}

// ---- The spots ----------------------------------------------------------------------------

Keyboard::Group Keyboard::palette() const {
    // The samples come first, then the templates in palette order, which is the order Up and Down
    // follow. With the script view off the palette has no spots, and groups() then leaves it out.
    Group group;
    if (!m_program.flags.scriptshow) return group;
    // The lesson's palette: only what it offers.
    for (const auto& sample : {m_flap.topturtle1, m_flap.topturtle2, m_flap.topturtle3})
        if (sample && m_flap.offered(sample->color)) group.push_back({Kind::sample, 0, 0, sample->color});
    for (Id id : m_flap.flap_tile) {
        const Tile* t = m_program.tile(id);
        if (!t || (t->command == Command::if_ && !m_program.flags.parashow) || !m_flap.offered(t->command))
            continue;
        group.push_back({Kind::template_tile, id, 0, {}});
    }
    return group;
}

Keyboard::Group Keyboard::program_of(Id head, Id turtle) const {
    Group group;
    // The turtle stands before its tiles, so it is the first spot of its group and the one Tab
    // lands on. With the script view off it is also the only one.
    if (turtle) group.push_back({Kind::turtle, turtle, 0, {}});
    if (!m_program.flags.scriptshow) return group;
    program::walk(m_program, head, [&](const Tile& t) {
        group.push_back({Kind::tile, t.id, 0, {}});
        // A box gives two spots in a row, the tile and its inside, so that a new tile can be put
        // either after the box or into it.
        if (t.is_box()) group.push_back({Kind::inside, t.id, 0, {}});
    });
    return group;
}

// Gives the groups in Tab order: palette, turtles with their programs, modules, then loose chains.
// The result is built anew on each call, so a position found in it holds only until the program
// changes. Callers take front() of a group unchecked, which is why an empty palette is not added.
std::vector<Keyboard::Group> Keyboard::groups() const {
    std::vector<Group> all;
    if (Group p = palette(); !p.empty()) all.push_back(std::move(p));
    for (Id id : m_program.turtles)
        all.push_back(program_of(m_program.turtle(id)->sttile, id));
    if (!m_program.flags.scriptshow) return all;
    for (const auto& [number, module] : m_program.modules)
        all.push_back(program_of(module, 0));
    for (Id id : m_program.tiles) {
        const Tile& t = *m_program.tile(id);
        // A tile with another before it or a box around it belongs to a chain that starts
        // elsewhere, so only the first tile of a loose chain opens a group.
        if (!t.tile_prev && !t.box_in && !t.is_head_kind()) all.push_back(program_of(id, 0));
    }
    return all;
}

// Finds a spot's group and its position in that group, or -1 for both when it is not on the stage
// now. Callers must test for the negative value before using it as an index.
std::pair<int, int> Keyboard::locate(const Spot& spot) const {
    // An argument field stands where its call tile does.
    const Spot wanted = spot.kind == Kind::argument ? Spot{Kind::tile, spot.id, 0, {}} : spot;
    const std::vector<Group> all = groups();
    for (std::size_t g = 0; g < all.size(); ++g)
        for (std::size_t i = 0; i < all[g].size(); ++i)
            if (all[g][i] == wanted) return {static_cast<int>(g), static_cast<int>(i)};
    return {-1, -1};
}

bool Keyboard::exists(const Spot& spot) const {
    if (spot.kind == Kind::none) return false;
    if (spot.kind == Kind::argument) {
        const Tile* t = m_program.tile(spot.id);
        // locate looks only for the call tile and ignores the part, so the part is checked here.
        // Turning the parameter view off makes the count 0 and with it every argument spot
        // invalid.
        if (!t || spot.part < 1 || spot.part > argument_count(m_program, *t)) return false;
    }
    return locate(spot).first >= 0;
}

void Keyboard::set_focus(const Spot& spot) {
    // The move methods lean on this test: they may ask for a spot that is not there, and the focus
    // then stays where it was.
    if (!exists(spot)) return;
    m_shown = true;
    m_focus = spot;
    set_target_from(spot);
    draw_ring();
    m_canvas.announce_focus();
}

// Sets the place where Enter on a template will put its tile: after a tile, into a box when the
// second value is true, or after a turtle's start tile.
void Keyboard::set_target_from(const Spot& spot) {
    // A palette spot leaves the place as it was: that is where its Enter puts a tile.
    switch (spot.kind) {
        case Kind::tile:
        case Kind::argument:
            m_target = {spot.id, false};
            break;
        case Kind::inside:
            m_target = {spot.id, true};
            break;
        case Kind::turtle:
            if (const program::Turtle* t = m_program.turtle(spot.id)) m_target = {t->sttile, false};
            break;
        default:
            break;
    }
}

// Brings the focus back to something that exists after the program has changed. A vanished spot is
// replaced by the first one on the stage, or by the empty spot when there is none; the target is
// left alone.
void Keyboard::refresh() {
    if (m_focus.kind != Kind::none && !exists(m_focus)) {
        const std::vector<Group> all = groups();
        m_focus = all.empty() ? Spot{} : all.front().front();
    }
    draw_ring();
}

// ---- Keys ---------------------------------------------------------------------------------

Keyboard::Spot Keyboard::pressed_spot(double x, double y) const {
    // Only tiles are looked for. A press on anything without the tag of a tile that can be focused
    // gives the empty spot.
    for (const std::string& tag : m_canvas.tags_of(m_canvas.item_at(x, y))) {
        if (const auto tile = TileView::tile_of_tag(tag)) {
            const Spot spot{Kind::tile, *tile, 0, {}};
            if (exists(spot)) return spot;
        }
    }
    return {};
}

// Returns true when the key is used up and false when the canvas may pass it on. The key is sorted
// first into moving, acting or neither, because the first two are treated differently while no
// ring is shown.
bool Keyboard::on_key(int key, Qt::KeyboardModifiers modifiers) {
    // The pointer's gesture owns the stage until its release.
    if (m_canvas.pointer_held()) return true;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Right ||
                       key == Qt::Key_Left || key == Qt::Key_Home || key == Qt::Key_End;
    const bool acts = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
                      key == Qt::Key_Delete || key == Qt::Key_Backspace || key == Qt::Key_Plus ||
                      key == Qt::Key_Minus;
    if (!moves && !acts) return false;  // digits and letters do nothing outside a pad
    // Keys act only on what the ring shows: without it, a key that acts does nothing, and a
    // key that moves first shows where the keys are.
    if (!m_shown || !exists(m_focus)) {
        if (acts) return true;
        if (!exists(m_focus)) m_focus = first_spot();
        // On a stage without spots this does nothing, yet the key still counts as used.
        set_focus(m_focus);
        return true;
    }
    switch (key) {
        case Qt::Key_Up:
            move_along(-1);
            break;
        case Qt::Key_Down:
            move_along(1);
            break;
        case Qt::Key_Right:
            move_in();
            break;
        case Qt::Key_Left:
            move_out();
            break;
        case Qt::Key_Home:
            // The step is far larger than a group; move_along clamps it to the first or last spot.
            move_along(-1000000);
            break;
        case Qt::Key_End:
            move_along(1000000);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            enter();
            break;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            remove();
            break;
        case Qt::Key_Plus:
        case Qt::Key_Minus: {
            // A module's parameter buttons.
            const Tile* t = m_focus.kind == Kind::tile ? m_program.tile(m_focus.id) : nullptr;
            // Plus and Minus mean something only on a module with the parameter view on; anywhere
            // else they are handed back.
            if (!t || t->command != Command::module || !m_program.flags.parashow) return false;
            if (key == Qt::Key_Plus) {
                program::varb_plus(m_program, t->id);
            } else {
                program::varb_minus(m_program, t->id);
            }
            break;
        }
        default:
            return false;
    }
    // The key may have removed the focused spot or changed what it shows, so the focus is checked
    // again before it is announced.
    refresh();
    m_canvas.announce_focus();
    return true;
}

// Moves to the first spot of the next or previous group. With four groups and no focus, Tab goes
// to group 0 and Shift+Tab to group 3; Tab from group 3 would need group 4, so false is returned
// and the focus leaves the stage.
bool Keyboard::on_tab(bool forward) {
    const std::vector<Group> all = groups();
    if (all.empty()) return false;
    const int g = locate(m_focus).first;
    const int next = g < 0 ? (forward ? 0 : static_cast<int>(all.size()) - 1) : g + (forward ? 1 : -1);
    if (next < 0 || next >= static_cast<int>(all.size())) return false;  // on to the toolbar
    set_focus(all[static_cast<std::size_t>(next)].front());
    return true;
}

// Runs both when the focus comes and when it goes. On leaving, m_shown and m_focus are kept and
// draw_ring hides the ring because the canvas has no focus, so the ring can come back in the same
// place when the window does.
void Keyboard::on_focus(bool in, Qt::FocusReason reason) {
    // Only Tab brings the keys here with a spot of their own; a press of the pointer or a
    // window coming back leaves them where the pointer left them.
    const bool tabbed = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    if (in && tabbed) {
        m_shown = true;
        const std::vector<Group> all = groups();
        if (!all.empty()) m_focus = reason == Qt::TabFocusReason ? all.front().front() : all.back().front();
        set_target_from(m_focus);
    }
    draw_ring();
    if (in) m_canvas.announce_focus();
}

// Moves the keys to a tile without making the ring appear: m_shown is not touched, and the focus
// is announced only if the ring was already in use. An unknown id changes nothing.
void Keyboard::settle_on(program::Id tile) {
    const Tile* t = m_program.tile(tile);
    if (!t) return;
    const Spot spot{t->is_template ? Kind::template_tile : Kind::tile, tile, 0, {}};
    // An argument's pad belongs to the argument the keys were on.
    if (!(m_focus.kind == Kind::argument && m_focus.id == tile) && exists(spot)) m_focus = spot;
    set_target_from(m_focus);
    draw_ring();
    if (m_shown) m_canvas.announce_focus();
}

bool Keyboard::ring_shown() const {
    return !m_canvas.is_hidden(m_ring_inner);
}

Keyboard::Spot Keyboard::first_spot() const {
    const std::vector<Group> all = groups();
    return all.empty() ? Spot{} : all.front().front();
}

// Moves within the group and stops at its ends. In a group of five, position 3 plus 1000000 is
// clamped to 4, and position 0 minus 1 stays 0.
void Keyboard::move_along(int step) {
    const auto [g, i] = locate(m_focus);
    if (g < 0) return;
    // Copied, since groups() returns a temporary that is gone after this line.
    const Group group = groups()[static_cast<std::size_t>(g)];
    const int to = std::clamp(i + step, 0, static_cast<int>(group.size()) - 1);
    set_focus(group[static_cast<std::size_t>(to)]);
}

// Goes one level deeper: turtle to start tile, box to its inside, inside to the first tile in it,
// call tile to its first argument, argument to the next one. For a turtle the focused id is a
// turtle's, so t must not be used in that case.
void Keyboard::move_in() {
    const Tile* t = m_program.tile(m_focus.id);
    switch (m_focus.kind) {
        case Kind::turtle:
            if (const program::Turtle* turtle = m_program.turtle(m_focus.id))
                set_focus({Kind::tile, turtle->sttile, 0, {}});
            break;
        case Kind::tile:
            if (t && t->is_box()) {
                set_focus({Kind::inside, t->id, 0, {}});
            } else if (t && argument_count(m_program, *t) > 0) {
                set_focus({Kind::argument, t->id, 1, {}});
            }
            break;
        case Kind::inside:
            if (t && t->box_next) set_focus({Kind::tile, t->box_next, 0, {}});
            break;
        case Kind::argument:
            // Past the last argument this asks for a part that does not exist. With two arguments,
            // part 3 is refused by set_focus and the focus stays on part 2.
            set_focus({Kind::argument, m_focus.id, m_focus.part + 1, {}});
            break;
        default:
            break;
    }
}

// The way back from move_in, with one difference: from a tile inside a box it goes straight to the
// box tile, whichever place the tile has in the box, and not to the box's inside spot.
void Keyboard::move_out() {
    const Tile* t = m_program.tile(m_focus.id);
    switch (m_focus.kind) {
        case Kind::inside:
            set_focus({Kind::tile, m_focus.id, 0, {}});
            break;
        case Kind::argument:
            set_focus(m_focus.part > 1 ? Spot{Kind::argument, m_focus.id, m_focus.part - 1, {}}
                                       : Spot{Kind::tile, m_focus.id, 0, {}});
            break;
        case Kind::tile:
            if (t && t->box_in) {
                set_focus({Kind::tile, t->box_in, 0, {}});
            } else if (t && t->command == Command::start && t->turtle) {
                set_focus({Kind::turtle, t->turtle, 0, {}});
            }
            break;
        default:
            break;
    }
}

void Keyboard::enter() {
    switch (m_focus.kind) {
        case Kind::sample:
            // The focus stays on the sample while the target moves to the new turtle's start tile,
            // so the next template chosen goes under it.
            if (const Id made = program::key_drop_turtle(m_program, m_focus.color))
                m_target = {m_program.turtle(made)->sttile, false};
            break;
        case Kind::template_tile: {
            const Tile* target = m_program.tile(m_target.tile);
            // The remembered tile may have been deleted since it was chosen, may not be placed, or
            // may no longer be a box that can take a tile inside.
            if (!target || !target->placed || (m_target.inside && !target->is_box())) {
                // Nowhere chosen yet: under the first turtle's start tile, or a free place.
                m_target = {};
                if (!m_program.turtles.empty())
                    m_target.tile = m_program.turtle(m_program.turtles.front())->sttile;
            }
            // An id of 0 means no tile was made; the target is then left as it is.
            if (const Id made =
                    program::key_drop_template(m_program, m_canvas.gesture(), m_focus.id, m_target))
                after_made(made);
            break;
        }
        case Kind::turtle:
        case Kind::tile: {
            // Enter on a turtle acts on its start tile, so both spots lead to the same run.
            const Tile* t = m_focus.kind == Kind::turtle
                                ? m_program.tile(m_program.turtle(m_focus.id)->sttile)
                                : m_program.tile(m_focus.id);
            if (!t) break;
            if (t->command == Command::start) {
                // The runs are started only when b_start reports true.
                if (program::b_start(m_program, t->id)) m_canvas.start_runs();
            } else if (!t->option.empty() && !t->is_head_kind()) {
                // Part 0 opens the pad for the tile's own option; argument fields pass their part,
                // counted from 1.
                m_canvas.open_pad(t->id, 0);
            }
            break;
        }
        case Kind::argument:
            m_canvas.open_pad(m_focus.id, m_focus.part);
            break;
        default:
            break;
    }
}

void Keyboard::after_made(Id tile) {
    // Building goes on where the child is: inside a new box, after a new tile.
    const Tile* t = m_program.tile(tile);
    // The focus stays on the template, so pressing Enter again adds another tile after the one
    // just made, or inside it if it is a box.
    m_target = {tile, t && t->is_box()};
}

// Deletes the focused tile or turtle and moves the focus to the spot before it. Palette spots,
// insides and arguments are left alone.
void Keyboard::remove() {
    const auto [g, i] = locate(m_focus);
    if (g < 0 || (m_focus.kind != Kind::tile && m_focus.kind != Kind::turtle)) return;
    const Group group = groups()[static_cast<std::size_t>(g)];
    // The neighbour is noted before the deletion, because afterwards the removed spot can no
    // longer be located. A turtle is first in its group and has none, so refresh then picks the
    // first spot of the stage.
    const Spot before = i > 0 ? group[static_cast<std::size_t>(i - 1)] : Spot{};
    const Spot removed = m_focus;
    if (removed.kind == Kind::tile) {
        program::key_trash_tile(m_program, m_canvas.gesture(), removed.id);
    } else {
        program::key_trash_turtle(m_program, m_canvas.gesture(), removed.id);
    }
    // The focus moves only if the spot is really gone. The neighbour is tested too, as it may have
    // gone with it.
    if (!exists(removed) && exists(before)) m_focus = before;
    if (exists(m_focus)) set_target_from(m_focus);
}

// ---- What is shown and said ---------------------------------------------------------------

std::optional<Box> Keyboard::box_of(const Spot& spot) const {
    // Gives the rectangle a spot covers on the stage, or nothing when what it names does not exist
    // or has no view. Without a box, draw_ring hides the rings.
    switch (spot.kind) {
        case Kind::sample:
            for (const auto& sample : {m_flap.topturtle1, m_flap.topturtle2, m_flap.topturtle3})
                if (sample && sample->color == spot.color) return m_canvas.bounding_box(sample->figure().tag);
            return std::nullopt;
        case Kind::template_tile:
        case Kind::tile:
        case Kind::inside: {
            const Tile* t = m_program.tile(spot.id);
            if (!t) return std::nullopt;
            // The inside is shown as a narrow band in the box tile. For a tile at (100, 200) with
            // width 80 it runs from (119, 224) to (179, 236).
            if (spot.kind == Kind::inside) return Box{t->x + 19, t->y + 24, t->x + t->width - 1, t->y + 36};
            // A tile can reach further right than its width, so the larger of the two edges is
            // taken.
            return Box{t->x, t->y, std::max(t->right, t->x + t->width), t->y + t->height - 1};
        }
        case Kind::turtle: {
            const program::Turtle* t = m_program.turtle(spot.id);
            if (!t) return std::nullopt;
            const program::Box b = program::figure_box(*t);
            return Box{b.x1, b.y1, b.x2, b.y2};
        }
        case Kind::argument: {
            const TileView* view = m_canvas.views ? m_canvas.views->tile(spot.id) : nullptr;
            // The strip has argument frames 1 to 3 only, and views may not be set.
            if (!view || spot.part < 1 || spot.part > 3) return std::nullopt;
            return view->strip_box(TileView::StripPart::frame, spot.part);
        }
        case Kind::none:
            break;
    }
    return std::nullopt;
}

// Describes one spot for assistive technology. The tile and turtle records are used without a null
// check, so the spot must come from groups() or be built from a tile found there, as objects()
// does. A spot without a box gets an empty one.
platform::SurfaceObject Keyboard::object_of(const Spot& spot) const {
    platform::SurfaceObject object;
    object.key = key_of(spot);
    object.focused = spot == m_focus;
    object.box = box_of(spot).value_or(Box{});
    switch (spot.kind) {
        case Kind::sample:
            object.name = q(program::spoken_sample(spot.color));
            object.description = q(vocab::MSG("placePalette"));
            object.role = QAccessible::ListItem;
            break;
        case Kind::template_tile:
        case Kind::tile: {
            const Tile& t = *m_program.tile(spot.id);
            object.name = q(program::spoken_tile(m_program, t));
            object.description = q(program::spoken_place(m_program, t));
            object.role = QAccessible::ListItem;  // a list of commands; where it stands is its description
            object.busy = program::is_running(m_program, t.id);
            break;
        }
        case Kind::inside: {
            const Tile& t = *m_program.tile(spot.id);
            object.name = q(program::spoken_inside(m_program, t));
            object.description = q(program::spoken_place(m_program, t));
            object.role = QAccessible::ListItem;
            break;
        }
        case Kind::turtle: {
            const program::Turtle& t = *m_program.turtle(spot.id);
            object.name = q(program::spoken_turtle(m_program, t));
            const Tile* start = m_program.tile(t.sttile);
            // A turtle counts as busy while its start tile is running, and only then gets a
            // description.
            object.busy = start && start->runflg == program::RunFlag::running;
            if (object.busy) object.description = q(vocab::MSG("placeRunning"));
            object.role = QAccessible::Graphic;
            break;
        }
        case Kind::argument: {
            const Tile& t = *m_program.tile(spot.id);
            // Parts count from 1, the names and arguments from 0.
            const auto i = static_cast<std::size_t>(spot.part - 1);
            object.name = q(std::string(program::kParameterNames[i]) + " " + program::joined(t.args[i]));
            object.description = q(program::spoken_tile(m_program, t));
            object.role = QAccessible::Button;
            break;
        }
        case Kind::none:
            break;
    }
    return object;
}

// Lists the spots in Tab order. The arguments of a call tile are not in groups(), so they are
// added here right after their tile; the run message comes last, and only while it is visible.
std::vector<platform::SurfaceObject> Keyboard::objects() const {
    std::vector<platform::SurfaceObject> all;
    for (const Group& group : groups()) {
        for (const Spot& spot : group) {
            all.push_back(object_of(spot));
            const Tile* t = spot.kind == Kind::tile ? m_program.tile(spot.id) : nullptr;
            for (int part = 1; t && part <= argument_count(m_program, *t); ++part)
                all.push_back(object_of({Kind::argument, t->id, part, {}}));
        }
    }
    if (m_canvas.msgtx && !m_canvas.is_hidden(m_canvas.msgtx)) {
        platform::SurfaceObject message;
        message.key = "message";
        message.name = q(vocab::MSG("messageName"));
        // The text is read from the canvas item, so what is spoken matches what is shown.
        message.description = q(m_canvas.item_option(m_canvas.msgtx, "text")).trimmed();
        // A run error says whose run it stopped: the tile it stands at is not seen.
        if (m_program.turtle(m_canvas.msg_turtle))
            message.description =
                q(program::fill(vocab::MSG("spokenRunError"),
                                {std::to_string(program::turtle_number(m_program, m_canvas.msg_turtle)),
                                 message.description.toStdString()}));
        message.role = QAccessible::AlertMessage;
        message.box = m_canvas.bounding_box(m_canvas.msgbox1).value_or(Box{});
        all.push_back(std::move(message));
    }
    return all;
}

void Keyboard::raise_ring() {
    // Hidden, the ring stays beneath: the palette is the top of the stage.
    if (m_canvas.is_hidden(m_ring_inner)) return;
    m_canvas.raise_sequence({m_target_ring, m_ring_outer, m_ring_inner});
}

// Brings the rings in line with m_focus, m_target and m_shown, so it must be called after these
// have been set. A ring needs three things: m_shown, the keyboard focus on the canvas and a box
// for the spot.
void Keyboard::draw_ring() {
    m_canvas.objects_changed();  // which object is focused
    const std::optional<Box> box = m_shown && m_canvas.has_focus() ? box_of(m_focus) : std::nullopt;
    const Opt hide = Opt().set_hidden(true);
    if (!box) {
        for (platform::ItemId id : {m_ring_outer, m_ring_inner, m_target_ring})
            m_canvas.configure_item(id, hide);
        return;
    }
    // The ring stands 3 outside the spot: a box from (10, 20) to (90, 60) gets one from (7, 17) to
    // (93, 63).
    const Box ring = grown(*box, 3);
    for (platform::ItemId id : {m_ring_outer, m_ring_inner}) {
        m_canvas.set_coords(id, {ring.x1, ring.y1, ring.x2, ring.y2});
        m_canvas.configure_item(id, Opt().set_hidden(false));
    }
    // On a template, the place where Enter puts its new tile is shown too.
    const Tile* target = m_program.tile(m_target.tile);
    std::optional<Box> place;
    if (m_focus.kind == Kind::template_tile && target && target->placed)
        place = box_of({m_target.inside ? Kind::inside : Kind::tile, target->id, 0, {}});
    if (place) {
        const Box b = grown(*place, 2);
        m_canvas.set_coords(m_target_ring, {b.x1, b.y1, b.x2, b.y2});
        m_canvas.configure_item(m_target_ring, Opt().set_hidden(false));
    } else {
        m_canvas.configure_item(m_target_ring, hide);
    }
    // The blue ring has to come last: it is narrower than the white one and would be covered by
    // it.
    m_canvas.raise_sequence({m_target_ring, m_ring_outer, m_ring_inner});
}

}  // namespace plovix

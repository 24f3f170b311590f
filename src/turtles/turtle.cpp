#include "turtles/turtle.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/constants.h"
#include "common/resources.h"
#include "stage/lifetime.h"
#include "stage/workspace.h"
#include "tiles/start_tile.h"
#include "tiles/tile_utils.h"

namespace plovix {

using platform::CanvasEvent;
using platform::EventKind;
using platform::Opt;

namespace {

// One round body part: its distance in pixels from the figure's centre, its angle in degrees
// relative to the heading, and its radius.
struct Marker {
    double distance, angle, radius;
};
// Head, two front legs, two hind legs.
constexpr Marker kMarkers[5] = {{16, 0, 6}, {15, -50, 4}, {15, 50, 4}, {15, -150, 4}, {15, 150, 4}};

}  // namespace

TurtleBase::TurtleBase(Workspace& workspace, std::string colour)
    : canvas(workspace),
      color(std::move(colour)),
      ICON_TURTLE_B(resources::pixmap(resources::IMG_turtle_blue)),
      ICON_TURTLE_G(resources::pixmap(resources::IMG_turtle_green)),
      ICON_TURTLE_R(resources::pixmap(resources::IMG_turtle_red)) {}

// Drawing is kept out of the constructor because draw_turtle() calls shared_from_this(), which
// works only once a shared_ptr owns the object; create() sees to that order.
void TurtleBase::construct(double x, double y) {
    draw_turtle(x, y);
    canvas.updateflg = true;
}

const QPixmap& TurtleBase::body_image() const {
    return color == "blue" ? ICON_TURTLE_B : color == "green" ? ICON_TURTLE_G : ICON_TURTLE_R;
}

// The tag is made from the image's id, so the image is added first and tagged afterwards. Head and
// legs carry the same tag, so a press on them drags the turtle as a press on the body does.
void TurtleBase::draw_turtle(double ax, double ay) {
    id = canvas.add_image(ax, ay, Opt().set_image(body_image()));
    tag_turtle = "tt" + std::to_string(id);
    canvas.configure_item(id, Opt().set_tag(tag_turtle));
    platform::ItemId* markers[5] = {&id1, &id2, &id3, &id4, &id5};
    for (int i = 0; i < 5; ++i) {
        const Marker& m = kMarkers[i];
        // Canvas y grows downwards: with the heading at -90 the head's offset is about (0, -16),
        // above the centre.
        const Point c = forward(m.distance, direction + m.angle);
        *markers[i] = canvas.add_oval(ax + c.x - m.radius, ay + c.y - m.radius, ax + c.x + m.radius,
                                      ay + c.y + m.radius,
                                      Opt().set_fill("gray40").set_outline("").set_tag(tag_turtle));
    }
    canvas.raise_items(id);
    auto me = shared_from_this();
    canvas.bind_items(tag_turtle, EventKind::click, guarded(me, &TurtleBase::on_click_turtle));
    canvas.bind_items(tag_turtle, EventKind::drag, guarded(me, &TurtleBase::on_drag_turtle));
    canvas.bind_items(tag_turtle, EventKind::release, guarded(me, &TurtleBase::on_release_turtle));
}

Point TurtleBase::position() const {
    const auto c = canvas.get_coords(id);
    return c.size() >= 2 ? Point{c[0], c[1]} : Point{};
}

// Places head and legs anew from the image's position and the heading, so it has to follow any
// change to either.
void TurtleBase::move_eyes() {
    const Point at = position();
    const platform::ItemId markers[5] = {id1, id2, id3, id4, id5};
    for (int i = 0; i < 5; ++i) {
        const Marker& m = kMarkers[i];
        const Point c = forward(m.distance, direction + m.angle);
        canvas.set_coords(markers[i], {at.x + c.x - m.radius, at.y + c.y - m.radius, at.x + c.x + m.radius,
                                       at.y + c.y + m.radius});
    }
    canvas.raise_sequence({id1, id2, id3, id4, id5, id});
}

double TurtleBase::caldir(double d) {
    if (d > 180) return d - 360;
    if (d < -180) return d + 360;
    return d;
}

// A step of 100 at 60 degrees gives x = 50 and y = 50 * tan 60, about 86.6.
Point TurtleBase::forward(double step, double dir) {
    const double radians = caldir(dir) * std::numbers::pi / 180.0;
    // y comes from x through the tangent: at +-90 degrees the cosine is tiny but not zero.
    const double x = step * std::cos(radians);
    return {x, x * std::tan(radians)};
}

// The image is placed before the other two calls because both read position(). Nothing is drawn
// with the pen, even when it is down.
void TurtleBase::go_to(double x, double y) {
    canvas.set_coords(id, {x, y});
    canvas.raise_items(id);
    move_eyes();
    move_line();
}

void TurtleBase::create_starttile(double ax, double ay) {
    auto tile = Tile::create<StartTile>(ax + 20, ay + 20, canvas);
    // The cast gives null for a turtle that is not a MainTurtle. The turtle keeps plain pointers
    // to the tile, while canvas.tiles holds the shared one.
    tile->turtle = dynamic_cast<MainTurtle*>(this);
    sttile = tile.get();
    nxtile = tile.get();
    canvas.tiles.push_back(tile);
}

void TurtleBase::draw_line(double ax, double ay) {
    line = canvas.add_line(ax, ay, ax + 20, ay + 20, Opt().set_fill("red").set_dash({4, 4}));
    canvas.lower_items(line);
    // A turtle made while scripts are hidden must not show its line or start tile. The tile is
    // hidden only if create_starttile() has already run.
    if (!canvas.scriptshow) {
        hide_halo();
        if (sttile) sttile->hide_tile();
    }
}

void TurtleBase::on_click_turtle(const CanvasEvent& event) {
    canvas.configure_item(canvas.tilepointer, Opt().set_hidden(true));
    // The press position is kept so that a refused drop on the trash can put the turtle back.
    sx = event.x;
    sy = event.y;
    show_halo();
}

void TurtleBase::on_drag_turtle(const CanvasEvent& event) {
    go_to(event.x, event.y);
    canvas.updateflg = true;
}

void TurtleBase::on_release_turtle(const CanvasEvent& event) {
    double gx = event.x, gy = event.y;
    if (canvas.gridshow) {
        // Adding half a cell before cutting off snaps to the nearest grid point: 137 gives 162 /
        // 50 = 3.24, hence 150, and 120 gives 2.9, hence 100.
        gx = std::trunc((gx + 25) / 50) * 50;
        gy = std::trunc((gy + 25) / 50) * 50;
    }
    // This comes after the snapping, so a turtle pushed out to 220 stands off the grid in x.
    if (canvas.scriptshow && gx < 220) gx = 220;
    go_to(gx, gy);
    keep_on_stage();
    // The trash test looks at the pointer, not the figure, so it still works although the figure
    // has just been moved to 220 or beyond.
    if (!trash_turtle()) return;
    // Only a turtle with nothing attached to its start tile is deleted; one with a program returns
    // to where it was pressed, and a message appears.
    if (!sttile || !sttile->tile_next) {
        delete_turtle();
    } else {
        go_to(sx, sy);
        canvas.msgtile(event.x, event.y, vocab::MSG("trashErr1"));
    }
}

void TurtleBase::keep_on_stage() {
    // A turtle let go beyond the stage's edge would stay out of sight, saved there, with
    // nothing to bring it back: it comes back just far enough to be seen whole.
    const auto figure = canvas.bounding_box(tag_turtle);
    if (!figure) return;
    double dx = 0, dy = 0;
    if (figure->x2 > canvas.width) dx = canvas.width - figure->x2;
    // On a stage 800 wide, a right edge at 830 gives dx = -30. The left edge is tested with that
    // shift included and has the last word, so a figure wider than the stage lines up at 0.
    if (figure->x1 + dx < 0) dx = -figure->x1;
    if (figure->y2 > canvas.height) dy = canvas.height - figure->y2;
    if (figure->y1 + dy < 0) dy = -figure->y1;
    if (dx == 0 && dy == 0) return;
    const Point at = position();
    go_to(at.x + dx, at.y + dy);
}

bool TurtleBase::trash_turtle() const {
    // The pointer is converted to the canvas surface's own coordinates first. With scripts hidden
    // there is no trash area.
    const int x = canvas.pointer_x() - canvas.surface_origin().x();
    return canvas.scriptshow && x < 160;
}

void TurtleBase::delete_figure() {
    for (platform::ItemId item : {id, id1, id2, id3, id4, id5})
        canvas.delete_items(item);
    canvas.unbind_tag(tag_turtle);
}

void TurtleBase::delete_turtle() {
    delete_figure();
    canvas.delete_items(line);
    deleted = true;
}

// ---- The runnable turtle -----------------------------------------------------------------

MainTurtle::MainTurtle(Workspace& workspace, std::string colour) : TurtleBase(workspace, std::move(colour)) {}

// The default name contains the id, which exists only after drawing. init_para() leaves nxtile
// null, so a start tile must be attached after this.
void MainTurtle::construct(double x, double y) {
    draw_turtle(x, y);
    set_name("turtle" + std::to_string(id));
    init_para();
}

// The turtle's own name is released first, so that asking for it again does not clash with itself.
// If "turtle7" is taken by another, "turtle7_2" is tried, then "turtle7_3", and so on.
void MainTurtle::set_name(const std::string& wanted) {
    // The names in use are a set: opening tens of thousands of turtles stays linear.
    canvas.turtle_names.erase(name);
    name = wanted;
    for (int n = 2; canvas.turtle_names.count(name); ++n)
        name = wanted + "_" + std::to_string(n);
    canvas.turtle_names.insert(name);
}

// Resets the state of a run. Variables, pen colour, heading, position and the marks already drawn
// are left alone.
void MainTurtle::init_para() {
    pendown = false;
    nxtile = nullptr;
    loopcount.clear();
    callback.clear();
    mark_dir.reset();
    mark_xy.reset();
    start_dir.reset();
    start_xy.reset();
    errorflg = false;
}

void MainTurtle::draw_segment(Point from, Point to) {
    // A line already stored is not put on the canvas again, even in another colour. The key keeps
    // the direction, so going back over a line counts as a new one.
    if (!penline.add(PenStore::key(from.x, from.y, to.x, to.y), pencolor)) return;
    canvas.add_mark_line(pen_tag(), from.x, from.y, to.x, to.y, pencolor, platform::MarkPlace::bottom);
}

bool MainTurtle::move(double steps) {
    const Point from = position();
    const Point step = forward(steps, direction);
    // The target is checked before anything changes, so a refused move leaves the figure and the
    // pen marks as they were. Landing exactly on the limit is allowed.
    if (std::fabs(from.x + step.x) > project::kTurtleReach ||
        std::fabs(from.y + step.y) > project::kTurtleReach)
        return false;
    canvas.move_items(id, step.x, step.y);
    move_eyes();
    if (pendown) draw_segment(from, position());
    return true;
}

void MainTurtle::turn(double degrees) {
    direction += degrees;
    // One correction is enough for ordinary turns: 170 plus 30 is 200, which becomes -160.
    direction = caldir(direction);
    move_eyes();
}

// The colour comes from the first option of nxtile, not from pencolor, so this must run before
// nxtile moves on. The pen need not be down.
void MainTurtle::stamp() {
    if (!nxtile || nxtile->option.empty()) return;
    const std::string& colour = nxtile->option.front();
    const Point at = position();
    // The key is the stamp's 10 by 10 box, so a second stamp on the same spot is dropped whatever
    // its colour. The "*" tells a stamp's value from a line's.
    if (!penline.add(PenStore::key(at.x - 5, at.y - 5, at.x + 5, at.y + 5), "*" + colour)) return;
    canvas.add_mark_oval(pen_tag(), at.x - 5, at.y - 5, at.x + 5, at.y + 5, colour, platform::MarkPlace::top);
}

void MainTurtle::mark() {
    mark_dir = direction;
    mark_xy = position();
}

// Does nothing unless both position and heading are set. The old position is read before the image
// jumps, as the line starts there; `draw` set to false suppresses the line even with the pen down.
void MainTurtle::mark_return(const std::optional<Point>& p, const std::optional<double>& heading, bool draw) {
    if (!p || !heading) return;
    const Point from = position();
    direction = *heading;
    canvas.set_coords(id, {p->x, p->y});
    move_eyes();
    if (pendown && draw) draw_segment(from, position());
}

void MainTurtle::move_line() {
    // go_to() can call this before the turtle has a start tile or a line, hence the test.
    if (!sttile || !line) return;
    const Point at = position();
    const auto b = sttile->body();
    canvas.set_coords(line, {at.x, at.y, b[0] + vocab::CFG.num("menu-height"), b[1]});
    canvas.lower_items(line);
}

void MainTurtle::show_halo() {
    if (!canvas.scriptshow) return;
    // move(), turn() and mark_return() do not update the link line, so it is placed anew before it
    // is shown.
    move_line();
    canvas.configure_item(line, Opt().set_hidden(false));
    canvas.lower_items(line);
}

void MainTurtle::hide_halo() {
    canvas.configure_item(line, Opt().set_hidden(true));
}

// Canvas marks and store must be emptied together: with keys left behind, add() would refuse the
// same lines on the next run and they would stay invisible.
void MainTurtle::clear_pen() {
    canvas.delete_items(pen_tag());
    penline.clear();
}

void MainTurtle::delete_turtle() {
    // The marks go while the name is still reserved; once it is free, another turtle may take it
    // and with it the same pen tag.
    clear_pen();
    canvas.turtle_names.erase(name);
    // This reference keeps the object alive after the turtle is taken out of canvas.turtles, since
    // the rest of the function still uses its members.
    auto me = std::static_pointer_cast<MainTurtle>(shared_from_this());
    auto& turtles = canvas.turtles;
    turtles.erase(std::remove(turtles.begin(), turtles.end(), me), turtles.end());
    canvas.retire(me);
    TurtleBase::delete_turtle();
    // The pair comes apart first, so that the start tile's deletion does not come back here.
    if (StartTile* start = std::exchange(sttile, nullptr)) {
        start->turtle = nullptr;
        // The group holds the start tile and the whole chain below it, boxes' contents included,
        // so the turtle's program goes with it.
        start->delete_alltiles(make_movelist(start));
    }
}

// ---- The palette's sample turtles -------------------------------------------------------

void OrgTurtle::on_click_turtle(const CanvasEvent& event) {
    dummy = TurtleBase::create<TurtleBase>(canvas, event.x, event.y, color);
}

void OrgTurtle::on_drag_turtle(const CanvasEvent& event) {
    if (!dummy) return;
    canvas.set_coords(dummy->id, {event.x, event.y});
    dummy->move_eyes();
}

void OrgTurtle::on_release_turtle(const CanvasEvent& event) {
    if (!dummy) return;
    const Point p = dummy->position();
    // With five turtles on the stage a sixth is refused. Otherwise the drop must lie inside the
    // stage: at a width of 800, x from 200 to 750 is accepted.
    if (canvas.turtles.size() > 4) {
        canvas.msgtile(p.x, p.y, vocab::MSG("turtleErr1"));
    } else if (p.x < 200 || p.x > canvas.width - 50 || p.y < 0 || p.y > canvas.height - 50) {
        canvas.msgtile(50, 50, vocab::MSG("turtleErr2"));
    } else if (!dummy->trash_turtle()) {
        auto turtle = new_turtle(canvas, p.x, p.y, color);
        // The new turtle gets the same snapping and edge handling as a dragged one. The trash was
        // ruled out beforehand, because this call would otherwise delete the turtle before it is
        // entered in canvas.turtles.
        turtle->on_release_turtle(event);
        canvas.turtles.push_back(turtle);
    }
    dummy->delete_turtle();
    canvas.retire(dummy);
    dummy.reset();
}

void OrgTurtle::show_turtle() {
    for (platform::ItemId item : {id, id1, id2, id3, id4, id5})
        canvas.configure_item(item, Opt().set_hidden(false));
}

void OrgTurtle::hide_turtle() {
    for (platform::ItemId item : {id, id1, id2, id3, id4, id5})
        canvas.configure_item(item, Opt().set_hidden(true));
}

std::shared_ptr<MainTurtle> new_turtle(Workspace& canvas, double x, double y, const std::string& color) {
    // The order matters: creating the turtle clears nxtile, create_starttile() then points it at
    // the start tile, and draw_line() needs that tile in order to hide it.
    auto turtle = TurtleBase::create<MainTurtle>(canvas, x, y, color);
    turtle->create_starttile(x, y);
    turtle->draw_line(x, y);
    return turtle;
}

}  // namespace plovix

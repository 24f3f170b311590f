// The interpreter: a turtle runs its program one tile per step, straight from the tiles on
// the stage. All pending state (next tile, loop frames, call frames, variables) lives on
// the turtle, so a step never waits and the run loop can interleave turtles.

#include <cmath>

#include "common/constants.h"
#include "stage/workspace.h"
#include "tiles/box_tiles.h"
#include "tiles/module_tiles.h"
#include "tiles/start_tile.h"
#include "turtles/turtle.h"

namespace plovix {

using platform::Opt;

Tile* findnxtile(MainTurtle& turtle, Tile* tile) {
    // Walks out of as many finished boxes as end together, without recursion.
    while (tile) {
        Tile* box = tile->box_in;
        if (!box || tile->tile_next) return tile->tile_next;
        // The last tile of a box's chain: one pass of the box is done.
        if (turtle.loopcount.empty()) {
            // No frame for this box (the turtle came here some other way): just leave it.
            if (box->tile_next) return box->tile_next;
            tile = box;
            continue;
        }
        LoopFrame& frame = turtle.loopcount.back();
        frame.current += 1;
        if (frame.name) turtle.set_variables(*frame.name, Number(frame.current));
        if (frame.current <= frame.total) return box->box_next;
        if (frame.name) turtle.set_variables(*frame.name, Number(0));
        turtle.loopcount.pop_back();
        if (box->tile_next) return box->tile_next;
        tile = box;  // the box may itself be the last tile of an enclosing box
    }
    return nullptr;
}

void MainTurtle::setnxtile_callback() {
    while (!nxtile && !callback.empty()) {
        CallFrame frame = std::move(callback.back());
        callback.pop_back();
        nxtile = frame.back;
        var = std::move(frame.saved);
    }
}

void MainTurtle::setnxtile(Tile* done) {
    nxtile = done->is_box() ? done->box_next : findnxtile(*this, done);
    setnxtile_callback();
}

void MainTurtle::execute() {
    Tile* t = nxtile;
    if (!t) {
        if (callback.empty()) return;
        setnxtile_callback();
        if (!nxtile) return;
    } else if (t->cmd == Command::start) {
        start_dir = mark_dir = direction;
        start_xy = mark_xy = position();
        nxtile = t->tile_next;
        for (const auto& [variable, entry] : canvas.variables)
            var[variable] = entry.value;
        if (!nxtile) return;
    }
    carry_out(nxtile);
    if (stepflg) update_loop_label();
}

void MainTurtle::update_loop_label() {
    if (!nxtile || !nxtile->box_in || nxtile->box_in->cmd != Command::repeat) return;
    auto* repeat = dynamic_cast<RepTile*>(nxtile->box_in);
    if (!repeat || repeat->box_next != nxtile || loopcount.empty()) return;
    canvas.configure_item(repeat->vartx,
                          Opt().set_text(repeat->varname + "=" + std::to_string(loopcount.back().current)));
    repeat->refresh_varid();
}

void MainTurtle::structural_error(const std::string& message, Point point) {
    errorflg = true;
    canvas.msgdisp = true;
    nxtile = nullptr;
    canvas.msgtile(point.x, point.y, message);
}

namespace {

// A box as the message placement needs it; hidden tiles (script view off) have no
// bounding box, and their corners serve instead.
platform::Box item_box(Workspace& canvas, platform::ItemId id) {
    if (auto box = canvas.bounding_box(id)) return *box;
    const auto c = canvas.get_coords(id);
    return c.size() == 4 ? platform::Box{c[0], c[1], c[2], c[3]} : platform::Box{};
}

}  // namespace

void MainTurtle::carry_out(Tile* t) {
    if (observer) observer(*this, *t);
    const CommandRow& row = t->row();
    switch (row.step) {
        case Step::move: {
            const double steps = row.sign * t->calc_num(*this).value();
            // A move that would carry the turtle past every place a drawing can be kept
            // stops it as a bad operand does, where it stands.
            if (!move(steps)) t->report_bad_operand(*this, t->argument_box(0));
            break;
        }
        case Step::turn:
            turn(row.sign * t->calc_num(*this).value());
            break;
        case Step::face_up:
            direction = -90;
            move_eyes();
            break;
        case Step::pen_colour:
            pencolor = t->option.empty() ? pencolor : t->option.front();
            pendown = pencolor != "white";
            break;
        case Step::stamp:
            if (t->option.empty() || t->option.front() != "white") stamp();
            break;
        case Step::pen_up:
            pendown = false;
            break;
        case Step::clear:
            clear_pen();
            break;
        case Step::mark:
            mark();
            break;
        case Step::to_mark:
            mark_return(mark_xy, mark_dir, false);
            break;
        case Step::to_mark_pen:
            mark_return(mark_xy, mark_dir, true);
            break;
        case Step::to_start:
            mark_return(start_xy, start_dir, true);
            break;
        case Step::module:
            if (!t->tile_next) {
                const platform::Box b = item_box(canvas, t->rect_id);
                structural_error(vocab::MSG("moduleErr1"), {b.x1 + 20, b.y2 - 5});
                return;
            }
            break;
        case Step::call:
            run_call(t);
            return;
        case Step::repeat:
            run_repeat(t);
            return;
        case Step::branch:
            run_if(t);
            return;
        case Step::begin:
        case Step::nothing:
            break;
    }
    setnxtile(t);
}

void MainTurtle::run_call(Tile* c) {
    auto* call = dynamic_cast<CallTile*>(c);
    Tile* module = call ? call->callmodule : nullptr;
    if (!module || module->deleted) {
        const platform::Box b = item_box(canvas, c->rect_id);
        structural_error(vocab::MSG("moduleErr1"), {b.x1 + 20, b.y2 - 5});
        return;
    }
    if (callback.size() >= kMaxCallDepth) {
        const platform::Box b = item_box(canvas, c->rect_id);
        structural_error(vocab::MSG("callErr1"), {b.x1 + 20, b.y2 - 5});
        return;
    }
    std::map<std::string, Number> caller = var;
    // Moving past the call first: a call that ends a module body returns from that module
    // before it enters the next, so endless recursion at the end keeps one frame.
    setnxtile(c);
    callback.push_back({c->module_number(), nxtile, var});
    var = std::move(caller);  // the arguments see the variables at the call's place
    std::map<std::string, Number> parameters;
    const std::vector<std::string>* names = module->parameters();
    for (std::size_t i = 0; names && i < names->size() && i < 3; ++i)
        parameters[(*names)[i]] = c->calc_num(*this, static_cast<int>(i) + 1);
    var = std::move(parameters);
    nxtile = module;
}

void MainTurtle::run_repeat(Tile* r) {
    if (!r->box_next) {
        const platform::Box b = item_box(canvas, r->rectbg_id);
        structural_error(vocab::MSG("repeatErr1"), {b.x1 + 20, b.y1 + 10});
        return;
    }
    const double count = std::trunc(r->calc_num(*this).value());
    // Counts beyond any child's patience are still counts: keep them whole without overflow.
    // Evaluation gives finite values only; a NaN would still count as no pass.
    const std::int64_t passes = !(count > 0)    ? 0
                                : count >= 9e18 ? INT64_MAX
                                                : static_cast<std::int64_t>(count);
    if (passes == 0) {
        nxtile = findnxtile(*this, r);
        setnxtile_callback();
        return;
    }
    const std::string variable = r->loop_variable();
    loopcount.push_back({1, passes, variable.empty() ? std::nullopt : std::optional<std::string>(variable)});
    if (!variable.empty()) set_variables(variable, Number(1));
    setnxtile(r);
}

void MainTurtle::run_if(Tile* f) {
    if (!f->box_next) {
        const platform::Box b = item_box(canvas, f->rectbg_id);
        structural_error(vocab::MSG("ifErr1"), {b.x1 + 20, b.y1 + 10});
        return;
    }
    auto* box = dynamic_cast<IfTile*>(f);
    if (box && box->condition_holds(*this)) {
        loopcount.push_back({1, 1, std::nullopt});
        nxtile = f->box_next;
    } else {
        nxtile = findnxtile(*this, f);
    }
    setnxtile_callback();
}

}  // namespace plovix

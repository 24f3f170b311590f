// The interpreter: a turtle runs its program one tile per step, straight from the tiles.
// All pending state (next tile, loop frames, call frames, variables) lives on the turtle, so
// a step never waits and the scheduler can interleave turtles.

#include "program/interpreter.h"

#include <cmath>

#include "common/constants.h"
#include "program/chains.h"
#include "program/evaluation.h"
#include "program/history.h"
#include "program/layout.h"
#include "project/limits.h"

namespace plovix::program {

void message(const Program& program, const char* key, Point at, bool keep, Id turtle) {
    Notice notice{Change::message};
    notice.at = at;
    notice.flag = keep;
    notice.text = vocab::MSG(key);
    notice.turtle = turtle;
    program.announce(notice);
}

// ---- Motions ------------------------------------------------------------------------------

void init_para(Turtle& t) {
    t.pendown = false;
    t.nxtile = 0;
    t.loopcount.clear();
    t.callback.clear();
    t.mark_dir.reset();
    t.mark_xy.reset();
    t.start_dir.reset();
    t.start_xy.reset();
    t.errorflg = false;
}

namespace {

// Says what was drawn where exactly: the store keeps the key rounded, the stage draws the
// mark where the turtle went.
void drew(const Program& program, const Turtle& t, Box where) {
    Notice notice{Change::drew};
    notice.turtle = t.id;
    notice.box = where;
    program.announce(notice);
}

void draw_segment(Program& program, Turtle& t, Point from, Point to) {
    if (!t.pen().add(PenStore::key(from.x, from.y, to.x, to.y), t.pencolor)) return;
    drew(program, t, {from.x, from.y, to.x, to.y});
    program.modified();
}

// A turtle that a run or a button moved, turned or cleared changes what Save writes.
void moved(Program& program, const Turtle& t) {
    program.announce(Change::turtle_moved, 0, t.id);
    program.modified();
}

}  // namespace

bool move(Program& program, Turtle& t, double steps) {
    const Point from = t.position();
    const Point step = forward(steps, t.direction);
    if (std::fabs(from.x + step.x) > project::kTurtleReach ||
        std::fabs(from.y + step.y) > project::kTurtleReach)
        return false;
    t.x += step.x;
    t.y += step.y;
    if (step.x != 0 || step.y != 0) {
        moved(program, t);
    } else {
        program.announce(Change::turtle_moved, 0, t.id);
    }
    if (t.pendown) draw_segment(program, t, from, t.position());
    return true;
}

namespace {

void face(Program& program, Turtle& t, double heading) {
    const bool turned = t.direction != heading;
    t.direction = heading;
    if (turned) {
        moved(program, t);
    } else {
        program.announce(Change::turtle_moved, 0, t.id);
    }
}

}  // namespace

void turn(Program& program, Turtle& t, double degrees) {
    face(program, t, caldir(t.direction + degrees));
}

void stamp(Program& program, Turtle& t) {
    const Tile* tile = program.tile(t.nxtile);
    if (!tile || tile->option.empty()) return;
    const double r = project::kStampRadius;
    if (!t.pen().add(PenStore::key(t.x - r, t.y - r, t.x + r, t.y + r), "*" + tile->option.front())) return;
    drew(program, t, {t.x - r, t.y - r, t.x + r, t.y + r});
    program.modified();
}

void mark(Turtle& t) {
    t.mark_dir = t.direction;
    t.mark_xy = t.position();
}

void mark_return(Program& program, Turtle& t, const std::optional<Point>& at,
                 const std::optional<double>& heading, bool draw) {
    if (!at || !heading) return;
    const Point from = t.position();
    const bool still = from == *at && t.direction == *heading;
    t.direction = *heading;
    t.x = at->x;
    t.y = at->y;
    if (still) {
        program.announce(Change::turtle_moved, 0, t.id);
    } else {
        moved(program, t);
    }
    if (t.pendown && draw) draw_segment(program, t, from, t.position());
}

void clear_pen(Program& program, Turtle& t) {
    const bool drawn = !t.penline->empty();
    if (drawn) t.penline = std::make_shared<PenStore>();
    program.announce(Change::pen_cleared, 0, t.id);
    if (drawn) program.modified();
}

void move_line(Program& program, Id id) {
    const Turtle* t = program.turtle(id);
    const Tile* start = t ? program.tile(t->sttile) : nullptr;
    if (!start) return;
    Notice notice{Change::link_line};
    notice.turtle = id;
    notice.box = {t->x, t->y, start->x + 30, start->y};
    program.announce(notice);
}

void show_halo(Program& program, Id id) {
    if (!program.flags.scriptshow) return;
    move_line(program, id);
    Notice notice{Change::halo};
    notice.turtle = id;
    notice.flag = true;
    program.announce(notice);
}

void hide_halo(Program& program, Id id) {
    Notice notice{Change::halo};
    notice.turtle = id;
    program.announce(notice);
}

// ---- The interpreter --------------------------------------------------------------------

Id findnxtile(Program& program, Turtle& turtle, Id id) {
    // Walks out of as many finished boxes as end together, without recursion.
    for (const Tile* tile = program.tile(id); tile;) {
        const Tile* box = program.tile(tile->box_in);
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
        if (frame.name) set_variables(turtle, *frame.name, Number(frame.current));
        if (frame.current <= frame.total) return box->box_next;
        if (frame.name) set_variables(turtle, *frame.name, Number(0));
        turtle.loopcount.pop_back();
        if (box->tile_next) return box->tile_next;
        tile = box;  // the box may itself be the last tile of an enclosing box
    }
    return 0;
}

void setnxtile_callback(Turtle& turtle) {
    while (!turtle.nxtile && !turtle.callback.empty()) {
        CallFrame frame = std::move(turtle.callback.back());
        turtle.callback.pop_back();
        turtle.nxtile = frame.back;
        turtle.var = std::move(frame.saved);
    }
}

void setnxtile(Program& program, Turtle& turtle, Id done) {
    const Tile* t = program.tile(done);
    turtle.nxtile = t && t->is_box() ? t->box_next : findnxtile(program, turtle, done);
    setnxtile_callback(turtle);
}

namespace {

// A structural error: the message at `at`, the run stops.
void structural_error(Program& program, Turtle& turtle, const char* key, Point at) {
    turtle.errorflg = true;
    turtle.nxtile = 0;
    message(program, key, at, true, turtle.id);
}

Point below_body(const Tile& t) {
    return {t.x + 20, t.y + t.height - 1 - 5};
}

Point inside_box(const Tile& t) {
    return {t.x + 19 + 20, t.y + 24 + 10};
}

void run_call(Program& program, Turtle& turtle, const Tile& call) {
    const Tile* module = program.find_module(call.module_number());
    if (!module) {
        structural_error(program, turtle, "moduleErr1", below_body(call));
        return;
    }
    if (turtle.callback.size() >= kMaxCallDepth) {
        structural_error(program, turtle, "callErr1", below_body(call));
        return;
    }
    std::map<std::string, Number> caller = turtle.var;
    // Moving past the call first: a call that ends a module body returns from that module
    // before it enters the next, so endless recursion at the end keeps one frame.
    setnxtile(program, turtle, call.id);
    turtle.callback.push_back({call.module_number(), turtle.nxtile, turtle.var});
    turtle.var = std::move(caller);  // the arguments see the variables at the call's place
    std::map<std::string, Number> parameters;
    const std::vector<std::string> names = module->parameters;
    const Id module_id = module->id;
    for (std::size_t i = 0; i < names.size() && i < 3; ++i)
        parameters[names[i]] = calc_num(program, turtle, call, static_cast<int>(i) + 1);
    turtle.var = std::move(parameters);
    turtle.nxtile = module_id;
}

void run_repeat(Program& program, Turtle& turtle, const Tile& repeat) {
    if (!repeat.box_next) {
        structural_error(program, turtle, "repeatErr1", inside_box(repeat));
        return;
    }
    const double count = std::trunc(calc_num(program, turtle, repeat).value());
    // Counts beyond any child's patience are still counts: keep them whole without overflow.
    // Evaluation gives finite values only; a NaN would still count as no pass.
    const std::int64_t passes = !(count > 0)    ? 0
                                : count >= 9e18 ? INT64_MAX
                                                : static_cast<std::int64_t>(count);
    if (passes == 0) {
        turtle.nxtile = findnxtile(program, turtle, repeat.id);
        setnxtile_callback(turtle);
        return;
    }
    const std::string variable = repeat.varname;
    turtle.loopcount.push_back(
        {1, passes, variable.empty() ? std::nullopt : std::optional<std::string>(variable)});
    if (!variable.empty()) set_variables(turtle, variable, Number(1));
    setnxtile(program, turtle, repeat.id);
}

void run_if(Program& program, Turtle& turtle, const Tile& box) {
    if (!box.box_next) {
        structural_error(program, turtle, "ifErr1", inside_box(box));
        return;
    }
    if (condition_holds(program, turtle, box)) {
        turtle.loopcount.push_back({1, 1, std::nullopt});
        turtle.nxtile = box.box_next;
    } else {
        turtle.nxtile = findnxtile(program, turtle, box.id);
    }
    setnxtile_callback(turtle);
}

void carry_out(Program& program, Turtle& turtle, const Tile& t) {
    if (program.observer) program.observer(turtle, t);
    const CommandRow& row = t.row();
    switch (row.step) {
        case Step::move: {
            const double steps = row.sign * calc_num(program, turtle, t).value();
            // A move that would carry the turtle past every place a drawing can be kept
            // stops it as a bad operand does, where it stands.
            if (!move(program, turtle, steps)) report_bad_operand(program, turtle, t, 0);
            break;
        }
        case Step::turn:
            turn(program, turtle, row.sign * calc_num(program, turtle, t).value());
            break;
        case Step::face_up:
            face(program, turtle, -90);
            break;
        case Step::pen_colour:
            turtle.pencolor = t.option.empty() ? turtle.pencolor : t.option.front();
            turtle.pendown = turtle.pencolor != "white";
            break;
        case Step::stamp:
            if (t.option.empty() || t.option.front() != "white") stamp(program, turtle);
            break;
        case Step::pen_up:
            turtle.pendown = false;
            break;
        case Step::clear:
            clear_pen(program, turtle);
            break;
        case Step::mark:
            mark(turtle);
            break;
        case Step::to_mark:
            mark_return(program, turtle, turtle.mark_xy, turtle.mark_dir, false);
            break;
        case Step::to_mark_pen:
            mark_return(program, turtle, turtle.mark_xy, turtle.mark_dir, true);
            break;
        case Step::to_start:
            mark_return(program, turtle, turtle.start_xy, turtle.start_dir, true);
            break;
        case Step::module:
            if (!t.tile_next) {
                structural_error(program, turtle, "moduleErr1", below_body(t));
                return;
            }
            break;
        case Step::call:
            run_call(program, turtle, t);
            return;
        case Step::repeat:
            run_repeat(program, turtle, t);
            return;
        case Step::branch:
            run_if(program, turtle, t);
            return;
        case Step::begin:
        case Step::nothing:
            break;
    }
    setnxtile(program, turtle, t.id);
}

void update_loop_label(Program& program, Turtle& turtle) {
    const Tile* next = program.tile(turtle.nxtile);
    Tile* repeat = next ? program.tile(next->box_in) : nullptr;
    if (!repeat || repeat->command != Command::repeat || repeat->box_next != next->id ||
        turtle.loopcount.empty())
        return;
    repeat->label = repeat->varname + "=" + std::to_string(turtle.loopcount.back().current);
    refresh_varid(program, repeat->id);
}

}  // namespace

void execute(Program& program, Turtle& turtle) {
    const Tile* t = program.tile(turtle.nxtile);
    if (!t) {
        if (turtle.callback.empty()) return;
        setnxtile_callback(turtle);
        if (!program.tile(turtle.nxtile)) return;
    } else if (t->command == Command::start) {
        turtle.start_dir = turtle.mark_dir = turtle.direction;
        turtle.start_xy = turtle.mark_xy = turtle.position();
        turtle.nxtile = t->tile_next;
        for (const auto& [name, entry] : program.variables)
            turtle.var[name] = entry.value;
        if (!turtle.nxtile) return;
    }
    carry_out(program, turtle, *program.tile(turtle.nxtile));
    if (turtle.stepflg) update_loop_label(program, turtle);
}

bool run_pass(Program& program) {
    bool ran = false;
    // By id: an event between passes may take a turtle away, never during one.
    const std::vector<Id> order = program.turtles;
    for (Id id : order) {
        Turtle* turtle = program.turtle(id);
        Tile* start = turtle ? program.tile(turtle->sttile) : nullptr;
        if (!start) continue;
        Notice image{Change::run_state};
        image.tile = start->id;
        image.turtle = id;
        if (!turtle->nxtile || start->runflg == RunFlag::waiting || turtle->errorflg) {
            program.announce(image);
            show_halo(program, id);
            start->runflg = RunFlag::waiting;
            move(program, *turtle, 0);
        } else {
            image.flag = true;
            program.announce(image);
            hide_halo(program, id);
            ran = true;
            execute(program, *turtle);
        }
    }
    return ran;
}

// ---- The run controls -------------------------------------------------------------------

void reset_varid(Program& program) {
    for (Id id : program.tiles) {
        Tile& t = *program.tile(id);
        if (t.command != Command::repeat) continue;
        t.label.clear();
        refresh_varid(program, id);
    }
}

namespace {

// The one way a turtle starts: running from its start tile, with a fresh run state.
void start_turtle(Turtle& turtle, Tile& start) {
    turtle.stepflg = false;
    start.runflg = RunFlag::running;
    init_para(turtle);
    turtle.nxtile = start.id;
}

// The one way a turtle is cleared: its drawings go and it faces up where it stands, stopped.
void clear_turtle(Program& program, Turtle& turtle) {
    clear_pen(program, turtle);
    face(program, turtle, -90);
    turtle.nxtile = 0;
}

}  // namespace

bool b_start(Program& program, Id start_tile) {
    Tile* start = program.tile(start_tile);
    Turtle* turtle = program.owner(start_tile);
    if (!start || !turtle) return false;
    turtle->stepflg = false;
    program.announce(Change::step_mark);
    if (start->runflg == RunFlag::waiting) {
        reset_varid(program);
        start_turtle(*turtle, *start);
        // Joins a run that goes on at its next pass; otherwise one must begin.
        return !program.loopstatus;
    }
    start->runflg = RunFlag::waiting;
    return false;
}

void b_step(Program& program, Id start_tile) {
    Tile* start = program.tile(start_tile);
    Turtle* turtle = program.owner(start_tile);
    if (!start || !turtle) return;
    if (program.paused && start->runflg == RunFlag::running) {
        // One step of the paused run, as its next pass would make it; a turtle with nothing
        // left to do ends with the first pass after Resume.
        if (!turtle->nxtile || turtle->errorflg) return;
        execute(program, *turtle);
        program.announce(Change::run_step, start_tile, turtle->id);
        return;
    }
    if (start->runflg != RunFlag::waiting) return;
    turtle->stepflg = true;
    execute(program, *turtle);
    if (turtle->errorflg) {
        init_para(*turtle);
        return;
    }
    move_line(program, turtle->id);
    program.announce(Change::turtle_moved, 0, turtle->id);  // the figure rises
    if (!turtle->nxtile) turtle->nxtile = start_tile;
    // The marker sits on the tile that the next press carries out.
    const Tile* marked = program.tile(turtle->nxtile == start_tile ? start->tile_next : turtle->nxtile);
    if (!marked) return;
    Notice mark{Change::step_mark};
    mark.tile = marked->id;
    mark.box = {marked->x + 2, marked->y + 2, marked->x + 9, marked->y + 30 - 8};
    program.announce(mark);
}

void b_clear(Program& program, Id start_tile) {
    const EditStep step(program, "stepClear", Command::start, turtle_heading | turtle_pen);
    program.announce(Change::step_mark);
    Turtle* turtle = program.owner(start_tile);
    if (!turtle) return;
    clear_turtle(program, *turtle);
    program.announce(Change::palette_raise);
    turtle->callback.clear();
    reset_varid(program);
}

void start_all(Program& program) {
    for (Id id : program.turtles) {
        Turtle& turtle = *program.turtle(id);
        Tile* start = program.tile(turtle.sttile);
        if (start && start->runflg != RunFlag::running) start_turtle(turtle, *start);
    }
}

void stop_all(Program& program) {
    for (Id id : program.turtles)
        if (Tile* start = program.tile(program.turtle(id)->sttile)) start->runflg = RunFlag::waiting;
}

void clear_all(Program& program) {
    const EditStep step(program, "clearAll", Command::unknown, turtle_heading | turtle_pen);
    reset_varid(program);
    for (Id id : program.turtles)
        clear_turtle(program, *program.turtle(id));
}

}  // namespace plovix::program

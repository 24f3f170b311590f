/*
 * Builds small tile programs, runs them through the start button's loop or step by step, and
 * checks what the turtles did. The evidence is the trace, with entries such as "1:move" for turtle
 * and command, together with positions, pen marks, messages and the state of the buttons. An
 * observer set on a turtle is told of its tiles during a run; tests use it to record variables or
 * to interfere at a chosen step. Unless told otherwise a turtle starts at (400, 300) with
 * direction -90, which is up, so moving forward makes y smaller.
 */
#include <gtest/gtest.h>

#include "common/constants.h"
#include "program_fixture.h"

using namespace plovix;
using plovix::testing::ProgramFixture;

namespace {

struct Interpreter : ProgramFixture {
    // The value of a variable at every "move" the turtle makes.
    std::vector<std::string> values_at_moves(MainTurtle* t, const std::string& variable) {
        // The observer writes into this local list and stays on the turtle afterwards, so the
        // turtle may not run again after this call without a new observer. A variable that does
        // not exist at a move is recorded as "-".
        std::vector<std::string> values;
        t->observer = [&values, variable](const MainTurtle& turtle, const Tile& tile) {
            if (tile.command != "move") return;
            auto it = turtle.var.find(variable);
            values.push_back(it == turtle.var.end() ? "-" : it->second.text());
        };
        run(t);
        return values;
    }
};

}  // namespace

TEST_F(Interpreter, TwoTurtlesTakeTurnsOneStepEach) {
    MainTurtle* a = turtle(300, 300, "a");
    // add returns the new tile, so nesting the calls hangs the turn under the move.
    add(add(a->sttile, "move", {"10"}), "right", {"90"});
    MainTurtle* b = turtle(600, 300, "b");
    add(add(b->sttile, "move", {"10"}), "right", {"90"});
    // run starts only the turtle it is given. The other one is made ready by hand: marked as
    // running, its state reset and its next tile set to its start tile. The shared loop then
    // serves both in turn.
    b->sttile->runflg = "running";
    b->init_para();
    b->nxtile = b->sttile;
    run(a);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:move", "b:move", "a:right", "b:right"}));
    EXPECT_FALSE(canvas().loopstatus);
    EXPECT_EQ(a->sttile->runflg, "waiting");
    EXPECT_EQ(canvas().startb_disp, "start");
}

TEST_F(Interpreter, AProgramOfOneMoveEndsAtTheNextPass) {
    MainTurtle* t = turtle();
    add(t->sttile, "move", {"50"});
    const auto before = passes();
    run(t);
    // The first pass makes the move, and the second finds nothing left to do and ends the run.
    EXPECT_EQ(passes() - before, 2u);
    EXPECT_EQ(t->position(), (Point{400, 250}));
    EXPECT_EQ(t->penline.size(), 0u) << "a run starts with the pen up";
}

TEST_F(Interpreter, ARepeatCountsItsVariableUpAndClearsIt) {
    MainTurtle* t = turtle();
    Tile* box = add(t->sttile, "repeat", {"3"});
    // The last argument puts the tile inside the box; without it the tile goes below the box.
    add(box, "move", {"D"}, true);
    EXPECT_EQ(values_at_moves(t, "D"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(t->var.at("D").text(), "0");
    // The variable is also the distance, so the turtle climbs 1 + 2 + 3 = 6, from 300 to 294.
    // After the loop the variable still exists and reads 0.
    EXPECT_EQ(t->position(), (Point{400, 294}));
}

TEST_F(Interpreter, RepeatCountsAreCutToWholePassesAndNegativeCountsSkip) {
    struct Case {
        Option count;
        std::size_t moves;
    };
    // Counts are cut, not rounded: 1 ÷ 2 is 0.5 and gives no pass, 10 ÷ 4 is 2.5 and gives two. A
    // count of zero or less skips the box without an error.
    for (const Case& c : {Case{{"0"}, 0}, Case{{"-3"}, 0}, Case{{"1", "÷", "2"}, 0},
                          Case{{"10", "÷", "4"}, 2}, Case{{"2"}, 2}}) {
        trace.clear();
        MainTurtle* t = turtle();
        Tile* box = add(t->sttile, "repeat", c.count);
        add(box, "move", {"5"}, true);
        add(box, "left", {"5"});
        run(t);
        // The trace names a turtle by its number, which for the one just made equals the number of
        // turtles. The trace is cleared for each case so that earlier moves are not counted.
        EXPECT_EQ(std::count(trace.begin(), trace.end(), std::to_string(canvas().turtles.size()) + ":move"),
                  static_cast<long>(c.moves))
            << c.count.front();
        EXPECT_EQ(trace.back(), std::to_string(canvas().turtles.size()) + ":left")
            << "the tile after the box runs";
        EXPECT_FALSE(t->errorflg);
        t->delete_turtle();
    }
}

TEST_F(Interpreter, AnIfThatEndsARepeatsBoxFinishesThePass) {
    MainTurtle* t = turtle();
    Tile* box = add(t->sttile, "repeat", {"3"});
    Tile* first = add(box, "move", {"1"}, true);
    Tile* iff = add(first, "if", {"D", ">", "1"});
    add(iff, "right", {"90"}, true);
    add(box, "left", {"1"});
    run(t);
    // In the first pass D is 1, so the condition fails and the turn is skipped. With nothing after
    // the if, control goes straight back to the move. Passes two and three turn as well, and the
    // tile below the box runs once at the end. The repeat itself is traced only on entry.
    EXPECT_EQ(trace, (std::vector<std::string>{"1:repeat", "1:move", "1:if", "1:move", "1:if", "1:right",
                                               "1:move", "1:if", "1:right", "1:left"}));
}

TEST_F(Interpreter, ACallPassesItsArgumentsAndTheModuleSeesOnlyItsParameters) {
    MainTurtle* t = turtle();
    auto* module = static_cast<ModuleTile*>(add(nullptr, "module"));
    module->varname = {"A", "B"};
    add(module, "move", {"A", "+", "B"});
    Tile* box = add(t->sttile, "repeat", {"2"});
    auto* call = static_cast<CallTile*>(add(box, "call", {}, true));
    // Arguments are worked out with the caller's variables and matched to parameters by position:
    // D × 10 goes to A and 1 to B. The module has no third parameter, so 99 is dropped without an
    // error.
    call->args = {Option{"D", "×", "10"}, Option{"1"}, Option{"99"}};
    std::vector<std::string> seen;
    t->observer = [&](const MainTurtle& turtle, const Tile& tile) {
        if (tile.command != "move") return;
        std::string vars;
        // Lists every variable the turtle has inside the module, so a D leaking in from the caller
        // would show up in the text.
        for (const auto& [name, value] : turtle.var)
            vars += name + "=" + value.text() + " ";
        seen.push_back(vars);
    };
    run(t);
    EXPECT_EQ(seen, (std::vector<std::string>{"A=10 B=1 ", "A=20 B=1 "}));
    EXPECT_FALSE(t->errorflg);
    EXPECT_EQ(t->var.at("D").text(), "0");
    // The module moves A + B each time: 10 + 1 = 11, then 20 + 1 = 21. D reads 0 above because the
    // caller's variables are back after the calls.
    EXPECT_DOUBLE_EQ(t->position().y, 300 - 11 - 21);
}

TEST_F(Interpreter, ACallAtTheEndOfAModuleKeepsOneFrameOtherRecursionGrows) {
    for (bool at_end : {true, false}) {
        MainTurtle* t = turtle();
        auto* module = static_cast<ModuleTile*>(add(nullptr, "module"));
        Tile* body = add(module, "move", {"0"});
        Tile* call = add(body, "call", {std::to_string(module->module_id)});
        static_cast<CallTile*>(call)->callmodule = module;
        // A tile after the call gives each level something to come back to, so its frame has to be
        // kept.
        if (!at_end) add(call, "right", {"1"});
        auto* start_call =
            static_cast<CallTile*>(add(t->sttile, "call", {std::to_string(module->module_id)}));
        start_call->callmodule = module;
        std::size_t deepest = 0, steps = 0;
        t->observer = [&](const MainTurtle& turtle, const Tile&) {
            deepest = std::max(deepest, turtle.callback.size());
            // Stop the endless program after a while.
            if (++steps == 300) turtle.sttile->runflg = "waiting";
        };
        run(t);
        if (at_end) {
            // The one frame belongs to the call from the start tile's chain; the module's call to
            // itself, being last, adds none.
            EXPECT_EQ(deepest, 1u);
        } else {
            EXPECT_GT(deepest, 50u);
        }
        t->delete_turtle();
    }
}

TEST_F(Interpreter, RecursionStopsAtTheDeepestCallWithAMessageAtTheCall) {
    MainTurtle* t = turtle();
    auto* module = static_cast<ModuleTile*>(add(nullptr, "module"));
    auto* call = static_cast<CallTile*>(add(module, "call", {std::to_string(module->module_id)}));
    call->callmodule = module;
    add(call, "right", {"1"});  // after the call: every call waits for the one it made
    static_cast<CallTile*>(add(t->sttile, "call", {std::to_string(module->module_id)}))->callmodule = module;
    // Step by step: a paced run would take minutes to go this deep.
    t->init_para();
    t->nxtile = t->sttile;
    std::size_t steps = 0;
    // The step limit ends the loop even if the error never comes, and the assertion below then
    // reports it.
    while (!t->errorflg && steps++ < 3 * kMaxCallDepth)
        t->execute();
    ASSERT_TRUE(t->errorflg);
    EXPECT_EQ(t->callback.size(), kMaxCallDepth);
    EXPECT_EQ(t->nxtile, nullptr);
    EXPECT_EQ(message(), "\n " + vocab::MSG("callErr1") + " \n");
    const auto box = canvas().bounding_box(call->rect_id);
    // The message is anchored at the call tile, 20 right of its left edge and 5 above its bottom,
    // then shown 20 lower.
    EXPECT_EQ(canvas().get_coords(canvas().msgtx), (std::vector<double>{box->x1 + 20, box->y2 - 5 + 20}));
}

TEST_F(Interpreter, GotostartDrawsBackAndGomarkNeverDraws) {
    MainTurtle* t = turtle();
    Tile* last = add(t->sttile, "pendown", {"red"});
    last = add(last, "move", {"30"});
    last = add(last, "right", {"90"});
    last = add(last, "move", {"40"});
    last = add(last, "gotostart");
    run(t);
    EXPECT_EQ(t->position(), (Point{400, 300}));
    EXPECT_DOUBLE_EQ(t->direction, -90);
    EXPECT_EQ(t->penline.size(), 4u);  // two moves, the line back, and the standing mark
    const auto back = t->penline.entry(2);
    // Up 30 from (400, 300) leads to (400, 270), and 40 to the right leads to (440, 270). The line
    // back runs from there to the start.
    EXPECT_EQ(back.numbers, (std::array<double, 4>{440, 270, 400, 300}));

    MainTurtle* u = turtle(700, 300);
    last = add(u->sttile, "pendown", {"red"});
    last = add(last, "mark");
    last = add(last, "move", {"30"});
    // The pen is still down here, yet the jump back leaves no entry. The gotomark at the end
    // returns to the same mark and does leave a line.
    last = add(last, "gomark");
    last = add(last, "move", {"10"});
    last = add(last, "gotomark");
    run(u);
    EXPECT_EQ(u->position(), (Point{700, 300}));
    EXPECT_EQ(u->penline.size(), 4u);  // move 30, move 10, the line back to the mark, standing still
}

TEST_F(Interpreter, WhitePenLiftsThePenAndAWhiteStampDoesNothing) {
    MainTurtle* t = turtle();
    Tile* last = add(t->sttile, "pendown", {"white"});
    last = add(last, "move", {"30"});
    last = add(last, "stamp", {"white"});
    last = add(last, "stamp", {"green"});
    run(t);
    EXPECT_FALSE(t->pendown);
    // The move adds nothing because the pen is up, and neither does the white stamp, so the green
    // one is the only entry. It is asserted because entry 0 is read next.
    ASSERT_EQ(t->penline.size(), 1u);
    EXPECT_EQ(t->penline.entry(0).value, "*green");
}

TEST_F(Interpreter, ErrorsShowTheirMessageAtTheTileAndStopTheTurtle) {
    struct Case {
        std::string what;
        const char* key;
    };
    for (const Case& c :
         {Case{"empty repeat", "repeatErr1"}, Case{"empty if", "ifErr1"}, Case{"empty module", "moduleErr1"},
          Case{"no module", "moduleErr1"}, Case{"bad operand", "paraErr1"}}) {
        trace.clear();
        // Cleared for each case, so that the check on it below proves this case put up its own
        // message.
        canvas().msgdisp = false;
        MainTurtle* t = turtle();
        Tile* culprit = nullptr;
        platform::Box where;
        if (c.what == "empty repeat" || c.what == "empty if") {
            culprit = add(t->sttile, c.what == "empty if" ? "if" : "repeat",
                          c.what == "empty if" ? Option{"1", "=", "1"} : Option{"2"});
            where = *canvas().bounding_box(culprit->rectbg_id);
            where = {where.x1 + 20, where.y1 + 10, 0, 0};
        } else if (c.what == "empty module") {
            auto* module = add(nullptr, "module");
            culprit = add(t->sttile, "call", {std::to_string(module->module_number())});
            static_cast<CallTile*>(culprit)->callmodule = module;
            // The call is the tile that fails, but the message belongs at the empty module, so the
            // place is taken from the module.
            const auto b = *canvas().bounding_box(module->rect_id);
            where = {b.x1 + 20, b.y2 - 5, 0, 0};
        } else if (c.what == "no module") {
            culprit = add(t->sttile, "call", {"7"});
            const auto b = *canvas().bounding_box(culprit->rect_id);
            where = {b.x1 + 20, b.y2 - 5, 0, 0};
        } else {
            culprit = add(t->sttile, "move", {"Z"});
            // A bad operand is reported at the lower right corner of the option box that holds it,
            // not at the tile.
            const auto b = canvas().get_coords(culprit->optionbox_id);
            where = {b[2], b[3], 0, 0};
        }
        // Hung below the failing tile, so a turn in the trace would mean the turtle went on after
        // the error.
        add(culprit, "right", {"5"});
        run(t);
        EXPECT_EQ(message(), "\n " + vocab::MSG(c.key) + " \n") << c.what;
        const auto text = *canvas().bounding_box(canvas().msgtx);
        EXPECT_DOUBLE_EQ(text.x1, where.x1) << c.what;
        // The message is compared by its left edge and its middle height, which makes the check
        // independent of the size of its text.
        EXPECT_DOUBLE_EQ((text.y1 + text.y2) / 2, where.y1 + 20) << c.what;
        EXPECT_EQ(std::count(trace.begin(), trace.end(), std::to_string(canvas().turtles.size()) + ":right"),
                  0)
            << c.what << ": the turtle stops";
        EXPECT_TRUE(canvas().msgdisp) << c.what;
        EXPECT_EQ(t->sttile->runflg, "waiting");
        t->delete_turtle();
    }
}

TEST_F(Interpreter, AConditionWithoutAComparisonStopsTheTurtleSilently) {
    MainTurtle* t = turtle();
    Tile* iff = add(t->sttile, "if", {"5"});
    add(iff, "move", {"5"}, true);
    add(iff, "right", {"5"});
    run(t);
    // Neither the tile in the box nor the one below it runs: a missing comparison counts as
    // neither true nor false.
    EXPECT_EQ(trace, (std::vector<std::string>{"1:if"}));
    EXPECT_EQ(message(), "");
}

TEST_F(Interpreter, SteppingMarksTheNextTileAndShowsLoopLabels) {
    // The loop labels show their values only with this switched on.
    canvas().parashow = true;
    MainTurtle* t = turtle();
    auto* box = static_cast<RepTile*>(add(t->sttile, "repeat", {"2"}));
    Tile* inner = add(box, "move", {"10"}, true);
    StartTile* start = t->sttile;
    // True when the marker is visible and sits as a 7 by 20 bar, 2 pixels in from the top left
    // corner of the tile's body.
    auto marker_on = [&](Tile* tile) {
        if (canvas().is_hidden(canvas().tilepointer)) return false;
        const auto b = tile->body();
        return canvas().get_coords(canvas().tilepointer) ==
               std::vector<double>{b[0] + 2, b[1] + 2, b[0] + 9, b[1] + 22};
    };
    start->b_step({});  // start tile and the repeat: the box is entered
    EXPECT_TRUE(marker_on(inner));
    EXPECT_EQ(canvas().item_option(box->vartx, "text"), "D=1");
    // One step makes the first move and also returns to the top of the box, so the label already
    // shows the second pass.
    start->b_step({});
    EXPECT_EQ(canvas().item_option(box->vartx, "text"), "D=2");
    EXPECT_TRUE(marker_on(inner));
    start->b_step({});  // the loop is left and the program ends
    EXPECT_EQ(canvas().item_option(box->vartx, "text"), "D=2");
    EXPECT_EQ(t->nxtile, start);
    // The next tile is the start tile, but the marker stands on the repeat, because one step runs
    // both.
    EXPECT_TRUE(marker_on(box));
    EXPECT_EQ(t->position(), (Point{400, 280}));
    start->b_clear({});
    // Clearing takes the value out of the label and leaves the bare name.
    EXPECT_EQ(canvas().item_option(box->vartx, "text"), "D");
}

TEST_F(Interpreter, StepsOfAChainOfMoveAndRight) {
    MainTurtle* t = turtle();
    Tile* move = add(t->sttile, "move", {"50"});
    Tile* right = add(move, "right", {"90"});
    StartTile* start = t->sttile;
    start->b_step({});
    EXPECT_EQ(t->position(), (Point{400, 250}));
    EXPECT_EQ(t->nxtile, right);
    start->b_step({});
    EXPECT_DOUBLE_EQ(t->direction, 0);
    EXPECT_EQ(t->nxtile, start);
    // After the last tile a step begins the program again but does not put the turtle back: it
    // goes on from (400, 250) facing right and ends at (450, 250).
    start->b_step({});
    EXPECT_EQ(t->position(), (Point{450, 250}));
}

TEST_F(Interpreter, TheStartButtonOfARunningTurtleStopsItAtTheNextPass) {
    MainTurtle* t = turtle();
    Tile* box = add(t->sttile, "repeat", {"100"});
    add(box, "move", {"1"}, true);
    std::size_t steps = 0;
    t->observer = [&](const MainTurtle& turtle, const Tile&) {
        if (++steps == 5) turtle.sttile->b_start({});  // pressed again while running
    };
    run(t);
    // Exactly five: the press marks the turtle as stopped, and the next pass ends the run before
    // another tile is reached.
    EXPECT_EQ(steps, 5u);
    EXPECT_EQ(t->sttile->runflg, "waiting");
    EXPECT_EQ(canvas().item_option(t->sttile->start_button1, "state"), "normal");
    EXPECT_FALSE(canvas().is_hidden(t->line)) << "the link line comes back";
}

TEST_F(Interpreter, ClearDuringARunStopsTheTurtleWhereItStands) {
    MainTurtle* t = turtle();
    Tile* last = add(t->sttile, "pendown", {"blue"});
    Tile* box = add(last, "repeat", {"100"});
    last = add(box, "move", {"1"}, true);
    add(last, "right", {"3"});
    std::size_t steps = 0;
    t->observer = [&](const MainTurtle& turtle, const Tile&) {
        // Clearing is scheduled, not called, so it runs in the loop's event processing and not in
        // the middle of a tile. A few more steps may come first, hence the looser limit of 30
        // below.
        if (++steps == 20) turtle.canvas.schedule(0, [&turtle] { turtle.sttile->b_clear({}); });
    };
    run(t);
    EXPECT_LT(steps, 30u);
    EXPECT_TRUE(t->penline.size() <= 1u);  // at most the mark of standing still since
    EXPECT_DOUBLE_EQ(t->direction, -90);
    // The marks on the canvas and the entries in the pen store must agree, or lines would stay
    // behind that nothing knows of.
    EXPECT_EQ(canvas().mark_count(t->pen_tag()), t->penline.size());
}

TEST_F(Interpreter, DeletingTheRunningTurtleOrATileOfItsChainDuringARunEndsItCleanly) {
    for (bool whole_turtle : {true, false}) {
        MainTurtle* t = turtle();
        MainTurtle* other = turtle(700, 300);
        Tile* box = add(t->sttile, "repeat", {"1000"});
        Tile* inner = add(box, "move", {"1"}, true);
        add(inner, "right", {"1"});
        add(other->sttile, "move", {"1"});
        std::size_t steps = 0;
        t->observer = [&](const MainTurtle& turtle, const Tile&) {
            // Acts at the tenth step only, so the deletion is scheduled just once.
            if (++steps != 10) return;
            // Runs inside the loop's event processing, while the start button's handler, the
            // loop and this turtle are all on the stack.
            turtle.canvas.schedule(0, [this, whole_turtle, t, inner] {
                if (whole_turtle) {
                    t->delete_turtle();
                } else {
                    // The tiles are cut out of the box before they are deleted, so that the repeat
                    // does not keep a pointer to them. box_next is cleared first because it is
                    // reached through box_in.
                    inner->tile_prev = nullptr;
                    inner->box_in->box_next = nullptr;
                    inner->box_in = nullptr;
                    t->sttile->delete_alltiles(make_movelist(inner));
                }
            });
        };
        run(t);
        EXPECT_LT(steps, 20u);
        EXPECT_FALSE(canvas().loopstatus);
        // In the other case the turtle is already gone, and t must not be touched.
        if (!whole_turtle) {
            EXPECT_EQ(t->sttile->runflg, "waiting");
            t->delete_turtle();
        }
        other->delete_turtle();
    }
}

TEST_F(Interpreter, ClosingTheWindowDuringARunEndsIt) {
    MainTurtle* t = turtle();
    Tile* box = add(t->sttile, "repeat", {"1000"});
    add(box, "move", {"1"}, true);
    std::size_t steps = 0;
    t->observer = [&](const MainTurtle& turtle, const Tile&) {
        if (++steps == 5) turtle.canvas.schedule(0, [this] { window.close(); });
    };
    // Set before the run, because closing asks its question while the loop is still going.
    dialogs.answers = {platform::Answer::no};  // "Save this project?": No
    run(t);
    EXPECT_LT(steps, 10u);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(canvas().loopstatus);
}

TEST_F(Interpreter, ValuesNoTurtleCanUseStopItAsABadOperandDoes) {
    const std::string huge(400, '9');  // more digits than any number holds
    const std::string big = "1" + std::string(200, '0');
    struct Case {
        const char* what;
        std::string command;
        Option option;
    };
    // Values can fail at different points. 10^200 fits a double, but its square, 10^400, is past
    // the largest, about 1.8 × 10^308. The last case is finite: the first 15 characters of big
    // make 10^14, which is simply too far away.
    for (const Case& c :
         {Case{"an operand of 400 digits", "move", {huge}},
          Case{"a product past every number", "move", {big, "×", big}},
          Case{"an infinite count", "repeat", {big, "×", big}},
          Case{"a turn by an infinite angle", "right", {"-" + huge}},
          Case{"a move past every place a drawing is kept", "move", {"1", "×", big.substr(0, 15)}}}) {
        trace.clear();
        canvas().msgdisp = false;
        MainTurtle* t = turtle();
        const Point start = t->position();
        Tile* culprit = add(t->sttile, c.command, c.option);
        // Without a tile in its box the repeat would stop with the empty box message instead of
        // the one expected here.
        if (c.command == "repeat") add(culprit, "move", {"5"}, true);
        add(culprit, "left", {"5"});
        run(t);
        EXPECT_EQ(message(), "\n " + vocab::MSG("paraErr1") + " \n") << c.what;
        EXPECT_TRUE(t->errorflg) << c.what;
        // The value must be refused before it is used: neither the position nor the direction may
        // have changed when the error shows.
        EXPECT_EQ(t->position(), start) << c.what << ": the turtle stays where it can be seen";
        EXPECT_EQ(t->direction, -90) << c.what;
        EXPECT_EQ(std::count(trace.begin(), trace.end(), std::to_string(canvas().turtles.size()) + ":left"),
                  0)
            << c.what;
        t->delete_turtle();
    }
}

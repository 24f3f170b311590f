/*
 * Exercises running a turtle program from the inside out: first splitting and calculating option
 * values, then single motions and what they leave in the pen store, then whole programs run pass
 * by pass. The fixtures build turtles and tile chains through ProgramTest and look at three things
 * afterwards: the turtle's own state, the trace of tiles run, and the notices reported for the
 * display. Notices and trace pile up within a test, so loops over cases clear them where an
 * earlier case could be mistaken for the current one. Turtles start at (400, 300) unless placed
 * elsewhere, heading -90, which is up the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/constants.h"
#include "common/utils.h"
#include "program/evaluation.h"
#include "program_test.h"

using namespace plovix;
using namespace plovix::program;
using plovix::testing::ProgramTest;

// ---- Evaluation -----------------------------------------------------------------------------

TEST(Splitnum, SplitsAPadEntryIntoItsParts) {
    struct Case {
        const char* text;
        Split parts;
    };
    // A minus at the start or right after an operator is a sign, so "5×-1" gives "5", "×", "-1"
    // and "-5-3" splits at its second minus. What follows a second operand is dropped: "2+3+4"
    // ends as 2 + 3. A lone "-" counts as an operand, not an operator.
    for (const Case& c :
         {Case{"12×4", {"12", "×", "4"}}, Case{"-6+2", {"-6", "+", "2"}}, Case{"-8", {"-8", "", ""}},
          Case{"D-3", {"D", "-", "3"}}, Case{"7-", {"7", "-", ""}}, Case{"2+3+4", {"2", "+", "3"}},
          Case{"A<10", {"A", "<", "10"}}, Case{"5×-1", {"5", "×", "-1"}}, Case{"-", {"-", "", ""}},
          Case{"-5-3", {"-5", "-", "3"}}, Case{"9÷0", {"9", "÷", "0"}}, Case{"A", {"A", "", ""}}}) {
        EXPECT_EQ(splitnum(c.text), c.parts) << c.text;
    }
}

// A sum or product too large for 64 bits turns into a fraction instead of wrapping round to a
// negative number. Dividing by zero gives 0, which programs can carry on with.
TEST(Numbers, WholeNumbersStayWholeAndNeverWrap) {
    EXPECT_EQ((Number(3) + Number(4)).text(), "7");
    EXPECT_EQ((Number(3) * Number::fraction(0.5)).text(), "1.5");
    EXPECT_TRUE((Number(INT64_MAX) + Number(1)).is_fraction());
    EXPECT_TRUE((Number(INT64_MAX) * Number(2)).is_fraction());
    EXPECT_EQ((-Number(5)).text(), "-5");
    EXPECT_EQ((Number(1) / Number(0)).text(), "0");
}

namespace {

// A turtle, and a tile inside a repeat D inside a module with parameters A and B.
struct Evaluation : ProgramTest {
    Id t = 0, module = 0, repeat = 0, inner = 0;

    // The nesting matters here, because a name is valid by the boxes around the tile: A and B come
    // from the module and D from the repeat. The variables are set by hand, as if the repeat were
    // in its second pass, so calc_num can be tested without running anything.
    Evaluation() {
        t = turtle();
        module = free_tile(Command::module, {}, 300, 100);
        tile(module).parameters = {"A", "B"};
        repeat = add(module, Command::repeat, {"3"});
        inner = add(repeat, Command::move, {"50"}, true);
        turtle_of(t).var = {{"A", Number(7)}, {"B", Number(-4)}, {"D", Number(2)}};
    }
    std::string value(Option option) {
        tile(inner).option = std::move(option);
        // The flag stays up once an operand has failed, so it is lowered first and then tells
        // about this option alone.
        turtle_of(t).errorflg = false;
        return calc_num(program, turtle_of(t), tile(inner)).text();
    }
    /// Whether the option box's last marking was red.
    bool marked_red() const { return last(Change::option_marked)->flag; }
};

}  // namespace

TEST_F(Evaluation, OperandsAndOperators) {
    struct Case {
        Option option;
        const char* result;
        bool error;
    };
    // A bad operand counts as 0 and the calculation goes on, so "Z" + 5 gives 5 with the error
    // flag up. An unknown operator gives the first operand, also as an error. Division yields a
    // fraction even when it comes out even, hence "4.0" for 8 ÷ 2, while 7 ÷ 0 is 0 without an
    // error.
    for (const Case& c : {
             Case{{"50"}, "50", false},
             Case{{"007"}, "7", false},
             Case{{"-5"}, "-5", false},
             Case{{"D", "×", "10"}, "20", false},
             Case{{"-D"}, "-2", false},
             Case{{"A", "+", "B"}, "3", false},
             Case{{"7", "÷", "0"}, "0", false},
             Case{{"7", "÷", "2"}, "3.5", false},
             Case{{"10", "÷", "4"}, "2.5", false},
             Case{{"8", "÷", "2"}, "4.0", false},
             Case{{"A", "-", "-5"}, "12", false},
             Case{{"-"}, "0", true},
             Case{{"Z", "+", "5"}, "5", true},
             Case{{"E"}, "0", true},  // a name of no enclosing box
             Case{{"5", "%", "2"}, "5", true},
         }) {
        EXPECT_EQ(value(c.option), c.result) << c.option.front();
        EXPECT_EQ(turtle_of(t).errorflg, c.error) << c.option.front();
        EXPECT_EQ(marked_red(), c.error) << c.option.front();
    }
}

TEST_F(Evaluation, ABadOperandTurnsTheBoxRedAndSaysSoAtItsCorner) {
    value({"Q"});
    EXPECT_TRUE(marked_red());
    const Notice& said = *last(Change::message);
    EXPECT_EQ(said.text, vocab::MSG("paraErr1"));
    EXPECT_TRUE(said.flag) << "the message survives the click that follows";
    const Box box = geometry(program, tile(inner)).option_box;
    // The message belongs at the lower right corner of the option box, so the expected point is
    // taken from the tile's geometry rather than written out.
    EXPECT_EQ(said.at, (Point{box.x2, box.y2}));
    EXPECT_EQ(said.tile, inner);
    value({"5"});
    EXPECT_FALSE(marked_red());
}

TEST_F(Evaluation, OutsideTheModuleItsParametersAreBad) {
    // Both ends of the link are cut, which leaves the repeat and its contents outside the module.
    // A still has the value 7 in the turtle, yet it must be refused, since the enclosing boxes
    // decide which names count. D stays valid because inner is still in the repeat.
    tile(module).tile_next = 0;
    tile(repeat).tile_prev = 0;
    EXPECT_EQ(value({"A"}), "0");
    EXPECT_TRUE(turtle_of(t).errorflg);
    EXPECT_EQ(value({"D"}), "2");
    EXPECT_FALSE(turtle_of(t).errorflg);
}

TEST_F(Evaluation, Conditions) {
    const Id iff = add(inner, Command::if_, {"A", ">", "0"});
    struct Case {
        Option option;
        bool holds;
        bool error;
    };
    // With A = 7, B = -4 and D = 2, a negative value is accepted through a variable but not
    // written out: "-5" < 0 is an error, B < 0 holds. A single operand without a comparison is an
    // error too, whereas an unknown comparison sign merely does not hold.
    for (const Case& c : {Case{{"D", ">", "1"}, true, false}, Case{{"D", ">", "2"}, false, false},
                          Case{{"D", "=", "2"}, true, false}, Case{{"B", "<", "0"}, true, false},
                          Case{{"1", "<=", "1"}, true, false}, Case{{"2", ">=", "3"}, false, false},
                          Case{{"-5", "<", "0"}, false, true}, Case{{"5"}, false, true},
                          Case{{"A", "?", "1"}, false, false}}) {
        tile(iff).option = c.option;
        turtle_of(t).errorflg = false;
        EXPECT_EQ(condition_holds(program, turtle_of(t), tile(iff)), c.holds) << c.option.front();
        EXPECT_EQ(turtle_of(t).errorflg, c.error) << c.option.front();
    }
    // A condition without a comparison stops the turtle silently.
    tile(iff).option = {"5"};
    // The cases above have left notices behind, and last would find those. After clearing, the box
    // must still be reported as marked, not red, for marked_red to have a notice to read.
    notices.clear();
    condition_holds(program, turtle_of(t), tile(iff));
    EXPECT_EQ(message(), "");
    EXPECT_FALSE(marked_red());
}

// ---- Motions --------------------------------------------------------------------------------

namespace {

struct Motions : ProgramTest {
    Id t = turtle();
    Turtle& me() { return turtle_of(t); }
    // Copies the records out in the order they were stored, so a test can compare keys and colours
    // in one go.
    std::vector<std::pair<PenStore::Key, std::string>> store() {
        std::vector<std::pair<PenStore::Key, std::string>> out;
        for (std::size_t i = 0; i < me().penline->size(); ++i) {
            auto e = me().penline->entry(i);
            out.emplace_back(e.numbers, e.value);
        }
        return out;
    }
    // Counts the drawing notices, apart from the records in the store: a repeated segment must add
    // neither a record nor a notice.
    std::size_t drawn() const {
        return static_cast<std::size_t>(std::count_if(
            notices.begin(), notices.end(), [](const Notice& n) { return n.change == Change::drew; }));
    }
};

}  // namespace

TEST(TurtleMath, ForwardGoesThroughTheTangentAndCaldirCorrectsOnce) {
    // Sine and cosine leave tiny remainders, so a point such as (0, 50) is compared within 1e-12.
    // The check of 270 against -90 further down is exact: both headings must lead to the very same
    // point.
    auto near = [](Point p, double x, double y) {
        return std::abs(p.x - x) < 1e-12 && std::abs(p.y - y) < 1e-12;
    };
    EXPECT_TRUE(near(forward(50, 0), 50, 0));
    EXPECT_TRUE(near(forward(50, 90), 0, 50));
    EXPECT_TRUE(near(forward(50, -90), 0, -50));
    EXPECT_EQ(forward(50, 270), forward(50, -90));
    // A single turn of 360 is taken off or added: 549 becomes 189 and -190 becomes 170, while 180
    // is still within range and stays.
    EXPECT_DOUBLE_EQ(caldir(549), 189);
    EXPECT_DOUBLE_EQ(caldir(-190), 170);
    EXPECT_DOUBLE_EQ(caldir(180), 180);
    // Head and legs show the heading.
    struct Case {
        int marker;
        double x, y;
    };
    // Offsets of the marker centres from the turtle when it heads up. The head is 16 away,
    // straight ahead; the legs are 15 away, at 50 and 150 degrees to either side of the heading.
    for (const Case& c : {Case{0, 0, -16}, Case{1, -11.49, -9.64}, Case{2, 11.49, -9.64},
                          Case{3, -7.50, 12.99}, Case{4, 7.50, 12.99}}) {
        const Box b = marker_box(400, 300, -90, c.marker);
        EXPECT_NEAR((b.x1 + b.x2) / 2 - 400, c.x, 0.005) << c.marker;
        EXPECT_NEAR((b.y1 + b.y2) / 2 - 300, c.y, 0.005) << c.marker;
    }
}

TEST_F(Motions, TurnCorrectsOnlyOnce) {
    // From -90 the turn gives 909, and one correction leaves 549, still more than a full circle.
    // The next turn starts from that 549 and lands on -80, which needs no correction.
    turn(program, me(), 999);
    EXPECT_DOUBLE_EQ(me().direction, 549);
    turn(program, me(), -90 - 549 + 10);
    EXPECT_DOUBLE_EQ(me().direction, -80);
}

TEST_F(Motions, MovesDrawOnceAtEachKeyAndTheFirstColourStays) {
    me().pendown = true;
    move(program, me(), 50);
    EXPECT_EQ(me().position(), (Point{400, 250}));
    // Puts the turtle back without drawing, so the next move covers the same segment in red. The
    // key is already there, so the first colour, blue, remains.
    mark_return(program, me(), Point{400, 300}, -90.0, false);
    me().pencolor = "red";
    move(program, me(), 50);  // the same segment again: nothing new
    me().direction = 90;
    // The ends of the segment are now in the opposite order. A key keeps its direction, so this
    // counts as a new line and is stored in red.
    move(program, me(), 50);  // back down: another key
    EXPECT_EQ(store(), (std::vector<std::pair<PenStore::Key, std::string>>{{{400, 300, 400, 250}, "blue"},
                                                                           {{400, 250, 400, 300}, "red"}}));
    EXPECT_EQ(drawn(), 2u);

    move(program, me(), 0);
    move(program, me(), 0);
    EXPECT_EQ(me().penline->size(), 3u);  // a segment of no length, once
    EXPECT_EQ(drawn(), 3u);

    // A stamp uses the colour of the tile being run.
    me().nxtile = free_tile(Command::stamp, {"green"}, 300, 100);
    // stamp reads its colour from the tile in nxtile, so that has to be set first. The mark is a
    // square reaching 5 to each side of the turtle, and the star before the colour sets it apart
    // from a line. The second stamp has the same key and adds nothing.
    stamp(program, me());
    stamp(program, me());
    EXPECT_EQ(store().back(), (std::pair<PenStore::Key, std::string>{{395, 295, 405, 305}, "*green"}));
    EXPECT_EQ(me().penline->size(), 4u);
    EXPECT_EQ(last(Change::drew)->box, (Box{395, 295, 405, 305}));

    clear_pen(program, me());
    EXPECT_TRUE(me().penline->empty());
    EXPECT_TRUE(last(Change::pen_cleared));
}

TEST_F(Motions, AStoppedPenOutThereDrawsOnceAndALineBackIsKept) {
    me().direction = 0;
    move(program, me(), 3e7);  // pen up: out of the stage without a line
    me().pendown = true;
    move(program, me(), 0);
    move(program, me(), 0);
    EXPECT_EQ(drawn(), 1u);
    // The line back starts at 3e7 + 400 and ends at 400. Both ends have to survive in the key
    // although one lies far outside the stage.
    move(program, me(), -3e7);
    EXPECT_EQ(me().penline->size(), 2u);
    EXPECT_EQ(me().penline->entry(1).numbers, (PenStore::Key{3e7 + 400, 300, 400, 300}));
}

TEST_F(Motions, MarkAndReturn) {
    // This must come before mark: without a mark the return has nowhere to go, and even with
    // drawing asked for it leaves the turtle in place.
    mark_return(program, me(), me().mark_xy, me().mark_dir, true);  // no mark yet: nothing
    EXPECT_EQ(me().position(), (Point{400, 300}));
    mark(me());
    me().pendown = true;
    turn(program, me(), 90);
    move(program, me(), 30);
    mark_return(program, me(), me().mark_xy, me().mark_dir, false);
    EXPECT_EQ(me().position(), (Point{400, 300}));
    EXPECT_DOUBLE_EQ(me().direction, -90);
    EXPECT_EQ(me().penline->size(), 1u);  // the return did not draw
}

TEST_F(Motions, TheLinkLineRunsToTheStartTilesTop) {
    move_line(program, t);
    EXPECT_EQ(last(Change::link_line)->box, (Box{400, 300, 450, 320}));
}

TEST_F(Motions, ACopyDrawsIntoItsOwnPenStore) {
    me().pendown = true;
    move(program, me(), 10);
    // Holding the pointer makes the store shared, so the next move has to write into a store of
    // its own. Were it to draw into the shared one, kept would grow to 2 and an undo would bring
    // back the wrong picture.
    const std::shared_ptr<const PenStore> kept = me().penline;  // as an undo copy keeps it
    move(program, me(), 10);
    EXPECT_EQ(kept->size(), 1u);
    EXPECT_EQ(me().penline->size(), 2u);
}

// ---- The interpreter ------------------------------------------------------------------------

namespace {

struct Interpreter : ProgramTest {
    // The value of a variable at every "move" the turtle makes.
    std::vector<std::string> values_at_moves(Id t, const std::string& variable) {
        std::vector<std::string> values;
        // The observer is told of the turtle and the tile being run, which lets the test read
        // variables in the middle of a run, before the repeat clears them. A variable the turtle
        // does not have is noted as "-".
        program.observer = [&values, variable](const Turtle& turtle, const Tile& tile) {
            if (tile.command != Command::move) return;
            auto it = turtle.var.find(variable);
            values.push_back(it == turtle.var.end() ? "-" : it->second.text());
        };
        run(t);
        return values;
    }
    std::size_t count(const std::string& entry) const {
        return static_cast<std::size_t>(std::count(trace.begin(), trace.end(), entry));
    }
};

}  // namespace

TEST_F(Interpreter, TwoTurtlesTakeTurnsOneStepEach) {
    const Id a = turtle(300, 300, "a");
    add(add(start_of(a), Command::move, {"10"}), Command::right, {"90"});
    const Id b = turtle(600, 300, "b");
    add(add(start_of(b), Command::move, {"10"}), Command::right, {"90"});
    start_all(program);
    run_passes();
    // The turtles alternate within each pass, and the start tiles do not show up in the trace.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:move", "b:move", "a:right", "b:right"}));
    EXPECT_EQ(tile(start_of(a)).runflg, RunFlag::waiting);
    EXPECT_FALSE(last(Change::run_state)->flag) << "the buttons show play again";
}

TEST_F(Interpreter, AProgramOfOneMoveEndsAtTheNextPass) {
    const Id t = turtle();
    add(start_of(t), Command::move, {"50"});
    run(t);
    // The first pass runs the move. The second finds nothing after it and ends the run.
    EXPECT_EQ(passes, 2u);
    EXPECT_EQ(turtle_of(t).position(), (Point{400, 250}));
    EXPECT_TRUE(turtle_of(t).penline->empty()) << "a run starts with the pen up";
}

TEST_F(Interpreter, ARepeatCountsItsVariableUpAndClearsIt) {
    const Id t = turtle();
    add(add(start_of(t), Command::repeat, {"3"}), Command::move, {"D"}, true);
    EXPECT_EQ(values_at_moves(t, "D"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(turtle_of(t).var.at("D").text(), "0");
    // The moves are 1, 2 and 3 long, so the turtle ends at 300 - 6 = 294.
    EXPECT_EQ(turtle_of(t).position(), (Point{400, 294}));
}

TEST_F(Interpreter, RepeatCountsAreCutToWholePassesAndNegativeCountsSkip) {
    struct Case {
        Option count;
        std::size_t moves;
    };
    // Counts are cut, not rounded: 10 ÷ 4 is 2.5 and gives two passes, 1 ÷ 2 gives none. Zero and
    // negative counts skip the box without an error, and the tile after it still runs.
    for (const Case& c : {Case{{"0"}, 0}, Case{{"-3"}, 0}, Case{{"1", "÷", "2"}, 0},
                          Case{{"10", "÷", "4"}, 2}, Case{{"2"}, 2}}) {
        trace.clear();
        const Id t = turtle(400, 300, "t");
        const Id box = add(start_of(t), Command::repeat, c.count);
        add(box, Command::move, {"5"}, true);
        add(box, Command::left, {"5"});
        run(t);
        EXPECT_EQ(count("t:move"), c.moves) << c.count.front();
        EXPECT_EQ(trace.back(), "t:left") << "the tile after the box runs";
        EXPECT_FALSE(turtle_of(t).errorflg);
        program.delete_turtle(t);
    }
}

TEST_F(Interpreter, AnIfThatEndsARepeatsBoxFinishesThePass) {
    const Id t = turtle();
    const Id box = add(start_of(t), Command::repeat, {"3"});
    const Id first = add(box, Command::move, {"1"}, true);
    // The if is the last tile in the repeat's box. Whether it is skipped, as in the first pass
    // where D is 1, or entered, as in the next two, the end of its chain has to lead back to the
    // repeat.
    add(add(first, Command::if_, {"D", ">", "1"}), Command::right, {"90"}, true);
    add(box, Command::left, {"1"});
    run(t);
    EXPECT_EQ(trace, (std::vector<std::string>{"1:repeat", "1:move", "1:if", "1:move", "1:if", "1:right",
                                               "1:move", "1:if", "1:right", "1:left"}));
}

TEST_F(Interpreter, ACallPassesItsArgumentsAndTheModuleSeesOnlyItsParameters) {
    const Id t = turtle();
    const Id module = free_tile(Command::module, {}, 600, 100);
    tile(module).parameters = {"A", "B"};
    add(module, Command::move, {"A", "+", "B"});
    const Id call = add(add(start_of(t), Command::repeat, {"2"}), Command::call, {}, true);
    // Arguments are worked out with the caller's variables, so D × 10 is 10 in the first pass and
    // 20 in the second. The third has no parameter to go to and is ignored.
    tile(call).args = {Option{"D", "×", "10"}, Option{"1"}, Option{"99"}};
    std::vector<std::string> seen;
    program.observer = [&](const Turtle& turtle, const Tile& tile) {
        if (tile.command != Command::move) return;
        std::string vars;
        for (const auto& [name, value] : turtle.var)
            vars += name + "=" + value.text() + " ";
        seen.push_back(vars);
    };
    run(t);
    // D is missing inside the module, yet the caller has it back afterwards, or the repeat could
    // not count on. The moves are A + B, 11 and then 21.
    EXPECT_EQ(seen, (std::vector<std::string>{"A=10 B=1 ", "A=20 B=1 "}));
    EXPECT_FALSE(turtle_of(t).errorflg);
    EXPECT_EQ(turtle_of(t).var.at("D").text(), "0");
    EXPECT_DOUBLE_EQ(turtle_of(t).y, 300 - 11 - 21);
}

TEST_F(Interpreter, ACallAtTheEndOfAModuleKeepsOneFrameOtherRecursionGrows) {
    for (bool at_end : {true, false}) {
        const Id t = turtle();
        const Id module = free_tile(Command::module, {}, 600, 100);
        const std::string number = std::to_string(tile(module).module_id);
        const Id call = add(add(module, Command::move, {"0"}), Command::call, {number});
        // With a tile after the call there is something to return to, so each call must keep its
        // frame. Without one the frame can be reused and the depth stays at 1 however long the
        // program runs.
        if (!at_end) add(call, Command::right, {"1"});
        add(start_of(t), Command::call, {number});
        std::size_t deepest = 0, steps = 0;
        program.observer = [&](const Turtle& turtle, const Tile&) {
            deepest = std::max(deepest, turtle.callback.size());
            if (++steps == 300) stop_all(program);  // the program is endless
        };
        run(t);
        if (at_end) {
            EXPECT_EQ(deepest, 1u);
        } else {
            EXPECT_GT(deepest, 50u);
        }
        program.delete_turtle(t);
        // Removes the module's chain as well as the turtle, so the second round begins with an
        // empty program.
        delete_alltiles(program, make_movelist(program, module));
    }
}

TEST_F(Interpreter, RecursionStopsAtTheDeepestCallWithAMessageAtTheCall) {
    const Id t = turtle();
    const Id module = free_tile(Command::module, {}, 600, 100);
    const std::string number = std::to_string(tile(module).module_id);
    const Id call = add(module, Command::call, {number});
    add(call, Command::right, {"1"});  // after the call: every call waits for the one it made
    add(start_of(t), Command::call, {number});
    run(t);
    Turtle& me = turtle_of(t);
    // The turtle stops with its frames still in place, exactly kMaxCallDepth of them, and no next
    // tile. The message belongs to the call inside the module, the one that went too deep, not to
    // the call under the start tile.
    ASSERT_TRUE(me.errorflg);
    EXPECT_EQ(me.callback.size(), kMaxCallDepth);
    EXPECT_EQ(me.nxtile, 0);
    EXPECT_EQ(message(), vocab::MSG("callErr1"));
    EXPECT_EQ(last(Change::message)->at, (Point{tile(call).x + 20, tile(call).y + 29 - 5}));
}

TEST_F(Interpreter, GotostartDrawsBackAndGomarkNeverDraws) {
    const Id t = turtle();
    Id last_tile = add(start_of(t), Command::pendown, {"red"});
    last_tile = add(last_tile, Command::move, {"30"});
    last_tile = add(last_tile, Command::right, {"90"});
    last_tile = add(last_tile, Command::move, {"40"});
    // The turtle goes up 30 and right 40 to (440, 270), so the way home is a slanted line straight
    // to (400, 300) rather than its path retraced.
    add(last_tile, Command::gotostart);
    run(t);
    EXPECT_EQ(turtle_of(t).position(), (Point{400, 300}));
    EXPECT_DOUBLE_EQ(turtle_of(t).direction, -90);
    ASSERT_EQ(turtle_of(t).penline->size(), 4u);  // two moves, the line back, and standing still
    EXPECT_EQ(turtle_of(t).penline->entry(2).numbers, (PenStore::Key{440, 270, 400, 300}));

    const Id u = turtle(700, 300);
    last_tile = add(start_of(u), Command::pendown, {"red"});
    last_tile = add(last_tile, Command::mark);
    last_tile = add(last_tile, Command::move, {"30"});
    // gomark returns from (700, 270) without a line. The following move of 10 therefore starts at
    // the mark again, and gotomark draws the 10 back as a segment of its own.
    last_tile = add(last_tile, Command::gomark);
    last_tile = add(last_tile, Command::move, {"10"});
    add(last_tile, Command::gotomark);
    run(u);
    EXPECT_EQ(turtle_of(u).position(), (Point{700, 300}));
    EXPECT_EQ(turtle_of(u).penline->size(), 4u);  // move 30, move 10, the line back, standing still
}

TEST_F(Interpreter, WhitePenLiftsThePenAndAWhiteStampDoesNothing) {
    const Id t = turtle();
    Id last_tile = add(start_of(t), Command::pendown, {"white"});
    last_tile = add(last_tile, Command::move, {"30"});
    last_tile = add(last_tile, Command::stamp, {"white"});
    add(last_tile, Command::stamp, {"green"});
    run(t);
    // White lifts the pen, so the move of 30 leaves no record. The green stamp needs no lowered
    // pen and is the single mark.
    EXPECT_FALSE(turtle_of(t).pendown);
    ASSERT_EQ(turtle_of(t).penline->size(), 1u);
    EXPECT_EQ(turtle_of(t).penline->entry(0).value, "*green");
}

TEST_F(Interpreter, ErrorsShowTheirMessageAtTheTileAndStopTheTurtle) {
    struct Case {
        const char* what;
        const char* key;
    };
    for (const Case& c :
         {Case{"empty repeat", "repeatErr1"}, Case{"empty if", "ifErr1"}, Case{"empty module", "moduleErr1"},
          Case{"no module", "moduleErr1"}, Case{"bad operand", "paraErr1"}}) {
        const std::string what = c.what;
        trace.clear();
        const Id t = turtle(400, 300, "t");
        Id culprit = 0;
        Point where;
        if (what == "empty repeat" || what == "empty if") {
            // The condition 1 = 1 holds on purpose: a false one would skip the empty box and
            // nothing would be reported.
            culprit = what == "empty if" ? add(start_of(t), Command::if_, {"1", "=", "1"})
                                         : add(start_of(t), Command::repeat, {"2"});
            const Box inner = geometry(program, tile(culprit)).inner;
            where = {inner.x1 + 20, inner.y1 + 10};
        } else if (what == "empty module") {
            // The fault lies in the module, so the message is expected there and not at the call,
            // unlike the case without a module below.
            const Id module = free_tile(Command::module, {}, 600, 100);
            culprit = add(start_of(t), Command::call, {std::to_string(tile(module).module_id)});
            where = {tile(module).x + 20, tile(module).y + 29 - 5};
        } else if (what == "no module") {
            culprit = add(start_of(t), Command::call, {"7"});
            where = {tile(culprit).x + 20, tile(culprit).y + 29 - 5};
        } else {
            culprit = add(start_of(t), Command::move, {"Z"});
            const Box box = geometry(program, tile(culprit)).option_box;
            where = {box.x2, box.y2};
        }
        // Gives the turtle a tile to run after the faulty one, so that a missing entry in the
        // trace proves it stopped.
        add(culprit, Command::right, {"5"});
        run(t);
        EXPECT_EQ(message(), vocab::MSG(c.key)) << what;
        EXPECT_EQ(last(Change::message)->at, where) << what;
        EXPECT_TRUE(last(Change::message)->flag) << what << ": the message survives the next click";
        EXPECT_EQ(count("t:right"), 0u) << what << ": the turtle stops";
        EXPECT_EQ(tile(start_of(t)).runflg, RunFlag::waiting);
        program.delete_turtle(t);
        // Deleting changes program.tiles, so the loop goes over a copy. The ids in it may belong
        // to chains already deleted with an earlier tile, hence the check before each one.
        for (Id id : std::vector<Id>(program.tiles))
            if (program.tile(id)) delete_alltiles(program, make_movelist(program, id));
    }
}

TEST_F(Interpreter, AConditionWithoutAComparisonStopsTheTurtleSilently) {
    const Id t = turtle();
    const Id iff = add(start_of(t), Command::if_, {"5"});
    add(iff, Command::move, {"5"}, true);
    add(iff, Command::right, {"5"});
    run(t);
    EXPECT_EQ(trace, (std::vector<std::string>{"1:if"}));
    EXPECT_EQ(message(), "");
}

TEST_F(Interpreter, SteppingMarksTheNextTileAndShowsLoopLabels) {
    const Id t = turtle();
    const Id start = start_of(t);
    const Id box = add(start, Command::repeat, {"2"});
    const Id inner = add(box, Command::move, {"10"}, true);
    // Looks at the newest marker notice: it must name the tile and cover a strip 7 wide and 20
    // high, just inside the tile's left edge.
    auto marker_on = [&](Id id) {
        const Notice* n = last(Change::step_mark);
        return n && n->tile == id &&
               n->box == Box{tile(id).x + 2, tile(id).y + 2, tile(id).x + 9, tile(id).y + 22};
    };
    b_step(program, start);  // the start tile and the repeat: the box is entered
    EXPECT_TRUE(marker_on(inner));
    EXPECT_EQ(tile(box).label, "D=1");
    // Runs the first move and starts the second pass in one step, so the label already shows D=2
    // while the marker is back on the same tile.
    b_step(program, start);
    EXPECT_EQ(tile(box).label, "D=2");
    EXPECT_TRUE(marker_on(inner));
    b_step(program, start);  // the loop is left and the program ends
    EXPECT_EQ(tile(box).label, "D=2");
    // At the end the turtle is set to begin again. The marker shows the repeat, the first tile the
    // next step would run, and the label keeps its last value until b_clear.
    EXPECT_EQ(turtle_of(t).nxtile, start);
    EXPECT_TRUE(marker_on(box));
    EXPECT_EQ(turtle_of(t).position(), (Point{400, 280}));
    b_clear(program, start);
    EXPECT_EQ(tile(box).label, "");
    EXPECT_EQ(last(Change::step_mark)->tile, 0) << "the marker goes";
}

TEST_F(Interpreter, StepsOfAChainOfMoveAndRight) {
    const Id t = turtle();
    const Id start = start_of(t);
    const Id right = add(add(start, Command::move, {"50"}), Command::right, {"90"});
    b_step(program, start);
    EXPECT_EQ(turtle_of(t).position(), (Point{400, 250}));
    EXPECT_EQ(turtle_of(t).nxtile, right);
    b_step(program, start);
    EXPECT_DOUBLE_EQ(turtle_of(t).direction, 0);
    EXPECT_EQ(turtle_of(t).nxtile, start);
    // Stepping past the end starts the chain over without sending the turtle home: it moves
    // another 50 from (400, 250), now heading right.
    b_step(program, start);
    EXPECT_EQ(turtle_of(t).position(), (Point{450, 250}));
}

TEST_F(Interpreter, TheStartButtonOfARunningTurtleStopsItAtTheNextPass) {
    const Id t = turtle();
    add(add(start_of(t), Command::repeat, {"100"}), Command::move, {"1"}, true);
    std::size_t steps = 0;
    program.observer = [&](const Turtle&, const Tile&) {
        if (++steps == 5) {
            // The press comes while the fifth tile is being run. That tile still finishes, and the
            // turtle stops before a sixth, so steps stays at 5.
            EXPECT_FALSE(b_start(program, start_of(t))) << "pressed again while running";
        }
    };
    run(t);
    EXPECT_EQ(steps, 5u);
    EXPECT_EQ(tile(start_of(t)).runflg, RunFlag::waiting);
    EXPECT_FALSE(last(Change::run_state)->flag);
    EXPECT_TRUE(last(Change::halo)->flag) << "the link line comes back";
}

TEST_F(Interpreter, StartingASecondTurtleJoinsTheRunThatGoesOn) {
    const Id a = turtle(300, 300, "a");
    add(add(start_of(a), Command::repeat, {"3"}), Command::move, {"1"}, true);
    const Id b = turtle(600, 300, "b");
    add(start_of(b), Command::right, {"1"});
    ASSERT_TRUE(b_start(program, start_of(a)));
    // Set by hand because the test drives the passes itself. It tells b_start that a loop is
    // already going, so the second turtle joins it and false is returned: the caller must not
    // begin another loop.
    program.loopstatus = true;
    run_pass(program);
    EXPECT_FALSE(b_start(program, start_of(b))) << "no second run begins";
    run_passes();
    EXPECT_EQ(count("b:right"), 1u);
}

TEST_F(Interpreter, ClearDuringARunStopsTheTurtleWhereItStands) {
    const Id t = turtle();
    const Id box = add(add(start_of(t), Command::pendown, {"blue"}), Command::repeat, {"100"});
    add(add(box, Command::move, {"1"}, true), Command::right, {"3"});
    ASSERT_TRUE(b_start(program, start_of(t)));
    for (int i = 0; i < 20; ++i)
        run_pass(program);
    b_clear(program, start_of(t));
    const std::size_t steps = trace.size();
    run_passes();
    EXPECT_EQ(trace.size(), steps);
    EXPECT_LE(turtle_of(t).penline->size(), 1u) << "at most the dot of standing still since";
    // The right turns had changed the heading by now, so -90 shows that clearing reset it.
    EXPECT_DOUBLE_EQ(turtle_of(t).direction, -90);
}

TEST_F(Interpreter, DeletingTheRunningTurtleOrATileOfItsChainEndsTheRunCleanly) {
    for (bool whole_turtle : {true, false}) {
        const Id t = turtle(400, 300, "t");
        const Id other = turtle(700, 300);
        const Id box = add(start_of(t), Command::repeat, {"1000"});
        const Id inner = add(box, Command::move, {"1"}, true);
        add(inner, Command::right, {"1"});
        add(start_of(other), Command::move, {"1"});
        start_all(program);
        for (int i = 0; i < 10; ++i)
            run_pass(program);
        if (whole_turtle) {
            program.delete_turtle(t);
        } else {
            Drag drag;
            // Picks the tile up in the middle of the run and drops it to be deleted. The right
            // after it goes along, which leaves the repeat empty while the turtle was about to run
            // its contents.
            on_click_tile(program, drag, inner, tile(inner).x + 3, tile(inner).y + 3);
            on_release_tile(program, drag, true);
        }
        // The other turtle, with its single move, is done well before the ten passes are over, so
        // any new entry in the trace could come from the deleted chain alone.
        const std::size_t steps = trace.size();
        run_passes();
        EXPECT_EQ(trace.size(), steps);
        if (!whole_turtle) {
            EXPECT_EQ(tile(start_of(t)).runflg, RunFlag::waiting);
            EXPECT_EQ(chain(start_of(t)), "start repeat[]");
            program.delete_turtle(t);
        }
        program.delete_turtle(other);
    }
}

TEST_F(Interpreter, ValuesNoTurtleCanUseStopItAsABadOperandDoes) {
    const std::string huge(400, '9');  // more digits than any number holds
    const std::string big = "1" + std::string(200, '0');
    struct Case {
        const char* what;
        Command command;
        Option option;
    };
    // 400 digits exceed the largest double, about 1.8e308, and 1e200 × 1e200 would be 1e400. The
    // last case is different: 1e14 is an ordinary number, but it would carry the turtle past the
    // range of stored drawings, so the move has to refuse it.
    for (const Case& c :
         {Case{"an operand of 400 digits", Command::move, {huge}},
          Case{"a product past every number", Command::move, {big, "×", big}},
          Case{"an infinite count", Command::repeat, {big, "×", big}},
          Case{"a turn by an infinite angle", Command::right, {"-" + huge}},
          Case{"a move past every place a drawing is kept", Command::move, {"1", "×", big.substr(0, 15)}}}) {
        trace.clear();
        notices.clear();
        const Id t = turtle(400, 300, "t");
        const Id culprit = add(start_of(t), c.command, c.option);
        // Gives the repeat some contents, or it could stop for being empty instead of for its
        // infinite count.
        if (c.command == Command::repeat) add(culprit, Command::move, {"5"}, true);
        add(culprit, Command::left, {"5"});
        run(t);
        EXPECT_EQ(message(), vocab::MSG("paraErr1")) << c.what;
        EXPECT_TRUE(turtle_of(t).errorflg) << c.what;
        EXPECT_EQ(turtle_of(t).position(), (Point{400, 300}))
            << c.what << ": the turtle stays where it can be seen";
        EXPECT_EQ(turtle_of(t).direction, -90) << c.what;
        EXPECT_EQ(count("t:left"), 0u) << c.what;
        program.delete_turtle(t);
    }
}

/*
 * Checks how the text in a tile's value box becomes a number or a condition. splitnum cuts an
 * entry into left operand, sign and right operand; a tile evaluates such parts with calc_num or
 * condition_holds, taking names from the turtle's `var`. A bad part sets the turtle's `errorflg`,
 * which the tests clear before each evaluation and read after it. The last test covers the Number
 * arithmetic underneath.
 */
#include <gtest/gtest.h>

#include "common/constants.h"
#include "common/utils.h"
#include "stage/main_window.h"
#include "stage/stage.h"
#include "tile_fixture.h"
#include "turtles/turtle.h"

using namespace plovix;

TEST(Splitnum, SplitsAPadEntryIntoItsParts) {
    struct Case {
        const char* text;
        Split parts;
    };
    // A minus at the start or right after an operator belongs to the number, as in "-6+2" and
    // "5×-1"; elsewhere it is the operator. A second operator ends the reading, so "2+3+4" loses
    // its "+4". A part that is absent is an empty string.
    for (const Case& c :
         {Case{"12×4", {"12", "×", "4"}}, Case{"-6+2", {"-6", "+", "2"}}, Case{"-8", {"-8", "", ""}},
          Case{"D-3", {"D", "-", "3"}}, Case{"7-", {"7", "-", ""}}, Case{"2+3+4", {"2", "+", "3"}},
          Case{"A<10", {"A", "<", "10"}}, Case{"5×-1", {"5", "×", "-1"}}, Case{"-", {"-", "", ""}},
          Case{"-5-3", {"-5", "-", "3"}}, Case{"9÷0", {"9", "÷", "0"}}, Case{"A", {"A", "", ""}}}) {
        EXPECT_EQ(splitnum(c.text), c.parts) << c.text;
    }
}

namespace {

// A turtle, and a tile inside a repeat D inside a module with parameters A and B.
struct Evaluation : ::testing::Test {
    // The stage is built on the window, so the window must be declared first; members are
    // constructed in this order and destroyed in reverse.
    MainWindow window;
    Stage stage{window};
    std::shared_ptr<MainTurtle> turtle;
    // Plain pointers for short access. The tiles stay alive through the shared pointers that SetUp
    // puts in the canvas's list.
    ModuleTile* module = nullptr;
    RepTile* repeat = nullptr;
    Tile* tile = nullptr;

    Workspace& canvas() { return *stage.canvas; }

    void SetUp() override {
        stage.start({QString()});
        turtle = new_turtle(canvas(), 400, 300, "red");
        canvas().turtles.push_back(turtle);
        auto m = Tile::create<ModuleTile>(300, 100, canvas(), "module", Option{}, 1);
        m->varname = {"A", "B"};
        auto r = Tile::create<RepTile>(300, 130, canvas(), "repeat", Option{"3"});
        auto t = Tile::create<Tile>(320, 155, canvas(), "move", Option{"50"});
        for (const std::shared_ptr<Tile>& x :
             {std::static_pointer_cast<Tile>(m), std::static_pointer_cast<Tile>(r), t})
            canvas().tiles.push_back(x);
        canvas().modules[1] = m;
        r->draw_var();
        // The last argument chooses the place: false puts the repeat below the module tile, true
        // puts the move inside the repeat.
        Tile::move_alltiles({r.get()}, m.get(), false);
        Tile::move_alltiles({t.get()}, r.get(), true);
        module = m.get();
        repeat = r.get();
        tile = t.get();
        // No run has happened that could fill the variables, so their values are set by hand.
        turtle->var = {{"A", Number(7)}, {"B", Number(-4)}, {"D", Number(2)}};
    }

    // Evaluates `option` in the tile's value box and returns the result as text. The error flag is
    // cleared before and left as the evaluation set it, so a test reads it straight afterwards.
    std::string value(Option option) {
        tile->option = std::move(option);
        turtle->errorflg = false;
        return tile->calc_num(*turtle).text();
    }
};

}  // namespace

TEST_F(Evaluation, OperandsAndOperators) {
    struct Case {
        Option option;
        const char* result;
        bool error;
    };
    // A bad operand counts as 0, so "Z + 5" still gives 5 but with an error; an unknown operator
    // returns the left operand with an error. Division by zero is 0 without one. A whole quotient
    // of a division is shown as a fraction, 8 ÷ 2 as "4.0".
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
        EXPECT_EQ(turtle->errorflg, c.error) << c.option.front();
    }
}

TEST_F(Evaluation, ABadOperandTurnsTheBoxRedAndShowsAMessageThere) {
    value({"Q"});
    EXPECT_TRUE(turtle->errorflg);
    EXPECT_TRUE(canvas().msgdisp);
    EXPECT_EQ(canvas().item_option(tile->optionbox_id, "fill"), "red");
    EXPECT_EQ(canvas().item_option(canvas().msgtx, "text"), "\n " + vocab::MSG("paraErr1") + " \n");
    const auto box = canvas().get_coords(tile->optionbox_id);
    const auto text = *canvas().bounding_box(canvas().msgtx);
    // The message starts at the right edge of the value box and is centred 20 below its bottom
    // edge.
    EXPECT_DOUBLE_EQ(text.x1, box[2]);
    EXPECT_DOUBLE_EQ((text.y1 + text.y2) / 2, box[3] + 20);
    // The next good value has to take the red away again.
    value({"5"});
    EXPECT_EQ(canvas().item_option(tile->optionbox_id, "fill"), "white");
}

TEST_F(Evaluation, OutsideTheModuleItsParametersAreBad) {
    // The link is cut on both sides. A still has the value 7 in the turtle's variables, so the
    // error shows that the enclosing boxes decide which names are valid; D stays valid through the
    // repeat.
    module->tile_next = nullptr;
    repeat->tile_prev = nullptr;
    EXPECT_EQ(value({"A"}), "0");
    EXPECT_TRUE(turtle->errorflg);
    EXPECT_EQ(value({"D"}), "2");
    EXPECT_FALSE(turtle->errorflg);
}

TEST_F(Evaluation, Conditions) {
    auto iff = Tile::create<IfTile>(320, 155, canvas(), "if", Option{"A", ">", "0"});
    canvas().tiles.push_back(iff);
    Tile::move_alltiles({iff.get()}, repeat, true);
    struct Case {
        Option option;
        bool holds;
        bool error;
    };
    // A negative number written out on the left is an error here, while B, which holds -4, is
    // compared normally. An unknown sign makes the condition false without an error.
    for (const Case& c : {Case{{"D", ">", "1"}, true, false}, Case{{"D", ">", "2"}, false, false},
                          Case{{"D", "=", "2"}, true, false}, Case{{"B", "<", "0"}, true, false},
                          Case{{"1", "<=", "1"}, true, false}, Case{{"2", ">=", "3"}, false, false},
                          Case{{"-5", "<", "0"}, false, true}, Case{{"5"}, false, true},
                          Case{{"A", "?", "1"}, false, false}}) {
        iff->option = c.option;
        turtle->errorflg = false;
        canvas().msgdisp = false;
        EXPECT_EQ(iff->condition_holds(*turtle), c.holds) << c.option.front();
        EXPECT_EQ(turtle->errorflg, c.error) << c.option.front();
    }
    // A condition without a comparison stops the turtle silently.
    iff->option = {"5"};
    canvas().msgdisp = false;
    turtle->errorflg = false;
    iff->condition_holds(*turtle);
    EXPECT_FALSE(canvas().msgdisp);
    EXPECT_EQ(canvas().item_option(iff->optionbox_id, "fill"), "white");
}

TEST(Numbers, WholeNumbersStayWholeAndNeverWrap) {
    EXPECT_EQ((Number(3) + Number(4)).text(), "7");
    EXPECT_EQ((Number(3) * Number::fraction(0.5)).text(), "1.5");
    // One more than the largest 64-bit integer cannot be held as a whole number, so the result
    // becomes a fraction instead of wrapping to a negative value.
    EXPECT_TRUE((Number(INT64_MAX) + Number(1)).is_fraction());
    EXPECT_TRUE((Number(INT64_MAX) * Number(2)).is_fraction());
    EXPECT_EQ((-Number(5)).text(), "-5");
    EXPECT_EQ((Number(1) / Number(0)).text(), "0");
}

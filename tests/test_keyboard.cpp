// The stage and the pads without a pointer: the focus walks the palette and the programs,
// keys drop, throw away, open pads and start turtles exactly as the pointer's gestures do,
// and the pads take their keys with their buttons' rules.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include "pads/pads.h"
#include "stage/keyboard.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::add_tile;
using plovix::testing::StageFixture;
using Spot = Keyboard::Spot;
using Kind = Keyboard::Kind;

namespace {

// Fixture for driving the stage by keyboard alone. The window is made active and the pending
// events are run first, because Qt reports no focus widget for an application without an active
// window, and press() relies on that widget.
struct Keys : StageFixture {
    Keys() {
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }
    Keyboard& keyboard() { return stage().keyboard(); }

    /// A key as the keyboard sends it, to whatever has the focus.
    void press(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The target is looked up afresh for each key, so after Return opens a pad the next key
        // goes to the pad, and after the pad closes it goes back to the stage. sendEvent delivers
        // before it returns, so a test can check the result on its next line. The assertion leaves
        // only this helper, not the calling test.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has the keys";
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &event);
    }
    // Turns each character into one key press. '\n' and '\b' become Return and Backspace with no
    // text; for the others QKeySequence supplies the key code and the character itself is sent as
    // the text, which lets '*' or '<' arrive as a typed sign. Characters are read as Latin-1, one
    // byte each, so a UTF-8 sign such as × cannot be typed this way.
    void type(const std::string& keys) {
        for (char c : keys) {
            const QString text(QChar::fromLatin1(c));
            int code = c == '\n'   ? Qt::Key_Return
                       : c == '\b' ? Qt::Key_Backspace
                                   : QKeySequence(text)[0].key();
            press(code, c == '\n' || c == '\b' ? QString() : text);
        }
    }
    /// The stage takes the keys as Tab from the toolbar gives them.
    void tab_into_stage() {
        canvas().widget()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(canvas().has_focus());
    }
    /// Down until the focus is on the template of `command`, in the palette.
    void to_template(Command command) {
        // The direction is decided anew at each step: Up only when the focus is on a template
        // lower down than the wanted one, Down otherwise, which also leads from the colour samples
        // into the templates. The kind is tested before the tile is looked up, as a sample has id
        // 0. Forty presses are the limit, so a template that cannot be reached ends in the
        // assertion below instead of an endless loop.
        const Id wanted = template_of(command);
        for (int i = 0; i < 40 && keyboard().focus().id != wanted; ++i)
            press(keyboard().focus().kind == Kind::template_tile &&
                          tile(keyboard().focus().id).y > tile(wanted).y
                      ? Qt::Key_Up
                      : Qt::Key_Down);
        // The loop stops on the id alone; comparing the whole spot also confirms the kind.
        ASSERT_EQ(keyboard().focus(), (Spot{Kind::template_tile, wanted, 0, {}}));
    }
    // Lists the commands in walking order. What is in a box comes straight after the box's own
    // tile and before what follows the box, so the flat list does not show whether a tile is
    // inside or behind it.
    std::vector<Command> chain(Id head) {
        std::vector<Command> commands;
        program::walk(program(), head, [&](const program::Tile& t) { commands.push_back(t.command); });
        return commands;
    }
};

}  // namespace

TEST_F(Keys, ASquareIsBuiltAndRunWithoutThePointer) {
    tab_into_stage();
    // A sample is told apart by its colour name, with the id left at 0; tiles and turtles are told
    // apart by id.
    EXPECT_EQ(keyboard().focus(), (Spot{Kind::sample, 0, 0, "red"})) << "Tab enters at the palette";
    press(Qt::Key_Return);  // a red turtle
    ASSERT_EQ(program().turtles.size(), 1u);
    const Id t = program().turtles.front();
    to_template(Command::repeat);
    press(Qt::Key_Return);  // under the start tile; building goes on inside the new box
    to_template(Command::move);
    press(Qt::Key_Return);
    to_template(Command::right);
    press(Qt::Key_Space);
    // This list would be the same if the move and the turn stood after the repeat, which is why
    // box_next is checked as well.
    EXPECT_EQ(chain(start_of(t)),
              (std::vector<Command>{Command::start, Command::repeat, Command::move, Command::right}));
    const Id repeat = tile(start_of(t)).tile_next;
    EXPECT_EQ(tile(tile(repeat).box_next).command, Command::move) << "the forward went into the box";

    // Tab to the turtle's program; along it to the forward tile and its pad: 100.
    press(Qt::Key_Tab);
    EXPECT_EQ(keyboard().focus(), (Spot{Kind::turtle, t, 0, {}}));
    press(Qt::Key_Right);
    EXPECT_EQ(keyboard().focus(), (Spot{Kind::tile, start_of(t), 0, {}}));
    // Down goes from the start tile to the repeat; Right then enters its box, which is a spot of
    // its own before the first tile inside.
    press(Qt::Key_Down);
    press(Qt::Key_Right);  // into the repeat
    EXPECT_EQ(keyboard().focus(), (Spot{Kind::inside, repeat, 0, {}}));
    press(Qt::Key_Right);
    const Id forward = tile(repeat).box_next;
    EXPECT_EQ(keyboard().focus(), (Spot{Kind::tile, forward, 0, {}}));
    press(Qt::Key_Return);
    ASSERT_TRUE(stage().padnum().panel->isVisible());
    // The digits go to the pad, since it holds the focus while open, and the Return at the end
    // writes the number and closes it.
    type("100\n");
    EXPECT_FALSE(stage().padnum().panel->isVisible());
    EXPECT_EQ(tile(forward).option, (Option{"100"}));
    EXPECT_TRUE(canvas().has_focus()) << "the keys come back to the stage";

    // Enter on the turtle starts it.
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    press(Qt::Key_Up);
    press(Qt::Key_Left);
    EXPECT_EQ(keyboard().focus(), (Spot{Kind::turtle, t, 0, {}}));
    // A copy, not a reference, so the starting position is still there to compare after the run
    // has moved the turtle.
    const program::Turtle before = turtle_of(t);
    press(Qt::Key_Return);
    wait_for_run();
    // The test sets neither the repeat's count nor the turn's angle, so the defaults are checked
    // too: four rounds, and a path that closes. The end position is compared with a small
    // tolerance because the steps are added up in floating point.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "1:move"), 4);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "1:right"), 4);
    EXPECT_NEAR(turtle_of(t).x, before.x, 1e-6);
    EXPECT_NEAR(turtle_of(t).y, before.y, 1e-6);
}

TEST_F(Keys, KeysActOnlyOnWhatTheRingShows) {
    window.show();
    const Id t = turtle(500, 300);
    const Id move = add(start_of(t), Command::move, {"50"});
    struct Case {
        const char* what;
        double x, y;        // where the pointer presses first
        std::string typed;  // then these keys
        std::size_t turtles, tiles;
    };
    const std::size_t tiles = program().tiles.size();
    // The cases run one after another on the same program with nothing reset between them, so each
    // must leave the counts as it found them.
    for (const Case& c : {
             Case{"Enter after a press on the empty stage", 800, 500, "\n", 1, tiles},
             Case{"digits and Enter after a press on the empty stage", 800, 500, "45\n", 1, tiles},
             Case{"Delete after a press on a tile", tile(move).x + 5, tile(move).y + 5, "\b", 1, tiles},
         }) {
        SCOPED_TRACE(c.what);
        // Press and release at the same point make a click without a drag. These calls go straight
        // to the canvas, so the focus that a real click would bring is given by hand.
        canvas().press(c.x, c.y, global(c.x, c.y));
        canvas().release(c.x, c.y, global(c.x, c.y));
        canvas().widget()->setFocus(Qt::MouseFocusReason);
        type(c.typed);
        EXPECT_EQ(program().turtles.size(), c.turtles) << "no stray turtle";
        EXPECT_EQ(program().tiles.size(), c.tiles) << "no tile made or thrown away";
        EXPECT_FALSE(keyboard().ring_shown()) << "no ring, no action";
    }
    // A key that moves shows the ring first: it starts from the tile the pointer pressed.
    press(Qt::Key_Down);
    // This relies on the last case of the table having pressed the move tile; a new case added
    // after it would change where the ring appears.
    EXPECT_TRUE(keyboard().ring_shown());
    EXPECT_EQ(keyboard().focus(), (Spot{Kind::tile, move, 0, {}}));
    press(Qt::Key_Up);
    EXPECT_EQ(keyboard().focus(), (Spot{Kind::tile, start_of(t), 0, {}}));
}

TEST_F(Keys, DeleteThrowsAwayAsTheTrashDoesWithItsMessages) {
    const Id t = turtle(400, 300);
    const Id a = add_tile(program(), start_of(t), Command::move, {"10"});
    const Id b = add_tile(program(), a, Command::right, {"90"});
    add_tile(program(), b, Command::move, {"10"});
    tab_into_stage();
    // The focus is put on the tile directly, so that the test does not depend on the arrow keys'
    // route.
    keyboard().set_focus({Kind::tile, b, 0, {}});
    press(Qt::Key_Delete);
    EXPECT_EQ(chain(start_of(t)), (std::vector<Command>{Command::start, Command::move}))
        << "the tile and everything below it";
    EXPECT_EQ(keyboard().focus(), (Spot{Kind::tile, a, 0, {}})) << "the focus stays just above";

    // Two refusals with different messages: a start tile cannot go by itself, and a turtle cannot
    // go while commands hang below its start tile.
    keyboard().set_focus({Kind::tile, start_of(t), 0, {}});
    press(Qt::Key_Delete);
    EXPECT_EQ(message(), shown("trashErr2"));
    keyboard().set_focus({Kind::turtle, t, 0, {}});
    press(Qt::Key_Delete);
    EXPECT_EQ(message(), shown("trashErr1"));
    EXPECT_TRUE(program().turtle(t));

    // Backspace does the same as Delete. With this tile gone only the start tile is left, so the
    // turtle can now be thrown away, and its start tile goes with it.
    keyboard().set_focus({Kind::tile, a, 0, {}});
    press(Qt::Key_Backspace);
    keyboard().set_focus({Kind::turtle, t, 0, {}});
    press(Qt::Key_Delete);
    EXPECT_TRUE(program().turtles.empty()) << "a turtle without commands goes";
    EXPECT_TRUE(program().tiles.empty());
}

TEST_F(Keys, KeysDoNothingWhileThePointerHoldsATile) {
    const Id t = turtle(400, 300);
    const Id a = add_tile(program(), start_of(t), Command::move, {"10"});
    tab_into_stage();
    keyboard().set_focus({Kind::tile, a, 0, {}});
    const program::Tile& held = tile(a);
    // There is no release until the end of the test, so the tile stays held while the keys arrive.
    canvas().press(held.x + 3, held.y + 3, global(held.x + 3, held.y + 3));
    // One key of each sort: one that moves the focus, one that deletes and one that opens a pad.
    // The three checks below answer to them in turn.
    for (int key : {Qt::Key_Up, Qt::Key_Delete, Qt::Key_Return})
        press(key);
    EXPECT_EQ(keyboard().focus(), (Spot{Kind::tile, a, 0, {}}));
    EXPECT_TRUE(program().tile(a));
    EXPECT_FALSE(stage().padnum().panel->isVisible());
    canvas().release(held.x + 3, held.y + 3, global(held.x + 3, held.y + 3));
}

TEST_F(Keys, EnterAddsAfterTheFocusedTileInsideABoxOrAfterIt) {
    const Id t = turtle(400, 300);
    const Id repeat = add_tile(program(), start_of(t), Command::repeat, {"2"});
    // The last argument puts the tile into the repeat's box instead of after it.
    const Id inner = add_tile(program(), repeat, Command::move, {"5"}, true);
    tab_into_stage();
    struct Case {
        Spot at;
        Command made;
        std::vector<Command> expected;
    };
    // The cases build on each other, so their order matters. The inside of the box adds at its
    // top, before the move; a tile in the box adds right after itself; the repeat tile adds behind
    // the whole box; the turtle adds directly after the start tile, ahead of everything else.
    const std::vector<Case> cases = {
        {{Kind::inside, repeat, 0, {}},
         Command::left,
         {Command::start, Command::repeat, Command::left, Command::move}},
        {{Kind::tile, inner, 0, {}},
         Command::stamp,
         {Command::start, Command::repeat, Command::left, Command::move, Command::stamp}},
        {{Kind::tile, repeat, 0, {}},
         Command::mark,
         {Command::start, Command::repeat, Command::left, Command::move, Command::stamp, Command::mark}},
        {{Kind::turtle, t, 0, {}},
         Command::back,
         {Command::start, Command::back, Command::repeat, Command::left, Command::move, Command::stamp,
          Command::mark}},
    };
    for (const Case& c : cases) {
        keyboard().set_focus(c.at);
        // The place chosen in the program has to be remembered while the focus travels through the
        // palette, since Return on a template adds there.
        press(Qt::Key_Tab, {}, Qt::ShiftModifier);  // back to the palette
        to_template(c.made);
        press(Qt::Key_Return);
        EXPECT_EQ(chain(start_of(t)), c.expected);
    }
    // tile_next of a box tile leads past the contents of the box, which hang from box_next.
    const Id mark = tile(repeat).tile_next;
    EXPECT_EQ(tile(mark).command, Command::mark);
    EXPECT_EQ(tile(mark).box_in, 0) << "after the box, not in it";

    // A module heads a chain of its own at a free place.
    to_template(Command::module);
    press(Qt::Key_Return);
    ASSERT_EQ(program().modules.size(), 1u);
    const program::Tile& module = tile(program().modules.begin()->second);
    // No previous tile: the module does not join the turtle's chain, although the last focus in
    // the program was on the turtle.
    EXPECT_EQ(module.tile_prev, 0);
    EXPECT_GE(module.x, 200);
}

TEST_F(Keys, ArgumentsAndOptionsOpenTheirPads) {
    bar().parabutton();
    const Id module = add_tile(program(), 0, Command::module, {}, false, 600, 100);
    // Each call adds one parameter to the module, and the call tile then has one argument field
    // for each.
    program::varb_plus(program(), module);
    program::varb_plus(program(), module);
    const Id t = turtle(300, 300);
    const Id call = add_tile(program(), start_of(t), Command::call, {"1"});
    const Id pen = add_tile(program(), call, Command::pendown, {"blue"});
    tab_into_stage();
    keyboard().set_focus({Kind::tile, call, 0, {}});
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    // Argument fields are counted from 1 in a spot but from 0 in args, so field 2 here is args[1]
    // below.
    EXPECT_EQ(keyboard().focus(), (Spot{Kind::argument, call, 2, {}}));
    press(Qt::Key_Right);
    EXPECT_EQ(keyboard().focus(), (Spot{Kind::argument, call, 2, {}})) << "two parameters, two fields";
    press(Qt::Key_Return);
    EXPECT_EQ(stage().padnum().panel->accessibleName(), "Number pad") << "a screen reader says which pad";
    type("7*3\n");
    // The typed asterisk is stored as the multiplication sign, and the entry is kept as three
    // separate parts.
    EXPECT_EQ(tile(call).args[1], (Option{"7", "×", "3"}));

    // From the second field to the first, and from there to the call tile itself.
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    press(Qt::Key_Return);  // the call's own option: the module pad
    ASSERT_TRUE(stage().padmodule().panel->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), stage().padmodule().panel.data());
    press(Qt::Key_Down);
    EXPECT_EQ(stage().padmodule().modulenew->text(), "module1") << "the arrows choose as a click does";
    press(Qt::Key_Escape);
    EXPECT_FALSE(stage().padmodule().panel->isVisible());

    keyboard().set_focus({Kind::tile, pen, 0, {}});
    press(Qt::Key_Space);
    ASSERT_TRUE(stage().padcolor().panel->isVisible());
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    press(Qt::Key_Return);  // second row, second column
    EXPECT_EQ(tile(pen).option, (Option{"green"}));
}

TEST_F(Keys, PadKeysFollowThePadsButtons) {
    const Id t = turtle(300, 300);
    const Id move = add_tile(program(), start_of(t), Command::move, {"50"});
    const Id cond = add_tile(program(), move, Command::if_, {"A", ">", "0"});
    tab_into_stage();
    struct Case {
        Id tile;
        const char* typed;    // \b is Backspace
        const char* buttons;  // the same entry by the pad's own buttons, one caption a character
    };
    const Case cases[] = {
        {move, "12+3", "12+3"}, {move, "8/2", "8÷2"},     {move, "8*2", "8×2"},    {move, "-5", "-5"},
        {move, "12c7", "12C7"}, {move, "123\b\b4", "14"}, {move, "5-\b+1", "5+1"}, {cond, "3<4", "3<4"},
        {cond, "3-4", "34"},  // no minus on the condition pad
        {cond, "7=7", "7=7"},
    };
    // Each case is entered twice on the same pad, by keys and then by buttons, and the two texts
    // must agree. Leaving with Escape writes nothing, so both entries start from the same stored
    // option. For example, "123", two Backspaces and "4" go 123, 12, 1, 14, which the buttons
    // enter as "14".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        keyboard().set_focus({Kind::tile, c.tile, 0, {}});
        press(Qt::Key_Return);
        // The condition tile opens a pad of its own, handled here through the type it shares with
        // the number pad.
        PadNum& pad = c.tile == cond ? static_cast<PadNum&>(stage().padnumif()) : stage().padnum();
        ASSERT_TRUE(pad.panel->isVisible());
        type(c.typed);
        // Taken before Escape, while the entry is still on the pad.
        const std::string typed = pad.text();
        press(Qt::Key_Escape);
        EXPECT_FALSE(pad.panel->isVisible());

        keyboard().set_focus({Kind::tile, c.tile, 0, {}});
        press(Qt::Key_Return);
        // Decoded first, because ÷ and × take several bytes in UTF-8 and the loop must press one
        // button for each sign.
        const QString buttons = QString::fromUtf8(c.buttons);
        for (QChar ch : buttons)
            pad.on_click_keys(ch == 'C' ? " C " : QString(ch).toStdString());
        EXPECT_EQ(typed, pad.text());
        press(Qt::Key_Escape);
    }
    EXPECT_EQ(tile(move).option, (Option{"50"})) << "Escape writes nothing";
}

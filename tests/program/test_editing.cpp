#include <gtest/gtest.h>

#include <functional>

#include "common/constants.h"
#include "program_test.h"

using namespace plovix;
using namespace plovix::program;
using plovix::testing::ProgramTest;

namespace {

struct Editing : ProgramTest {
    std::string trash_message(const char* key) { return vocab::MSG(key); }
    /// The insertion pointer as the last notice left it: its box, or none while hidden.
    std::optional<Box> pointer() const {
        const Notice* n = last(Change::drag_pointer);
        if (!n || !n->flag) return std::nullopt;
        return n->box;
    }
    Id template_of(Command command, Option option, double y) {
        return program.make_template(command, std::move(option), 15, y).id;
    }
};

}  // namespace

TEST_F(Editing, ATileDroppedOnATileInTheMiddleOfAChainGoesAfterIt) {
    const Id t = turtle();
    const Id a = add(start_of(t), Command::move, {"1"});
    add(add(a, Command::right, {"2"}), Command::left, {"3"});
    const Id fresh = free_tile(Command::back, {"9"}, 700, 100);
    const Id follow = add(fresh, Command::mark);
    drop(fresh, corner(a).x + 30, corner(a).y + 10);
    EXPECT_EQ(chain(start_of(t)), "start move back mark right left");
    EXPECT_EQ(corner(fresh), (Point{420, 380}));
    EXPECT_EQ(corner(follow), (Point{420, 410}));
    EXPECT_FALSE(pointer());
    ASSERT_TRUE(last(Change::drag_shadow));
    EXPECT_FALSE(last(Change::drag_shadow)->flag);
    EXPECT_TRUE(program.updateflg);
}

TEST_F(Editing, SnapsJustBelowALastTileAndFromTheLeft) {
    const Id t = turtle();
    const Id last_tile = add(start_of(t), Command::move, {"1"});  // body 420..600 x 350..379
    drop(free_tile(Command::right, {"5"}, 700, 100), 450, 382);   // 3 below the last tile's bottom
    EXPECT_EQ(chain(start_of(t)), "start move right");
    drop(free_tile(Command::left, {"5"}, 700, 200), corner(last_tile).x - 60, corner(last_tile).y + 10);
    EXPECT_EQ(chain(start_of(t)), "start move left right");
}

TEST_F(Editing, ThePointerShowsWhatTheReleaseWillDoAtEveryStep) {
    const Id t = turtle();
    const Id last_tile = add(start_of(t), Command::move, {"1"});
    const Id fresh = free_tile(Command::right, {"5"}, 700, 100);
    Drag drag;
    on_click_tile(program, drag, fresh, 703, 103);
    on_drag_tile(program, drag, 453, 385);  // one step to where it snaps below the move
    EXPECT_EQ(pointer(), (Box{420, 375, 600, 380}));
    on_drag_tile(program, drag, 503, 203);  // out of every tile's reach: gone in the same step
    EXPECT_FALSE(pointer());
    on_release_tile(program, drag, false);
    EXPECT_EQ(tile(last_tile).tile_next, 0) << "released where the pointer showed nothing";
}

TEST_F(Editing, IntoBoxesAndAfterThem) {
    const Id t = turtle();
    const Id box = add(start_of(t), Command::repeat, {"2"});  // at (420, 350), empty: 55 high
    // The top band of an empty box shows the 9-pixel bar where the inner chain begins.
    Drag drag;
    on_click_tile(program, drag, free_tile(Command::move, {"1"}, 700, 100), 703, 103);
    on_drag_tile(program, drag, 434, 364);
    EXPECT_EQ(pointer(), (Box{440, 375, 620, 384}));
    on_release_tile(program, drag, false);
    EXPECT_EQ(chain(start_of(t)), "start repeat[move]");

    // The top band of a box that holds tiles: first in the box, the old contents after.
    drop(free_tile(Command::right, {"1"}, 700, 200), 430, 360);
    EXPECT_EQ(chain(start_of(t)), "start repeat[right move]");
    // Below the inner tiles: after the box.
    drop(free_tile(Command::left, {"1"}, 700, 300), 425, tile(box).y + tile(box).height - 3);
    EXPECT_EQ(chain(start_of(t)), "start repeat[right move] left");
    // Nested boxes: the innermost one under the corner.
    const Id inner = free_tile(Command::repeat, {"3"}, 700, 400);
    drop(inner, 445, 412);  // onto "move" inside the box: after it
    EXPECT_EQ(chain(start_of(t)), "start repeat[right move repeat[]] left");
    drop(free_tile(Command::mark, {}, 750, 500), corner(inner).x + 10, corner(inner).y + 10);
    EXPECT_EQ(chain(start_of(t)), "start repeat[right move repeat[mark]] left");
    EXPECT_EQ(tile(inner).height, 65);
}

TEST_F(Editing, AChainGoesAboveAFreeChainsHead) {
    const Id head = free_tile(Command::move, {"1"}, 500, 300);
    add(head, Command::right, {"1"});
    const Id top = free_tile(Command::left, {"1"}, 700, 100);
    const Id second = add(top, Command::mark);
    drop(top, 490, 300 - 30 - 20);  // the chain's last tile spans the head's top-left corner
    EXPECT_EQ(chain(top), "left mark move right");
    EXPECT_EQ(corner(second), (Point{500, 270}));
    EXPECT_EQ(corner(head), (Point{500, 300}));
}

TEST_F(Editing, AStartTileLinksToNothingButTakesOverAFreeChain) {
    const Id t = turtle();
    const Id head = free_tile(Command::move, {"1"}, 500, 100);
    add(head, Command::right, {"1"});
    Drag drag;
    on_click_tile(program, drag, start_of(t), 423, 323);
    on_drag_tile(program, drag, 513, 113);  // over the middle of the chain
    on_drag_tile(program, drag, 514, 114);
    EXPECT_FALSE(pointer());
    on_release_tile(program, drag, false);
    EXPECT_EQ(chain(start_of(t)), "start");

    drop(start_of(t), 505, 75);  // its last tile's span holds the head's corner
    EXPECT_EQ(chain(start_of(t)), "start move right");
    EXPECT_EQ(corner(start_of(t)), (Point{500, 70}));
    EXPECT_EQ(last(Change::link_line)->box.x2, 530) << "the link line follows the tile";
}

TEST_F(Editing, NothingGoesAboveAStartOrModuleTile) {
    for (Command kind : {Command::start, Command::module}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const Id t = kind == Command::start ? turtle() : 0;
        const Id head = t ? start_of(t) : free_tile(Command::module, {}, 500, 300);
        // The loose tile's bottom just touches the head's top: close enough for a free
        // chain's head, but a start or module tile heads its chain for good.
        const Id loose = free_tile(Command::move, {"9"}, 700, 100);
        drop(loose, corner(head).x, corner(head).y - 29);
        EXPECT_EQ(tile(head).tile_prev, 0);
        EXPECT_EQ(chain(loose), "move");
        drop(loose, 40, 300);  // thrown away, it takes nothing with it
        EXPECT_NE(program.tile(head), nullptr);
        EXPECT_EQ(program.tiles.size(), 1u);
        drop(head, 40, 300);
        EXPECT_TRUE(program.tiles.empty() && program.turtles.empty() && program.modules.empty());
    }
}

TEST_F(Editing, TheTrashRefusesWhatIsInUse) {
    const Id t = turtle();
    add(start_of(t), Command::move, {"1"});
    const Point before = corner(start_of(t));
    drop(start_of(t), 50, 300);  // a start tile with commands springs back
    EXPECT_EQ(corner(start_of(t)), before);
    EXPECT_EQ(message(), vocab::MSG("trashErr2"));
    EXPECT_EQ(program.turtles.size(), 1u);

    // Its commands go to the trash; then the start tile takes its turtle with it.
    drop(tile(start_of(t)).tile_next, 40, 300);
    EXPECT_EQ(chain(start_of(t)), "start");
    drop(start_of(t), 50, 300);
    EXPECT_TRUE(program.turtles.empty());
    EXPECT_TRUE(program.tiles.empty());

    // A module in use by a call, or with commands, springs back with the module message.
    const Id module = free_tile(Command::module, {}, 500, 100);
    const Id call = free_tile(Command::call, {}, 500, 300);
    drop(module, 40, 100);
    EXPECT_EQ(message(), vocab::MSG("moduleErr2"));
    EXPECT_EQ(program.modules.size(), 1u);
    drop(call, 40, 300);
    const Id body = add(module, Command::move, {"1"});
    drop(module, 40, 100);
    EXPECT_EQ(program.modules.size(), 1u);
    drop(body, 40, 300);
    drop(module, 40, 100);
    EXPECT_TRUE(program.modules.empty());
    EXPECT_TRUE(program.tiles.empty());

    // With the script view off nothing is over the trash.
    program.flags.scriptshow = false;
    EXPECT_FALSE(trash_tile(program, 40));
    EXPECT_FALSE(trash_turtle(program, 40));
}

TEST_F(Editing, ATemplateMakesATileAndTheTrashFreesItsNameOrNumber) {
    const Id move_template = template_of(Command::move, {"50"}, 60);
    const Id repeat_template = template_of(Command::repeat, {"4"}, 220);
    const Id module_template = template_of(Command::module, {}, 445);
    const Id call_template = template_of(Command::call, {}, 485);
    gesture(move_template, 25, 70, 600, 300);
    ASSERT_EQ(program.tiles.size(), 1u);
    const Tile& made = tile(program.tiles.front());
    EXPECT_EQ(made.width, 180);
    EXPECT_EQ(made.option, (Option{"50"}));
    EXPECT_EQ(tile(move_template).width, 170);
    EXPECT_EQ(corner(move_template), (Point{15, 60}));
    EXPECT_TRUE(program.updateflg);

    // Released over the palette again: gone, and the repeat's name is free.
    gesture(repeat_template, 25, 230, 45, 260);
    EXPECT_EQ(program.tiles.size(), 1u);
    EXPECT_TRUE(program.variables.empty());
    gesture(repeat_template, 25, 230, 600, 100);
    EXPECT_EQ(program.variables.begin()->first, "D");

    // The call template makes nothing while no module exists.
    gesture(call_template, 25, 495, 600, 500);
    EXPECT_EQ(program.tiles.size(), 2u);
    gesture(module_template, 25, 455, 35, 465);  // back over the palette
    EXPECT_TRUE(program.modules.empty());
    gesture(module_template, 25, 455, 700, 500);
    ASSERT_EQ(program.modules.size(), 1u);
    EXPECT_EQ(program.modules.begin()->first, 1);
    gesture(call_template, 25, 495, 700, 200);
    EXPECT_EQ(tile(program.tiles.back()).command, Command::call);
    EXPECT_EQ(tile(program.tiles.back()).module_number(), 1);
}

TEST_F(Editing, ATemplatesShadowFollowsTheStepTheBoundsLeave) {
    const Id move_template = template_of(Command::move, {"50"}, 60);
    Drag drag;
    template_press(program, drag, move_template, 20, 70);
    // A step to the left would put the new tile's right edge over the palette: dropped.
    template_drag(program, drag, 20 - 60, 70 + 40);
    ASSERT_NE(drag.tile, 0);
    EXPECT_EQ(corner(drag.tile), (Point{20, 110}));
    EXPECT_EQ(last(Change::drag_shadow)->box, (Box{25, 115, 205, 145}));
    EXPECT_FALSE(tile(drag.tile).placed) << "placed only once it lands";
    template_release(program, drag, false);
    EXPECT_EQ(program.tiles.size(), 1u);
}

TEST_F(Editing, AFreeTileKeepsRightOfThePaletteAndABoxShrinksWhenLeft) {
    const Id box = free_tile(Command::repeat, {"2"}, 400, 100);
    const Id inside = add(box, Command::move, {"1"}, true);
    EXPECT_EQ(tile(box).height, 65);
    // Pointer right of 200, but the tile's left edge at 150: pushed to 202.
    gesture(inside, corner(inside).x + 60, corner(inside).y + 3, 150 + 60, 400 + 3);
    EXPECT_EQ(corner(inside), (Point{202, 400}));
    EXPECT_EQ(tile(box).height, 55);
    EXPECT_EQ(tile(box).box_next, 0);
}

TEST_F(Editing, ATileBeyondTheLeftOrTopBoundOnlyComesBack) {
    const Id stray = free_tile(Command::move, {"1"}, 300, 300);
    move_alltiles_xy(program, {stray}, -350, -320);  // as a file could leave it: (-50, -20)
    Drag drag;
    on_click_tile(program, drag, stray, 0, 0);
    on_drag_tile(program, drag, -40, -15);  // further out: refused
    EXPECT_EQ(corner(stray), (Point{-50, -20}));
    on_drag_tile(program, drag, -10, 5);  // toward the stage: taken
    EXPECT_EQ(corner(stray), (Point{-20, 0}));
    // Past the right edge, a drag brings it back 50 at a time.
    move_alltiles_xy(program, {stray}, program.width, 0);
    EXPECT_EQ(bounded_step(program, stray, 30, 0).x, -50);
}

TEST_F(Editing, DraggingAStartTilePushesItsTurtleBackIntoTheStage) {
    const Id t = turtle(400, 300);
    go_to(program, t, 150, 300);
    const Point b = corner(start_of(t));
    gesture(start_of(t), b.x + 3, b.y + 3, b.x + 53, b.y + 13);
    EXPECT_EQ(turtle_of(t).position(), (Point{220, 300}));
    EXPECT_EQ(last(Change::link_line)->box, (Box{220, 300, b.x + 50 + 30, b.y + 10}));
}

TEST_F(Editing, ReleasingAnyTileStopsEveryRun) {
    const Id t = turtle();
    add(add(start_of(t), Command::repeat, {"1000"}), Command::move, {"1"}, true);
    const Id loose = free_tile(Command::mark, {}, 700, 400);
    ASSERT_TRUE(b_start(program, start_of(t)));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(run_pass(program));
    drop(loose, 700, 450);
    EXPECT_FALSE(run_pass(program));
    EXPECT_EQ(tile(start_of(t)).runflg, RunFlag::waiting);
}

TEST_F(Editing, DroppedTurtlesSnapToTheGridKeepRightOfThePaletteAndStayOnTheStage) {
    const Id t = turtle();
    program.flags.gridshow = true;
    drop_turtle_at(t, 224, 237);
    EXPECT_EQ(turtle_of(t).position(), (Point{220, 250}));
    program.flags.gridshow = false;
    drop_turtle_at(t, 180, 100);
    EXPECT_EQ(turtle_of(t).position(), (Point{220, 100}));
    EXPECT_TRUE(program.updateflg);

    const double w = program.width, h = program.height;
    for (const Point& p : {Point{w + 300, 200}, Point{500, h + 80}, Point{w + 5, h + 5}, Point{600, -40}}) {
        drop_turtle_at(t, p.x, p.y);
        const Box figure = figure_box(turtle_of(t));
        EXPECT_TRUE(figure.x1 >= 0 && figure.y1 >= 0 && figure.x2 <= w && figure.y2 <= h)
            << p.x << "," << p.y;
        EXPECT_TRUE(figure.x2 == w || figure.y2 == h || figure.y1 == 0) << "no farther than needed";
    }
    // A turtle that a run walks off the stage stays there.
    go_to(program, t, 400, 300);
    turtle_of(t).direction = 0;
    move(program, turtle_of(t), w);
    EXPECT_EQ(turtle_of(t).position(), (Point{400 + w, 300}));
}

TEST_F(Editing, TheTrashTakesATurtleWithoutCommandsOnly) {
    const Id t = turtle();
    const Id first = add(start_of(t), Command::move, {"50"});
    drop_turtle_at(t, 150, 100);  // over the trash, but with commands: back where it was pressed
    EXPECT_EQ(turtle_of(t).position(), (Point{400, 300}));
    EXPECT_EQ(message(), vocab::MSG("trashErr1"));
    drop(first, 40, 300);
    drop_turtle_at(t, 150, 100);
    EXPECT_TRUE(program.turtles.empty());
    EXPECT_TRUE(program.tiles.empty());
}

TEST_F(Editing, SampleTurtlesMakeTurtlesOnTheStageOnly) {
    drop_turtle(program, "blue", {100, 300}, 100, 300, false);  // let go over the palette
    EXPECT_EQ(message(), vocab::MSG("turtleErr2"));
    EXPECT_TRUE(program.turtles.empty());
    drop_turtle(program, "blue", {199, 300}, 199, 300, false);
    EXPECT_TRUE(program.turtles.empty());
    drop_turtle(program, "blue", {200, 300}, 200, 300, false);
    ASSERT_EQ(program.turtles.size(), 1u);
    const Turtle& made = turtle_of(program.turtles.back());
    EXPECT_EQ(made.color, "blue");
    EXPECT_EQ(made.position(), (Point{220, 300}));
    EXPECT_EQ(corner(made.sttile), (Point{220, 320}));

    program.flags.gridshow = true;
    drop_turtle(program, "green", {333, 276}, 333, 276, false);
    const Turtle& snapped = turtle_of(program.turtles.back());
    EXPECT_EQ(snapped.position(), (Point{350, 300}));
    EXPECT_EQ(corner(snapped.sttile), (Point{353, 296})) << "the start tile stays where it was made";
    program.flags.gridshow = false;

    drop_turtle(program, "red", {program.width - 49, 300}, program.width - 49, 300, false);
    EXPECT_EQ(program.turtles.size(), 2u);
    for (int i = 0; i < 3; ++i)
        drop_turtle(program, "red", {500.0 + 60 * i, 150}, 500 + 60 * i, 150, false);
    EXPECT_EQ(program.turtles.size(), 5u);
    drop_turtle(program, "red", {700, 450}, 700, 450, false);
    EXPECT_EQ(program.turtles.size(), 5u);
    EXPECT_EQ(message(), vocab::MSG("turtleErr1"));
    EXPECT_EQ(last(Change::message)->at, (Point{700, 450}));
}

TEST_F(Editing, ModuleParametersAndTheCallsThatFollowThem) {
    const Id module = free_tile(Command::module, {}, 500, 100);
    const Id call = free_tile(Command::call, {}, 500, 300);
    for (int i = 0; i < 4; ++i)
        varb_plus(program, module);
    EXPECT_EQ(tile(module).parameters, (std::vector<std::string>{"A", "B", "C"}));
    notices.clear();
    varb_minus(program, module);
    EXPECT_EQ(tile(module).parameters, (std::vector<std::string>{"A", "B"}));
    const Notice* followed = last(Change::variables);
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->tile, call) << "the call's argument fields follow";

    write_argument(program, call, 1, {"D", "+", "1"});
    EXPECT_EQ(tile(call).args[1], (Option{"D", "+", "1"}));
    program.updateflg = false;
    write_module(program, call, 0);  // nothing chosen: nothing changes, but the edit counts
    EXPECT_EQ(tile(call).option, (Option{"1"}));
    EXPECT_TRUE(program.updateflg);
    write_colour(program, free_tile(Command::stamp, {"red"}, 500, 400), "green");
    EXPECT_EQ(tile(program.tiles.back()).option, (Option{"green"}));
}

TEST_F(Editing, EveryChangeThatSaveWouldWriteMarksTheProjectModified) {
    const Id t = turtle();
    const Id step = add(start_of(t), Command::move, {"5"});
    const Id module = free_tile(Command::module, {}, 600, 100);
    const Id call = free_tile(Command::call, {}, 600, 300);
    const Id stamp_tile = free_tile(Command::stamp, {"red"}, 600, 400);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // In order: a turn leaves the turtle for Clear All to face up again.
    for (const Case& c :
         {Case{"a number on the pad", [&] { write_option(program, step, {"7"}); }},
          Case{"an argument", [&] { write_argument(program, call, 0, {"7"}); }},
          Case{"a colour", [&] { write_colour(program, stamp_tile, "green"); }},
          Case{"a module chosen", [&] { write_module(program, call, 1); }},
          Case{"a parameter more", [&] { varb_plus(program, module); }},
          Case{"a parameter less", [&] { varb_minus(program, module); }},
          Case{"a run that moves", [&] { run(t); }}, Case{"a turn", [&] { turn(program, turtle_of(t), 10); }},
          Case{"Clear All", [&] { clear_all(program); }}}) {
        program.updateflg = false;
        c.change();
        EXPECT_TRUE(program.updateflg) << c.what;
    }
    // What changes nothing that Save writes leaves the project as it was.
    program.updateflg = false;
    move(program, turtle_of(t), 0);  // pen up, standing still
    turn(program, turtle_of(t), 0);
    varb_minus(program, module);  // no parameter left to take
    clear_all(program);           // nothing drawn, already facing up
    EXPECT_FALSE(program.updateflg);
}

TEST_F(Editing, AChainWhoseHeadLeftTheShrunkStageComesBackHeadFirst) {
    const Id far = add(0, Command::move, {"1"}, false, 900, 500);
    const Id below = add(far, Command::move, {"2"});
    const Id near = add(0, Command::move, {"3"}, false, 300, 100);
    program::resize_stage(program, 700, 450);
    EXPECT_EQ(program.width, 700);
    EXPECT_EQ(program.height, 450);
    // The head stands 100 pixels in from the right and whole above the bottom; its chain
    // follows it.
    EXPECT_EQ(tile(far).x, 600);
    EXPECT_EQ(tile(far).y + tile(far).height - 1, 450);
    EXPECT_EQ(tile(below).x, tile(far).x);
    EXPECT_EQ(tile(below).y, tile(far).y + tile(far).height);
    EXPECT_EQ(tile(near).x, 300) << "a chain on the stage stays";
    EXPECT_EQ(tile(near).y, 100);
}

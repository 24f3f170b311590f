// The views: what the canvas shows of each record, where and in which stacking order.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/constants.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::StageFixture;
using program::Box;
using program::Point;

namespace {

// Adds shorthand for asking the canvas about an item. Coordinates come back by value, so a vector
// read before a move or a turn keeps the old numbers and has to be read again afterwards.
struct Views : StageFixture {
    // The rank of an item in the stacking order, which runs from bottom to top, so a larger result
    // stands higher. An id that isn't in the order gives the length of the list, one past the
    // topmost item.
    std::size_t at(platform::ItemId id) {
        const auto order = canvas().stacking_order();
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), id) - order.begin());
    }
    std::vector<double> coords(platform::ItemId id) { return canvas().get_coords(id); }
    std::string option(platform::ItemId id, const char* name) { return canvas().item_option(id, name); }
};

}  // namespace

TEST_F(Views, ANewEnglishMoveTile) {
    const Id id = add(0, Command::move, {"50"});
    const TileView& v = view(id);
    // A tile is 180 wide and 30 high. The right edge is x + 180, but the bottom is y + 30 - 1,
    // hence 480 and 129 for a tile at 300, 100.
    EXPECT_EQ(coords(v.rect_id), (std::vector<double>{300, 100, 480, 129}));
    EXPECT_EQ(option(v.rect_id, "fill"), "#9437FF");
    EXPECT_EQ(option(v.text_id, "text"), "forward");
    EXPECT_EQ(option(v.text_id, "fill"), "white");
    EXPECT_EQ(option(v.option_id, "text"), "50");
    EXPECT_EQ(option(v.option_id, "fill"), "black");
    EXPECT_EQ(option(v.optionbox_id, "fill"), "white");
    // A move has no unit in English, yet the item exists with an empty text, so the tag and
    // stacking checks below can count on it.
    EXPECT_EQ(option(v.optionunit_id, "text"), "");
    // Every item of the tile carries its one tag.
    EXPECT_EQ(canvas().tags_of(v.optionunit_id), (std::vector<std::string>{v.tag()}));
    EXPECT_EQ(canvas().tags_of(v.optionbox_id), (std::vector<std::string>{v.tag()}));
    // Caption, option box and unit as layout placed them, in the real fonts.
    const program::TileGeometry g = program::geometry(program(), tile(id));
    // The caption starts 5 right of the tile's left edge and is centred 12 below its top: 300 + 5
    // and 100 + 12. The y is checked by its middle because the height depends on the font.
    const platform::Box caption = *canvas().bounding_box(v.text_id);
    EXPECT_DOUBLE_EQ(caption.x1, 305);
    EXPECT_DOUBLE_EQ((caption.y1 + caption.y2) / 2, 112);
    const platform::Box value = *canvas().bounding_box(v.option_id);
    // The value starts 10 after the caption. Its box reaches 5 further left, which leaves a gap of
    // 5 between caption and box.
    EXPECT_DOUBLE_EQ(value.x1, caption.x2 + 10);
    // The box is derived from the text's extent: 5 wider on both sides, the top lowered by 1 and
    // the bottom raised by 3.
    EXPECT_EQ(coords(v.optionbox_id),
              (std::vector<double>{value.x1 - 5, value.y1 + 1, value.x2 + 5, value.y2 - 3}));
    // program::geometry has to agree with what is drawn to the last digit, or the program would
    // place the option box elsewhere than the canvas shows it.
    EXPECT_EQ(coords(v.optionbox_id),
              (std::vector<double>{g.option_box.x1, g.option_box.y1, g.option_box.x2, g.option_box.y2}));
    // Body, caption, unit, option box, option text from bottom to top.
    EXPECT_LT(at(v.rect_id), at(v.text_id));
    // These comparisons form a chain, so together they fix the whole order of the five items.
    EXPECT_LT(at(v.text_id), at(v.optionunit_id));
    EXPECT_LT(at(v.optionunit_id), at(v.optionbox_id));
    EXPECT_LT(at(v.optionbox_id), at(v.option_id));
}

TEST_F(Views, OptionVariantsAndARepeatsInnerBox) {
    // For stamp and pendown the option is a colour, and it is shown as the fill of the option box
    // instead of as a word.
    const TileView& stamp = view(add(0, Command::stamp, {"green"}));
    EXPECT_EQ(option(stamp.optionbox_id, "fill"), "green");
    EXPECT_EQ(option(stamp.optionbox_id, "outline"), "cyan");
    const TileView& pen = view(add(0, Command::pendown, {"blue"}));
    // The text is two blanks: the colour's name stays out of the tile while the text item is still
    // there.
    EXPECT_EQ(option(pen.option_id, "text"), "  ");
    EXPECT_EQ(option(pen.optionbox_id, "fill"), "blue");
    // The id 0 means that there is no such item, as a mark takes no option.
    EXPECT_EQ(view(add(0, Command::mark)).option_id, 0);
    add(0, Command::module);
    // The call is given no option here, and with one module on the stage it shows 1.
    const Id call = add(0, Command::call);
    EXPECT_EQ(option(view(call).option_id, "text"), "1");

    const Id box = add(0, Command::repeat, {"4"}, false, 300, 100);
    // The true puts the tile inside the box. The next tile is added to this one, so it follows
    // within the box as well.
    const Id one = add(box, Command::move, {"1"}, true);
    add(one, Command::move, {"2"});
    EXPECT_EQ(coords(view(box).rect_id), (std::vector<double>{300, 100, 480, 194}));
    // The inside begins 24 below the top and is 60 high, two tiles of 30. The body goes on for 10
    // beneath it, to 194. On the right the inside ends one pixel short of the body's edge at 480.
    EXPECT_EQ(coords(view(box).rectbg_id), (std::vector<double>{319, 124, 479, 184}));
    EXPECT_EQ(option(view(box).rectbg_id, "fill"), "white");
    EXPECT_GT(at(view(one).rect_id), at(view(box).rectbg_id)) << "inner tiles stand above the box's inside";
    // Until it lands, a new box shows the palette's colour inside.
    const Id fresh = program().make_tile(Command::repeat, {"4"}, 500, 300).id;
    EXPECT_EQ(option(view(fresh).rectbg_id, "fill"), "LightCyan3");
    // These two calls are enough to give the inside its white, without a drop on the stage.
    program::draw_var(program(), fresh);
    program::refresh_all(program(), fresh);
    EXPECT_EQ(option(view(fresh).rectbg_id, "fill"), "white");
}

TEST_F(Views, AStartTileHasItsCapAndButtons) {
    const Id t = turtle(400, 300);
    const TileView& start = view(start_of(t));
    // The start tile's corner lies 20 right of and 20 below the turtle's point, so a turtle at
    // 400, 300 has its tile at 420, 320.
    EXPECT_EQ(coords(start.rect_id), (std::vector<double>{420, 320, 600, 349}));
    EXPECT_EQ(option(start.rect_id, "fill"), "tomato");
    EXPECT_EQ(option(start.text_id, "text"), "code");
    // Start/stop, step and clear from the right, 25 pixels square and 30 apart.
    EXPECT_EQ(*start.button_box(0), (platform::Box{573, 322, 598, 347}));
    // The left edge of button i is the tile's right edge less 27 less 30 * i: 573, 543, 513 for a
    // right edge of 600.
    EXPECT_EQ(*start.button_box(1), (platform::Box{543, 322, 568, 347}));
    EXPECT_EQ(*start.button_box(2), (platform::Box{513, 322, 538, 347}));
    std::vector<platform::Box> cap;
    for (const platform::SketchPart& part : canvas().sketch_parts(start.cap))
        cap.push_back(part.box);
    // The cap is a bar 70 wide and 5 high resting on the tile's top edge, with a part of 20 by 10
    // centred on each lower corner of the bar: 430, 320 and 500, 320.
    EXPECT_EQ(cap,
              (std::vector<platform::Box>{{430, 315, 500, 320}, {420, 315, 440, 325}, {490, 315, 510, 325}}));
    for (const platform::SketchPart& part : canvas().sketch_parts(start.cap))
        EXPECT_EQ(part.fill, "tomato") << "the body's colour";
    // Cap and buttons share the tile's tag, so whatever is done to the tile by its tag reaches
    // them too.
    EXPECT_EQ(canvas().tags_of(start.cap), (std::vector<std::string>{start.tag()}));
    EXPECT_EQ(canvas().tags_of(start.buttons), (std::vector<std::string>{start.tag()}));
    // The link line lies beneath everything, in the turtle's colour.
    const TurtleView& figure = turtle_view(t);
    // The line runs from the turtle's point to the corner of its start tile.
    EXPECT_EQ(coords(figure.line), (std::vector<double>{400, 300, 420, 320}));
    EXPECT_EQ(option(figure.line, "fill"), "red");
    EXPECT_EQ(canvas().stacking_order().front(), figure.line);
}

TEST_F(Views, TheFigureShowsTheHeadingWithTheBodyAboveHeadAndLegs) {
    const Id t = turtle(400, 300);
    const Figure& f = turtle_view(t).figure();
    // Head and legs are five ovals of one item, the head first.
    const std::vector<double> markers = coords(f.markers);
    // Five ovals with four coordinates each. This has to stop the test when it fails, since the
    // slices below would run past the end of a shorter vector.
    ASSERT_EQ(markers.size(), 20u);
    for (int i = 0; i < 5; ++i) {
        // A new turtle has the heading -90, which points up, so that is the heading the expected
        // boxes are worked out for.
        const Box expected = program::marker_box(400, 300, -90, i);
        EXPECT_EQ(std::vector<double>(markers.begin() + 4 * i, markers.begin() + 4 * i + 4),
                  (std::vector<double>{expected.x1, expected.y1, expected.x2, expected.y2}))
            << i;
    }
    EXPECT_EQ(option(f.markers, "fill"), "gray40");
    EXPECT_GT(at(f.id), at(f.markers)) << "the body lies above its head and legs";
    // Turning by 90 takes the heading from -90 to 0. The head, marker 0, must then be where
    // marker_box puts it for 0.
    program::turn(program(), turtle_of(t), 90);
    const Box head = program::marker_box(400, 300, 0, 0);
    const std::vector<double> turned = coords(f.markers);
    EXPECT_EQ(std::vector<double>(turned.begin(), turned.begin() + 4),
              (std::vector<double>{head.x1, head.y1, head.x2, head.y2}));
    // The figure's tag takes in all that is drawn of it, and the extent of that has to equal
    // figure_box for the new heading.
    EXPECT_EQ(*canvas().bounding_box(f.tag),
              (platform::Box{program::figure_box(turtle_of(t)).x1, program::figure_box(turtle_of(t)).y1,
                             program::figure_box(turtle_of(t)).x2, program::figure_box(turtle_of(t)).y2}));
}

TEST_F(Views, MarksAreDrawnOncePerStoreEntryAndGoWithTheirTurtle) {
    // The whole list of ids is kept, so the comparison at the end notices a leftover item as well
    // as a changed order.
    const auto before = canvas().stacking_order();
    const Id t = turtle(600, 200);
    add(start_of(t), Command::move, {"1"});
    program::Turtle& me = turtle_of(t);
    // The pen is put down on the record itself, so the moves below leave marks without a run.
    me.pendown = true;
    program::move(program(), me, 40);
    program::move(program(), me, 0);
    program::move(program(), me, 0);
    // Three moves leave two entries in the store, so not every move adds one. The canvas must hold
    // as many marks as there are entries, whatever the number of moves.
    EXPECT_EQ(canvas().mark_count(me.pen_tag()), me.penline->size());
    EXPECT_EQ(me.penline->size(), 2u);
    // The tag is copied first because me refers to the turtle that the next line deletes; it must
    // not be used after that.
    const std::string pen = me.pen_tag();
    program().delete_turtle(t);
    EXPECT_EQ(canvas().mark_count(pen), 0u);
    EXPECT_EQ(canvas().stacking_order(), before) << "no item of the turtle or its tiles is left";
}

TEST_F(Views, APressOnAButtonOrFieldDoesItsWorkAndADragFromItMovesNothing) {
    const Id t = turtle(400, 300);
    const Id start = start_of(t);
    const Id move = add(start, Command::move, {"50"});
    // Each of them: dragged away and let go, the tile stays where it was.
    for (const platform::Box& b :
         {*view(start).button_box(1), *canvas().bounding_box(view(move).optionbox_id),
          *canvas().bounding_box(view(move).option_id)}) {
        // The boxes were copied before the first gesture. They stay right for all three rounds
        // because nothing is allowed to move.
        const double x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
        const double start_x = tile(start).x, move_y = tile(move).y;
        gesture(x, y, x + 120, y + 150);
        EXPECT_EQ(tile(start).x, start_x);
        EXPECT_EQ(tile(move).y, move_y);
        // A press on an option may open a pad. It is closed here so that the next round starts
        // with the tiles free again.
        canvas().close_pads();
    }
    // The step button stepped, and the body itself is dragged as ever.
    EXPECT_TRUE(program().turtle(t)->stepflg);
    // Two pixels inside the caption's corner is a spot on the tile's body, clear of the option.
    const platform::Box body = *canvas().bounding_box(view(move).text_id);
    gesture(body.x1 + 2, body.y1 + 2, body.x1 + 152, body.y1 + 202);
    // Attached under the start tile, the move stood exactly 30 below it. After a drag of 200
    // downwards it must not.
    EXPECT_NE(tile(move).y, tile(start).y + 30);
}

TEST_F(Views, AModulesButtonsAddAndTakeParametersAndItsLettersTakeAPress) {
    // Turns the parameter view on; the strip parts looked up below need it.
    bar().parabutton();
    const Id module = add(0, Command::module, {}, false, 300, 300);
    // The strip is looked up afresh for each press, because the buttons shift as letters come and
    // go. A failed ASSERT_TRUE leaves just the lambda: the test is marked as failed, but the lines
    // after the press still run.
    const auto press = [&](TileView::StripPart kind, int field = 0) {
        const auto part = strip(module, kind, field);
        ASSERT_TRUE(part);
        click_in(part->box);
    };
    press(TileView::StripPart::plus);
    press(TileView::StripPart::plus);
    // Letters are counted from 1, so two parameters give the fields 1 and 2, and field 3 is
    // absent.
    EXPECT_EQ(tile(module).parameters.size(), 2u);
    EXPECT_TRUE(strip(module, TileView::StripPart::parameter, 2));
    EXPECT_FALSE(strip(module, TileView::StripPart::parameter, 3));
    // The minus button follows the last letter, the plus button the minus.
    EXPECT_GT(strip(module, TileView::StripPart::minus)->box.x1,
              strip(module, TileView::StripPart::parameter_box, 2)->box.x2);
    EXPECT_GT(strip(module, TileView::StripPart::plus)->box.x1,
              strip(module, TileView::StripPart::minus)->box.x1);
    // This press adds the third parameter, after which the plus button is no longer drawn. One
    // press on minus brings back two.
    press(TileView::StripPart::plus);
    EXPECT_FALSE(strip(module, TileView::StripPart::plus)) << "three parameters at most";
    press(TileView::StripPart::minus);
    EXPECT_EQ(tile(module).parameters.size(), 2u);

    // A letter takes a press and a drag, and the module stays where it is.
    const platform::Box letter = strip(module, TileView::StripPart::parameter, 1)->box;
    // The middle of the first letter. If the press went through to the body, the drag of 100 would
    // carry the module away from x = 300.
    const double x = (letter.x1 + letter.x2) / 2, y = (letter.y1 + letter.y2) / 2;
    gesture(x, y, x + 100, y + 100);
    EXPECT_EQ(tile(module).x, 300);
    EXPECT_EQ(tile(module).parameters.size(), 2u);
}

TEST_F(Views, DeletingTilesLeavesNoItems) {
    const auto before = canvas().stacking_order();
    const Id box = add(0, Command::repeat, {"4"});
    add(box, Command::stamp, {"red"}, true);
    const Id module = add(0, Command::module, {}, false, 300, 400);
    program::varb_plus(program(), module);
    const Id call = add(0, Command::call, {}, false, 500, 400);
    // Two presses switch the parameter view on and off again, so that what it draws also has to be
    // gone at the end.
    bar().parabutton();
    bar().parabutton();
    // The box goes together with its inner stamp as one list, while module and call are deleted
    // singly; both ways have to take the items along.
    program::delete_alltiles(program(), program::make_movelist(program(), box));
    program().delete_tile(module);
    program().delete_tile(call);
    EXPECT_EQ(canvas().stacking_order(), before);
}

TEST_F(Views, HidingTheScriptsLeavesALoopLabelToTheParameterView) {
    bar().parabutton();
    const Id box = add(0, Command::repeat, {"2"});
    const Id inside = add(box, Command::move, {"1"}, true);
    const TileView& v = view(box);
    const auto label = strip(box, TileView::StripPart::label);
    ASSERT_TRUE(label);
    // The label starts 8 right of the box's edge and is centred 10 below its top.
    EXPECT_DOUBLE_EQ(label->box.x1, tile(box).right + 8);
    EXPECT_DOUBLE_EQ((label->box.y1 + label->box.y2) / 2, tile(box).y + 10);
    // This button is a toggle: the first press hides the scripts, the second brings them back.
    bar().showbutton();
    for (platform::ItemId id : {v.rect_id, v.text_id, v.rectbg_id, v.option_id, v.optionbox_id,
                                v.optionunit_id, view(inside).text_id, v.strip})
        EXPECT_TRUE(canvas().is_hidden(id));
    bar().showbutton();
    EXPECT_FALSE(canvas().is_hidden(v.rect_id));
    EXPECT_FALSE(canvas().is_hidden(view(inside).text_id));
    // The parameter view stayed on through the hiding, so the label is back with the tiles. Just
    // the next press, which turns that view off, removes it.
    EXPECT_TRUE(strip(box, TileView::StripPart::label));
    bar().parabutton();
    EXPECT_FALSE(strip(box, TileView::StripPart::label));
}

TEST_F(Views, AnErrorMarksItsBoxRedAndTheMessageStandsAtItsCorner) {
    const Id t = turtle();
    // Nothing gives Z a value here, so the option can't be evaluated and the run ends with an
    // error at this tile.
    const Id bad = add(start_of(t), Command::move, {"Z"});
    run(t);
    EXPECT_EQ(message(), shown("paraErr1"));
    EXPECT_EQ(option(view(bad).optionbox_id, "fill"), "red");
    const auto box = coords(view(bad).optionbox_id);
    const platform::Box text = *canvas().bounding_box(canvas().msgtx);
    // The coordinates are x1, y1, x2, y2, so box[2] and box[3] are the lower right corner. The
    // message starts at that x and is centred 20 below that y.
    EXPECT_DOUBLE_EQ(text.x1, box[2]);
    EXPECT_DOUBLE_EQ((text.y1 + text.y2) / 2, box[3] + 20);
    EXPECT_TRUE(canvas().msgdisp);

    // An argument's box: the message at the field the stage drew.
    bar().parabutton();
    const Id module = add(0, Command::module, {}, false, 600, 100);
    program::varb_plus(program(), module);
    add(module, Command::move, {"A"});
    // With a valid option the run gets past this tile and reaches the call, whose argument is the
    // next to fail.
    program::write_option(program(), bad, {"5"});
    const Id call = add(bad, Command::call, {"1"});
    // Arguments are written counting from 0 but drawn counting from 1, so argument 0 is field 1 in
    // the checks below.
    program::write_argument(program(), call, 0, {"Q"});
    run(t);
    EXPECT_EQ(message(), shown("paraErr1"));
    EXPECT_EQ(option(view(bad).optionbox_id, "fill"), "white") << "taken back by the next evaluation";
    EXPECT_EQ(strip(call, TileView::StripPart::value_box, 1)->fill, "red");
    const platform::Box field = *view(call).argument_box(1);
    const platform::Box said = *canvas().bounding_box(canvas().msgtx);
    EXPECT_DOUBLE_EQ(said.x1, field.x2);
    EXPECT_DOUBLE_EQ((said.y1 + said.y2) / 2, field.y2 + 20);
}

TEST_F(Views, TheStepMarkerStandsOnTheNextTile) {
    const Id t = turtle();
    const Id box = add(start_of(t), Command::repeat, {"2"});
    const Id inner = add(box, Command::move, {"10"}, true);
    bar().parabutton();
    // Button 1 is step. One click goes into the repeat and leaves the inner tile as the next one,
    // with the loop's label showing its first round.
    click_button(start_of(t), 1);
    ASSERT_FALSE(canvas().is_hidden(canvas().tilepointer));
    // The marker is 7 wide and 20 high, set 2 in from the tile's left edge and 2 down from its
    // top.
    EXPECT_EQ(coords(canvas().tilepointer), (std::vector<double>{tile(inner).x + 2, tile(inner).y + 2,
                                                                 tile(inner).x + 9, tile(inner).y + 22}));
    EXPECT_EQ(strip(box, TileView::StripPart::label)->text, "D=1");
    // Button 2 is clear: it hides the marker and takes the round count off the label.
    click_button(start_of(t), 2);
    EXPECT_TRUE(canvas().is_hidden(canvas().tilepointer));
    EXPECT_EQ(strip(box, TileView::StripPart::label)->text, "D");
}

TEST_F(Views, ChainHeadsComeBackIntoAShrunkenStage) {
    const Id right = add(0, Command::move, {"50"}, false, 950, 100);
    const Id follower = add(right, Command::move, {"50"});
    const Id low = add(0, Command::move, {"50"}, false, 300, 571);  // its body ends at y = 600
    const int extra = window.height() - canvas().height();          // the menu bar and the toolbar
    // The window is made higher by what its bars take up, so that the canvas itself comes out at
    // 500.
    window.resize(700, 500 + extra);
    // The resize has to reach the canvas before its size and the tiles can be checked.
    canvas().process_events();
    ASSERT_EQ(canvas().width(), 700);
    ASSERT_EQ(canvas().height(), 500);
    // A head too far right is brought back to 100 short of the new width: 700 - 100 = 600.
    EXPECT_DOUBLE_EQ(tile(right).x, 600);
    EXPECT_DOUBLE_EQ(tile(follower).x, 600) << "the whole chain moves";
    // The last pixel row of the body, y + 30 - 1, lands on the stage's height, so the tile moves
    // up from 571 to 471. Its x is within the new limit and stays.
    EXPECT_DOUBLE_EQ(tile(low).y + tile(low).height - 1, 500);
    EXPECT_DOUBLE_EQ(tile(low).x, 300);
    // The drawn item has to move along with the record, not the record alone.
    EXPECT_EQ(coords(view(follower).rect_id)[0], 600);
}

TEST_F(Views, TheStageStartsWithOneRedTurtleFacingUp) {
    MainWindow w;
    Plovix fresh(w);
    // The fixture's dialogs are put in before start, so that anything asked while starting goes to
    // them.
    fresh.mainmenu->dialogs = &dialogs;
    fresh.start({});
    program::Program& p = fresh.program();
    ASSERT_EQ(p.turtles.size(), 1u);
    const program::Turtle& t = *p.turtle(p.turtles.front());
    EXPECT_EQ(t.position(), (Point{400, 300}));
    EXPECT_DOUBLE_EQ(t.direction, -90);
    EXPECT_EQ(t.color, "red");
    // The mask drops the alpha byte. The turtle's colour is named red, but what is painted at its
    // point is FF3366.
    EXPECT_EQ(fresh.canvas().widget()->grab().toImage().pixel(400, 300) & 0xFFFFFF, 0xFF3366u);
    EXPECT_EQ(fresh.canvas().get_coords(fresh.canvas().views->tile(t.sttile)->rect_id),
              (std::vector<double>{420, 320, 600, 349}));
    // Nothing has run yet, so the next tile is the start tile, which is also the one tile in the
    // program.
    EXPECT_EQ(t.nxtile, t.sttile);
    EXPECT_EQ(p.tiles.size(), 1u);
    EXPECT_FALSE(p.updateflg) << "quitting at once asks nothing";
}

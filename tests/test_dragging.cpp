// Gestures through the pointer: the canvas hands presses, drags and releases to the views,
// which make them the program's gestures (whose rules the program's own tests check).

#include <gtest/gtest.h>

#include <QScreen>

#include "common/constants.h"
#include "stage/flap.h"
#include "stage_fixture.h"
#include "views/sample_turtle.h"

using namespace plovix;
using plovix::testing::StageFixture;
using program::Point;

namespace {

// Adds to the stage fixture what a gesture test reads back: a tile's corner from the program, an
// item's coordinates from the canvas, and a program's commands as one line of text. Comparing the
// first two shows whether the picture still agrees with the program after a release.
struct Dragging : StageFixture {
    Point corner(Id id) { return {tile(id).x, tile(id).y}; }
    std::vector<double> coords(platform::ItemId id) { return canvas().get_coords(id); }
    /// The chain from `head` as commands, boxes' contents in brackets.
    std::string chain(Id head) {
        // Follows tile_next from `head` until a tile has no successor, and calls itself with
        // box_next for what a box holds. A repeat holding a move and followed by a right gives
        // "repeat[move] right"; an empty box gives "repeat[]", since a null tile ends the loop
        // before its first pass.
        std::string out;
        for (const program::Tile* t = program().tile(head); t; t = program().tile(t->tile_next)) {
            if (!out.empty()) out += " ";
            out += t->name();
            if (t->is_box()) out += "[" + chain(t->box_next) + "]";
        }
        return out;
    }
};

}  // namespace

TEST_F(Dragging, ATileSnapsWhereThePointerShowedItWould) {
    const Id t = turtle();
    const Id last = add(start_of(t), Command::move, {"1"});  // body 420..600 x 350..379
    const Id fresh = add(0, Command::right, {"5"}, false, 700, 100);
    // The press is 3 right of and 3 below the tile's corner, and the tile keeps that offset under
    // the pointer. At (453, 385) its corner is therefore at (450, 382), 30 to the right of the
    // move's left edge and 3 below its bottom edge at 379, near enough to snap.
    canvas().press(703, 103, global(703, 103));
    canvas().drag(453, 385, global(453, 385));  // one step to where it snaps below the move
    ASSERT_FALSE(canvas().is_hidden(canvas().tilepointer));
    // The bar spans the move's full width, 420 to 600, and ends at y 380, which is where the top
    // of the dropped tile will be.
    EXPECT_EQ(coords(canvas().tilepointer), (std::vector<double>{420, 375, 600, 380}));
    EXPECT_FALSE(canvas().is_hidden(canvas().tileshadow));
    // Released where it was last dragged, so the result must be the place the bar announced: the
    // corner goes from (450, 382) to (420, 380), one below the move's body.
    canvas().release(453, 385, global(453, 385));
    EXPECT_EQ(chain(start_of(t)), "start move right");
    EXPECT_EQ(coords(view(fresh).rect_id), (std::vector<double>{420, 380, 600, 409}));
    EXPECT_TRUE(canvas().is_hidden(canvas().tilepointer));
    EXPECT_TRUE(canvas().is_hidden(canvas().tileshadow));
    // The drawing could look right with the link missing, so the program's own link is checked as
    // well.
    EXPECT_EQ(tile(last).tile_next, fresh);
}

TEST_F(Dragging, ATemplateMakesATileAndTheTrashTakesItBack) {
    const Point from = corner(template_of(Command::move));
    gesture(from.x + 10, from.y + 10, 600, 300);
    ASSERT_EQ(program().tiles.size(), 1u);
    const Id made = program().tiles.front();
    // The new tile is not a plain copy of the template's shape: its body is 180 wide, the
    // template's 170.
    EXPECT_EQ(coords(view(made).rect_id)[2] - coords(view(made).rect_id)[0], 180);
    EXPECT_EQ(coords(view(template_of(Command::move)).rect_id),
              (std::vector<double>{from.x, from.y, from.x + 170, from.y + 29}))
        << "the template stays where it is";
    // x 40 lies over the palette, which covers the left 197 units of the canvas. A tile let go
    // there must leave both the program and the canvas's views; a view left behind would refer to
    // a tile that no longer exists.
    drop(made, 40, 300);
    EXPECT_TRUE(program().tiles.empty());
    EXPECT_EQ(canvas().views->tile(made), nullptr);
}

TEST_F(Dragging, ANewModuleShowsItsButtonsOnlyOnceItLands) {
    bar().parabutton();
    const Point from = corner(template_of(Command::module));
    // Press, drag and release are sent one by one instead of through gesture(), because the tile
    // has to be looked at while the pointer still holds it.
    canvas().press(from.x + 10, from.y + 10, global(from.x + 10, from.y + 10));
    canvas().drag(500, 300, global(500, 300));
    canvas().drag(600, 300, global(600, 300));
    // While the drag lasts, the canvas's gesture names the tile it created. The id is kept here
    // because it is needed again after the release.
    const Id made = canvas().gesture().tile;
    ASSERT_NE(made, 0);
    EXPECT_FALSE(strip(made, TileView::StripPart::plus));
    canvas().release(600, 300, global(600, 300));
    EXPECT_TRUE(strip(made, TileView::StripPart::plus));
}

TEST_F(Dragging, SampleTurtlesMakeTurtlesWhereTheyAreLetGo) {
    const Point blue = sample(2);
    gesture(blue.x, blue.y, blue.x, blue.y);  // a click without moving: not on the stage
    // The refused drop must be explained to the child and must leave no turtle in the program.
    EXPECT_EQ(message(), shown("turtleErr2"));
    EXPECT_TRUE(program().turtles.empty());
    gesture(blue.x, blue.y, 200, 300);
    ASSERT_EQ(program().turtles.size(), 1u);
    // A reference into the program, not a copy, so the check after the second gesture reads the
    // position that gesture set.
    const program::Turtle& made = turtle_of(program().turtles.back());
    EXPECT_EQ(made.color, "blue");
    // The turtle lands 20 to the right of the point where the pointer let go: 200 becomes 220, and
    // the height stays 300.
    EXPECT_EQ(made.position(), (Point{220, 300}));
    EXPECT_EQ(coords(turtle_view(made.id).figure().id), (std::vector<double>{220, 300}));

    // The new turtle answers to the pointer at once.
    gesture(220, 300, 500, 320);
    EXPECT_EQ(made.position(), (Point{500, 320}));
}

TEST_F(Dragging, ThePaletteLaysOutItsTemplatesAndFollowsTheHeight) {
    Flap& flap = stage().flap();
    std::vector<std::pair<std::string, double>> tops;
    for (Id id : flap.flap_tile) {
        // Name and top edge are collected together, so the comparison below checks the order of
        // the templates as well as their spacing.
        tops.emplace_back(std::string(tile(id).name()), coords(view(id).rect_id)[1]);
        EXPECT_EQ(coords(view(id).rect_id)[0], 15);
    }
    // Templates follow one another every 40 units, except that 65 lie between repeat at 220 and
    // pendown at 285. The if template has its place at 525 although it is hidden at first.
    EXPECT_EQ(tops, (std::vector<std::pair<std::string, double>>{{"move", 60},
                                                                 {"back", 100},
                                                                 {"right", 140},
                                                                 {"left", 180},
                                                                 {"repeat", 220},
                                                                 {"pendown", 285},
                                                                 {"stamp", 325},
                                                                 {"mark", 365},
                                                                 {"gotomark", 405},
                                                                 {"module", 445},
                                                                 {"call", 485},
                                                                 {"if", 525}}));
    EXPECT_EQ(canvas().item_option(view(template_of(Command::call)).text_id, "text"), "call module");
    EXPECT_EQ(canvas().item_option(view(template_of(Command::module)).text_id, "text"), "module");
    EXPECT_TRUE(canvas().is_hidden(view(template_of(Command::if_)).rect_id));
    EXPECT_EQ(canvas().item_option(view(template_of(Command::repeat)).rectbg_id, "fill"), "LightCyan3");

    // The window is taller than its canvas by whatever surrounds it. Adding that difference to 500
    // asks for a canvas about 500 high, and the events must be processed before the new size
    // reaches the palette.
    window.resize(900, 500 + (window.height() - canvas().height()));
    canvas().process_events();
    EXPECT_EQ(coords(flap.flame), (std::vector<double>{0, 0, 197, double(canvas().height())}));
    EXPECT_EQ(coords(flap.line), (std::vector<double>{198, 0, 200, double(canvas().height())}));

    // After a run's pass the palette is above everything again.
    const Id t = turtle(150, 200);
    add(start_of(t), Command::move, {"1"});
    run(t);
    // The last item of the stacking order is the topmost one, so the end of the list is where the
    // palette's last template must be.
    EXPECT_EQ(canvas().stacking_order().back(), view(template_of(Command::if_)).rectbg_id);
}

TEST_F(Dragging, ThePaletteRelabelsItsTemplatesInJapaneseAndBack) {
    Flap& flap = stage().flap();
    // Reads a template's caption, or with `unit` set the word behind its value box, such as the
    // one counting a repeat's passes.
    auto text = [&](Command c, bool unit = false) {
        const TileView& v = view(template_of(c));
        return canvas().item_option(unit ? v.optionunit_id : v.text_id, "text");
    };
    // Switching the vocabulary does not touch texts already on the canvas; changeLang then writes
    // them anew, so the order of these two calls matters.
    vocab::switch_language("jp");
    flap.changeLang();
    EXPECT_EQ(text(Command::call), "モジュールをつかう");
    EXPECT_EQ(text(Command::repeat, true), "回");
    EXPECT_TRUE(canvas().is_hidden(view(template_of(Command::if_)).rect_id))
        << "still hidden with the parameter view off";
    // The value box follows the longer caption.
    const TileView& move = view(template_of(Command::move));
    // The gap stays 10 units whatever the caption's length, so the box's left edge has to be
    // worked out from the caption's right edge after the text has changed.
    EXPECT_DOUBLE_EQ(canvas().bounding_box(move.option_id)->x1, canvas().bounding_box(move.text_id)->x2 + 10);
    vocab::switch_language("en");
    flap.changeLang();
    EXPECT_EQ(text(Command::call), "call module");

    flap.hide();
    EXPECT_TRUE(canvas().is_hidden(flap.flame));
    EXPECT_TRUE(canvas().is_hidden(flap.topturtle2->figure().id));
    flap.show();
    // ifhide takes away the if template alone: the move template, visible again since show, must
    // stay visible.
    flap.ifhide();
    EXPECT_FALSE(canvas().is_hidden(move.rect_id));
    EXPECT_TRUE(canvas().is_hidden(view(template_of(Command::if_)).rect_id));
    flap.ifshow();
    EXPECT_FALSE(canvas().is_hidden(view(template_of(Command::if_)).option_id));
}

TEST_F(Dragging, TheParameterViewShowsLabelsAndTheIfTemplate) {
    const Id box = add(0, Command::repeat, {"2"}, false, 500, 100);
    EXPECT_FALSE(strip(box, TileView::StripPart::label));
    bar().parabutton();
    const auto label = strip(box, TileView::StripPart::label);
    ASSERT_TRUE(label);
    EXPECT_FALSE(canvas().is_hidden(view(template_of(Command::if_)).rect_id));
    // With the tile at (500, 100) the label starts 8 to the right of the tile's right edge and is
    // centred on y 110.
    EXPECT_DOUBLE_EQ(label->box.x1, tile(box).right + 8);
    EXPECT_DOUBLE_EQ((label->box.y1 + label->box.y2) / 2, tile(box).y + 10);
    // The same button switches the view off again, and both the label and the if template must go
    // with it.
    bar().parabutton();
    EXPECT_FALSE(strip(box, TileView::StripPart::label));
    EXPECT_TRUE(canvas().is_hidden(view(template_of(Command::if_)).rect_id));
}

TEST_F(Dragging, TheScreenShowsAStartTileThrownAwayAsSoonAsTheReleaseIsHandled) {
    // What the window shows after the release (only the repaints that were asked for) must be
    // the picture itself: neither the turtle nor its tile left behind.
    const Id t = turtle(600, 300);
    // The window has to be on the screen, because the comparison below reads the screen's pixels.
    window.show();
    canvas().process_events();
    const double x0 = tile(start_of(t)).x + 10, y0 = tile(start_of(t)).y + 10;
    canvas().press(x0, y0, global(x0, y0));
    canvas().process_events();
    // Events are processed after each step of 40, so the tile is painted at places along the way,
    // and anything not repainted later would remain visible there.
    for (double x = x0; x > 60; x -= 40) {
        canvas().drag(x, y0, global(x, y0));
        canvas().process_events();
    }
    // x 60 is over the palette. Dropping a start tile there removes its turtle too, which the next
    // check on the program confirms.
    canvas().release(60, y0, global(60, y0));
    canvas().process_events();
    EXPECT_TRUE(program().turtles.empty());
    QWidget* widget = canvas().widget();
    // Reads what the screen holds now and cuts out the canvas, whose place in the window comes
    // from mapTo.
    const QImage shown = window.screen()
                             ->grabWindow(window.winId())
                             .toImage()
                             .copy(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()))
                             .convertToFormat(QImage::Format_RGB32);
    // grab paints the widget afresh, so this image has no leftovers. Both images get the same
    // format, so that comparing them compares colours.
    const QImage full = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), full.size());
    EXPECT_TRUE(shown == full);
}

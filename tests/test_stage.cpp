/*
 * Drives a whole window and its canvas and checks what a user would see: the state at the start,
 * the message box, the answer to a resize or a close, and the grid. The fixture builds window,
 * stage and canvas for every test, so no test depends on another. Most checks read the canvas
 * items back by their ids, while the program's flags and size are read beside them because the two
 * have to agree. After a resize the tests run process_events() first, since the canvas follows the
 * window only once its events are handled.
 */
#include <gtest/gtest.h>

#include <QMenuBar>

#include "common/constants.h"
#include "stage_fixture.h"

using namespace plovix;
using platform::Opt;
using plovix::testing::StageFixture;

namespace {

struct StageTest : StageFixture {
    // The message is three items that show and hide together. A message with one part hidden
    // counts as not shown, so a check for "closed" would not notice a part left behind.
    bool message_shown() {
        return !canvas().is_hidden(canvas().msgtx) && !canvas().is_hidden(canvas().msgbox1) &&
               !canvas().is_hidden(canvas().msgbox2);
    }
};

}  // namespace

TEST_F(StageTest, WindowAndWorkspaceStartAsTheStageIsBuilt) {
    EXPECT_EQ(window.shown_title(), "Plovix");
    EXPECT_EQ(window.width(), 1000);
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    Workspace& c = canvas();
    const program::Program& p = program();
    EXPECT_TRUE(p.flags.scriptshow);
    EXPECT_FALSE(p.flags.gridshow);
    EXPECT_FALSE(p.flags.parashow);
    EXPECT_TRUE(p.tiles.empty() && p.modules.empty() && p.turtles.empty() && p.variables.empty());
    EXPECT_FALSE(c.msgdisp);
    EXPECT_FALSE(p.loopstatus);
    EXPECT_FALSE(stage().runner().all_running());
    EXPECT_EQ(vocab::current_language(), "en");
    EXPECT_FALSE(p.updateflg);
    EXPECT_EQ(c.background(), "white");
    // The stage is 1000 x 650 below the menu bar: a 30-pixel toolbar over a 620-pixel canvas.
    EXPECT_EQ(c.width(), 1000);
    EXPECT_EQ(c.height(), 620);
    EXPECT_EQ(p.width, 1000);
    EXPECT_EQ(p.height, 620);
    EXPECT_EQ(window.height() - window.menuBar()->height(), 650);
    EXPECT_EQ(c.height(), c.surface_height());
    // The six stage items, in creation order, only the corner label shown.
    std::vector<platform::ItemId> items = {c.tilepointer, c.tileshadow, c.msgtx,
                                           c.msgbox1,     c.msgbox2,    c.version};
    // Ids grow with every item created, so a sorted list means that the items were created in this
    // order.
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
    // Stops one short of the end: the last entry is the corner label, the one item that is shown.
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
        EXPECT_TRUE(c.is_hidden(items[i]));
    EXPECT_FALSE(c.is_hidden(c.version));
    EXPECT_EQ(c.item_option(c.version, "text"), vocab::PJ_NAME);
    EXPECT_EQ(c.item_option(c.version, "fill"), "gray60");
    EXPECT_EQ(c.item_option(c.tilepointer, "fill"), "yellow");
    EXPECT_EQ(c.item_option(c.tileshadow, "fill"), "gray50");
}

TEST_F(StageTest, AMessageShowsThreeLinesOnAYellowBoxWithAShadow) {
    canvas().msgtile(300, 50, "Up to 5 Turtles can be used.");
    Workspace& c = canvas();
    EXPECT_TRUE(message_shown());
    // msgtile puts an empty line above and below the text and a space on either side of it.
    EXPECT_EQ(c.item_option(c.msgtx, "text"), "\n Up to 5 Turtles can be used. \n");
    const platform::Box text = *c.bounding_box(c.msgtx);
    EXPECT_DOUBLE_EQ(text.x1, 300);
    // The y given to msgtile is not the middle of the text, which lies 20 pixels lower: 50 gives
    // 70.
    EXPECT_DOUBLE_EQ((text.y1 + text.y2) / 2, 70);
    EXPECT_EQ(*c.bounding_box(c.msgbox1), text);
    EXPECT_EQ(*c.bounding_box(c.msgbox2),
              (platform::Box{text.x1 + 5, text.y1 + 5, text.x2 + 5, text.y2 + 5}));
    // Text over box over shadow, above everything else.
    const auto order = c.stacking_order();
    // Without three items, end() - 3 below would point before the start of the list, so the test
    // has to stop here.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(std::vector<platform::ItemId>(order.end() - 3, order.end()),
              (std::vector<platform::ItemId>{c.msgbox2, c.msgbox1, c.msgtx}));
}

TEST_F(StageTest, TheNextClickClosesTheMessageUnlessTheLatchKeepsIt) {
    canvas().msgtile(300, 50, "hello");
    canvas().press(700, 400, {});
    EXPECT_FALSE(message_shown());

    // An error shown by a program sets the latch: one click only clears it.
    canvas().msgtile(300, 50, "This parameter cannot be used here.");
    // With the latch set, the first press clears msgdisp and leaves the message standing; the
    // second finds no latch and closes it.
    canvas().msgdisp = true;
    canvas().press(700, 400, {});
    EXPECT_TRUE(message_shown());
    EXPECT_FALSE(canvas().msgdisp);
    canvas().press(700, 400, {});
    EXPECT_FALSE(message_shown());
}

TEST_F(StageTest, ResizeMovesTheCornerLabelAndHidesThePointer) {
    Workspace& c = canvas();
    // The pointer starts hidden, so it is shown first; otherwise the last check would hold even if
    // the resize did nothing to it.
    c.configure_item(c.tilepointer, Opt().set_hidden(false));
    window.resize(800, 500);
    c.process_events();
    EXPECT_EQ(c.width(), c.surface_width());
    EXPECT_EQ(c.height(), c.surface_height());
    EXPECT_EQ(c.width(), 800);
    EXPECT_EQ(program().width, 800) << "drags and drops keep within the new size";
    EXPECT_EQ(c.get_coords(c.version), (std::vector<double>{static_cast<double>(c.width() - 10),
                                                            static_cast<double>(c.height() - 10)}));
    EXPECT_EQ(c.item_option(c.version, "anchor"), "e");
    EXPECT_TRUE(c.is_hidden(c.tilepointer));
}

TEST_F(StageTest, ClosingTheWindowQuitsWhenNothingIsUnsaved) {
    EXPECT_TRUE(window.isVisible());
    window.close();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(StageTest, TheGridStartsRightOfThePaletteAndFollowsTheStage) {
    Workspace& c = canvas();
    // The window is higher than its canvas by the menu bar and the toolbar. Adding that difference
    // to 620 gives the canvas exactly 620, whatever height the platform's menu bar has.
    window.resize(1000, 620 + (window.height() - c.height()));
    c.process_events();
    ASSERT_EQ(c.height(), 620);
    program().flags.gridshow = true;
    canvas().grid_on();
    std::vector<double> verticals, horizontal_starts;
    for (platform::ItemId id : c.gridline()) {
        const auto line = c.get_coords(id);
        // A line's coordinates are x1, y1, x2, y2, so equal x at both ends means a vertical line.
        if (line[0] == line[2]) {
            verticals.push_back(line[0]);
        } else {
            horizontal_starts.push_back(line[0]);
        }
        EXPECT_EQ(c.item_option(id, "fill"), "lightskyblue1");
    }
    // The palette takes the first 200 pixels and the lines are 50 apart, so the first vertical
    // stands at 250. The last is at 950, because 1000 is the edge itself.
    EXPECT_EQ(verticals.front(), 250);
    EXPECT_EQ(verticals.back(), 950);
    EXPECT_EQ(horizontal_starts.size(), 12u);  // y = 50 .. 600
    EXPECT_EQ(horizontal_starts.front(), 200);
    EXPECT_EQ(c.stacking_order().front(), c.gridline().front()) << "beneath everything";

    program().flags.scriptshow = false;
    canvas().grid_on();
    // With the palette away the first vertical moves to 50. Drawing again replaces the old lines:
    // the first entry of the list is already a new one.
    EXPECT_EQ(c.get_coords(c.gridline().front())[0], 50);
    program().flags.scriptshow = true;

    window.resize(800, 500 + (window.height() - c.height()));
    c.process_events();
    EXPECT_LT(c.get_coords(c.gridline().back())[2], 801);  // redrawn for the new size
    canvas().grid_off();
    EXPECT_TRUE(c.gridline().empty());
}

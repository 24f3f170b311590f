/*
 * Checks where linked tiles land on the stage and how large they are drawn, in exact pixels. Tests
 * build chains and boxes from free tiles, link them, and read back corners, heights and the parts
 * returned by geometry. A plain tile takes 30 pixels of height and text counts as 7 pixels per
 * character, so the expected numbers follow by arithmetic. Where tiles are joined by hand or with
 * link_only, refresh_all must run before the results are read.
 */
#include <gtest/gtest.h>

#include "common/constants.h"
#include "program_test.h"

using namespace plovix;
using namespace plovix::program;
using plovix::testing::ProgramTest;

namespace {

struct Layout : ProgramTest {
    Id move(double x = 300, double y = 100) { return free_tile(Command::move, {"50"}, x, y); }
    Id repeat(double x = 300, double y = 100) { return free_tile(Command::repeat, {"4"}, x, y); }
};

}  // namespace

// A box is 35 pixels plus its contents, here 35 + 2 * 30 = 95, so the tile after it starts at 100
// + 95 = 195. The first tile inside sits 20 right of and 25 below the box's corner.
TEST_F(Layout, ARepeatHoldingTwoTilesIs95High) {
    const Id box = repeat(300, 100), one = move(), two = move(), next = move();
    link(box, one, true);
    link(one, two);
    link(box, next);
    refresh_all(program, two);  // from inside the box: the same as from the head
    EXPECT_EQ(tile(box).height, 95);
    EXPECT_EQ(corner(one), (Point{320, 125}));
    EXPECT_EQ(corner(two), (Point{320, 155}));
    EXPECT_EQ(corner(next), (Point{300, 195}));
    const TileGeometry g = geometry(program, tile(box));
    EXPECT_EQ(g.body, (Box{300, 100, 480, 194}));
    EXPECT_EQ(g.inner, (Box{319, 124, 479, 184}));
}

TEST_F(Layout, NestedBoxesGrowWithTheirContentsAndShrinkWhenEmptied) {
    const Id outer = repeat(300, 100), inner = repeat(), leaf = move();
    link(outer, inner, true);
    link(inner, leaf, true);
    EXPECT_EQ(tile(inner).height, 65);
    EXPECT_EQ(tile(outer).height, 100);
    EXPECT_EQ(corner(leaf), (Point{340, 150}));

    // Take the leaf out again.
    tile(inner).box_next = 0;
    // A link is stored on both tiles, so both ends are cut before the new layout. An empty
    // interior still counts as 20 pixels: inner becomes 35 + 20 = 55 and outer 35 + 55 = 90.
    tile(leaf).box_in = 0;
    refresh_all(program, outer);
    EXPECT_EQ(tile(inner).height, 55);
    EXPECT_EQ(tile(outer).height, 90);
    EXPECT_EQ(geometry(program, tile(inner)).inner, (Box{339, 149, 499, 169}));
}

TEST_F(Layout, AHeadOffTheStageIsLaidOutAtOneOne) {
    const Id head = move(-10, 0), second = move(500, 500);
    link(head, second);
    EXPECT_EQ(corner(head), (Point{1, 1}));
    EXPECT_EQ(corner(second), (Point{1, 31}));
}

TEST_F(Layout, CaptionOptionAndUnitFollowOneAnotherAndALongUnitStretchesTheTileItIsOn) {
    const Id right = free_tile(Command::right, {"90"}, 300, 100);
    const TileGeometry g = geometry(program, tile(right));
    // The option starts 10 past the caption, and its box has 5 pixels of margin on either side.
    // The 14 is the width of "90", two characters of 7.
    const double caption_end = 305 + 7.0 * caption_text(tile(right)).size();
    EXPECT_EQ(g.caption, (Point{305, 112}));
    EXPECT_EQ(g.option_text, (Point{caption_end + 10, 112}));
    EXPECT_EQ(g.option_box, (Box{caption_end + 5, 105, caption_end + 10 + 14 + 5, 117}));
    EXPECT_EQ(g.unit, (Point{caption_end + 10 + 14 + 10, 112}));
    EXPECT_EQ(tile(right).right, 480);

    const std::string long_value = "123456789012345678901234567890";
    const Id stretched = free_tile(Command::right, {long_value}, 300, 200);
    const TileGeometry s = geometry(program, tile(stretched));
    const double unit_end = s.unit.x + 7.0 * unit_text(tile(stretched)).size();
    // Guards the checks below: unless the unit really passes the usual right edge of 480, they
    // would not exercise stretching.
    ASSERT_GT(unit_end, 480);
    EXPECT_DOUBLE_EQ(tile(stretched).right, unit_end);
    EXPECT_DOUBLE_EQ(s.body.x2, unit_end);
    // A box too: its unit would otherwise hang past its edge, white on the white stage.
    const Id box = free_tile(Command::repeat, {long_value}, 300, 300);
    const TileGeometry b = geometry(program, tile(box));
    EXPECT_DOUBLE_EQ(tile(box).right, b.unit.x + 7.0 * unit_text(tile(box)).size());
    EXPECT_EQ(tile(free_tile(Command::repeat, {"4"}, 300, 400)).right, 480) << "a short one keeps its width";
}

TEST_F(Layout, ColourOptionsShowASwatchOrADisc) {
    const TileGeometry stamp = geometry(program, tile(free_tile(Command::stamp, {"green"}, 300, 100)));
    EXPECT_EQ(stamp.option_box.x2 - stamp.option_box.x1, 19);
    EXPECT_EQ(stamp.option_box.y2 - stamp.option_box.y1, 19);
    const Id pen = free_tile(Command::pendown, {"blue"}, 300, 200);
    EXPECT_EQ(option_text(tile(pen)), "  ");
    const Id iff = free_tile(Command::if_, {"A", ">", "0"}, 300, 300);
    EXPECT_EQ(option_text(tile(iff)), "A>0");
    EXPECT_EQ(unit_text(tile(iff)), "then");
    EXPECT_EQ(tile(iff).height, 55);
    EXPECT_FALSE(geometry(program, tile(free_tile(Command::mark, {}, 300, 400))).option);
}

TEST_F(Layout, DeepStructuresLayOut) {
    const Id head = move(300, 10);
    Id last = head;
    for (int i = 0; i < 2000; ++i) {
        const Id t = move();
        // The 2000 links are made first and laid out by a single refresh_all from the last tile,
        // which has to find its way back to the head.
        link_only(last, t);
        last = t;
    }
    refresh_all(program, last);
    EXPECT_EQ(corner(last), (Point{300, 10 + 2000 * 30}));

    const Id outer = repeat(300, 10);
    Id box = outer;
    for (int i = 0; i < 199; ++i) {
        const Id inner = free_tile(Command::repeat, {"2"}, 300, 100);
        link_only(box, inner, true);
        box = inner;
    }
    refresh_all(program, outer);
    // Each of the 199 inner boxes moves 20 right and 25 down and adds 35 to the boxes around it,
    // while the innermost, being empty, is 55 high.
    EXPECT_EQ(corner(box), (Point{300 + 199 * 20, 10 + 199 * 25}));
    EXPECT_EQ(tile(outer).height, 55 + 199 * 35);
}

TEST_F(Layout, ALongCaptionStretchesItsTileAndPushesAStartTilesButtons) {
    // A language whose captions are longer than the tiles: a start tile's and one with no
    // field.
    vocab::CaptionTable captions = vocab::TILENAME.at("en");
    // captions is a copy, so the English table keeps its own texts for the switch back at the end.
    captions["start"].first = "the code of this turtle";
    captions["gotomark"].first = "go back to the mark you made";
    vocab::add_language("xx-long", captions, vocab::MSGNAME().at("en"));
    vocab::switch_language("xx-long");
    const Id start = free_tile(Command::start, {}, 300, 100);
    const Id back = free_tile(Command::gotomark, {}, 300, 200);
    const Id mark = free_tile(Command::mark, {}, 300, 300);
    const double start_caption_end = 305 + 7.0 * caption_text(tile(start)).size();
    const TileGeometry g = geometry(program, tile(start));
    // The buttons normally start 135 from the tile's left edge. They and the right edge both shift
    // by what the caption, with 5 pixels of margin, takes beyond 92.
    EXPECT_DOUBLE_EQ(g.buttons_at.x, 300 + 135 + (start_caption_end + 5 - (300 + 92)));
    EXPECT_DOUBLE_EQ(tile(start).right, 480 + (start_caption_end + 5 - (300 + 92)));
    EXPECT_DOUBLE_EQ(tile(back).right, 305 + 7.0 * caption_text(tile(back)).size() + 5);
    EXPECT_EQ(tile(mark).right, 480) << "a caption that fits keeps the width";
    vocab::switch_language("en");
    // The tile was measured with the long caption, so it is relabelled after the switch before its
    // geometry is read again.
    relabel(program, start);
    EXPECT_EQ(geometry(program, tile(start)).buttons_at.x, 435);
    EXPECT_EQ(tile(start).right, 480);
}

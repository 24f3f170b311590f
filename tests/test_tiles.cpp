/*
 * Checks tiles, the blocks a program is built from, directly on a canvas: how they are chained,
 * where they are laid out, what they draw and what is left when they go. Tiles hang below one
 * another through tile_next and tile_prev, and a box holds its first inner tile in box_next, while
 * box_in points back to the box. The tests join tiles by hand with link(), whose last argument
 * puts the second tile into the first instead of below it. Linking alone moves nothing on the
 * canvas; refresh_all() then places the whole chain from its head, whichever tile it is called on.
 * Positions and colours are read back from the canvas items.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/constants.h"
#include "stage/main_window.h"
#include "stage/stage.h"
#include "tile_fixture.h"

using namespace plovix;
using platform::Box;
using plovix::testing::TileFixture;

namespace {

using Chains = TileFixture;

// Turns a list of tiles into their letters, so a failure prints an order that can be read. A tile
// without a label makes at() throw, so a stranger in the list does not pass unnoticed.
std::vector<std::string> names(const std::vector<Tile*>& group, const std::map<Tile*, std::string>& label) {
    std::vector<std::string> out;
    for (Tile* t : group)
        out.push_back(label.at(t));
    return out;
}

}  // namespace

TEST_F(Chains, MakeMovelistListsBoxContentsRightAfterTheirBox) {
    // a, b, c at top level; b holds d and x; the box x holds y and z.
    Tile* a = move();
    RepTile* b = repeat();
    Tile* c = move();
    Tile* d = move();
    RepTile* x = repeat();
    Tile* y = move();
    Tile* z = move();
    link(a, b);
    link(b, c);
    link(b, d, true);
    link(d, x);
    link(x, y, true);
    link(y, z);
    std::map<Tile*, std::string> label{{a, "a"}, {b, "b"}, {c, "c"}, {d, "d"}, {x, "x"}, {y, "y"}, {z, "z"}};
    EXPECT_EQ(names(make_movelist(a), label), (std::vector<std::string>{"a", "b", "d", "x", "y", "z", "c"}));
    // A list started inside a box runs to the end of that box's contents and does not come out
    // again: c, below b, is missing.
    EXPECT_EQ(names(make_movelist(d), label), (std::vector<std::string>{"d", "x", "y", "z"}));
    EXPECT_TRUE(make_movelist(nullptr).empty());
    // The search goes up within x, out of x to d, out of b and up to a.
    EXPECT_EQ(find_head(z), a);
    EXPECT_EQ(Tile::find_endtile(make_movelist(a)), c);
}

TEST_F(Chains, ModuleNumbersTakeTheSmallestFreeOne) {
    Tile* probe = move();
    EXPECT_EQ(probe->set_module_num(), 1);
    module(1);
    module(2);
    module(4, 300, 300);
    // With 1, 2 and 4 taken the gap at 3 is used, not the 5 after the highest.
    EXPECT_EQ(probe->set_module_num(), 3);
    EXPECT_NE(probe->find_module(4), nullptr);
    EXPECT_EQ(probe->find_module(3), nullptr);
    // A new module tile without a number takes the free one.
    auto fresh = Tile::create<ModuleTile>(300, 400, canvas, "module", Option{});
    EXPECT_EQ(fresh->module_id, 3);
    EXPECT_EQ(canvas.item_option(fresh->text_id, "text"), "module3");
}

TEST_F(Chains, MoveIntoAnEmptyBoxSetsBoxInOnTheGroupsTopLevelOnly) {
    RepTile* box = repeat();
    RepTile* inner = repeat();
    Tile* deep = move();
    Tile* after = move();
    link(inner, deep, true);
    link(inner, after);
    // The group is inner, deep and after, but deep sits in inner and keeps inner as its box.
    // Pointing every tile of the list at the new box would tear the nested contents out.
    Tile::move_alltiles(make_movelist(inner), box, true);
    EXPECT_EQ(box->box_next, inner);
    // The first tile in a box has no tile above it; the way out is box_in.
    EXPECT_EQ(inner->tile_prev, nullptr);
    EXPECT_EQ(inner->box_in, box);
    EXPECT_EQ(after->box_in, box);
    EXPECT_EQ(deep->box_in, inner);
}

TEST_F(Chains, MoveAbove_AHeadGoesBelowTheGroupsLastBoxAtTopLevel) {
    Tile* first = move();
    RepTile* last_box = repeat();
    Tile* inside = move();
    link(first, last_box);
    link(last_box, inside, true);
    Tile* head = move(300, 400);
    // The list is first, last_box, inside. The head must not go below the list's last entry, which
    // lies in the box, but below the last tile of the top level.
    Tile::move_alltiles9(make_movelist(first), head);
    EXPECT_EQ(last_box->tile_next, head);
    EXPECT_EQ(head->tile_prev, last_box);
    EXPECT_EQ(head->box_in, nullptr);
    EXPECT_EQ(inside->tile_next, nullptr);
}

namespace {

using Layout = TileFixture;

}  // namespace

TEST_F(Layout, ARepeatHoldingTwoTilesIs95High) {
    RepTile* box = repeat(300, 100);
    Tile* one = move();
    Tile* two = move();
    Tile* next = move();
    link(box, one, true);
    link(one, two);
    link(box, next);
    two->refresh_all();  // from inside the box: the same as from the head
    // A box is 35 higher than its contents: two tiles of 30 make 60, and 60 + 35 = 95. The next
    // tile therefore starts at 100 + 95 = 195. Inner tiles start 20 to the right and 25 below the
    // box's corner.
    EXPECT_EQ(box->height, 95);
    EXPECT_EQ(corner(one), (std::array<double, 2>{320, 125}));
    EXPECT_EQ(corner(two), (std::array<double, 2>{320, 155}));
    EXPECT_EQ(corner(next), (std::array<double, 2>{300, 195}));
    EXPECT_EQ(canvas.get_coords(box->rect_id), (std::vector<double>{300, 100, 480, 194}));
    EXPECT_EQ(canvas.get_coords(box->rectbg_id), (std::vector<double>{319, 124, 479, 184}));
    EXPECT_EQ(canvas.item_option(box->rectbg_id, "fill"), "white");
    // Inner tiles stand above the box's background.
    const auto order = canvas.stacking_order();
    // The place of an item in the stacking order, counted from the bottom, so a greater number is
    // nearer the viewer.
    auto at = [&](platform::ItemId id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    EXPECT_GT(at(one->rect_id), at(box->rectbg_id));
}

TEST_F(Layout, NestedBoxesGrowWithTheirContentsAndShrinkWhenEmptied) {
    RepTile* outer = repeat(300, 100);
    RepTile* inner = repeat();
    Tile* leaf = move();
    link(outer, inner, true);
    link(inner, leaf, true);
    outer->refresh_all();
    // The layout works from the inside out: inner is 30 + 35 = 65, and outer, which holds it, 65 +
    // 35 = 100.
    EXPECT_EQ(inner->height, 65);
    EXPECT_EQ(outer->height, 100);
    EXPECT_EQ(corner(leaf), (std::array<double, 2>{340, 150}));

    // Take the leaf out again.
    inner->box_next = nullptr;
    leaf->box_in = nullptr;
    outer->refresh_all();
    // An empty box still keeps a gap of 20, so it is 20 + 35 = 55 high, and the box around it 55 +
    // 35 = 90.
    EXPECT_EQ(inner->height, 55);
    EXPECT_EQ(outer->height, 90);
    EXPECT_EQ(canvas.get_coords(inner->rectbg_id), (std::vector<double>{339, 149, 499, 169}));
}

TEST_F(Layout, AHeadOffTheStageIsLaidOutAtOneOne) {
    Tile* head = move(-10, 0);
    Tile* second = move(500, 500);
    link(head, second);
    second->refresh_all();
    EXPECT_EQ(corner(head), (std::array<double, 2>{1, 1}));
    EXPECT_EQ(corner(second), (std::array<double, 2>{1, 31}));
}

TEST_F(Layout, ALongUnitCaptionStretchesAOneLineTileButNotABox) {
    Tile* right = place("right", {"123456789012345678901234567890"}, 300, 100);
    const double unit_end = canvas.bounding_box(right->optionunit_id)->x2;
    // The test means something only if the text really reaches past the normal right edge, 300 +
    // 180 = 480. That depends on the font, so it is made sure of first.
    ASSERT_GT(unit_end, 480);
    EXPECT_DOUBLE_EQ(right->body()[2], unit_end);
    RepTile* box = place<RepTile>("repeat", {"123456789012345678901234567890"}, 300, 300);
    box->refresh_all();
    EXPECT_DOUBLE_EQ(box->body()[2], 480);
}

TEST_F(Layout, CaptionOptionAndUnitFollowOneAnother) {
    Tile* right = place("right", {"90"}, 300, 100);
    const Box caption = *canvas.bounding_box(right->text_id);
    const Box value = *canvas.bounding_box(right->option_id);
    const Box unit = *canvas.bounding_box(right->optionunit_id);
    EXPECT_DOUBLE_EQ(caption.x1, 305);
    EXPECT_DOUBLE_EQ((caption.y1 + caption.y2) / 2, 112);
    // Each text starts 10 pixels after the end of the one before, so the places follow the width
    // of the words in the font in use.
    EXPECT_DOUBLE_EQ(value.x1, caption.x2 + 10);
    EXPECT_DOUBLE_EQ(unit.x1, value.x2 + 10);
    EXPECT_EQ(canvas.get_coords(right->optionbox_id),
              (std::vector<double>{value.x1 - 5, value.y1 + 1, value.x2 + 5, value.y2 - 3}));
    // Body, caption, unit, option box, option text from bottom to top.
    const auto order = canvas.stacking_order();
    std::vector<platform::ItemId> mine;
    // The stacking order holds the whole canvas; picking out this tile's items keeps their order
    // among themselves.
    for (platform::ItemId id : order)
        if (id == right->rect_id || id == right->text_id || id == right->optionunit_id ||
            id == right->optionbox_id || id == right->option_id)
            mine.push_back(id);
    EXPECT_EQ(mine, (std::vector<platform::ItemId>{right->rect_id, right->text_id, right->optionunit_id,
                                                   right->optionbox_id, right->option_id}));
}

TEST_F(Layout, DeepStructuresLayOut) {
    Tile* head = move(300, 10);
    Tile* last = head;
    for (int i = 0; i < 2000; ++i) {
        Tile* t = move();
        link(last, t);
        last = t;
    }
    last->refresh_all();
    // 2,000 steps of 30 put the last tile at y = 60,010, far below the stage. The layout does not
    // stop at the edge.
    EXPECT_EQ(corner(last), (std::array<double, 2>{300, 10 + 2000 * 30}));

    Tile* box = repeat(300, 10);
    Tile* outer = box;
    for (int i = 0; i < 199; ++i) {
        RepTile* inner = place<RepTile>("repeat", {"2"});
        link(box, inner, true);
        box = inner;
    }
    outer->refresh_all();
    // Each level goes 20 to the right and 25 down, so the innermost of 199 levels stands at (4280,
    // 4985). The heights add up from the inside: 55 for the empty box and 35 for each box around
    // it, 7,020 in all.
    EXPECT_EQ(corner(box), (std::array<double, 2>{300 + 199 * 20, 10 + 199 * 25}));
    EXPECT_EQ(outer->height, 55 + 199 * 35);
}

namespace {

using Drawing = TileFixture;

}  // namespace

TEST_F(Drawing, ANewEnglishMoveTile) {
    Tile* tile = move(300, 100);
    EXPECT_EQ(canvas.get_coords(tile->rect_id), (std::vector<double>{300, 100, 480, 129}));
    EXPECT_EQ(canvas.item_option(tile->rect_id, "fill"), "#9437FF");
    EXPECT_EQ(canvas.item_option(tile->text_id, "text"), "forward");
    EXPECT_EQ(canvas.item_option(tile->text_id, "fill"), "white");
    EXPECT_EQ(canvas.item_option(tile->option_id, "text"), "50");
    EXPECT_EQ(canvas.item_option(tile->option_id, "fill"), "black");
    EXPECT_EQ(canvas.item_option(tile->optionbox_id, "fill"), "white");
    EXPECT_EQ(canvas.item_option(tile->optionunit_id, "text"), "");
    EXPECT_EQ(tile->tag_tile, "tg" + std::to_string(tile->rect_id));
    EXPECT_EQ(tile->tag_option, "op" + std::to_string(tile->option_id));
    // The unit carries the tile's tag and so belongs to the body, while the option box carries the
    // option's tag and can be told apart from it.
    EXPECT_EQ(canvas.tags_of(tile->optionunit_id), (std::vector<std::string>{tile->tag_tile}));
    EXPECT_EQ(canvas.tags_of(tile->optionbox_id), (std::vector<std::string>{tile->tag_option}));
    EXPECT_TRUE(canvas.updateflg);
}

TEST_F(Drawing, OptionVariants) {
    Tile* stamp = place("stamp", {"green"});
    const Box disc = *canvas.bounding_box(stamp->optionbox_id);
    EXPECT_DOUBLE_EQ(disc.x2 - disc.x1, 19);
    EXPECT_DOUBLE_EQ(disc.y2 - disc.y1, 19);
    EXPECT_EQ(canvas.item_option(stamp->optionbox_id, "fill"), "green");
    EXPECT_EQ(canvas.item_option(stamp->optionbox_id, "outline"), "cyan");
    Tile* pen = place("pendown", {"blue"});
    // A pen's colour shows in the box alone; the two spaces give that box its width.
    EXPECT_EQ(canvas.item_option(pen->option_id, "text"), "  ");
    EXPECT_EQ(canvas.item_option(pen->optionbox_id, "fill"), "blue");
    Tile* iff = place<IfTile>("if", {"A", ">", "0"});
    EXPECT_EQ(canvas.item_option(iff->option_id, "text"), "A>0");
    EXPECT_EQ(canvas.item_option(iff->optionunit_id, "text"), "then");
    EXPECT_EQ(iff->height, 55);
    Tile* mark = place("mark");
    // 0 stands for "no item": this command has no option to show.
    EXPECT_EQ(mark->option_id, 0);
    // Stands before the call tile, which is given no number of its own and shows this module's 3.
    module(3);
    Tile* call = place<CallTile>("call");
    EXPECT_EQ(canvas.item_option(call->option_id, "text"), "3");
    EXPECT_EQ(static_cast<CallTile*>(call)->args[2], (Option{"0"}));
}

TEST_F(Drawing, ANewRepeatBoxIsPaletteColouredUntilLaidOutOnTheStage) {
    auto box = Tile::create<RepTile>(300, 100, canvas, "repeat", Option{"4"});
    EXPECT_EQ(canvas.get_coords(box->rectbg_id), (std::vector<double>{319, 124, 479, 144}));
    // A new box keeps this colour until refresh_all() has laid it out, even though it already
    // stands at its place.
    EXPECT_EQ(canvas.item_option(box->rectbg_id, "fill"), "LightCyan3");
    box->refresh_all();
    EXPECT_EQ(canvas.item_option(box->rectbg_id, "fill"), "white");
}

TEST_F(Drawing, ScopeHoldsTheEnclosingLoopVariablesAndTheModulesParameters) {
    ModuleTile* mod = module(1);
    mod->varname = {"A", "B"};
    RepTile* d = repeat();
    RepTile* e = repeat();
    Tile* tile = move();
    Tile* below = move();
    link(mod, d);
    link(d, e, true);
    link(e, tile, true);
    link(d, below);
    EXPECT_EQ(d->varname, "D");
    EXPECT_EQ(e->varname, "E");
    // The innermost loop comes first. The module's parameters are not mixed in but asked for
    // separately.
    EXPECT_EQ(tile->find_var(), (std::vector<std::string>{"E", "D"}));
    EXPECT_EQ(tile->find_var_module(), (std::vector<std::string>{"A", "B"}));
    // The tile stands below the loop, not in it, so the loop's variable does not reach it.
    EXPECT_TRUE(below->find_var().empty());
    EXPECT_FALSE(d->find_var().size());  // a repeat's own variable is not in its own scope

    // The same structure in a free chain has no module parameters.
    mod->tile_next = nullptr;
    d->tile_prev = nullptr;
    // No value at all, which is not the same as a module with an empty list of parameters.
    EXPECT_FALSE(tile->find_var_module().has_value());
    EXPECT_EQ(tile->find_var(), (std::vector<std::string>{"E", "D"}));
}

TEST_F(Drawing, HidingARepeatLeavesItsLabelToTheParameterView) {
    canvas.parashow = true;
    RepTile* box = repeat();
    box->refresh_varid();
    EXPECT_FALSE(canvas.is_hidden(box->vartx));
    box->hide_tile();
    for (platform::ItemId id :
         {box->rect_id, box->text_id, box->rectbg_id, box->option_id, box->optionbox_id, box->optionunit_id})
        EXPECT_TRUE(canvas.is_hidden(id));
    // The label follows parashow through refresh_varid() and not the tile's own hiding, so
    // hide_tile() leaves it standing.
    EXPECT_FALSE(canvas.is_hidden(box->vartx));
    box->show_tile();
    EXPECT_FALSE(canvas.is_hidden(box->rect_id));
    canvas.parashow = false;
    box->refresh_varid();
    EXPECT_TRUE(canvas.is_hidden(box->vartx));

    // A chain hides and shows with everything in its boxes.
    Tile* inside = move();
    link(box, inside, true);
    hide_tiles(box);
    EXPECT_TRUE(canvas.is_hidden(inside->text_id));
    show_tiles(box);
    EXPECT_FALSE(canvas.is_hidden(inside->text_id));
}

TEST_F(Drawing, DeletingTilesLeavesNoItemsAndNoRegistryEntries) {
    // Taken before the first tile is made. That the list is the same at the end proves that no
    // item was forgotten, hidden ones included.
    const auto before = canvas.stacking_order();
    RepTile* box = repeat();
    Tile* inside = place("stamp", {"red"});
    ModuleTile* mod = module(1, 300, 400);
    auto start = Tile::create<StartTile>(600, 100, canvas);
    canvas.tiles.push_back(start);
    Tile* call = place<CallTile>("call");
    link(box, inside, true);
    ASSERT_EQ(canvas.variables.size(), 1u);
    box->delete_alltiles(make_movelist(box));
    // The tile may be gone after the deletion, so the pointer is cleared rather than used by
    // mistake.
    box = nullptr;
    EXPECT_TRUE(canvas.variables.empty());
    for (Tile* t : std::vector<Tile*>{mod, start.get(), call}) {
        // The items go first and the entry in the canvas's list after them, as the tile may not
        // outlive that entry.
        t->delete_tile();
        canvas.remove_tile(t);
    }
    EXPECT_TRUE(canvas.modules.empty());
    EXPECT_EQ(canvas.stacking_order(), before);
    EXPECT_TRUE(canvas.tiles.empty());
}

TEST_F(Drawing, AStartTileHasItsCapAndButtons) {
    auto start = Tile::create<StartTile>(420, 320, canvas);
    EXPECT_EQ(canvas.get_coords(start->rect_id), (std::vector<double>{420, 320, 600, 349}));
    EXPECT_EQ(canvas.item_option(start->rect_id, "fill"), "tomato");
    EXPECT_EQ(canvas.item_option(start->text_id, "text"), "code");
    EXPECT_EQ(canvas.get_coords(start->start_button1), (std::vector<double>{585, 334}));
    EXPECT_EQ(canvas.get_coords(start->start_button3), (std::vector<double>{525, 334}));
    // The cap is an oval 20 wide and 10 high whose middle lies on the tile's upper edge, 5 above
    // it and 5 below.
    EXPECT_EQ(canvas.get_coords(start->start_oval2), (std::vector<double>{420, 315, 440, 325}));
    EXPECT_EQ(canvas.tags_of(start->start_oval1), (std::vector<std::string>{start->tag_tile}));
    // A button has a tag of its own, built from the text item's id, so a click on it can be told
    // from one on the tile's body, to which the cap belongs.
    EXPECT_EQ(canvas.tags_of(start->start_button1),
              (std::vector<std::string>{std::to_string(start->text_id) + "scriptb1"}));
    EXPECT_EQ(start->runflg, "waiting");
    start->hide_tile();
    EXPECT_TRUE(canvas.is_hidden(start->start_button2));
}

TEST(LoopVariables, NamesRunDToZWithoutMThenTwoLetters) {
    EXPECT_EQ(RepTile::conv_alf(0), "D");
    EXPECT_EQ(RepTile::conv_alf(8), "L");
    // D to Z without M are 22 letters, numbered 0 to 21. L is 8, and 9 goes straight on to N.
    EXPECT_EQ(RepTile::conv_alf(9), "N");
    EXPECT_EQ(RepTile::conv_alf(21), "Z");
    EXPECT_EQ(RepTile::conv_alf(22), "DD");
    EXPECT_EQ(RepTile::conv_alf(23), "DE");
    // After the 22 single letters come 22 × 22 = 484 pairs: 22 is DD, and 22 numbers later the
    // first letter moves on, so 44 is ED. The pairs end at 22 + 484 - 1 = 505, and 506 starts with
    // three letters.
    EXPECT_EQ(RepTile::conv_alf(44), "ED");
    EXPECT_EQ(RepTile::conv_alf(505), "ZZ");
    EXPECT_EQ(RepTile::conv_alf(506), "DDD");
}

namespace {

struct ResizeStage : ::testing::Test {
    MainWindow window;
    // Takes the window in its constructor, so it has to be declared after it.
    Stage stage{window};
    void SetUp() override { stage.start({}); }
};

}  // namespace

TEST_F(ResizeStage, ChainHeadsComeBackIntoTheStage) {
    Workspace& c = *stage.canvas;
    auto right = Tile::create<Tile>(950, 100, c, "move", Option{"50"});
    auto follower = Tile::create<Tile>(950, 130, c, "move", Option{"50"});
    c.tiles.push_back(right);
    c.tiles.push_back(follower);
    // Puts the follower below the other tile as a chain; the last argument says that it does not
    // go into a box.
    Tile::move_alltiles({follower.get()}, right.get(), false);
    auto low = Tile::create<Tile>(300, 571, c, "move", Option{"50"});  // its body ends at y = 600
    c.tiles.push_back(low);
    // Added to the window's height so that the canvas itself becomes 500 high, whatever the bars
    // take.
    const int extra = window.height() - c.height;  // the menu bar and the toolbar
    window.resize(700 + 0, 500 + extra);
    c.process_events();
    ASSERT_EQ(c.width, 700);
    ASSERT_EQ(c.height, 500);
    // The left edge is brought to 100 pixels from the new right edge, 700 - 100 = 600, so part of
    // the 180-pixel tile still reaches past it.
    EXPECT_DOUBLE_EQ(right->body()[0], 600);
    EXPECT_DOUBLE_EQ(follower->body()[0], 600);  // the whole chain moves
    // Downwards it is the lower edge that counts: the body moves up until it ends at 500, and x
    // stays as it was.
    EXPECT_DOUBLE_EQ(low->body()[3], 500);
    EXPECT_DOUBLE_EQ(low->body()[0], 300);
}

TEST_F(Drawing, ALoopVariableIsEnteredOnceAndOnlyItsHolderGivesItUp) {
    RepTile* first = repeat();
    auto loaded = Tile::create<RepTile_load>(300, 300, canvas, "repeat", Option{"2"}, "D");
    canvas.tiles.push_back(loaded);
    // The name is already taken by the first repeat. No second entry is made; the one there passes
    // to this tile.
    loaded->draw_var();  // a file names "D" again
    auto other = Tile::create<RepTile_load>(300, 400, canvas, "repeat", Option{"2"}, "E");
    canvas.tiles.push_back(other);
    other->draw_var();
    ASSERT_EQ(canvas.variables.size(), 2u);
    EXPECT_EQ(canvas.variables.begin()->first, "D");
    // The first tile no longer holds "D", so its deletion leaves the entry alone. The loaded
    // tile's deletion below does remove it.
    first->delete_alltiles({first});
    EXPECT_TRUE(canvas.variables.contains("D"));
    loaded->delete_alltiles({loaded.get()});
    EXPECT_FALSE(canvas.variables.contains("D"));
    EXPECT_EQ(canvas.variables.begin()->first, "E");
}

TEST_F(Drawing, TheTrashsMessagesNeedNoStage) {
    // A workspace of tiles alone: the refusal to throw away a module with commands says
    // nothing, and nothing breaks.
    ModuleTile* mod = module(1, 400, 100);
    link(mod, move());
    // The canvas wants each pointer position twice, in its own coordinates and in the screen's;
    // this works out the second from the first.
    auto global = [&](double x, double y) { return canvas.surface_origin() + QPoint(int(x), int(y)); };
    canvas.press(410, 110, global(410, 110));
    // The module is gripped 10 pixels inside its corner and carried to the left, over the trash.
    // As it has a command below it, it is refused there and goes back to (400, 100).
    canvas.drag(100, 110, global(100, 110));
    canvas.release(100, 110, global(100, 110));
    EXPECT_EQ(canvas.modules.size(), 1u);
    EXPECT_EQ(corner(mod), (std::array<double, 2>{400, 100}));
}

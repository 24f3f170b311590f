/*
 * Checks the links that join tiles into chains and boxes, and the registries of loop variables,
 * modules, names and turtles that must agree with them. Most tests make free tiles, join them by
 * id with link_only, where a third argument of true puts the second tile inside the first, and
 * then read the link fields or query the program. Creation order matters wherever a letter or
 * module number is expected, because these are given out as tiles are made, not as they are
 * linked.
 */
#include <gtest/gtest.h>

#include "program_test.h"

using namespace plovix;
using namespace plovix::program;
using plovix::testing::ProgramTest;

namespace {

// By default the helpers put their tiles on the same spot, which does no harm here: the tests link
// by id, not by position.
struct Chains : ProgramTest {
    Id move(double x = 300, double y = 100) { return free_tile(Command::move, {"50"}, x, y); }
    Id repeat(double x = 300, double y = 100) { return free_tile(Command::repeat, {"4"}, x, y); }
    Id module(double x = 300, double y = 100) { return free_tile(Command::module, {}, x, y); }
};

}  // namespace

TEST_F(Chains, MakeMovelistListsBoxContentsRightAfterTheirBox) {
    // a, b, c at top level; b holds d and x; the box x holds y and z.
    const Id a = move(), b = repeat(), c = move(), d = move(), x = repeat(), y = move(), z = move();
    link_only(a, b);
    link_only(b, c);
    link_only(b, d, true);
    link_only(d, x);
    link_only(x, y, true);
    link_only(y, z);
    // The order is depth first: b's contents d and x, with x's own y and z, come before b's
    // successor c.
    EXPECT_EQ(make_movelist(program, a), (std::vector<Id>{a, b, d, x, y, z, c}));
    // Starting inside a box, the list runs to the end of that inner chain and does not climb out
    // to c.
    EXPECT_EQ(make_movelist(program, d), (std::vector<Id>{d, x, y, z}));
    EXPECT_TRUE(make_movelist(program, 0).empty());
    // From z the search goes back to y, out to x, back to d, out to b and back to a.
    EXPECT_EQ(find_head(program, z), a);
    EXPECT_EQ(find_endtile(program, make_movelist(program, a)), c);
    std::vector<Id> walked;
    walk(program, a, [&](const Tile& t) { walked.push_back(t.id); });
    EXPECT_EQ(walked, make_movelist(program, a));
}

TEST_F(Chains, ModuleNumbersTakeTheSmallestFreeOne) {
    // Asking for a number does not reserve it: the next module still becomes 1. The three modules
    // are then 1, 2 and 3, and deleting the second leaves 2 as the gap.
    EXPECT_EQ(program.set_module_num(), 1);
    module();
    const Id second = module();
    module(300, 300);
    program.delete_tile(second);
    EXPECT_EQ(program.set_module_num(), 2);
    EXPECT_NE(program.find_module(3), nullptr);
    EXPECT_EQ(program.find_module(2), nullptr);
    const Id fresh = module(300, 400);
    EXPECT_EQ(tile(fresh).module_id, 2);
    EXPECT_EQ(caption_text(tile(fresh)), "module2");
    // A call without an option calls the smallest module.
    EXPECT_EQ(tile(free_tile(Command::call, {}, 300, 500)).option, (Option{"1"}));
}

TEST_F(Chains, MoveIntoAnEmptyBoxSetsBoxInOnTheGroupsTopLevelOnly) {
    const Id box = repeat(), inner = repeat(), deep = move(), after = move();
    // The inner group is complete before it enters the box, so the last link has to update after
    // as well as inner, and leave deep alone.
    link_only(inner, deep, true);
    link_only(inner, after);
    link_only(box, inner, true);
    EXPECT_EQ(tile(box).box_next, inner);
    // The first tile in a box has no previous tile; it is tied to the box through box_in and
    // box_next alone.
    EXPECT_EQ(tile(inner).tile_prev, 0);
    EXPECT_EQ(tile(inner).box_in, box);
    EXPECT_EQ(tile(after).box_in, box);
    EXPECT_EQ(tile(deep).box_in, inner);
}

TEST_F(Chains, MoveAbove_AHeadGoesBelowTheGroupsLastBoxAtTopLevel) {
    const Id first = move(), last_box = repeat(), inside = move();
    link_only(first, last_box);
    link_only(last_box, inside, true);
    const Id head = move(300, 400);
    // The list ends with inside, which lies in the box. The head must follow last_box instead, or
    // it would become part of the loop.
    move_alltiles9(program, make_movelist(program, first), head);
    EXPECT_EQ(tile(last_box).tile_next, head);
    EXPECT_EQ(tile(head).tile_prev, last_box);
    EXPECT_EQ(tile(head).box_in, 0);
    EXPECT_EQ(tile(inside).tile_next, 0);
}

TEST_F(Chains, ScopeHoldsTheEnclosingLoopVariablesAndTheModulesParameters) {
    const Id mod = module();
    tile(mod).parameters = {"A", "B"};
    const Id d = repeat(), e = repeat(), inner = move(), below = move();
    link_only(mod, d);
    link_only(d, e, true);
    link_only(e, inner, true);
    link_only(d, below);
    EXPECT_EQ(tile(d).varname, "D");
    EXPECT_EQ(tile(e).varname, "E");
    // Loop variables are listed from the innermost box outward; scope puts the module's parameters
    // ahead of them.
    EXPECT_EQ(find_var(program, inner), (std::vector<std::string>{"E", "D"}));
    EXPECT_EQ(find_var_module(program, inner), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(scope(program, inner), (std::vector<std::string>{"A", "B", "E", "D"}));
    EXPECT_TRUE(find_var(program, below).empty());
    EXPECT_TRUE(find_var(program, d).empty()) << "a repeat's own variable is not in its own scope";

    // The same structure in a free chain has no module parameters.
    tile(mod).tile_next = 0;
    // A link is stored on both tiles, so cutting it by hand takes both fields.
    tile(d).tile_prev = 0;
    EXPECT_FALSE(find_var_module(program, inner).has_value());
    EXPECT_EQ(find_var(program, inner), (std::vector<std::string>{"E", "D"}));
}

TEST_F(Chains, DeletingTilesLeavesNoRegistryEntries) {
    const Id box = repeat(), inside = free_tile(Command::stamp, {"red"}, 300, 200), mod = module(300, 400);
    const Id call = free_tile(Command::call, {}, 300, 500);
    link_only(box, inside, true);
    ASSERT_EQ(program.variables.size(), 1u);
    delete_alltiles(program, make_movelist(program, box));
    EXPECT_TRUE(program.variables.empty());
    // The module is deleted while a call to it still exists, and the registries must end up empty
    // all the same.
    program.delete_tile(mod);
    program.delete_tile(call);
    EXPECT_TRUE(program.modules.empty());
    EXPECT_TRUE(program.tiles.empty());
    EXPECT_TRUE(program.tile_records.empty());
}

TEST_F(Chains, ALoopVariableIsEnteredOnceAndOnlyItsHolderGivesItUp) {
    const Id first = repeat();
    // A file names "D" again, and "E".
    for (const char* name : {"D", "E"}) {
        Tile& loaded = program.make_tile(Command::repeat, {"2"}, 300, 300);
        loaded.varname = name;
        loaded.varname_loaded = true;
        program.place(loaded.id);
        // For "D" this replaces the holder of the existing entry, so first still carries the name
        // but no longer owns it. Deleting first must therefore leave the entry in place.
        program.variables.insert_or_assign(name, VariableEntry{Number(0), loaded.id});
    }
    ASSERT_EQ(program.variables.size(), 2u);
    EXPECT_EQ(program.variables.begin()->first, "D");
    program.delete_tile(first);
    ASSERT_TRUE(program.variables.contains("D"));
    program.delete_tile(program.variables.begin()->second.tile);
    EXPECT_FALSE(program.variables.contains("D"));
    EXPECT_EQ(program.variables.begin()->first, "E");
}

TEST(LoopVariables, NamesRunDToZWithoutMThenTwoLettersThenLonger) {
    struct Case {
        int n;
        const char* name;
    };
    // There are 22 letters, so 0 to 21 give one letter, 22 to 505 two and 506 starts three. For
    // 44, 44 - 22 = 22 is 1 * 22 + 0, which gives "E" then "D".
    for (const Case& c : {Case{0, "D"}, Case{8, "L"}, Case{9, "N"}, Case{21, "Z"}, Case{22, "DD"},
                          Case{23, "DE"}, Case{44, "ED"}, Case{505, "ZZ"}, Case{506, "DDD"}})
        EXPECT_EQ(Program::conv_alf(c.n), c.name) << c.n;
}

TEST_F(Chains, DeletingAHeadByAnyPathTakesItsTurtleOrRegistrationAlong) {
    const Id t = turtle();
    add(start_of(t), Command::move, {"1"});
    const Id mod = module(500, 300);
    // The list begins with the start tile, and deleting that tile must also remove the turtle's
    // record and name.
    delete_alltiles(program, make_movelist(program, start_of(t)));
    delete_alltiles(program, {mod});
    EXPECT_TRUE(program.turtles.empty());
    EXPECT_TRUE(program.turtle_records.empty());
    EXPECT_TRUE(program.names.empty());
    EXPECT_TRUE(program.modules.empty());
    EXPECT_TRUE(program.tiles.empty());
}

TEST_F(Chains, NamesStayDistinctWhenAStoredIdComesBack) {
    const Id first = turtle();
    Turtle& later = program.make_turtle(500, 300, "green");
    // The name is already held by first, so set_name adds a suffix: a second "turtle1" would
    // become "turtle1_2".
    program.set_name(later, turtle_of(first).name);
    EXPECT_EQ(later.name, turtle_of(first).name + "_2");
}

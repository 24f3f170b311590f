/*
 * Checks that a program survives being saved and opened. snapshot turns a Program into a
 * project::Document, and rebuild fills a fresh Program from one, returning whether the parameter
 * view should open. The tests compare the reopened program with the fixture's own.
 */
#include <gtest/gtest.h>

#include "program/document.h"
#include "program_test.h"
#include "project/project_file.h"

using namespace plovix;
using namespace plovix::program;
using plovix::testing::FixedMeasure;
using plovix::testing::ProgramTest;

namespace {

struct Documents : ProgramTest {
    /// A turtle with a drawing and a program of every structure, and a module called twice.
    void build() {
        const Id t = turtle(400, 300);
        const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"2"});
        add(add(box, Command::move, {"10", "×", "D"}, true), Command::if_, {"D", ">", "1"});
        const Id module = free_tile(Command::module, {}, 600, 100);
        // The parameter is added first because the option "A" below and the call's argument 0 both
        // refer to it.
        varb_plus(program, module);
        add(module, Command::right, {"A"});
        const Id call = add(box, Command::call, {"1"});
        write_argument(program, call, 0, {"D", "+", "1"});
        run(t);
        // Turning after the run gives the saved turtle a direction with a fraction, which the
        // reopened one must match.
        turn(program, turtle_of(t), 22.5);
    }
};

}  // namespace

TEST_F(Documents, AProgramOpensAsItWasSavedWithModulesFirst) {
    build();
    const project::Document saved = snapshot(program);
    FixedMeasure measure2;
    Program opened(measure2);
    int everything = 0;
    opened.listen([&](const Notice& n) { everything += n.change == Change::everything; });
    EXPECT_TRUE(rebuild(opened, saved)) << "a parameter: the parameter view opens";
    EXPECT_EQ(everything, 1) << "the views hear once, at the end";

    // The same document, but the module tile first, and ids in the order records were made.
    project::Document again = snapshot(opened);
    EXPECT_EQ(again.tiles.front().command, "module");
    ASSERT_EQ(again.tiles.size(), saved.tiles.size());
    const Turtle& t = *opened.turtle(opened.turtles.front());
    // The name is built from the id in the saved document, not from the order of opening.
    EXPECT_EQ(t.name, "turtle" + std::to_string(saved.turtles.front().id));
    EXPECT_EQ(t.direction, turtle_of(program.turtles.front()).direction);
    EXPECT_EQ(t.penline->size(), turtle_of(program.turtles.front()).penline->size());
    // Opened again, the copy saves exactly as it did: nothing is lost or moved.
    Program twice(measure2);
    rebuild(twice, again);
    // Reopening can reorder tiles and renumber ids, so the text is compared from the second
    // snapshot on, where both have settled.
    EXPECT_EQ(project::write_document(snapshot(twice)), project::write_document(again));
    // Every tile stands where it stood.
    for (std::size_t i = 0; i < saved.tiles.size(); ++i) {
        // Ids may differ between the two documents, so a tile is matched by its command and
        // coordinates.
        const auto& before = saved.tiles[i];
        const auto it =
            std::find_if(again.tiles.begin(), again.tiles.end(), [&](const project::TileRecord& r) {
                return r.command == before.command && r.coords == before.coords;
            });
        EXPECT_NE(it, again.tiles.end()) << before.command;
    }
}

TEST_F(Documents, OnlyLettersInOptionsOrParametersOpenTheParameterView) {
    const Id t = turtle();
    const Id move_tile = add(start_of(t), Command::move, {"5"});
    FixedMeasure m;
    {
        Program opened(m);
        EXPECT_FALSE(rebuild(opened, snapshot(program)));
    }
    // The edit is made in the fixture's program, so the next snapshot differs from the first only
    // in this option.
    write_option(program, move_tile, {"5", "×", "D"});
    Program opened(m);
    EXPECT_TRUE(rebuild(opened, snapshot(program)));
    EXPECT_TRUE(option_has_alpha({"5", "×", "D"}));
    // Neither the multiplication sign nor a minus sign counts as a letter; "D" alone made the
    // difference above.
    EXPECT_FALSE(option_has_alpha({"5", "×", "-1"}));
}

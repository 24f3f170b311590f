// The pads as a child uses them: opened by a click on a tile's box, keys pressed, OK or a
// click elsewhere. Their entry rule is the program's (its own tests cover the keys).

#include <gtest/gtest.h>

#include <QListWidget>

#include "common/constants.h"
#include "pads/pads.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

// Drives the pads through the canvas: a click on a tile's option box opens a pad, keys go to
// on_click_keys, and OK or a press on the stage closes it. The tests then compare the tile's
// stored option, the text or colour drawn on the canvas, the panel's visibility and the updateflg
// that marks the project as modified. All of them share target, a move tile holding 50 under a new
// turtle; keys() clicks whatever target names at that moment, so a test about another tile must
// reassign it first.
struct Pads : StageFixture {
    Id target = 0;

    Pads() { target = add(start_of(turtle()), Command::move, {"50"}); }
    PadNum& pad() { return *canvas().PadNum; }
    /// Opens the pad on the tile's option with a click and presses the keys.
    std::string keys(const std::vector<std::string>& presses, PadNum* on = nullptr) {
        // The tile decides which pad opens; the second parameter only says which one gets the keys
        // and is read, so a wrong choice fails the visibility check.
        click_item(view(target).optionbox_id);
        PadNum& p = on ? *on : pad();
        EXPECT_TRUE(p.panel->isVisible());
        for (const std::string& k : presses)
            p.on_click_keys(k);
        // This is the entry while the pad is still open; nothing reaches the tile before
        // on_click_ok.
        return p.text();
    }
    void click_stage() { canvas().press(900, 550, global(900, 550)); }
    // Reads the text drawn on the canvas, not the tile's option, so that a redraw left out shows
    // up.
    std::string shown_text(Id id) { return canvas().item_option(view(id).option_id, "text"); }
};

}  // namespace

TEST_F(Pads, OkStoresTheEntryAndTheBoxFollowsItsWidth) {
    struct Case {
        std::vector<std::string> presses;
        Option stored;
    };
    // The rounds share one tile, so each entry must replace the last: after 007 is stored, the
    // next gives 5×-1, not 0075×-1. Leading zeros stay, a minus after × joins its number as "-1",
    // and a trailing + is dropped.
    for (const Case& c : {Case{{"0", "0", "7"}, {"007"}}, Case{{"5", "×", "-", "1"}, {"5", "×", "-1"}},
                          Case{{"5", "+"}, {"5"}}, Case{{"1", "2", "3"}, {"123"}}}) {
        // Cleared in each round, or the flag left by the round before would satisfy the last
        // check.
        program().updateflg = false;
        keys(c.presses);
        pad().on_click_ok();
        EXPECT_EQ(tile(target).option, c.stored);
        EXPECT_EQ(shown_text(target), program::joined(c.stored));
        EXPECT_FALSE(pad().pad_open);
        EXPECT_FALSE(pad().panel->isVisible());
        EXPECT_TRUE(program().updateflg) << "a number changes what Save writes";
    }
    const platform::Box value = *canvas().bounding_box(view(target).option_id);
    // Index 2 is the box's right edge. It must lie 5 beyond the right edge of the text, here the
    // 123 of the last round.
    EXPECT_DOUBLE_EQ(canvas().get_coords(view(target).optionbox_id)[2], value.x2 + 5);
}

TEST_F(Pads, TheConditionPadOpensOnAnIfTile) {
    target = add(target, Command::if_, {"A", ">", "0"});
    PadNum& cond = *canvas().PadNumIf;
    EXPECT_EQ(keys({}, &cond), "A>0");
    EXPECT_FALSE(pad().panel->isVisible());
    // The box is clicked again while the pad is open. Nothing of A>0 remains after " C " and the
    // new keys.
    EXPECT_EQ(keys({" C ", "5", "=", "1"}, &cond), "5=1");
    cond.on_click_ok();
    EXPECT_EQ(tile(target).option, (Option{"5", "=", "1"}));
    EXPECT_EQ(shown_text(target), "5=1");
}

TEST_F(Pads, TheVariableColumnOffersTheScopeAndPages) {
    bar().parabutton();
    const Id module = add(0, Command::module, {}, false, 600, 100);
    for (int i = 0; i < 3; ++i)
        program::varb_plus(program(), module);
    // The repeats nest so that the innermost tile sees three loop variables besides the module's
    // A, B and C: six names for four slots, hence a full page and one with two blanks.
    const Id outer = add(module, Command::repeat, {"2"});
    const Id middle = add(outer, Command::repeat, {"2"}, true);
    const Id inner = add(middle, Command::repeat, {"2"}, true);
    target = add(inner, Command::move, {"1"}, true);
    keys({});
    auto slots = [&] {
        std::vector<std::string> texts;
        for (int i = 1; i <= 4; ++i)
            texts.push_back(pad().padvarctl[static_cast<std::size_t>(i)]->text().toStdString());
        return texts;
    };
    // The names are read from the tiles because the program hands them out.
    const std::string o = tile(outer).varname, m = tile(middle).varname, i = tile(inner).varname;
    EXPECT_EQ(slots(), (std::vector<std::string>{"A", "B", "C", o}));
    pad().on_click_keys("...");
    EXPECT_EQ(slots(), (std::vector<std::string>{m, i, "", ""}));
    pad().on_click_keys("...");
    EXPECT_EQ(slots(), (std::vector<std::string>{"A", "B", "C", o}));
    // The variable replaces the 1 the tile held, so the entry becomes the name alone before × and
    // 2 are added.
    pad().on_click_keys(o);
    pad().on_click_keys("×");
    pad().on_click_keys("2");
    EXPECT_EQ(pad().text(), o + "×2");
    pad().on_click_keys("");  // an empty slot
    EXPECT_EQ(pad().text(), o + "×2");

    bar().parabutton();
    keys({});
    // isHidden asks about the key itself; isVisible would also be false if only its parent were
    // hidden.
    EXPECT_TRUE(pad().padvarctl[1]->isHidden());
}

TEST_F(Pads, AClickOnTheStageClosesAPadWithoutWriting) {
    canvas().press(0, 0, {});  // nothing pressed yet: nothing to close
    // The press that opens the pad reaches the stage afterwards and leaves it open.
    const platform::Box box = *canvas().bounding_box(view(target).optionbox_id);
    click_item(view(target).optionbox_id);
    EXPECT_TRUE(pad().panel->isVisible());
    // The panel's position is in window coordinates and the box's in the canvas's, hence the
    // mapping; int() drops fractions.
    EXPECT_EQ(pad().panel->pos(), canvas().widget()->mapTo(&window, QPoint(int(box.x1), int(box.y1))));
    // An entry that differs from the stored 50, so that the last check can tell whether closing
    // wrote it.
    pad().on_click_keys("9");
    click_stage();
    EXPECT_FALSE(pad().panel->isVisible());
    EXPECT_EQ(tile(target).option, (Option{"50"}));
}

TEST_F(Pads, TheColourPadSetsTheColourAndMarksTheProjectModified) {
    target = add(target, Command::pendown, {"blue"});
    program().updateflg = false;
    PadColor& colours = *canvas().PadColor;
    const platform::Box box = *canvas().bounding_box(view(target).optionbox_id);
    click_item(view(target).optionbox_id);
    EXPECT_EQ(colours.panel->pos(), canvas().widget()->mapTo(&window, QPoint(int(box.x1), int(box.y1) + 20)));
    // The colour comes with the call itself; there is no entry to build up first.
    colours.on_click_ok("green");
    EXPECT_EQ(tile(target).option, (Option{"green"}));
    EXPECT_EQ(canvas().item_option(view(target).optionbox_id, "fill"), "green");
    EXPECT_TRUE(program().updateflg);
    EXPECT_FALSE(colours.panel->isVisible());
}

TEST_F(Pads, TheModulePadListsModulesAndChangesTheCall) {
    bar().parabutton();
    const Id one = add(0, Command::module, {}, false, 600, 100);
    const Id three = add(0, Command::module, {}, false, 600, 200);
    // Renumber so that the stage holds modules 1 and 3.
    program().modules.erase(tile(three).module_id);
    // The erase above finds the old entry by the number still on the tile, so the tile may change
    // only after it. The map and the tile must end up with the same number.
    tile(three).module_id = 3;
    program().modules[3] = three;
    program::varb_plus(program(), three);
    program::varb_plus(program(), three);
    ASSERT_EQ(tile(one).module_id, 1);
    const Id call = add(target, Command::call, {"1"});
    // Writes 4, 5 and 6 at positions 0 to 2, although module 1 was given no variables.
    for (int p = 0; p < 3; ++p)
        program::write_argument(program(), call, p, {std::to_string(4 + p)});
    PadModule& modules = *canvas().PadModule;
    click_item(view(call).optionbox_id);
    ASSERT_EQ(modules.mlist->count(), 2);
    EXPECT_EQ(modules.mlist->item(0)->text(), "module1");
    EXPECT_EQ(modules.mlist->item(1)->text(), "module3");
    EXPECT_EQ(modules.modulenew->text(), "module1");
    program().updateflg = false;
    modules.on_click_ok();  // nothing selected: nothing changes, but the project counts as modified
    EXPECT_EQ(tile(call).option, (Option{"1"}));
    EXPECT_TRUE(program().updateflg);

    click_item(view(call).optionbox_id);
    // Rows count from 0 and are not module numbers: row 1 is module3.
    modules.mlist->setCurrentRow(1);
    EXPECT_EQ(modules.modulenew->text(), "module3");
    modules.on_click_ok();
    EXPECT_EQ(tile(call).module_number(), 3);
    EXPECT_EQ(shown_text(call), "3");
    // Fields count from 1 and follow the called module's variables: module 3 has two, so there is
    // a second field and no third. The args count from 0 and keep the 6 that no field shows.
    EXPECT_TRUE(strip(call, TileView::StripPart::value, 2));
    EXPECT_FALSE(strip(call, TileView::StripPart::value, 3));
    EXPECT_EQ(tile(call).args[2], (Option{"6"}));

    // The second argument's field opens the number pad on that argument alone.
    click_in(strip(call, TileView::StripPart::value, 2)->box);
    EXPECT_EQ(pad().text(), "5");
    pad().on_click_keys("8");
    pad().on_click_ok();
    EXPECT_EQ(tile(call).args, (std::array<Option, 3>{Option{"4"}, Option{"8"}, Option{"6"}}));
    EXPECT_EQ(strip(call, TileView::StripPart::value, 2)->text, "8");
}

TEST_F(Pads, APadNearTheWindowsEdgeMovesInJustFarEnoughToShowEveryKey) {
    struct Case {
        const char* what;
        double x, y;
    };
    for (const Case& c : {Case{"low on the stage", 400, 590}, Case{"at the right edge", 960, 300},
                          Case{"in the lower right corner", 960, 590}}) {
        const Id pen = add(0, Command::pendown, {"blue"});
        // The move is relative, so the distance from where add() put the tile is passed.
        program::move_alltiles_xy(program(), {pen}, c.x - tile(pen).x, c.y - tile(pen).y);
        const Id number = add(0, Command::move, {"50"});
        program::move_alltiles_xy(program(), {number}, c.x - tile(number).x, c.y - tile(number).y);
        for (Pad* pad : std::initializer_list<Pad*>{canvas().PadColor, canvas().PadNum}) {
            canvas().open_pad(pad == canvas().PadNum ? number : pen, 0);
            EXPECT_TRUE(window.rect().contains(pad->panel->geometry())) << c.what;
            // Closes this pad before the next one opens.
            click_stage();
        }
    }
    // A pad that fits stays where its tile puts it.
    click_item(view(target).optionbox_id);
    const platform::Box box = *canvas().bounding_box(view(target).optionbox_id);
    EXPECT_EQ(pad().panel->pos(), canvas().widget()->mapTo(&window, QPoint(int(box.x1), int(box.y1))));
}

#include <gtest/gtest.h>

#include <QListWidget>

#include "common/constants.h"
#include "pads/pads.h"
#include "program_fixture.h"

using namespace plovix;
using plovix::testing::ProgramFixture;

namespace {

struct Pads : ProgramFixture {
    Tile* tile = nullptr;

    Pads() {
        MainTurtle* t = turtle();
        tile = add(t->sttile, "move", {"50"});
    }
    PadNum& pad() { return *canvas().PadNum; }
    /// Opens the pad on the tile's option and presses the keys.
    std::string keys(const std::vector<std::string>& presses, PadNum* on = nullptr) {
        PadNum& p = on ? *on : pad();
        p.show(0, 30, tile, tile->option, tile->option_id);
        for (const std::string& k : presses)
            p.on_click_keys(k);
        return p.text();
    }
    void click_stage() { canvas().press(900, 550, canvas().surface_origin() + QPoint(900, 550)); }
};

}  // namespace

TEST_F(Pads, KeysBuildTheEntry) {
    struct Case {
        std::vector<std::string> presses;
        const char* entry;
    };
    for (const Case& c : {
             Case{{"1", "2", "3", "4"}, "234"},
             Case{{"-", "1", "2", "3", "4"}, "-234"},
             Case{{"0", "0", "7"}, "007"},
             Case{{"5", "+", "1", "2", "3", "4"}, "5+234"},
             Case{{"5", "×", "-", "1"}, "5×-1"},
             Case{{"5", "×", "-", "+"}, "5+"},
             Case{{"5", "-", "×"}, "5×"},
             Case{{"5", "+", "-"}, "5+"},
             Case{{"+", "÷"}, "50"},  // operators wait for the first digit
             Case{{"-", "+"}, "-"},   // an entry never begins with an operator
             Case{{" C "}, "0"},
             Case{{" C ", "7"}, "7"},
         }) {
        EXPECT_EQ(keys(c.presses), c.entry);
        pad().hide();
    }
}

TEST_F(Pads, OkStoresOneOperandOrThreeParts) {
    struct Case {
        std::vector<std::string> presses;
        Option stored;
        const char* shown;
    };
    for (const Case& c :
         {Case{{"0", "0", "7"}, {"007"}, "007"}, Case{{"5", "×", "-", "1"}, {"5", "×", "-1"}, "5×-1"},
          Case{{"5", "+"}, {"5"}, "5"}, Case{{"5", "×", "-"}, {"5"}, "5"}, Case{{"-"}, {"-"}, "-"}}) {
        keys(c.presses);
        pad().on_click_ok();
        EXPECT_EQ(tile->option, c.stored);
        EXPECT_EQ(canvas().item_option(tile->option_id, "text"), c.shown);
        EXPECT_FALSE(pad().pad_open);
        EXPECT_FALSE(pad().numpad->isVisible());
    }
    // The option box follows the new text's width; a number does not mark the project modified.
    canvas().updateflg = false;
    keys({"1", "2", "3"});
    pad().on_click_ok();
    const auto value = *canvas().bounding_box(tile->option_id);
    EXPECT_DOUBLE_EQ(canvas().get_coords(tile->optionbox_id)[2], value.x2 + 5);
    EXPECT_FALSE(canvas().updateflg);
}

TEST_F(Pads, TheConditionPad) {
    auto* box = add(tile, "if", {"A", ">", "0"});
    tile = box;
    PadNum& cond = *canvas().PadNumIf;
    EXPECT_EQ(keys({}, &cond), "A>0");
    EXPECT_EQ(keys({" C "}, &cond), "A>");
    EXPECT_EQ(keys({" C ", "5"}, &cond), "5");
    EXPECT_EQ(keys({" C ", " C ", " C "}, &cond), "0");
    EXPECT_EQ(keys({" C ", " C "}, &cond), "A");
    EXPECT_EQ(keys({"5", "=", "1", ">"}, &cond), "5=1");  // a full condition keeps its operator
    EXPECT_EQ(keys({""}, &cond), "A>0");                  // the empty key does nothing
}

TEST_F(Pads, TheVariableColumnOffersTheScopeAndPages) {
    canvas().parashow = true;
    auto* module = static_cast<ModuleTile*>(add(nullptr, "module"));
    module->varname = {"A", "B", "C"};
    Tile* outer = add(module, "repeat", {"2"});
    Tile* middle = add(outer, "repeat", {"2"}, true);
    Tile* inner = add(middle, "repeat", {"2"}, true);
    tile = add(inner, "move", {"1"}, true);
    keys({});
    auto slots = [&] {
        std::vector<std::string> shown;
        for (int i = 1; i <= 4; ++i)
            shown.push_back(pad().padvarctl[static_cast<std::size_t>(i)]->text().toStdString());
        return shown;
    };
    const std::string o = outer->loop_variable(), m = middle->loop_variable(), i = inner->loop_variable();
    EXPECT_EQ(slots(), (std::vector<std::string>{"A", "B", "C", o}));
    pad().on_click_keys("...");
    EXPECT_EQ(slots(), (std::vector<std::string>{m, i, "", ""}));
    pad().on_click_keys("...");
    EXPECT_EQ(slots(), (std::vector<std::string>{"A", "B", "C", o}));
    pad().on_click_keys(o);
    pad().on_click_keys("×");
    pad().on_click_keys("2");
    EXPECT_EQ(pad().text(), o + "×2");
    pad().on_click_keys("");  // an empty slot
    EXPECT_EQ(pad().text(), o + "×2");

    canvas().parashow = false;
    keys({});
    EXPECT_TRUE(pad().padvarctl[1]->isHidden());
}

TEST_F(Pads, AClickOnTheStageClosesAPadWithoutWriting) {
    canvas().press(0, 0, {});  // nothing pressed yet: nothing to close
    // The press that opens the pad reaches the stage afterwards and leaves it open.
    const auto box = *canvas().bounding_box(tile->optionbox_id);
    canvas().press(box.x1 + 2, box.y1 + 2,
                   canvas().surface_origin() + QPoint(int(box.x1) + 2, int(box.y1) + 2));
    canvas().release(box.x1 + 2, box.y1 + 2,
                     canvas().surface_origin() + QPoint(int(box.x1) + 2, int(box.y1) + 2));
    EXPECT_TRUE(pad().numpad->isVisible());
    EXPECT_EQ(pad().numpad->pos(), canvas().widget()->mapTo(&window, QPoint(int(box.x1), int(box.y1))));
    pad().on_click_keys("9");
    click_stage();
    EXPECT_FALSE(pad().numpad->isVisible());
    EXPECT_EQ(tile->option, (Option{"50"}));
}

TEST_F(Pads, TheColourPadSetsTheColourAndMarksTheProjectModified) {
    tile = add(tile, "pendown", {"blue"});
    canvas().updateflg = false;
    PadColor& colours = *canvas().PadColor;
    const auto box = *canvas().bounding_box(tile->optionbox_id);
    tile->set_option({});
    EXPECT_EQ(colours.colorpad->pos(),
              canvas().widget()->mapTo(&window, QPoint(int(box.x1), int(box.y1) + 20)));
    colours.on_click_ok("green");
    EXPECT_EQ(tile->option, (Option{"green"}));
    EXPECT_EQ(canvas().item_option(tile->optionbox_id, "fill"), "green");
    EXPECT_TRUE(canvas().updateflg);
    EXPECT_FALSE(colours.colorpad->isVisible());
}

TEST_F(Pads, TheModulePadListsModulesAndChangesTheCall) {
    canvas().parashow = true;
    auto* three = static_cast<ModuleTile*>(add(nullptr, "module"));
    auto* one = static_cast<ModuleTile*>(add(nullptr, "module"));
    // Renumber so that the stage holds modules 3 and 1.
    canvas().modules.clear();
    three->module_id = 3;
    one->module_id = 1;
    canvas().modules = {{3, three->self()}, {1, one->self()}};
    three->varb_plus();
    three->varb_plus();
    auto* call = static_cast<CallTile*>(add(tile, "call", {"1"}));
    call->callmodule = one;
    call->args = {Option{"4"}, Option{"5"}, Option{"6"}};
    PadModule& modules = *canvas().PadModule;
    call->set_option({});
    ASSERT_EQ(modules.mlist->count(), 2);
    EXPECT_EQ(modules.mlist->item(0)->text(), "module1");
    EXPECT_EQ(modules.mlist->item(1)->text(), "module3");
    EXPECT_EQ(modules.modulenew->text(), "module1");
    canvas().updateflg = false;
    modules.on_click_ok();  // nothing selected: nothing changes, but the project counts as modified
    EXPECT_EQ(call->option, (Option{"1"}));
    EXPECT_TRUE(canvas().updateflg);

    call->set_option({});
    modules.mlist->setCurrentRow(1);
    EXPECT_EQ(modules.modulenew->text(), "module3");
    modules.on_click_ok();
    EXPECT_EQ(call->module_number(), 3);
    EXPECT_EQ(call->callmodule, three);
    EXPECT_EQ(canvas().item_option(call->option_id, "text"), "3");
    EXPECT_FALSE(canvas().is_hidden(call->var_id[1]));
    EXPECT_TRUE(canvas().is_hidden(call->var_id[2]));
    EXPECT_EQ(call->args[2], (Option{"6"}));

    // The second argument's field opens the number pad on that argument alone.
    call->set_option_call(1);
    EXPECT_EQ(pad().text(), "5");
    pad().on_click_keys("8");
    pad().on_click_ok();
    EXPECT_EQ(call->args, (std::array<Option, 3>{Option{"4"}, Option{"8"}, Option{"6"}}));
    EXPECT_EQ(canvas().item_option(call->var_id[1], "text"), "8");
}

TEST_F(Pads, APadNearTheWindowsEdgeMovesInJustFarEnoughToShowEveryKey) {
    struct Case {
        const char* what;
        double x, y;
    };
    for (const Case& c : {Case{"low on the stage", 400, 590}, Case{"at the right edge", 960, 300},
                          Case{"in the lower right corner", 960, 590}}) {
        Tile* pen = add(nullptr, "pendown", {"blue"});
        Tile::move_alltiles_xy({pen}, c.x - pen->body()[0], c.y - pen->body()[1]);
        Tile* number = add(nullptr, "move", {"50"});
        Tile::move_alltiles_xy({number}, c.x - number->body()[0], c.y - number->body()[1]);
        for (QFrame* frame : {canvas().PadColor->colorpad.data(), canvas().PadNum->numpad.data()}) {
            if (frame == canvas().PadColor->colorpad) {
                pen->set_option({});
            } else {
                tile = number;
                number->set_option({});
            }
            const QRect inside = window.rect();
            EXPECT_TRUE(inside.contains(frame->geometry())) << c.what;
            click_stage();
        }
    }
    // A pad that fits stays where its tile puts it.
    const auto box = *canvas().bounding_box(tile->optionbox_id);
    Tile::move_alltiles_xy({tile}, 400 - box.x1, 100 - box.y1);
    tile->set_option({});
    const auto moved = *canvas().bounding_box(tile->optionbox_id);
    EXPECT_EQ(pad().numpad->pos(), canvas().widget()->mapTo(&window, QPoint(int(moved.x1), int(moved.y1))));
}

#include <gtest/gtest.h>

#include <QScreen>

#include "common/constants.h"
#include "program_fixture.h"
#include "stage/flap.h"
#include "tiles/org_tiles.h"

using namespace plovix;
using plovix::testing::ProgramFixture;

namespace {

struct Dragging : ProgramFixture {
    QPoint global(double x, double y) { return canvas().surface_origin() + QPoint(int(x), int(y)); }
    // A gesture as the pointer makes it: press, a step on the way, the last step, release.
    void gesture(double x0, double y0, double x1, double y1) {
        canvas().press(x0, y0, global(x0, y0));
        canvas().drag((x0 + x1) / 2, (y0 + y1) / 2, global((x0 + x1) / 2, (y0 + y1) / 2));
        canvas().drag(x1, y1, global(x1, y1));
        canvas().release(x1, y1, global(x1, y1));
    }
    /// Drags a stage tile so that its body's top-left corner lands on (x, y).
    void drop(Tile* tile, double x, double y) {
        const auto b = tile->body();
        gesture(b[0] + 3, b[1] + 3, x + 3, y + 3);
    }
    /// A free tile at (x, y), placed without any drop.
    Tile* free_tile(const std::string& command, Option option, double x, double y) {
        std::shared_ptr<Tile> tile = make_stage_tile(canvas(), command, option, x, y);
        canvas().tiles.push_back(tile);
        tile->draw_var();
        tile->refresh_all();
        return tile.get();
    }
    Tile* template_of(const std::string& command) {
        for (const auto& t : canvas().flap->flap_tile)
            if (t->command == command) return t.get();
        return nullptr;
    }
    /// The chain from `head` as commands, boxes' contents in brackets.
    static std::string chain(Tile* head) {
        std::string out;
        for (Tile* t = head; t; t = t->tile_next) {
            if (!out.empty()) out += " ";
            out += t->command;
            if (t->is_box()) out += "[" + chain(t->box_next) + "]";
        }
        return out;
    }
    std::array<double, 2> corner(Tile* tile) {
        const auto b = tile->body();
        return {b[0], b[1]};
    }
};

}  // namespace

TEST_F(Dragging, ATileDroppedOnATileInTheMiddleOfAChainGoesAfterIt) {
    MainTurtle* t = turtle();
    Tile* a = add(t->sttile, "move", {"1"});
    add(add(a, "right", {"2"}), "left", {"3"});
    Tile* fresh = free_tile("back", {"9"}, 700, 100);
    Tile* follow = add(fresh, "mark");
    const auto a_corner = corner(a);
    drop(fresh, a_corner[0] + 30, a_corner[1] + 10);
    EXPECT_EQ(chain(t->sttile), "start move back mark right left");
    EXPECT_EQ(corner(fresh), (std::array<double, 2>{420, 380}));
    EXPECT_EQ(corner(follow), (std::array<double, 2>{420, 410}));
    EXPECT_TRUE(canvas().is_hidden(canvas().tilepointer));
    EXPECT_TRUE(canvas().is_hidden(canvas().tileshadow));
}

TEST_F(Dragging, SnapsJustBelowALastTileAndFromTheLeft) {
    MainTurtle* t = turtle();
    Tile* last = add(t->sttile, "move", {"1"});  // body 420..600 x 350..379
    Tile* below = free_tile("right", {"5"}, 700, 100);
    drop(below, 450, 382);  // 3 pixels below the last tile's bottom edge
    EXPECT_EQ(chain(t->sttile), "start move right");

    Tile* left = free_tile("left", {"5"}, 700, 200);
    const auto target = corner(last);
    drop(left, target[0] - 60, target[1] + 10);  // 60 left of the tile, 10 below its top
    EXPECT_EQ(chain(t->sttile), "start move left right");
}

TEST_F(Dragging, ThePointerShowsWhatTheReleaseWillDo) {
    MainTurtle* t = turtle();
    Tile* last = add(t->sttile, "move", {"1"});  // body 420..600 x 350..379
    Tile* fresh = free_tile("right", {"5"}, 700, 100);
    const auto start = corner(fresh);
    auto step = [&](double x, double y) {
        canvas().drag(start[0] + 3 + x, start[1] + 3 + y, global(start[0] + 3 + x, start[1] + 3 + y));
    };
    canvas().press(start[0] + 3, start[1] + 3, global(start[0] + 3, start[1] + 3));
    // One step lands the tile where it snaps below the move: the pointer says so at once.
    step(450 - start[0], 382 - start[1]);
    ASSERT_FALSE(canvas().is_hidden(canvas().tilepointer));
    EXPECT_EQ(canvas().get_coords(canvas().tilepointer), (std::vector<double>{420, 375, 600, 380}));
    // The next step leaves the reach of every tile: the pointer goes in the same step.
    step(500 - start[0], 200 - start[1]);
    EXPECT_TRUE(canvas().is_hidden(canvas().tilepointer));
    canvas().release(start[0] + 3 + 500 - start[0], 203, global(503, 203));
    EXPECT_EQ(last->tile_next, nullptr) << "released where the pointer showed nothing";
}

TEST_F(Dragging, IntoBoxesAndAfterThem) {
    MainTurtle* t = turtle();
    Tile* box = add(t->sttile, "repeat", {"2"});  // at (420, 350), empty: 55 high
    Tile* one = free_tile("move", {"1"}, 700, 100);
    // Dragging into the top band shows the 9-pixel bar where the inner chain begins.
    const auto b = one->body();
    canvas().press(b[0] + 3, b[1] + 3, global(b[0] + 3, b[1] + 3));
    canvas().drag(430 + 3, 360 + 3, global(433, 363));
    canvas().drag(431 + 3, 361 + 3, global(434, 364));
    EXPECT_FALSE(canvas().is_hidden(canvas().tilepointer));
    EXPECT_EQ(canvas().get_coords(canvas().tilepointer), (std::vector<double>{440, 375, 620, 384}));
    canvas().release(434, 364, global(434, 364));
    EXPECT_EQ(chain(t->sttile), "start repeat[move]");

    // The top band of a box that holds tiles: first in the box, the old contents after.
    Tile* two = free_tile("right", {"1"}, 700, 200);
    drop(two, 430, 360);
    EXPECT_EQ(chain(t->sttile), "start repeat[right move]");

    // Below the band and below the inner tiles: after the box.
    Tile* three = free_tile("left", {"1"}, 700, 300);
    const auto box_body = box->body();
    drop(three, 425, box_body[3] - 2);  // in the bar below the inner chain
    EXPECT_EQ(chain(t->sttile), "start repeat[right move] left");

    // Nested boxes: the innermost one under the corner.
    Tile* inner = free_tile("repeat", {"3"}, 700, 400);
    drop(inner, 445, 412);  // onto "move" inside the box: after it
    EXPECT_EQ(chain(t->sttile), "start repeat[right move repeat[]] left");
    Tile* deep = free_tile("mark", {}, 750, 500);
    const auto inner_body = inner->body();
    drop(deep, inner_body[0] + 10, inner_body[1] + 10);
    EXPECT_EQ(chain(t->sttile), "start repeat[right move repeat[mark]] left");
    EXPECT_EQ(inner->height, 65);
}

TEST_F(Dragging, AChainGoesAboveAFreeChainsHead) {
    Tile* head = free_tile("move", {"1"}, 500, 300);
    add(head, "right", {"1"});
    Tile* top = free_tile("left", {"1"}, 700, 100);
    Tile* second = add(top, "mark");
    // The chain's last tile spans the head's top-left corner.
    drop(top, 490, 300 - 30 - 20);
    EXPECT_EQ(chain(top), "left mark move right");
    EXPECT_EQ(corner(second), (std::array<double, 2>{500, 270}));
    EXPECT_EQ(corner(head), (std::array<double, 2>{500, 300}));
}

TEST_F(Dragging, AStartTileLinksToNothingButTakesOverAFreeChain) {
    MainTurtle* t = turtle();
    Tile* head = free_tile("move", {"1"}, 500, 100);
    add(head, "right", {"1"});
    const auto b = t->sttile->body();
    canvas().press(b[0] + 3, b[1] + 3, global(b[0] + 3, b[1] + 3));
    canvas().drag(510 + 3, 110 + 3, global(513, 113));  // over the middle of the chain
    canvas().drag(511 + 3, 111 + 3, global(514, 114));
    EXPECT_TRUE(canvas().is_hidden(canvas().tilepointer));
    canvas().release(514, 114, global(514, 114));
    EXPECT_EQ(chain(t->sttile), "start");

    drop(t->sttile, 505, 75);  // its last tile's span holds the head's corner
    EXPECT_EQ(chain(t->sttile), "start move right");
    EXPECT_EQ(corner(t->sttile), (std::array<double, 2>{500, 70}));
    EXPECT_EQ(canvas().get_coords(t->line)[2], 530);  // the link line follows the tile
}

TEST_F(Dragging, TheTrashRefusesWhatIsInUse) {
    MainTurtle* t = turtle();
    add(t->sttile, "move", {"1"});
    const auto before = corner(t->sttile);
    drop(t->sttile, 50, 300);  // pointer over the palette: a start tile with commands springs back
    EXPECT_EQ(corner(t->sttile), before);
    EXPECT_EQ(message(), "\n " + vocab::MSG("trashErr2") + " \n");
    EXPECT_EQ(canvas().turtles.size(), 1u);

    // Its commands go to the trash; then the start tile takes its turtle with it.
    drop(t->sttile->tile_next, 40, 300);
    EXPECT_EQ(chain(t->sttile), "start");
    drop(t->sttile, 50, 300);
    EXPECT_TRUE(canvas().turtles.empty());
    EXPECT_TRUE(canvas().tiles.empty());

    // A module in use by a call, or with commands, springs back with the module message.
    Tile* module = free_tile("module", {}, 500, 100);
    Tile* call = free_tile("call", {}, 500, 300);
    drop(module, 40, 100);
    EXPECT_EQ(message(), "\n " + vocab::MSG("moduleErr2") + " \n");
    EXPECT_EQ(canvas().modules.size(), 1u);
    drop(call, 40, 300);
    Tile* body = add(module, "move", {"1"});
    drop(module, 40, 100);
    EXPECT_EQ(canvas().modules.size(), 1u);
    drop(body, 40, 300);
    drop(module, 40, 100);
    EXPECT_TRUE(canvas().modules.empty());
    EXPECT_TRUE(canvas().tiles.empty());
}

TEST_F(Dragging, ATemplateMakesATileAndTheTrashFreesItsNameOrNumber) {
    Tile* move_template = template_of("move");
    const auto tb = move_template->body();
    gesture(tb[0] + 10, tb[1] + 10, 600, 300);
    ASSERT_EQ(canvas().tiles.size(), 1u);
    Tile* made = canvas().tiles.front().get();
    EXPECT_EQ(made->width, 180);
    EXPECT_EQ(made->option, (Option{"50"}));
    EXPECT_EQ(move_template->width, 170);
    EXPECT_EQ(move_template->body(), tb);
    EXPECT_TRUE(canvas().updateflg);

    // Released over the palette again: gone, and the repeat's name is free.
    const auto rb = template_of("repeat")->body();
    gesture(rb[0] + 10, rb[1] + 10, rb[0] + 30, rb[1] + 40);
    EXPECT_EQ(canvas().tiles.size(), 1u);
    EXPECT_TRUE(canvas().variables.empty());
    gesture(rb[0] + 10, rb[1] + 10, 600, 100);
    EXPECT_EQ(canvas().variables.begin()->first, "D");

    // The call template makes nothing while no module exists.
    const auto cb = template_of("call")->body();
    gesture(cb[0] + 10, cb[1] + 10, 600, 500);
    EXPECT_EQ(canvas().tiles.size(), 2u);
    const auto mb = template_of("module")->body();
    gesture(mb[0] + 10, mb[1] + 10, mb[0] + 20, mb[1] + 20);  // back over the palette
    EXPECT_TRUE(canvas().modules.empty());
    gesture(mb[0] + 10, mb[1] + 10, 700, 500);
    ASSERT_EQ(canvas().modules.size(), 1u);
    EXPECT_EQ(canvas().modules.begin()->first, 1);
    gesture(cb[0] + 10, cb[1] + 10, 700, 200);
    EXPECT_EQ(canvas().tiles.back()->command, "call");
    EXPECT_EQ(canvas().tiles.back()->module_number(), 1);
}

TEST_F(Dragging, AFreeTileKeepsRightOfThePaletteAndABoxShrinksWhenLeft) {
    Tile* box = free_tile("repeat", {"2"}, 400, 100);
    Tile* inside = add(box, "move", {"1"}, true);
    box->refresh_all();
    EXPECT_EQ(box->height, 65);
    // Pointer right of 200, but the tile's left edge at 150: pushed to 202.
    const auto b = inside->body();
    gesture(b[0] + 60, b[1] + 3, 150 + 60, 400 + 3);
    EXPECT_EQ(corner(inside), (std::array<double, 2>{202, 400}));
    EXPECT_EQ(box->height, 55);
    EXPECT_EQ(box->box_next, nullptr);
}

TEST_F(Dragging, ReleasingAnyTileStopsEveryRun) {
    MainTurtle* t = turtle();
    Tile* box = add(t->sttile, "repeat", {"1000"});
    add(box, "move", {"1"}, true);
    Tile* loose = free_tile("mark", {}, 700, 400);
    std::size_t steps = 0;
    t->observer = [&](const MainTurtle& turtle, const Tile&) {
        if (++steps == 5) turtle.canvas.schedule(0, [&] { drop(loose, 700, 450); });
    };
    run(t);
    EXPECT_LT(steps, 10u);
    EXPECT_EQ(t->sttile->runflg, "waiting");
}

TEST_F(Dragging, SampleTurtlesMakeTurtlesOnTheStageOnly) {
    canvas().turtles.clear();
    auto sample = [&](int i) {
        Flap& flap = *canvas().flap;
        return (i == 0 ? flap.topturtle1 : i == 1 ? flap.topturtle2 : flap.topturtle3)->position();
    };
    const Point blue = sample(2);
    gesture(blue.x, blue.y, blue.x, blue.y);  // a click without moving: not on the stage
    EXPECT_EQ(message(), "\n " + vocab::MSG("turtleErr2") + " \n");
    EXPECT_TRUE(canvas().turtles.empty());

    gesture(blue.x, blue.y, 199, 300);
    EXPECT_TRUE(canvas().turtles.empty());
    gesture(blue.x, blue.y, 200, 300);
    ASSERT_EQ(canvas().turtles.size(), 1u);
    MainTurtle& made = *canvas().turtles.back();
    EXPECT_EQ(made.color, "blue");
    EXPECT_EQ(made.position(), (Point{220, 300}));
    EXPECT_EQ(corner(made.sttile), (std::array<double, 2>{220, 320}));

    canvas().gridshow = true;
    gesture(sample(1).x, sample(1).y, 333, 276);
    MainTurtle& snapped = *canvas().turtles.back();
    EXPECT_EQ(snapped.position(), (Point{350, 300}));
    EXPECT_EQ(corner(snapped.sttile), (std::array<double, 2>{353, 296}));
    canvas().gridshow = false;

    gesture(sample(0).x, sample(0).y, canvas().width - 49, 300);
    EXPECT_EQ(canvas().turtles.size(), 2u);
    for (int i = 0; i < 3; ++i)
        gesture(sample(0).x, sample(0).y, 500 + 60 * i, 150);
    EXPECT_EQ(canvas().turtles.size(), 5u);
    gesture(sample(0).x, sample(0).y, 700, 450);
    EXPECT_EQ(canvas().turtles.size(), 5u);
    EXPECT_EQ(message(), "\n " + vocab::MSG("turtleErr1") + " \n");
    const auto text = *canvas().bounding_box(canvas().msgtx);
    EXPECT_DOUBLE_EQ(text.x1, 700);
}

TEST_F(Dragging, ThePaletteLaysOutItsTemplatesAndFollowsTheHeight) {
    Flap& flap = *canvas().flap;
    std::vector<std::pair<std::string, double>> tops;
    for (const auto& t : flap.flap_tile)
        tops.emplace_back(t->command, t->body()[1]);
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
    for (const auto& t : flap.flap_tile)
        EXPECT_EQ(t->body()[0], 15);
    EXPECT_EQ(canvas().item_option(template_of("call")->text_id, "text"), "call module");
    EXPECT_EQ(canvas().item_option(template_of("module")->text_id, "text"), "module");
    EXPECT_TRUE(canvas().is_hidden(template_of("if")->rect_id));
    EXPECT_EQ(canvas().item_option(template_of("repeat")->rectbg_id, "fill"), "LightCyan3");

    window.resize(900, 500 + (window.height() - canvas().height));
    canvas().process_events();
    EXPECT_EQ(canvas().get_coords(flap.flame), (std::vector<double>{0, 0, 197, double(canvas().height)}));
    EXPECT_EQ(canvas().get_coords(flap.line), (std::vector<double>{198, 0, 200, double(canvas().height)}));

    // After a run's pass the palette is above everything again.
    MainTurtle* t = turtle(150, 200);
    add(t->sttile, "move", {"1"});
    run(t);
    EXPECT_EQ(canvas().stacking_order().back(), template_of("if")->rectbg_id);
}

TEST_F(Dragging, ATileBeyondTheLeftOrTopBoundOnlyComesBack) {
    Tile* stray = free_tile("move", {"1"}, 300, 300);
    canvas().set_coords(stray->rect_id, {-50, -20, 130, 9});  // as a file could leave it
    stray->on_click_tile({0, 0, 0, 0});
    stray->on_drag_tile({-40, -15, 0, 0});  // further out: refused
    EXPECT_EQ(corner(stray), (std::array<double, 2>{-50, -20}));
    stray->on_drag_tile({-10, 5, 0, 0});  // toward the stage: taken
    EXPECT_EQ(corner(stray), (std::array<double, 2>{-20, 0}));
}

TEST_F(Dragging, DraggingAStartTilePushesItsTurtleBackIntoTheStage) {
    MainTurtle* t = turtle(400, 300);
    t->go_to(150, 300);
    const auto b = t->sttile->body();
    gesture(b[0] + 3, b[1] + 3, b[0] + 53, b[1] + 13);
    EXPECT_EQ(t->position(), (Point{220, 300}));
    EXPECT_EQ(canvas().get_coords(t->line), (std::vector<double>{220, 300, b[0] + 50 + 30, b[1] + 10}));
}

TEST_F(Dragging, ThePaletteRelabelsItsTemplatesInJapaneseAndBack) {
    Flap& flap = *canvas().flap;
    vocab::switch_language("jp");
    flap.changeLang();
    EXPECT_EQ(canvas().item_option(template_of("call")->text_id, "text"), "モジュールをつかう");
    EXPECT_EQ(canvas().item_option(template_of("repeat")->optionunit_id, "text"), "回");
    EXPECT_TRUE(canvas().is_hidden(template_of("if")->rect_id)) << "still hidden with the parameter view off";
    // The value box follows the longer caption.
    const double caption_end = canvas().bounding_box(template_of("move")->text_id)->x2;
    EXPECT_DOUBLE_EQ(canvas().bounding_box(template_of("move")->option_id)->x1, caption_end + 10);
    vocab::switch_language("en");
    flap.changeLang();
    EXPECT_EQ(canvas().item_option(template_of("call")->text_id, "text"), "call module");

    flap.hide();
    EXPECT_TRUE(canvas().is_hidden(flap.flame));
    EXPECT_TRUE(canvas().is_hidden(flap.topturtle2->id));
    flap.show();
    flap.ifhide();
    EXPECT_FALSE(canvas().is_hidden(template_of("move")->rect_id));
    EXPECT_TRUE(canvas().is_hidden(template_of("if")->rect_id));
    flap.ifshow();
    EXPECT_FALSE(canvas().is_hidden(template_of("if")->option_id));
}

TEST_F(Dragging, TheParameterViewShowsLabelsAndTheIfTemplate) {
    auto* box = static_cast<RepTile*>(free_tile("repeat", {"2"}, 500, 100));
    EXPECT_TRUE(canvas().is_hidden(box->vartx));
    canvas().parashow = true;
    stage.mainmenu->para_on();
    EXPECT_FALSE(canvas().is_hidden(box->vartx));
    EXPECT_FALSE(canvas().is_hidden(template_of("if")->rect_id));
    const auto body = box->body();
    EXPECT_EQ(canvas().get_coords(box->vartx), (std::vector<double>{body[2] + 8, body[1] + 10}));
    canvas().parashow = false;
    stage.mainmenu->para_off();
    EXPECT_TRUE(canvas().is_hidden(box->vartx));
    EXPECT_TRUE(canvas().is_hidden(template_of("if")->rect_id));
}

TEST_F(Dragging, NothingGoesAboveAStartOrModuleTileAndTheTrashKeepsTheirOwnersWhole) {
    for (const char* head_kind : {"start", "module"}) {
        SCOPED_TRACE(head_kind);
        MainTurtle* t = std::string(head_kind) == "start" ? turtle() : nullptr;
        Tile* head = t ? t->sttile : free_tile("module", {}, 500, 300);
        const auto hb = head->body();
        // The free tile's bottom just touches the head's top: close enough for a free chain's
        // head, but a start or module tile heads its chain for good.
        Tile* loose = free_tile("move", {"9"}, 700, 100);
        drop(loose, hb[0], hb[1] - 29);
        EXPECT_EQ(head->tile_prev, nullptr);
        EXPECT_EQ(loose->tile_next, nullptr);
        EXPECT_EQ(chain(loose), "move");
        // Thrown away, it takes nothing with it.
        drop(loose, 40, 300);
        EXPECT_FALSE(head->deleted);
        EXPECT_EQ(canvas().tiles.size(), 1u);
        if (t) {
            EXPECT_EQ(canvas().turtles.size(), 1u);
            const Point p = t->position();
            gesture(p.x, p.y, p.x + 40, p.y);  // the turtle still answers to a press
            t->delete_turtle();
        } else {
            EXPECT_EQ(canvas().modules.size(), 1u);
            drop(head, 40, 300);
            EXPECT_TRUE(canvas().modules.empty());
        }
        EXPECT_TRUE(canvas().tiles.empty());
    }
}

TEST_F(Dragging, DeletingAHeadByAnyPathTakesItsTurtleOrRegistrationAlong) {
    MainTurtle* t = turtle();
    std::weak_ptr<MainTurtle> alive = std::static_pointer_cast<MainTurtle>(t->shared_from_this());
    Tile* module = free_tile("module", {}, 500, 300);
    // Whatever removes a start tile removes its turtle; whatever removes a module frees its number.
    t->sttile->delete_alltiles(make_movelist(t->sttile));
    module->delete_alltiles({module});
    EXPECT_TRUE(canvas().turtles.empty());
    EXPECT_TRUE(canvas().modules.empty());
    EXPECT_TRUE(canvas().tiles.empty());
    canvas().press(900, 550, global(900, 550));  // the outermost handler returns: memory goes
    EXPECT_TRUE(alive.expired());
}

TEST_F(Dragging, ATemplatesShadowFollowsTheStepTheBoundsLeave) {
    Tile* move_template = template_of("move");
    const auto tb = move_template->body();
    const double x0 = tb[0] + 5, y0 = tb[1] + 10;
    canvas().press(x0, y0, global(x0, y0));
    // A step to the left would put the new tile's right edge over the palette: dropped.
    canvas().drag(x0 - 60, y0 + 40, global(x0 - 60, y0 + 40));
    Tile* made = static_cast<OrgTile*>(move_template)->dum.get();
    ASSERT_NE(made, nullptr);
    const auto b = made->body();
    EXPECT_EQ(b[0], x0);
    EXPECT_EQ(b[1], y0 + 40);
    const auto shadow = canvas().get_coords(canvas().tileshadow);
    EXPECT_EQ(shadow, (std::vector<double>{b[0] + 5, b[1] + 5, b[0] + 185, b[1] + 35}));
    canvas().release(600, 300, global(600, 300));
}

TEST_F(Dragging, ANewModuleShowsItsButtonsOnlyOnceItLands) {
    canvas().parashow = true;
    const auto mb = template_of("module")->body();
    canvas().press(mb[0] + 10, mb[1] + 10, global(mb[0] + 10, mb[1] + 10));
    canvas().drag(500, 300, global(500, 300));
    canvas().drag(600, 300, global(600, 300));
    auto* made = dynamic_cast<ModuleTile*>(static_cast<OrgTileModule*>(template_of("module"))->dum.get());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(canvas().is_hidden(made->varb1));
    canvas().release(600, 300, global(600, 300));
    EXPECT_FALSE(canvas().is_hidden(made->varb1));
}

TEST_F(Dragging, TheScreenShowsAStartTileThrownAwayAsSoonAsTheReleaseIsHandled) {
    // What the window shows after the release (only the repaints that were asked for) must be
    // the picture itself: neither the turtle nor its tile left behind.
    canvas().turtles.clear();
    MainTurtle* t = turtle(600, 300);
    window.show();
    canvas().process_events();
    const auto b = t->sttile->body();
    const double x0 = b[0] + 10, y0 = b[1] + 10;
    canvas().press(x0, y0, global(x0, y0));
    canvas().process_events();
    for (double x = x0; x > 60; x -= 40) {
        canvas().drag(x, y0, global(x, y0));
        canvas().process_events();
    }
    canvas().release(60, y0, global(60, y0));
    canvas().process_events();
    EXPECT_TRUE(canvas().turtles.empty());
    QWidget* widget = canvas().widget();
    const QImage shown = window.screen()
                             ->grabWindow(window.winId())
                             .toImage()
                             .copy(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()))
                             .convertToFormat(QImage::Format_RGB32);
    const QImage full = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), full.size());
    EXPECT_TRUE(shown == full);
}

/*
 * Checks turtles on two levels: geometry, pen marks, marking, naming and deletion on a bare
 * canvas, then dragging and dropping in a real window. A move with the pen down turns into a
 * rounded key of start and end point, and the pen store keeps one entry per key while the canvas
 * holds one mark for it, which is why tests often compare both counts. Most positions are worked
 * out from a turtle at (400, 300) heading -90, which is straight up because y grows downwards.
 * Tests that drag must have the turtle back at that place before each drop.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>

#include "common/constants.h"
#include "stage/main_window.h"
#include "stage/stage.h"
#include "tile_fixture.h"
#include "turtles/turtle.h"

using namespace plovix;
using plovix::testing::TileFixture;

namespace {

struct Turtles : TileFixture {
    std::shared_ptr<MainTurtle> turtle;

    Turtles() {
        turtle = new_turtle(canvas, 400, 300, "red");
        canvas.turtles.push_back(turtle);
    }
    // Gives the centre of a marker's box as an offset from (400, 300), so it is right only while
    // the turtle still stands where the constructor put it.
    std::vector<double> marker_centre(platform::ItemId marker) {
        auto c = canvas.get_coords(marker);
        return {(c[0] + c[2]) / 2 - 400, (c[1] + c[3]) / 2 - 300};
    }
    // Copies the pen store in entry order into plain pairs, so one comparison covers keys, colours
    // and order together.
    std::vector<std::pair<std::array<double, 4>, std::string>> store() {
        std::vector<std::pair<std::array<double, 4>, std::string>> out;
        for (std::size_t i = 0; i < turtle->penline.size(); ++i) {
            auto e = turtle->penline.entry(i);
            out.emplace_back(e.numbers, e.value);
        }
        return out;
    }
};

}  // namespace

TEST_F(Turtles, HeadAndLegsShowTheHeading) {
    struct Case {
        platform::ItemId id;
        double x, y;
    };
    for (const Case& c :
         {Case{turtle->id1, 0, -16}, Case{turtle->id2, -11.49, -9.64}, Case{turtle->id3, 11.49, -9.64},
          Case{turtle->id4, -7.50, 12.99}, Case{turtle->id5, 7.50, 12.99}}) {
        auto centre = marker_centre(c.id);
        EXPECT_NEAR(centre[0], c.x, 0.005);
        EXPECT_NEAR(centre[1], c.y, 0.005);
        EXPECT_EQ(canvas.item_option(c.id, "fill"), "gray40");
    }
    EXPECT_EQ(canvas.tags_of(turtle->id), (std::vector<std::string>{turtle->tag_turtle}));
    const auto order = canvas.stacking_order();
    // The stacking order runs from the bottom up, so a larger index means the item lies higher.
    auto at = [&](platform::ItemId id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    for (platform::ItemId leg : {turtle->id1, turtle->id2, turtle->id3, turtle->id4, turtle->id5})
        EXPECT_GT(at(turtle->id), at(leg)) << "the body lies above its head and legs";
}

// The tolerance of 1e-12 is for headings such as 90, where floating-point trigonometry need not
// give an exact 0.
TEST(TurtleMath, ForwardGoesThroughTheTangentAndCaldirCorrectsOnce) {
    auto near = [](Point p, double x, double y) {
        return std::abs(p.x - x) < 1e-12 && std::abs(p.y - y) < 1e-12;
    };
    EXPECT_TRUE(near(TurtleBase::forward(50, 0), 50, 0));
    EXPECT_TRUE(near(TurtleBase::forward(50, 90), 0, 50));
    EXPECT_TRUE(near(TurtleBase::forward(50, -90), 0, -50));
    // 270 and -90 are the same heading, and the two points are compared directly, without the
    // tolerance used above.
    const Point a = TurtleBase::forward(50, 270), b = TurtleBase::forward(50, -90);
    EXPECT_EQ(a, b);
    // One correction takes off 360 once: 549 becomes 189, although that is still above 180. In the
    // same way -190 becomes 170, while 180 is still in range and stays.
    EXPECT_DOUBLE_EQ(TurtleBase::caldir(549), 189);
    EXPECT_DOUBLE_EQ(TurtleBase::caldir(-190), 170);
    EXPECT_DOUBLE_EQ(TurtleBase::caldir(180), 180);
}

TEST_F(Turtles, TurnCorrectsOnlyOnce) {
    // From -90 the sum is 909, and one correction leaves 549, not 189.
    turtle->turn(999);
    EXPECT_DOUBLE_EQ(turtle->direction, 549);
    // Turns by -629, so 549 comes to -80, which needs no correction.
    turtle->turn(-90 - 549 + 10);
    EXPECT_DOUBLE_EQ(turtle->direction, -80);
}

TEST_F(Turtles, MovesDrawOnceAtEachKeyAndTheFirstColourStays) {
    turtle->pendown = true;
    turtle->move(50);
    EXPECT_EQ(turtle->position(), (Point{400, 250}));
    // Back to the start with the pen still down. A line drawn here would take the key (400, 250,
    // 400, 300) in blue, and the second entry below could not be red.
    turtle->mark_return(Point{400, 300}, -90.0, false);
    turtle->pencolor = "red";
    turtle->move(50);  // the same segment again: nothing new
    turtle->direction = 90;
    turtle->move(50);  // back down: another key
    // The repeated segment keeps blue although the pen was red by then. The way back joins the
    // same two points, but start and end are swapped, which makes it a key of its own.
    EXPECT_EQ(store(), (std::vector<std::pair<std::array<double, 4>, std::string>>{
                           {{400, 300, 400, 250}, "blue"}, {{400, 250, 400, 300}, "red"}}));
    EXPECT_EQ(canvas.mark_count(turtle->pen_tag()), 2u);

    turtle->move(0);
    turtle->move(0);
    EXPECT_EQ(turtle->penline.size(), 3u);  // a segment of no length, once
    EXPECT_EQ(canvas.mark_count(turtle->pen_tag()), 3u);

    // A stamp uses the colour of the tile being run.
    Tile* stamp = place("stamp", {"green"});
    // No run is going on, so the tile from which the stamp takes its colour is set by hand.
    turtle->nxtile = stamp;
    turtle->stamp();
    turtle->stamp();
    // A stamp is kept as the square 5 to each side of the turtle, and the star before the colour
    // tells it from a line. The second stamp has the same key and adds nothing.
    EXPECT_EQ(store().back(),
              (std::pair<std::array<double, 4>, std::string>{{395, 295, 405, 305}, "*green"}));
    EXPECT_EQ(turtle->penline.size(), 4u);

    turtle->clear_pen();
    EXPECT_EQ(canvas.mark_count(turtle->pen_tag()), 0u);
    EXPECT_TRUE(turtle->penline.empty());
}

TEST(PenStore, KeysRoundToTwoPlacesFromTheExactValueTiesToEven) {
    struct Case {
        double value;
        std::int64_t hundredths;
    };
    // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even 12 and 38.
    // 2.675 is stored slightly below its decimal value and must give 267; multiplying by 100 first
    // would round it up to a false tie at 267.5 and give 268.
    for (const Case& c :
         {Case{0.125, 12}, Case{0.375, 38}, Case{2.675, 267}, Case{-0.125, -12}, Case{400, 40000},
          Case{249.99999999999997, 25000}, Case{1.005, 100}, Case{-7.5e-05, 0}}) {
        EXPECT_EQ(round_hundredths(c.value), c.hundredths) << c.value;
    }
    PenStore store;
    EXPECT_TRUE(store.add(PenStore::key(0.125, 1, 2, 3), "blue"));
    // 0.125 has already become 0.12, so this is the same key: add refuses it and leaves blue,
    // whereas put below replaces the colour.
    EXPECT_FALSE(store.add(PenStore::key(0.12, 1, 2, 3), "red"));
    EXPECT_EQ(store.entry(0).numbers, (std::array<double, 4>{0.12, 1, 2, 3}));
    store.put(PenStore::key(0.12, 1, 2, 3), "red");
    EXPECT_EQ(store.entry(0).value, "red");

    // Beyond what 64 bits of hundredths hold, keys stop at the ends of the range.
    EXPECT_EQ(round_hundredths(1e300), INT64_MAX);
    // The lower end is one above the smallest 64-bit value, which makes it exactly minus the upper
    // end.
    EXPECT_EQ(round_hundredths(-1e300), INT64_MIN + 1);
    EXPECT_EQ(round_hundredths(std::nan("")), 0);
    EXPECT_EQ(round_hundredths(kMaxCoordinate), 100 * static_cast<std::int64_t>(kMaxCoordinate));
}

TEST(PenStore, MarksFarOffTheStageAreKeptOnceInTheirOrder) {
    PenStore store;
    // 3e7 is 3,000,000,000 hundredths, while a signed 32-bit number ends at 2,147,483,647.
    const double far = 3e7, farther = kMaxCoordinate;  // beyond 32 bits of hundredths
    EXPECT_TRUE(store.add(PenStore::key(far, 0, far, 10), "red"));
    EXPECT_TRUE(store.add(PenStore::key(1, 2, 3, 4), "blue"));
    // Near and far keys are mixed on purpose: entries must come back in the order they were added,
    // whatever their size.
    EXPECT_TRUE(store.add(PenStore::key(0, 0, farther, -farther), "green"));
    EXPECT_FALSE(store.add(PenStore::key(far, 0, far, 10), "blue"));
    EXPECT_TRUE(store.contains(PenStore::key(0, 0, farther, -farther)));
    ASSERT_EQ(store.size(), 3u);
    EXPECT_EQ(store.entry(0).numbers, (std::array<double, 4>{far, 0, far, 10}));
    EXPECT_EQ(store.entry(1).value, "blue");
    EXPECT_EQ(store.entry(2).numbers, (std::array<double, 4>{0, 0, farther, -farther}));
    store.put(PenStore::key(far, 0, far, 10), "blue");
    EXPECT_EQ(store.entry(0).value, "blue");
}

TEST(PenStore, AFilesKeysStayExactAndMeetARunsKeyOnlyWhenEqual) {
    PenStore store;
    // As a file gives them: kept to the last bit, -0.0 included, so a save writes them again.
    for (const PenStore::Key& key : {PenStore::Key{600.004, 500, 610, 500}, PenStore::Key{-0.0, 1e-9, 3e7, 5},
                                     PenStore::Key{600, 500, 610, 500}, PenStore::Key{-0.0, 5, 7, 5}})
        store.put(key, "blue");
    ASSERT_EQ(store.size(), 4u);
    EXPECT_EQ(store.entry(0).numbers, (PenStore::Key{600.004, 500, 610, 500}));
    // The sign bit is asked for because -0.0 == 0.0 holds, so comparing the numbers would not
    // notice a lost sign.
    EXPECT_TRUE(std::signbit(store.entry(1).numbers[0]));
    EXPECT_EQ(store.entry(1).numbers[1], 1e-9);
    // A run's key (600, 500, 610, 500) is the third, not the first: all four must be equal.
    EXPECT_FALSE(store.add(PenStore::key(600.001, 500, 610, 500), "red"));
    // Run keys are rounded first: 600.001 becomes 600.00 and meets the third entry, while 600.006
    // becomes 600.01 and meets none, not even 600.004.
    EXPECT_TRUE(store.add(PenStore::key(600.006, 500, 610, 500), "red")) << "600.01 is a key of its own";
    EXPECT_FALSE(store.add(PenStore::key(0, 5, 7, 5), "red")) << "0.0 and -0.0 are one number";
}

TEST(PenStore, AnyCountOfColoursKeepsEveryColour) {
    PenStore store;
    // Every i gives a different colour: the largest, 69999 * 197 = 13789803, still fits six hex
    // digits, and the buffer holds exactly the hash sign, six digits and the closing null.
    auto colour = [](int i) {
        char text[8];
        std::snprintf(text, sizeof text, "#%06x", i * 197);
        return std::string(text);
    };
    // 70000 different colours are more than a 16-bit index could number (65536).
    for (int i = 0; i < 70000; ++i)
        store.put({double(i), 0, double(i), 1}, colour(i));
    ASSERT_EQ(store.size(), 70000u);
    int wrong = 0;
    for (int i = 0; i < 70000; ++i)
        wrong += store.entry(static_cast<std::size_t>(i)).value != colour(i);
    EXPECT_EQ(wrong, 0);
}

TEST_F(Turtles, AStoppedPenOutThereDrawsOnceAndALineBackIsKept) {
    turtle->direction = 0;
    turtle->move(3e7);  // pen up: out of the stage without a line
    turtle->pendown = true;
    turtle->move(0);
    turtle->move(0);
    EXPECT_EQ(canvas.mark_count(turtle->pen_tag()), 1u);
    // A negative distance walks backwards without turning, so the line starts far out and ends at
    // 400.
    turtle->move(-3e7);
    EXPECT_EQ(turtle->penline.size(), 2u);
    EXPECT_EQ(turtle->penline.entry(1).numbers, (std::array<double, 4>{3e7 + 400, 300, 400, 300}));
}

TEST_F(Turtles, MarkAndReturn) {
    turtle->mark_return(turtle->mark_xy, turtle->mark_dir, true);  // no mark yet: nothing
    EXPECT_EQ(turtle->position(), (Point{400, 300}));
    turtle->mark();
    turtle->pendown = true;
    turtle->turn(90);
    turtle->move(30);
    turtle->mark_return(turtle->mark_xy, turtle->mark_dir, false);
    EXPECT_EQ(turtle->position(), (Point{400, 300}));
    EXPECT_DOUBLE_EQ(turtle->direction, -90);
    // The pen was down during the return, so a drawn return would have left (430, 300, 400, 300)
    // as a second entry.
    EXPECT_EQ(turtle->penline.size(), 1u);  // the return did not draw
}

TEST_F(Turtles, TheLinkLineRunsToTheStartTilesTop) {
    turtle->move_line();
    EXPECT_EQ(canvas.get_coords(turtle->line), (std::vector<double>{400, 300, 450, 320}));
    EXPECT_EQ(canvas.item_option(turtle->line, "fill"), "red");
    // First in the stacking order means beneath everything else on the canvas.
    EXPECT_EQ(canvas.stacking_order().front(), turtle->line);
}

TEST_F(Turtles, DeletingATurtleLeavesNoneOfItsItems) {
    const auto before = canvas.stacking_order();
    auto other = new_turtle(canvas, 600, 200, "blue");
    canvas.turtles.push_back(other);
    Tile* first = move();
    link(other->sttile, first);
    other->pendown = true;
    other->move(40);
    // Two start tiles and the linked move tile.
    ASSERT_EQ(canvas.tiles.size(), 3u);
    other->delete_turtle();
    // The same list as before the second turtle came, so none of its items is left and the first
    // turtle's items keep their order.
    EXPECT_EQ(canvas.stacking_order(), before);
    EXPECT_EQ(canvas.tiles.size(), 1u);
    EXPECT_EQ(canvas.turtles.size(), 1u);
    EXPECT_EQ(canvas.mark_count(other->pen_tag()), 0u);
    EXPECT_EQ(turtle->nxtile, nullptr) << "deleting tiles ends every run";
}

TEST_F(Turtles, NamesStayDistinctWhenAStoredIdComesBack) {
    auto later = new_turtle(canvas, 500, 300, "green");
    // A name already taken is not refused but given a suffix, so the name a turtle ends up with
    // can differ from the one passed in.
    later->set_name(turtle->name);
    canvas.turtles.push_back(later);
    EXPECT_NE(later->name, turtle->name);
    EXPECT_EQ(later->name, turtle->name + "_2");
}

namespace {

// A turtle in a real window, driven through the canvas's press, drag and release. The stage is
// built from the window, so the window must stay declared before it.
struct TurtleOnStage : ::testing::Test {
    MainWindow window;
    Stage stage{window};
    void SetUp() override { stage.start({}); }
    Workspace& canvas() { return *stage.canvas; }
    // Takes the first turtle in the list, so it must not be called once the list is empty.
    MainTurtle& turtle() { return *canvas().turtles.front(); }
    QPoint at(double x, double y) { return canvas().surface_origin() + QPoint(int(x), int(y)); }
    // The press is fixed at (400, 300), so the turtle has to stand there or the drag does not pick
    // it up.
    void drop(double x, double y) {
        canvas().press(400, 300, at(400, 300));
        canvas().drag(x, y, at(x, y));
        canvas().release(x, y, at(x, y));
    }
};

}  // namespace

TEST_F(TurtleOnStage, StartsWithOneRedTurtleFacingUp) {
    ASSERT_EQ(canvas().turtles.size(), 1u);
    MainTurtle& t = turtle();
    EXPECT_EQ(t.position(), (Point{400, 300}));
    EXPECT_DOUBLE_EQ(t.direction, -90);
    EXPECT_EQ(t.color, "red");
    // The mask drops the alpha byte, leaving the colour that "red" is painted in at the turtle's
    // middle.
    EXPECT_EQ(canvas().widget()->grab().toImage().pixel(400, 300) & 0xFFFFFF, 0xFF3366u);
    EXPECT_EQ(canvas().get_coords(t.sttile->rect_id), (std::vector<double>{420, 320, 600, 349}));
    EXPECT_EQ(canvas().get_coords(t.line), (std::vector<double>{400, 300, 420, 320}));
    EXPECT_EQ(canvas().item_option(t.line, "fill"), "red");
    EXPECT_EQ(t.nxtile, t.sttile);
    EXPECT_EQ(canvas().tiles.size(), 1u);
    EXPECT_FALSE(canvas().updateflg) << "quitting at once asks nothing";
}

TEST_F(TurtleOnStage, DroppingSnapsToTheGridAndKeepsRightOfThePalette) {
    canvas().gridshow = true;
    drop(224, 237);
    EXPECT_EQ(turtle().position(), (Point{220, 250}));
    canvas().gridshow = false;
    turtle().go_to(400, 300);
    drop(180, 100);
    // With the grid off, y stays as dropped, but x is still moved from 180 to 220, so the limit
    // beside the palette does not depend on snapping.
    EXPECT_EQ(turtle().position(), (Point{220, 100}));
    EXPECT_TRUE(canvas().updateflg);
}

TEST_F(TurtleOnStage, ATurtleLetGoBeyondTheStageComesBackWhole) {
    const int w = canvas().width, h = canvas().height;
    struct Case {
        double x, y;
    };
    // Past the right edge, the bottom, the corner by only 5, and the top.
    for (const Case& c :
         {Case{w + 300.0, 200}, Case{500, h + 80.0}, Case{w + 5.0, h + 5.0}, Case{600, -40}}) {
        drop(c.x, c.y);
        const auto figure = canvas().bounding_box(turtle().tag_turtle);
        ASSERT_TRUE(figure);
        EXPECT_TRUE(figure->x1 >= 0 && figure->y1 >= 0 && figure->x2 <= w && figure->y2 <= h)
            << c.x << "," << c.y;
        // Touching an edge shows that the turtle was moved back just far enough and no farther.
        EXPECT_TRUE(figure->x2 == w || figure->y2 == h || figure->y1 == 0) << "no farther than needed";
        turtle().go_to(400, 300);
    }
    // A turtle a run walks off the stage stays there.
    turtle().direction = 0;
    // Only letting go of a turtle brings it back; a move has no such limit.
    turtle().move(w);
    EXPECT_EQ(turtle().position(), (Point{400.0 + w, 300}));
}

TEST_F(TurtleOnStage, TheTrashTakesATurtleWithoutCommandsOnly) {
    auto tile = Tile::create<Tile>(420, 350, canvas(), "move", Option{"50"});
    canvas().tiles.push_back(tile);
    Tile::move_alltiles({tile.get()}, turtle().sttile, false);
    drop(150, 100);  // over the trash, but the turtle has commands: back where it was pressed
    EXPECT_EQ(turtle().position(), (Point{400, 300}));
    EXPECT_FALSE(canvas().is_hidden(canvas().msgtx));
    EXPECT_EQ(canvas().item_option(canvas().msgtx, "text"), "\n " + vocab::MSG("trashErr1") + " \n");

    // Tiles are linked both ways, so both ends are cleared. The turtle then has no commands,
    // though the tile itself stays on the canvas.
    turtle().sttile->tile_next = nullptr;
    tile->tile_prev = nullptr;
    // Fetched before the drop, because afterwards there is no turtle left to reach it through.
    auto start = turtle().sttile->self();
    drop(150, 100);
    EXPECT_TRUE(canvas().turtles.empty());
    EXPECT_TRUE(start->deleted);
}

/*
 * Checks the canvas by what it answers and by what it paints. Tests add items, change them by id
 * or tag, and then read back coordinates, options, stacking order or single pixels. Pointer events
 * go in through press, drag and release, and the bound handlers write to a log whose order is
 * compared. The repaint tests show the window and let pending events run, so that the screen can
 * be set against a complete new painting. Sketches come last: they are drawn by their owner and
 * show nothing until they are redrawn.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <limits>

#include "platform/canvas.h"
#include "platform/x11_colors.h"

using namespace plovix::platform;

namespace {

// GoogleTest makes a new fixture for each test, so every test starts with an empty canvas and an
// empty log.
struct CanvasTest : ::testing::Test {
    Canvas canvas;
    std::vector<std::string> log;

    // Pixels are read at fixed places, which must lie within this size.
    void SetUp() override { canvas.widget()->resize(300, 200); }

    // Makes a handler that logs its label and the position, cut to whole numbers: below at 30.7,
    // 30 gives below@30,30. The label is copied into the handler, while the log is reached through
    // the fixture, which must still exist when the handler runs.
    Handler record(std::string what) {
        return [this, what](const CanvasEvent& ev) {
            log.push_back(what + "@" + std::to_string(static_cast<int>(ev.x)) + "," +
                          std::to_string(static_cast<int>(ev.y)));
        };
    }
    // Paints the whole widget into an image at each call, so it works without a shown window and
    // does not depend on earlier repaints.
    QRgb pixel(int x, int y) { return canvas.widget()->grab().toImage().pixel(x, y); }
};

}  // namespace

// Pen marks draw their ids from the same sequence as items. The deleted text leaves a gap: the
// next line must get a higher id, not the free one.
TEST_F(CanvasTest, IdsArePositiveInCreationOrderAndNeverReused) {
    ItemId a = canvas.add_rectangle(0, 0, 10, 10);
    ItemId b = canvas.add_text(5, 5, Opt().set_text("hi"));
    canvas.delete_items(b);
    ItemId c = canvas.add_line(0, 0, 5, 5);
    ItemId mark = canvas.add_mark_line("penturtle1", 0, 0, 1, 1, "blue", MarkPlace::bottom);
    ItemId d = canvas.add_oval(0, 0, 4, 4);
    EXPECT_GT(a, 0);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, mark);
    EXPECT_LT(mark, d);
    // Asking for an item that is gone gives an empty list, not an error.
    EXPECT_TRUE(canvas.get_coords(b).empty());
}

TEST_F(CanvasTest, TagsMatchEveryCarrierAndATagOptionReplacesThem) {
    ItemId a = canvas.add_rectangle(0, 0, 10, 10, Opt().set_tags({"tg1", "x"}));
    ItemId b = canvas.add_text(5, 5, Opt().set_tag("tg1"));
    ItemId c = canvas.add_rectangle(0, 0, 3, 3, Opt().set_tag("op2"));
    EXPECT_EQ(canvas.find_withtag("tg1"), (std::vector<ItemId>{a, b}));
    // Moves each carrier by the same step: 0, 0, 10, 10 becomes 5, 7, 15, 17, while the rectangle
    // tagged op2 stays where it is.
    canvas.move_items("tg1", 5, 7);
    EXPECT_EQ(canvas.get_coords(a), (std::vector<double>{5, 7, 15, 17}));
    EXPECT_EQ(canvas.get_coords(b), (std::vector<double>{10, 12}));
    EXPECT_EQ(canvas.get_coords(c), (std::vector<double>{0, 0, 3, 3}));
    // The new tag takes the place of both old ones, so the item drops out of tg1 and x at once.
    canvas.configure_item(a, Opt().set_tag("op2"));
    EXPECT_EQ(canvas.find_withtag("tg1"), (std::vector<ItemId>{b}));
    EXPECT_EQ(canvas.find_withtag("x"), (std::vector<ItemId>{}));
    // The rectangle that got the tag later is still listed first, as it lies lower in the stack.
    EXPECT_EQ(canvas.find_withtag("op2"), (std::vector<ItemId>{a, c}));
    canvas.delete_items("op2");
    EXPECT_EQ(canvas.stacking_order(), (std::vector<ItemId>{b}));
}

// Items with equal options may share one stored look. A change to one of them must then give it a
// look of its own and leave its twin alone.
TEST_F(CanvasTest, ItemsThatLookAlikeStillChangeAlone) {
    ItemId a = canvas.add_rectangle(0, 0, 10, 10, Opt().set_fill("red").set_outline(""));
    ItemId b = canvas.add_rectangle(20, 0, 30, 10, Opt().set_fill("red").set_outline(""));
    ItemId t = canvas.add_text(50, 5, Opt().set_text("hi").set_font({"DejaVu Sans", 12}));
    ItemId u = canvas.add_text(50, 25, Opt().set_text("hi").set_font({"DejaVu Sans", 12}));
    canvas.configure_item(a, Opt().set_fill("blue").set_width(3));
    // Font and anchor change together on the second text; the first must keep its size and its
    // default anchor, west.
    canvas.configure_item(u, Opt().set_font({"DejaVu Sans", 24}).set_anchor(Anchor::e));
    EXPECT_EQ(canvas.item_option(a, "fill"), "blue");
    EXPECT_EQ(canvas.item_option(a, "width"), "3");
    EXPECT_EQ(canvas.item_option(b, "fill"), "red");
    EXPECT_EQ(canvas.item_option(b, "width"), "1");
    EXPECT_EQ(canvas.item_option(t, "anchor"), "w");
    EXPECT_EQ(canvas.item_option(u, "anchor"), "e");
    EXPECT_LT(canvas.bounding_box(t)->y2 - canvas.bounding_box(t)->y1,
              canvas.bounding_box(u)->y2 - canvas.bounding_box(u)->y1);
    // Reads the picture too, since the options could be right while the painting still used the
    // other item's look.
    EXPECT_EQ(pixel(25, 5), qRgb(255, 0, 0));
    EXPECT_EQ(pixel(5, 5), qRgb(0, 0, 255));
    // The look of a deleted item goes with its last user; a new one is made as new.
    canvas.delete_items(a);
    ItemId c = canvas.add_rectangle(0, 0, 10, 10, Opt().set_fill("blue").set_width(3).set_outline(""));
    EXPECT_EQ(canvas.item_option(c, "fill"), "blue");
    EXPECT_EQ(pixel(5, 5), qRgb(0, 0, 255));
}

TEST_F(CanvasTest, SharedTextsAndOvalShapesStillAnswerAsGiven) {
    // Two texts alike share their measure until one changes its text or font.
    ItemId t = canvas.add_text(10, 50, Opt().set_text("same").set_font({"DejaVu Sans", 12}));
    ItemId u = canvas.add_text(10, 80, Opt().set_text("same").set_font({"DejaVu Sans", 12}));
    // Both texts start at x 10, so equal right edges mean equal widths.
    const double wide = canvas.bounding_box(t)->x2;
    EXPECT_EQ(canvas.bounding_box(u)->x2, wide);
    canvas.configure_item(u, Opt().set_text("same, but longer"));
    EXPECT_EQ(canvas.item_option(t, "text"), "same");
    EXPECT_EQ(canvas.bounding_box(t)->x2, wide);
    EXPECT_GT(canvas.bounding_box(u)->x2, wide);
    // Going to size 24 and back to 12 must give the first width again, so a measure kept for the
    // old font may not be mixed up with the new one.
    canvas.configure_item(t, Opt().set_font({"DejaVu Sans", 24}));
    EXPECT_GT(canvas.bounding_box(t)->x2, wide);
    canvas.configure_item(t, Opt().set_font({"DejaVu Sans", 12}));
    EXPECT_EQ(canvas.bounding_box(t)->x2, wide);
    // Oval groups of one shape share it, and every number comes back exactly as given: also
    // those that offsets from the first oval would round.
    const std::vector<std::vector<double>> groups = {
        {0, 0, 10, 10, 20, 0, 30, 10},
        {100, 0, 110, 10, 120, 0, 130, 10},
        {0.1, 0.2, 10.3, 10.7, 1e-17, 5.000000000000001, 0.30000000000000004, 1e300},
        {1e16, 3, 1e16 + 2, 5, 1.0 / 3, 2.0 / 3, 1.0 / 7, 0},
    };
    std::vector<ItemId> ids;
    for (const auto& coords : groups)
        ids.push_back(canvas.add_ovals(coords, Opt().set_fill("red").set_outline("")));
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(canvas.get_coords(ids[i]), groups[i]);
    // The first group gives up the shape it had in common with the second, and the third takes it
    // on. The second must not notice either change.
    canvas.set_coords(ids[0], groups[2]);
    canvas.set_coords(ids[2], groups[1]);
    EXPECT_EQ(canvas.get_coords(ids[0]), groups[2]);
    EXPECT_EQ(canvas.get_coords(ids[2]), groups[1]);
    EXPECT_EQ(canvas.get_coords(ids[1]), groups[1]);
    canvas.move_items(ids[3], 0.1, 0.7);
    std::vector<double> moved = groups[3];
    // Even places are x and get 0.1, odd ones are y and get 0.7. The comparison is exact, so the
    // canvas must arrive at the same doubles as one addition to each value does.
    for (std::size_t i = 0; i < moved.size(); ++i)
        moved[i] += i % 2 ? 0.7 : 0.1;
    EXPECT_EQ(canvas.get_coords(ids[3]), moved);
    // The middle of the second oval in the group that starts at 100, so it shows that later ovals
    // of a group are painted in their place.
    EXPECT_EQ(pixel(125, 5), qRgb(255, 0, 0));
    // Deleting one user of a shape must leave it whole for the other.
    canvas.delete_items(ids[1]);
    EXPECT_EQ(canvas.get_coords(ids[2]), groups[1]);
}

// Thousands of items come, take tags, leave them, go up and down and go: the canvas answers
// as a plain list of them does, also once its lists drop what went stale.
TEST_F(CanvasTest, ManyItemsComingAndGoingAnswerAsAPlainListDoes) {
    // The plain list to compare with: the same items and tags, kept in stacking order by simple
    // copying.
    struct Model {
        ItemId id;
        std::vector<std::string> tags;
    };
    std::vector<Model> order;  // bottom first
    // A fixed seed makes every run take the same steps, so a failure at some step can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t n) {
        // The unsigned product wraps round by rule. The low eight bits are dropped because in this
        // kind of generator they repeat after a few steps.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    const std::vector<std::string> names = {"a", "b", "c", "d"};
    auto tagged = [&](const std::string& name) {
        std::vector<ItemId> ids;
        for (const Model& m : order)
            if (std::find(m.tags.begin(), m.tags.end(), name) != m.tags.end()) ids.push_back(m.id);
        return ids;
    };
    for (int step = 0; step < 4000; ++step) {
        const std::uint32_t what = next(10);
        // Four draws in ten add an item and three delete one, so the list grows by about one item
        // in ten steps. An empty list always gets an item, which also keeps the picks below from
        // dividing by zero.
        if (what < 4 || order.empty()) {
            std::vector<std::string> tags = {names[next(4)]};
            if (next(3) == 0) tags.push_back(names[next(4)]);
            // The same tag drawn twice is kept once, as the tags are later compared word for word
            // with what the canvas gives.
            if (tags.size() == 2 && tags[0] == tags[1]) tags.pop_back();
            order.push_back({canvas.add_oval(0, 0, 2, 2, Opt().set_tags(tags)), tags});
        } else if (what == 4) {
            Model& m = order[next(static_cast<std::uint32_t>(order.size()))];
            m.tags = {names[next(4)]};  // often the tag it had
            canvas.configure_item(m.id, Opt().set_tags(m.tags));
        } else if (what == 5 || what == 6) {
            const std::string name = names[next(4)];
            // Splits the list in two without changing the order inside either part. Raising puts
            // the group after the rest, lowering puts it before.
            std::vector<Model> group, rest;
            for (const Model& m : order)
                (std::find(m.tags.begin(), m.tags.end(), name) != m.tags.end() ? group : rest).push_back(m);
            if (what == 5) {
                canvas.raise_items(name);
                rest.insert(rest.end(), group.begin(), group.end());
                order = rest;
            } else {
                canvas.lower_items(name);
                group.insert(group.end(), rest.begin(), rest.end());
                order = group;
            }
        } else {
            // Draws 7, 8 and 9 end here and delete one item from anywhere in the stack, not just
            // from its ends.
            const std::size_t at = next(static_cast<std::uint32_t>(order.size()));
            canvas.delete_items(order[at].id);
            order.erase(order.begin() + static_cast<std::ptrdiff_t>(at));
        }
        // Compares at every 97th step and after the last one. In between, changes pile up, so the
        // canvas has stale entries to deal with when it is asked.
        if (step % 97 == 0 || step == 3999) {
            std::vector<ItemId> ids;
            for (const Model& m : order)
                ids.push_back(m.id);
            ASSERT_EQ(canvas.stacking_order(), ids) << "step " << step;
            for (const std::string& name : names)
                ASSERT_EQ(canvas.find_withtag(name), tagged(name)) << name << " at step " << step;
            if (!order.empty()) {
                EXPECT_EQ(canvas.tags_of(order.front().id), order.front().tags) << "step " << step;
            }
        }
    }
}

// Starting from a, b, c, d with a and c in the group, raising gives b, d, a, c. In every move a
// stays below c.
TEST_F(CanvasTest, RaiseAndLowerMoveAGroupKeepingItsOwnOrder) {
    ItemId a = canvas.add_rectangle(0, 0, 1, 1, Opt().set_tag("g"));
    ItemId b = canvas.add_rectangle(0, 0, 1, 1);
    ItemId c = canvas.add_rectangle(0, 0, 1, 1, Opt().set_tag("g"));
    ItemId d = canvas.add_rectangle(0, 0, 1, 1);
    canvas.raise_items("g");
    EXPECT_EQ(canvas.stacking_order(), (std::vector<ItemId>{b, d, a, c}));
    canvas.raise_items("g");  // already on top: nothing changes
    EXPECT_EQ(canvas.stacking_order(), (std::vector<ItemId>{b, d, a, c}));
    canvas.lower_items(d);
    EXPECT_EQ(canvas.stacking_order(), (std::vector<ItemId>{d, b, a, c}));
    // From d, b, a, c the group goes to the bottom as a, c, and the others keep their order d, b
    // above it.
    canvas.lower_items("g");
    EXPECT_EQ(canvas.stacking_order(), (std::vector<ItemId>{a, c, d, b}));
    ItemId e = canvas.add_text(0, 0);
    EXPECT_EQ(canvas.stacking_order().back(), e);  // new items go on top
}

TEST_F(CanvasTest, HiddenItemsTakeNoEventsAndLeaveBoundingBoxes) {
    ItemId below = canvas.add_rectangle(10, 10, 50, 50, Opt().set_fill("red").set_tag("below"));
    ItemId above = canvas.add_rectangle(20, 20, 60, 60, Opt().set_fill("blue").set_tag("above"));
    canvas.bind_items("below", EventKind::click, record("below"));
    canvas.bind_items("above", EventKind::click, record("above"));
    // The surface hears each press as well, after the item's own handler, so it appears in the log
    // whether or not an item was hit.
    canvas.bind_surface(EventKind::click, record("surface"));

    canvas.press(30, 30, {});
    canvas.configure_item(above, Opt().set_hidden(true));
    EXPECT_TRUE(canvas.is_hidden(above));
    // The same point again: with the upper item hidden, the press falls through to the one beneath
    // it.
    canvas.press(30, 30, {});
    canvas.configure_item(below, Opt().set_hidden(true));
    canvas.press(30, 30, {});
    EXPECT_EQ(log, (std::vector<std::string>{"above@30,30", "surface@30,30", "below@30,30", "surface@30,30",
                                             "surface@30,30"}));

    canvas.configure_item(below, Opt().set_hidden(false));
    canvas.configure_item(below, Opt().set_tag("both"));
    canvas.configure_item(above, Opt().set_tag("both"));
    // Just the visible carrier counts, so this is the first rectangle's box and not the union up
    // to 60.
    EXPECT_EQ(canvas.bounding_box("both"), (Box{10, 10, 50, 50}));
    canvas.configure_item(below, Opt().set_hidden(true));
    // With no visible carrier there is no box at all, rather than an empty one at 0, 0.
    EXPECT_FALSE(canvas.bounding_box("both").has_value());
    EXPECT_EQ(canvas.get_coords("both"), (std::vector<double>{10, 10, 50, 50}));  // hidden or not
}

// The press decides who gets the rest of the gesture, even if another item lies under the pointer
// by then or the pointer has left them all.
TEST_F(CanvasTest, DragAndReleaseGoToTheItemWhereThePressBegan) {
    canvas.add_rectangle(0, 0, 100, 100, Opt().set_fill("red").set_tag("tile"));
    canvas.bind_items("tile", EventKind::click, [this](const CanvasEvent&) {
        log.push_back("click");
        // The press makes a new item right under the pointer, as a palette template does.
        ItemId fresh = canvas.add_rectangle(0, 0, 100, 100, Opt().set_fill("blue").set_tag("fresh"));
        canvas.raise_items(fresh);
    });
    canvas.bind_items("tile", EventKind::drag, record("drag"));
    canvas.bind_items("tile", EventKind::release, record("release"));
    canvas.bind_items("fresh", EventKind::drag, record("fresh-drag"));
    canvas.bind_items("fresh", EventKind::release, record("fresh-release"));
    canvas.bind_surface(EventKind::click, record("surface"));

    // The click handler covers the tile with a new item. The surface is still told of this press,
    // and the drags that follow go to the tile, so the fresh item's handlers stay silent.
    canvas.press(10, 10, {});
    canvas.drag(20, 25, {});
    canvas.drag(150, 150, {});  // off every item: still the press item's
    canvas.release(40, 45, {});
    canvas.drag(41, 45, {});  // no button down any more: nothing
    EXPECT_EQ(log, (std::vector<std::string>{"click", "surface@10,10", "drag@20,25", "drag@150,150",
                                             "release@40,45"}));
}

TEST_F(CanvasTest, AGestureHandlerHearsEachEventOfItsItemsAndWhichItemItWas) {
    const ItemId left = canvas.add_rectangle(0, 0, 50, 50, Opt().set_fill("red").set_tag("tile"));
    const ItemId right = canvas.add_rectangle(60, 0, 100, 50, Opt().set_fill("red").set_tag("tile"));
    // One handler hears all three kinds. The names are looked up by the number of the event kind,
    // so their order must be that of the enumeration: click, drag, release.
    canvas.bind_gesture("tile", [this, left, right](const CanvasEvent& ev) {
        const char* kinds[] = {"click", "drag", "release"};
        log.push_back(std::string(kinds[static_cast<int>(ev.kind)]) + (ev.item == left    ? " left"
                                                                       : ev.item == right ? " right"
                                                                                          : " none"));
    });
    canvas.bind_items("tile", EventKind::release, record("release"));  // beside the gesture's
    canvas.press(10, 10, {});
    // The pointer is over the right item by now, but the event still names the left one, where the
    // press began.
    canvas.drag(70, 10, {});
    canvas.release(70, 10, {});
    canvas.press(70, 10, {});
    EXPECT_EQ(log, (std::vector<std::string>{"click left", "drag left", "release left", "release@70,10",
                                             "click right"}));
    // A second gesture handler replaces the first; forgetting the tag forgets both kinds.
    log.clear();
    canvas.bind_gesture("tile", record("again"));
    // Ends the press on the right item from before the log was cleared. It reaches the new
    // handler, so handlers are looked up when the event comes and not stored at the press.
    canvas.release(70, 10, {});
    canvas.press(10, 10, {});
    canvas.unbind_tag("tile");
    // The press was heard, but the tag was forgotten before the release, so neither the gesture
    // handler nor the separate release handler runs.
    canvas.release(10, 10, {});
    EXPECT_EQ(log, (std::vector<std::string>{"again@70,10", "release@70,10", "again@10,10"}));
}

// Handlers are kept by tag and not by item. Deleting the last carrier does not lose them, and an
// item that takes the tag later gets them at once.
TEST_F(CanvasTest, ABindingBelongsToItsTagWhetherOrNotItemsCarryIt) {
    // Bound before any item carries the tag, kept while none does, gone once forgotten.
    canvas.bind_items("later", EventKind::click, record("later"));
    ItemId item = canvas.add_rectangle(0, 0, 10, 10, Opt().set_fill("red").set_tag("later"));
    canvas.press(5, 5, {});
    canvas.delete_items(item);
    EXPECT_TRUE(canvas.find_withtag("later").empty());
    item = canvas.add_rectangle(20, 0, 30, 10, Opt().set_fill("red").set_tag("other"));
    canvas.configure_item(item, Opt().set_tag("later"));
    canvas.press(25, 5, {});
    canvas.unbind_tag("later");
    canvas.press(25, 5, {});
    // Forgetting a tag that has no handlers does nothing.
    canvas.unbind_tag("never bound");
    EXPECT_EQ(log, (std::vector<std::string>{"later@5,5", "later@25,5"}));
    // The handlers are gone, but the item keeps its tag and can still be found by it.
    EXPECT_EQ(canvas.find_withtag("later"), std::vector<ItemId>{item});
}

TEST_F(CanvasTest, AHandlerMayDeleteItsOwnItem) {
    ItemId item = canvas.add_rectangle(0, 0, 10, 10, Opt().set_fill("red").set_tags({"a", "b"}));
    // The item goes away in the middle of its own press. The handler for its second tag must still
    // run, so the canvas may not depend on the item while it calls the handlers.
    canvas.bind_items("a", EventKind::click, [&](const CanvasEvent&) { canvas.delete_items(item); });
    canvas.bind_items("b", EventKind::click, record("b"));
    canvas.bind_items("a", EventKind::release, record("release"));
    canvas.press(5, 5, {});
    canvas.release(5, 5, {});
    // Handlers already chosen for the press still run; the release finds no item.
    EXPECT_EQ(log, (std::vector<std::string>{"b@5,5"}));
}

// The y of a text is its middle height. Its x is the left edge for west and the right edge for
// east, so the two boxes here touch at x 100 and are equally wide.
TEST_F(CanvasTest, TextIsAnchoredWestOrEastAtItsMiddle) {
    ItemId west = canvas.add_text(100, 50, Opt().set_text("forward").set_font({"Verdana", 10}));
    ItemId east =
        canvas.add_text(100, 50, Opt().set_text("forward").set_font({"Verdana", 10}).set_anchor(Anchor::e));
    Box w = *canvas.bounding_box(west);
    Box e = *canvas.bounding_box(east);
    EXPECT_DOUBLE_EQ(w.x1, 100);
    EXPECT_DOUBLE_EQ((w.y1 + w.y2) / 2, 50);
    EXPECT_GT(w.x2, 130);
    EXPECT_DOUBLE_EQ(e.x2, 100);
    EXPECT_DOUBLE_EQ(e.x2 - e.x1, w.x2 - w.x1);
    EXPECT_EQ(canvas.item_option(east, "anchor"), "e");
    // Each line adds a line's height; an empty text has no width.
    ItemId three = canvas.add_text(0, 100, Opt().set_text("\n x \n").set_font({"Verdana", 10}));
    Box t = *canvas.bounding_box(three);
    // Two line breaks make three lines, and the empty first and last ones count in full.
    EXPECT_NEAR(t.y2 - t.y1, 3 * (w.y2 - w.y1), 0.01);
    ItemId empty = canvas.add_text(70, 20, Opt().set_text(""));
    EXPECT_DOUBLE_EQ(canvas.bounding_box(empty)->x1, 70);
    EXPECT_DOUBLE_EQ(canvas.bounding_box(empty)->x2, 70);
}

TEST_F(CanvasTest, ImagesArePlacedByTheirCentre) {
    QPixmap pixmap(25, 25);
    pixmap.fill(Qt::green);
    ItemId image = canvas.add_image(100, 60, Opt().set_image(pixmap));
    // Half of 25 is 12.5, so the left edge would be 87.5 and goes to 88, the right to 113.
    // Vertically 47.5 becomes 48 in the same way.
    EXPECT_EQ(canvas.bounding_box(image), (Box{88, 48, 113, 73}));
    EXPECT_EQ(canvas.get_coords(image), (std::vector<double>{100, 60}));
    EXPECT_EQ(pixel(100, 60), QColor(Qt::green).rgb());
    // The column just left of the picture must still be background, which fixes the direction of
    // the rounding on screen too.
    EXPECT_EQ(pixel(87, 60), QColor(Qt::white).rgb());
}

// Names are taken without regard to case or extra blanks, and a three-digit value is widened to
// six. Plain gray is the X11 one, be, not the darker 80 of web pages.
TEST_F(CanvasTest, ColoursAreResolvedAsX11ResolvesThem) {
    struct Case {
        const char* spec;
        QRgb rgb;
    };
    for (const Case& c :
         {Case{"gray50", 0x7f7f7f}, Case{"light blue", 0xadd8e6}, Case{"LightCyan3", 0xb4cdcd},
          Case{"thistle4", 0x8b7b8b}, Case{"lightskyblue1", 0xb0e2ff}, Case{"tomato", 0xff6347},
          Case{"Light  Blue", 0xadd8e6}, Case{"gray", 0xbebebe}, Case{"#9437FF", 0x9437ff},
          Case{"#FFF", 0xffffff}}) {
        QColor color = parse_color(c.spec);
        ASSERT_TRUE(color.isValid()) << c.spec;
        // The mask drops the alpha byte, which the table does not hold.
        EXPECT_EQ(color.rgb() & 0xffffff, c.rgb) << c.spec;
    }
    // Refused are the empty name, an unknown one, a wrong number of digits, letters that are not
    // hexadecimal, and a gray level above 100.
    for (const char* bad : {"", "notacolour", "#12", "#GGGGGG", "gray101"})
        EXPECT_FALSE(parse_color(bad).isValid()) << bad;
}

// Options come back as text, colours just as they were written and defaults filled in. An id that
// was never given out yields an empty text.
TEST_F(CanvasTest, ItemOptionsReadBack) {
    ItemId rect = canvas.add_rectangle(0, 0, 5, 5, Opt().set_fill("LightCyan3").set_outline(""));
    EXPECT_EQ(canvas.item_option(rect, "fill"), "LightCyan3");
    EXPECT_EQ(canvas.item_option(rect, "outline"), "");
    EXPECT_EQ(canvas.item_option(rect, "state"), "normal");
    EXPECT_EQ(canvas.item_option(rect, "width"), "1");
    EXPECT_EQ(canvas.item_option(12345, "fill"), "");
}

// The place given with a mark decides its layer, not the time it was added: the line is added
// after the rectangle and still lies beneath it.
TEST_F(CanvasTest, PenLinesLieBeneathItemsAndStampsOnTop) {
    canvas.add_rectangle(50, 50, 150, 100, Opt().set_fill("yellow").set_outline(""));
    canvas.add_mark_line("penturtle9", 100, 20, 100, 180, "blue", MarkPlace::bottom);
    canvas.add_mark_oval("penturtle9", 115, 70, 125, 80, "red", MarkPlace::top);
    EXPECT_EQ(pixel(100, 30), QColor(Qt::blue).rgb());    // the line where nothing covers it
    EXPECT_EQ(pixel(100, 75), QColor(Qt::yellow).rgb());  // beneath the rectangle
    EXPECT_EQ(pixel(120, 75), QColor(Qt::red).rgb());     // the stamp above it
    // Pen marks take no pointer events: a press on the stamp reaches the rectangle.
    EXPECT_NE(canvas.item_at(120, 75), 0);
    EXPECT_EQ(canvas.mark_count("penturtle9"), 2u);

    // One delete by tag takes the marks of both layers, and the rectangle shows again where the
    // stamp was.
    canvas.delete_items("penturtle9");
    EXPECT_EQ(canvas.mark_count("penturtle9"), 0u);
    EXPECT_EQ(pixel(100, 30), QColor(Qt::white).rgb());
    EXPECT_EQ(pixel(120, 75), QColor(Qt::yellow).rgb());
}

// The red lines cover y 10 to 109, and the blue one crosses them from 0 to 150. At y 50 it is
// hidden, at 130 it shows.
TEST_F(CanvasTest, NewerLinesGoBeneathOlderOnesAndOwnersLeaveAlone) {
    // Enough marks for the raster cache to take over.
    for (int i = 0; i < 100; ++i)
        canvas.add_mark_line("penA", 10, 10 + i, 200, 10 + i, "red", MarkPlace::bottom);
    canvas.add_mark_line("penB", 20, 0, 20, 150, "blue", MarkPlace::bottom);
    EXPECT_EQ(pixel(20, 50), QColor(Qt::red).rgb());  // the blue line was lowered beneath
    EXPECT_EQ(pixel(20, 130), QColor(Qt::blue).rgb());
    // With the red marks gone, the blue line must come out and the rest turn white, so a stored
    // picture of the marks has to be built again.
    canvas.delete_items("penA");
    EXPECT_EQ(pixel(20, 50), QColor(Qt::blue).rgb());
    EXPECT_EQ(pixel(100, 50), QColor(Qt::white).rgb());
}

// Top means the top at the time the stamp is made. A later stamp by the same owner goes above the
// tile without lifting the earlier one with it.
TEST_F(CanvasTest, AStampKeepsBeneathWhatWasRaisedOverItSince) {
    canvas.add_mark_oval("penA", 10, 10, 30, 30, "red", MarkPlace::top);
    ItemId tile = canvas.add_rectangle(0, 0, 40, 40, Opt().set_fill("yellow").set_outline(""));
    canvas.raise_items(tile);
    canvas.add_mark_oval("penA", 100, 100, 120, 120, "red", MarkPlace::top);
    EXPECT_EQ(pixel(20, 20), QColor(Qt::yellow).rgb());
    EXPECT_EQ(pixel(110, 110), QColor(Qt::red).rgb());
}

TEST_F(CanvasTest, ResizeAndBackgroundReachTheSurface) {
    std::vector<std::pair<int, int>> sizes;
    canvas.bind_resize([&](const CanvasEvent& ev) { sizes.emplace_back(ev.width, ev.height); });
    canvas.widget()->show();
    canvas.widget()->resize(640, 480);
    // Showing and resizing may cause more than one event, so the last size reported is the one
    // compared.
    canvas.process_events();
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), std::make_pair(640, 480));
    EXPECT_EQ(canvas.surface_width(), 640);
    canvas.set_background("light blue");
    EXPECT_EQ(pixel(5, 5), parse_color("light blue").rgb());
}

TEST_F(CanvasTest, ScheduledCallbacksRunLaterOnThisThread) {
    bool ran = false;
    canvas.schedule(10, [&] { ran = true; });
    // The callback must wait for the event loop; it may not run from within the call that
    // schedules it.
    EXPECT_FALSE(ran);
    // Turns the event loop until the callback has run, at most 100 times with pauses of 2
    // milliseconds. That leaves ample time for a delay of 10 and still ends if it fails.
    for (int i = 0; i < 100 && !ran; ++i) {
        canvas.process_events();
        QThread::msleep(2);
    }
    EXPECT_TRUE(ran);
}

TEST_F(CanvasTest, IncrementalRepaintsShowWhatAFullRepaintShows) {
    // What the screen holds after many small overlapping repaints must be the picture itself.
    QWidget* widget = canvas.widget();
    widget->resize(300, 200);
    widget->show();
    canvas.process_events();
    std::vector<ItemId> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(
            canvas.add_rectangle(10 + 15 * i, 20 + 7 * i, 60 + 15 * i, 70 + 7 * i,
                                 Opt().set_fill(i % 2 ? "tomato" : "LightCyan3").set_outline("")));
    canvas.process_events();
    for (int round = 0; round < 5; ++round) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Moves by -1 to 1 across and by 2 to -2 down. The decimal constants matter: the index
            // is unsigned, and whole-number subtraction would wrap round below zero.
            canvas.move_items(items[i], (i % 3) - 1.0, 2.0 - (i % 5));
            // Raises a different quarter of the items each round, so areas must be repainted for a
            // new stacking order as well as for a move.
            if (i % 4 == static_cast<std::size_t>(round % 4)) canvas.raise_items(items[i]);
            canvas.add_mark_line("penA", 5.0 * i, 10, 5.0 * i + 40, 150, "blue", MarkPlace::bottom);
        }
        // Lets each round be painted by itself. Without it, all the changes could run together
        // into one large repaint.
        canvas.process_events();
    }
    canvas.process_events();
    // Reads what the window really shows, built up by the small repaints. The picture it is
    // compared with comes from grab, which paints everything anew.
    const QImage shown =
        widget->screen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage full = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), full.size());
    EXPECT_TRUE(shown == full);
}

namespace {

// A bar and its caption, drawn from a width that the test changes.
struct Bar : Sketch {
    double width = 40;
    void sketch(SketchPen& pen) const override {
        pen.rectangle({10, 10, 10 + width, 30}, "red", "gray25", 1);
        pen.text(15 + width, 20, "abc", plovix::Font{"Verdana", 10}, "black", 2);
    }
};

}  // namespace

// Sets a sketch against ordinary items with the same look, first by pixels, then by box, parts and
// hits.
TEST_F(CanvasTest, ASketchDrawsAsItemsOfItsPartsWouldAndAnswersForThem) {
    QWidget* widget = canvas.widget();
    widget->show();
    Bar bar;
    const ItemId sketch = canvas.add_sketch(bar, Opt().set_tag("bar"));
    EXPECT_FALSE(canvas.bounding_box(sketch)) << "nothing until its owner redraws it";
    canvas.redraw_sketch(sketch);
    canvas.bind_items("bar", EventKind::click, record("bar"));
    // The same picture as a rectangle and a text item make.
    Canvas items;
    items.widget()->resize(300, 200);
    items.add_rectangle(10, 10, 50, 30, Opt().set_fill("red").set_outline("gray25"));
    // The caption's place worked out by hand: 15 plus the bar's width of 40 is 55.
    const ItemId text = items.add_text(55, 20, Opt().set_text("abc").set_font(plovix::Font{"Verdana", 10}));
    EXPECT_TRUE(widget->grab().toImage() == items.widget()->grab().toImage());
    const Box caption = *items.bounding_box(text);
    // The box encloses both pieces. The caption gives the right edge, and the bottom is the lower
    // of the bar's 30 and the caption's own, which depends on the font.
    EXPECT_EQ(canvas.bounding_box(sketch), (Box{10, 10, caption.x2, std::max(30.0, caption.y2)}));
    const auto parts = canvas.sketch_parts(sketch);
    ASSERT_EQ(parts.size(), 2u);
    // Parts are listed in drawing order from 0, so the caption, whose part number is 2, stands at
    // place 1.
    EXPECT_EQ(parts[1].box, caption);
    EXPECT_EQ(parts[1].text, "abc");
    EXPECT_EQ(parts[0].fill, "red");

    // Presses find the part under them; where no part is, the sketch takes none.
    EXPECT_EQ(canvas.sketch_part_at(sketch, 20, 20), 1);
    EXPECT_EQ(canvas.sketch_part_at(sketch, caption.x1 + 2, 20), 2);
    // Right of the bar and near its lower edge the font decides. If the caption ends above 29, the
    // point is inside the sketch's box but on no part, and nothing is hit.
    EXPECT_EQ(canvas.item_at(caption.x1 + 2, 29), caption.y2 < 29 ? 0 : sketch);
    canvas.press(20, 20, {});
    canvas.release(20, 20, {});
    EXPECT_EQ(log, (std::vector<std::string>{"bar@20,20"}));

    // It stands where its records say: coordinates do not move it, a redraw does, and the
    // screen follows as a full repaint shows it.
    canvas.move_items("bar", 100, 100);
    canvas.set_coords(sketch, {0, 0, 5, 5});
    EXPECT_EQ(canvas.bounding_box(sketch)->x1, 10);
    canvas.process_events();
    // Changing the width does nothing by itself. The redraw takes it up, and the caption's right
    // edge moves by 120 less 40, that is 80.
    bar.width = 120;
    canvas.redraw_sketch(sketch);
    canvas.process_events();
    EXPECT_EQ(canvas.bounding_box(sketch)->x2, caption.x2 + 80);
    const QImage shown =
        widget->screen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == widget->grab().toImage().convertToFormat(QImage::Format_RGB32));
    // Red here comes from the wider bar, which now reaches x 130; before, it ended at 50.
    EXPECT_EQ(pixel(100, 20), qRgb(255, 0, 0));

    // Hidden, the sketch has no parts and takes no hits. After deletion its old id gives an empty
    // list as well.
    canvas.configure_item(sketch, Opt().set_hidden(true));
    EXPECT_TRUE(canvas.sketch_parts(sketch).empty());
    EXPECT_EQ(canvas.item_at(20, 20), 0);
    canvas.delete_items(sketch);
    EXPECT_TRUE(canvas.sketch_parts(sketch).empty());
}

TEST_F(CanvasTest, SmallRepaintsLookAsAWholePaint) {
    // Every kind of item, overlapping, with pen marks enough for a cached layer.
    QWidget* widget = canvas.widget();
    widget->resize(400, 300);
    widget->show();
    Bar bar;
    // Steps of 7.5 and 4.25 put many edges between whole pixels, where a repaint cut to a small
    // area could most easily differ from a full one.
    for (int i = 0; i < 40; ++i) {
        const double x = 7.5 * i, y = 4.25 * i;
        // Every other rectangle has no fill, so the items beneath show through and must be painted
        // again along with it.
        canvas.add_rectangle(x, y, x + 60, y + 33, Opt().set_fill(i % 2 ? "tomato" : "").set_outline("navy"));
        canvas.add_rectangle(x + 3, y + 40, x + 50, y + 70,
                             Opt().set_outline("gray25").set_width(3).set_dash({4, 2}));
        canvas.add_ovals({x, y + 20, x + 17.5, y + 41, x + 10, y + 30, x + 21, y + 52},
                         Opt().set_fill("LightCyan3").set_outline("black"));
        canvas.add_line(x, 200 - y, x + 90, y, Opt().set_fill("dark green").set_dash({4, 4}));
        canvas.add_text(x + 30, y + 50,
                        Opt().set_text("code 1×2").set_anchor(i % 3 ? Anchor::w : Anchor::center));
        canvas.add_mark_line("pen", x, 0, x + 40, 200, "blue", MarkPlace::bottom);
        canvas.add_mark_oval("stamp", x, y + 60, x + 9, y + 69, "red", MarkPlace::top);
    }
    QPixmap picture(16, 16);
    picture.fill(Qt::darkMagenta);
    canvas.add_image(151.5, 98, Opt().set_image(picture));
    canvas.redraw_sketch(canvas.add_sketch(bar));
    // Repaints of a few small areas leave the screen as a full paint does.
    canvas.process_events();
    // The ids are picked by number from among the many made above, and each is moved a little, so
    // both its old and its new place need painting.
    for (ItemId id : {3, 17, 60, 122})
        canvas.move_items(id, 2, -1);
    canvas.process_events();
    const QImage shown =
        widget->screen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == widget->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

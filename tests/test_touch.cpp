// Fingers on a touch screen: the pointer's gestures, one finger at a time, a wobbling press
// still a click, and pad keys a finger can hit.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointingDevice>
#include <QTest>

#include "pads/pads.h"
#include "stage/runner.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

struct Touch : StageFixture {
    QPointingDevice* screen = QTest::createTouchDevice();
    ~Touch() override { delete screen; }  // made for this test alone
    Touch() {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget* surface() { return canvas().widget(); }
    /// A stage point as the finger touches it on the widget.
    QPoint on_widget(double x, double y) { return (QPointF(x, y) * canvas().zoom()).toPoint(); }
    void press(int finger, QPointF at) {
        QTest::touchEvent(surface(), screen).press(finger, on_widget(at.x(), at.y()));
        canvas().process_events();
    }
    void move(int finger, QPointF at) {
        QTest::touchEvent(surface(), screen).move(finger, on_widget(at.x(), at.y()));
        canvas().process_events();
    }
    void release(int finger, QPointF at) {
        QTest::touchEvent(surface(), screen).release(finger, on_widget(at.x(), at.y()));
        canvas().process_events();
    }
    /// A finger's drag in small steps, as a hand makes it.
    void swipe(QPointF from, QPointF to) {
        press(0, from);
        for (int step = 1; step <= 8; ++step)
            move(0, from + (to - from) * step / 8.0);
        release(0, to);
    }
    void tap(QPointF at) {
        press(0, at);
        release(0, at);
    }
    /// A new tile of `command` taken from the palette and let go at `at`, where its body's
    /// corner goes.
    void take(Command command, QPointF at) {
        const program::Tile& t = tile(template_of(command));
        swipe(QPointF(t.x + 25, t.y + 12), at);
    }
};

}  // namespace

TEST_F(Touch, AFingerBuildsAndRunsASquare) {
    const Id t = turtle(500, 300);
    const Id start = start_of(t);
    // Where a child lets go of a tile to join it under another, or into a box.
    auto below = [&](Id id) { return QPointF(tile(id).x + 10, tile(id).y + 15); };
    take(Command::pendown, below(start));
    const Id pen = tile(start).tile_next;
    ASSERT_NE(pen, 0) << "the pen tile snapped under the start tile";
    take(Command::repeat, below(pen));
    const Id box = tile(pen).tile_next;
    ASSERT_NE(box, 0);
    take(Command::move, QPointF(tile(box).x + 38, tile(box).y + 28));
    const Id step = tile(box).box_next;
    ASSERT_NE(step, 0) << "forward went into the box";
    take(Command::right, below(step));
    ASSERT_NE(tile(step).tile_next, 0);
    // The start button, tapped.
    const platform::Box button = *view(start).button_box(0);
    tap(QPointF((button.x1 + button.x2) / 2, (button.y1 + button.y2) / 2));
    wait_for_run();
    EXPECT_GE(program().turtle(t)->penline->size(), 4u) << "four sides";
    EXPECT_NEAR(program().turtle(t)->x, 500, 0.01);
    EXPECT_NEAR(program().turtle(t)->y, 300, 0.01);
}

TEST_F(Touch, AWobblingPressIsAClickAndPadKeysFitAFinger) {
    const Id t = turtle(500, 300);
    const Id step = add(start_of(t), Command::move, {"50"});
    const program::Point corner{tile(step).x, tile(step).y};
    const platform::Box field = *view(step).option_box();
    const QPointF middle((field.x1 + field.x2) / 2, (field.y1 + field.y2) / 2);
    // Pressed, wobbling up to 6 pixels, let go: the pad opens and the tile stays.
    press(0, middle);
    for (const QPointF wobble : {QPointF(4, 2), QPointF(-3, 5), QPointF(6, 0)})
        move(0, middle + wobble / canvas().zoom());
    release(0, middle + QPointF(6, 0) / canvas().zoom());
    EXPECT_EQ(tile(step).x, corner.x);
    EXPECT_EQ(tile(step).y, corner.y);
    PadNum& pad = stage().padnum();
    ASSERT_TRUE(pad.panel->isVisible()) << "a click";
    for (const QLabel* key : pad.panel->findChildren<QLabel*>()) {
        EXPECT_GE(key->minimumWidth(), 34);
        EXPECT_GE(key->minimumHeight(), 34);
    }
    canvas().close_pads();
    // The pointer again: the pad's keys are as they were made.
    QTest::mouseClick(surface(), Qt::LeftButton, Qt::NoModifier, on_widget(middle.x(), middle.y()));
    canvas().process_events();
    ASSERT_TRUE(pad.panel->isVisible());
    bool smaller = false;
    for (const QLabel* key : pad.panel->findChildren<QLabel*>())
        smaller = smaller || key->minimumHeight() < 34;
    EXPECT_TRUE(smaller);
    canvas().close_pads();
}

TEST_F(Touch, ASecondFingerDoesNothingWhileTheFirstDrags) {
    const Id t = turtle(500, 300);
    const Id start = start_of(t);
    const std::size_t tiles = program().tiles.size();
    const program::Tile& move_template = tile(template_of(Command::move));
    const QPointF grip(move_template.x + 25, move_template.y + 12);
    press(0, grip);
    move(0, grip + QPointF(150, 0));
    // A second finger on another template, moving: no tile of its own, no drag of its own.
    const program::Tile& right_template = tile(template_of(Command::right));
    QTest::touchEvent(surface(), screen)
        .stationary(0)
        .press(1, on_widget(right_template.x + 25, right_template.y + 12));
    QTest::touchEvent(surface(), screen).stationary(0).move(1, on_widget(700, 500));
    QTest::touchEvent(surface(), screen).stationary(0).release(1, on_widget(700, 500));
    canvas().process_events();
    const QPointF drop(tile(start).x + 10, tile(start).y + 15);
    move(0, drop);
    release(0, drop);
    EXPECT_EQ(program().tiles.size(), tiles + 1) << "one tile, the first finger's";
    const Id added = tile(start).tile_next;
    ASSERT_NE(added, 0);
    EXPECT_EQ(tile(added).command, Command::move);
}

// Runs paced by the stage's timer: a start button returns at once, every tick is one pass,
// and whatever a child does between passes is handled as it comes.

#include <gtest/gtest.h>

#include <QDialog>

#include "common/constants.h"
#include "stage_fixture.h"

using namespace plovix;
using platform::Answer;
using plovix::testing::StageFixture;

namespace {

struct Runs : StageFixture {
    /// A turtle whose program runs a thousand steps.
    Id busy_turtle(double x = 400) {
        const Id t = turtle(x, 300);
        const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"1000"});
        add(add(box, Command::move, {"1"}, true), Command::left, {"1"});
        return t;
    }
};

}  // namespace

TEST_F(Runs, TheStartButtonReturnsAtOnceAndTheTimerMakesThePasses) {
    const Id t = busy_turtle();
    const auto before = passes();
    click_button(start_of(t), 0);
    EXPECT_TRUE(runner().running());
    EXPECT_EQ(passes(), before) << "no pass inside the click";
    EXPECT_TRUE(program().loopstatus);
    EXPECT_EQ(tile(start_of(t)).runflg, program::RunFlag::running);
    // Its own button again stops it at the next pass.
    after_passes(5, [&] { click_button(start_of(t), 0); });
    wait_for_run();
    EXPECT_LT(passes() - before, 20u);
    EXPECT_FALSE(program().loopstatus);
    EXPECT_EQ(tile(start_of(t)).runflg, program::RunFlag::waiting);
    EXPECT_FALSE(canvas().is_hidden(turtle_view(t).line)) << "the link line comes back";
}

TEST_F(Runs, AModalQuestionHoldsTheRuns) {
    const Id t = busy_turtle();
    click_button(start_of(t), 0);
    QDialog question(&window);
    question.setModal(true);
    question.show();
    const auto held = passes();
    for (int i = 0; i < 20; ++i)
        runner().tick();
    EXPECT_EQ(passes(), held);
    question.hide();
    runner().tick();
    EXPECT_EQ(passes(), held + 1);
    bar().all_start();  // Stop All
    wait_for_run();
}

TEST_F(Runs, ClosingTheWindowDuringARunEndsIt) {
    const Id t = busy_turtle();
    window.show();
    dialogs.answers = {Answer::no};  // "Save this project?": No
    after_passes(5, [&] { window.close(); });
    const auto before = passes();
    run(t);
    EXPECT_LT(passes() - before, 20u);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(program().loopstatus);
}

TEST_F(Runs, ANewProjectEndsTheRunAfterTheCurrentPass) {
    const Id t = busy_turtle();
    std::uint64_t at_new = 0;
    dialogs.answers = {Answer::no};  // the run's drawing is unsaved: "Save this project?" No
    after_passes(5, [&] {
        menu().new_file();
        at_new = passes();
    });
    run(t);
    EXPECT_EQ(passes(), at_new);
    EXPECT_TRUE(program().turtles.empty());
    EXPECT_EQ(bar().menu_b1->caption(), "Start All");
}

TEST_F(Runs, DraggingATileBetweenPassesStopsEveryRun) {
    const Id t = busy_turtle();
    const Id loose = add(0, Command::mark, {}, false, 700, 450);
    const auto before = passes();
    after_passes(5, [&] { drop(loose, 700, 500); });
    run(t);
    EXPECT_LT(passes() - before, 20u);
    EXPECT_EQ(tile(start_of(t)).runflg, program::RunFlag::waiting);
    EXPECT_EQ(tile(loose).y, 500);
}

TEST_F(Runs, DeletingTheRunningTurtleBetweenPassesEndsTheRunCleanly) {
    const Id t = busy_turtle();
    const Id other = busy_turtle(700);
    bar().all_start();
    after_passes(5, [&] {
        // Its start tile's commands, by the pointer, then the turtle itself.
        const Id first = tile(start_of(t)).tile_next;
        drop(first, 40, 300);
        drop(start_of(t), 40, 300);
    });
    wait_for_run();
    EXPECT_EQ(program().turtles, (std::vector<Id>{other}));
    EXPECT_FALSE(program().loopstatus);
}

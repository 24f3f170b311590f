// Runs a child can watch: the four speeds, Pause and Resume, the ring on the tile each
// turtle carries out next, and the Run menu that holds them.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>

#include "common/settings.h"
#include "menus/run_menu.h"
#include "stage/run_rings.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

struct Watch : StageFixture {
    RunMenu& run_menu() { return *menu().run; }
    RunRings& rings() { return stage().rings(); }

    /// A turtle that climbs one pixel a step: a repeat of 1,000 around "forward 1".
    Id climber(double x = 400) {
        // The nested calls build the chain from the inside out: add returns the new tile, and the
        // next one is attached to that.
        const Id t = turtle(x, 500);
        const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"1000"});
        add(box, Command::move, {"1"}, true);
        return t;
    }
    /// A turtle whose run keeps loops, a call with its arguments and variables going.
    Id busy(double x = 600) {
        const Id t = turtle(x, 400);
        const Id module = add(0, Command::module, {}, false, 700, 50);
        // Gives the module its parameter A, which the turn inside it uses.
        program::varb_plus(program(), module);
        add(module, Command::right, {"A"});
        const Id box = add(add(start_of(t), Command::pendown, {"blue"}), Command::repeat, {"50"});
        const Id call = add(add(box, Command::move, {"2"}, true), Command::call, {"1"});
        // D is the letter that a loop's label shows with its round, so the argument D + 1 depends
        // on the round, and a run that lost its loop state would turn differently.
        program::write_argument(program(), call, 0, {"D", "+", "1"});
        return t;
    }
    // Copies of the turtles in the program's order. The pause test relies on that order to find
    // the first turtle at index 0 and the second at 1.
    std::vector<program::Turtle> turtles() {
        std::vector<program::Turtle> all;
        for (Id id : program().turtles)
            all.push_back(turtle_of(id));
        return all;
    }
};

}  // namespace

TEST_F(Watch, EachSpeedPacesThePassesAndTheClimb) {
    struct Row {
        RunSpeed speed;
        int interval_ms;        // from one tick to the next: 1,000, 4 and 1 passes a second
        std::uint64_t per_ten;  // passes in ten ticks
    };
    // Fastest's slice is 16 ms of its clock; here the clock goes 1 ms a reading.
    const Row rows[] = {
        {RunSpeed::normal, 1, 10},
        {RunSpeed::slow, 250, 10},
        {RunSpeed::slowest, 1000, 10},
        {RunSpeed::fastest, 0, 10 * 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(speed_name(row.speed));
        // Each speed starts with an empty program and a new climber, so no loop count or pen line
        // is left from the row before.
        program().clear();
        const Id t = climber();
        Runner::Clock::time_point now{};
        // Every reading moves the time on by 1 ms, so a slice of 16 ms holds about 16 passes on
        // any machine. The lambda refers to the local now, so the real clock is put back before
        // the round ends.
        runner().clock = [&now] { return now += std::chrono::milliseconds(1); };
        run_menu().choose_speed(row.speed);
        EXPECT_EQ(runner().interval(), row.interval_ms);
        click_button(start_of(t), 0);
        // Counted from after the click, so what the start itself does isn't taken for a pass of
        // the ten ticks.
        const auto before = passes();
        const double y = turtle_of(t).y;
        for (int i = 0; i < 10; ++i)
            runner().tick();
        // At normal speed ten ticks make 10 passes; three go to the tiles before the move, which
        // leaves a climb of 7 pixels. The y is subtracted this way round because it shrinks as the
        // turtle climbs.
        const std::uint64_t made = passes() - before;
        EXPECT_NEAR(static_cast<double>(made), static_cast<double>(row.per_ten), 1.0);
        // The start, the pen and the repeat, then a pixel a pass.
        EXPECT_NEAR(y - turtle_of(t).y, static_cast<double>(made) - 3, 1.0);
        click_button(start_of(t), 0);  // stop: the next pass ends the run
        runner().tick();
        EXPECT_FALSE(runner().running());
        runner().clock = Runner::Clock::now;
    }
}

TEST_F(Watch, PauseKeepsEveryTurtleAsItIsAndResumeGoesOnFromThere) {
    const Id a = climber(300), b = busy(600);
    // The same two runs without a pause, to compare the end with.
    run_menu().start_all();
    wait_for_run();
    const std::vector<program::Turtle> unpaused = turtles();
    program::clear_all(program());
    // Puts the turtles back at their starting heights, but at the x where the first run left them.
    for (Id t : {a, b})
        program::go_to(program(), t, unpaused[t == a ? 0 : 1].x, t == a ? 500 : 400);

    run_menu().start_all();
    std::vector<program::Turtle> held;
    // The state is copied in the same callback that pauses, before another pass can change it.
    after_passes(37, [&] {
        run_menu().pause_or_resume();
        held = turtles();
    });
    // Passes come from the event loop, so events have to be handled until the callback has filled
    // held. Waiting for more events keeps the loop from spinning.
    while (held.empty())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_TRUE(runner().paused());
    // A paused run still counts as running, which is why the toolbar goes on offering to stop.
    EXPECT_TRUE(runner().running());
    EXPECT_EQ(bar().menu_b1->caption(), "Stop All") << "the toolbar offers to stop paused turtles";
    EXPECT_EQ(run_menu().pause_action->text(), "Resume\tF6");
    const auto passes_held = passes();
    // A real event loop runs for 50 ms, time enough for further passes if the pause hadn't stopped
    // them.
    QEventLoop wait;
    QTimer::singleShot(50, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_EQ(passes(), passes_held);
    EXPECT_EQ(turtles(), held) << "place, next tile, loops, calls and variables kept";
    // Shows that the pause came inside a loop, so the comparison above had a loop state to keep.
    EXPECT_FALSE(turtle_of(b).loopcount.empty());

    run_menu().pause_or_resume();
    EXPECT_FALSE(runner().paused());
    EXPECT_EQ(run_menu().pause_action->text(), "Pause\tF6");
    wait_for_run();
    for (Id t : {a, b}) {
        const program::Turtle& now = turtle_of(t);
        const program::Turtle& then = unpaused[t == a ? 0 : 1];
        // Heading and number of pen entries are compared, not the place, since the second run may
        // have begun at another x.
        EXPECT_EQ(now.direction, then.direction);
        EXPECT_EQ(now.penline->size(), then.penline->size()) << "the same drawing as without the pause";
    }
}

TEST_F(Watch, WhilePausedStopAllStopsAnEditStopsAndTheStepButtonSteps) {
    const Id a = climber(300), b = climber(600);
    run_menu().start_all();
    runner().tick();
    runner().tick();
    run_menu().pause_or_resume();
    ASSERT_TRUE(runner().paused());

    // One step of one turtle, the other held.
    const double ya = turtle_of(a).y, yb = turtle_of(b).y;
    // Kept to show that two steps, which must include a move, lead back to the same tile.
    const Id next = rings().next_tile(turtle_of(a));
    click_button(start_of(a), 1);
    click_button(start_of(a), 1);
    EXPECT_NE(turtle_of(a).y, ya);
    EXPECT_EQ(turtle_of(b).y, yb);
    EXPECT_EQ(rings().next_tile(turtle_of(a)), next) << "round the loop: the same tile again";
    EXPECT_TRUE(runner().paused());

    // Stop All ends the paused runs.
    run_menu().stop_all();
    // A stop takes effect at the next pass, so the flags can be checked only after the run has
    // ended.
    wait_for_run();
    EXPECT_FALSE(runner().paused());
    EXPECT_EQ(bar().menu_b1->caption(), "Start All");
    for (Id t : {a, b})
        EXPECT_EQ(tile(start_of(t)).runflg, program::RunFlag::waiting);

    // An edit while paused stops the runs as any edit does.
    run_menu().start_all();
    runner().tick();
    run_menu().pause_or_resume();
    // Dropping a tile somewhere else counts as an edit, even though the runs are paused.
    drop(program().tiles.back(), 700, 300);
    wait_for_run();
    EXPECT_FALSE(runner().running());
    EXPECT_EQ(tile(start_of(a)).runflg, program::RunFlag::waiting);
}

TEST_F(Watch, TheRingFollowsTheNextTileInTheTurtlesColourWhenAChildCanFollow) {
    const Id a = climber(300);
    // Made directly instead of through the fixture, to give this turtle a colour of its own.
    const Id b = program::new_turtle(program(), 600, 500, "green").id;
    // With its start tile this turtle has three tiles, so it finishes within the six passes below
    // while the climber goes on.
    add(add(start_of(b), Command::right, {"10"}), Command::move, {"3"});
    run_menu().choose_speed(RunSpeed::slow);
    run_menu().start_all();
    const platform::ItemId ring_a = rings().ring(a);
    ASSERT_NE(ring_a, 0) << "ringed from the start";
    for (int pass = 0; pass < 6; ++pass) {
        SCOPED_TRACE(pass);
        for (Id t : {a, b}) {
            const Id next = rings().next_tile(turtle_of(t));
            // A finished turtle has no next tile and so no ring to look at.
            if (!next) continue;
            const platform::ItemId ring = rings().ring(t);
            ASSERT_NE(ring, 0);
            // The four comparisons demand that the ring lies strictly outside the tile on every
            // side.
            const std::vector<double> c = canvas().get_coords(ring);
            const program::Tile& on = tile(next);
            EXPECT_LT(c[0], on.x);
            EXPECT_LT(c[1], on.y);
            EXPECT_GT(c[2], on.right);
            EXPECT_GT(c[3], on.y + on.height);
            EXPECT_EQ(canvas().item_option(ring, "outline"), turtle_of(t).color == "red" ? "red" : "green");
        }
        runner().tick();
    }
    // Two rings on two tiles stand at different distances, so that on one tile both show.
    const std::vector<double> ca = canvas().get_coords(rings().ring(a));
    const program::Tile& ta = tile(rings().next_tile(turtle_of(a)));
    // The climber's ring stands 2 pixels outside its tile.
    EXPECT_EQ(ta.x - ca[0], 2);
    EXPECT_EQ(rings().ring(b), 0u) << "b has finished its three tiles";

    run_menu().choose_speed(RunSpeed::normal);
    EXPECT_EQ(rings().ring(a), 0u) << "no ring at Normal";
    // The same call pauses and resumes, so the ring is shown for the pause and the second call
    // lets the run go on.
    run_menu().pause_or_resume();
    EXPECT_NE(rings().ring(a), 0u) << "but while paused";
    run_menu().pause_or_resume();
    run_menu().choose_speed(RunSpeed::fastest);
    EXPECT_EQ(rings().ring(a), 0u);
    run_menu().stop_all();
    wait_for_run();
}

TEST_F(Watch, TheSpeedIsKeptInTheSettingsAndReadAtStartUp) {
    run_menu().choose_speed(RunSpeed::slowest);
    EXPECT_EQ(user_settings()->value("run/speed").toString(), "slowest");
    {
        // Constructing a second program is enough: the speed is read without calling start.
        MainWindow again_window;
        Plovix again(again_window);
        EXPECT_EQ(again.stage->runner().speed(), RunSpeed::slowest);
        // The actions run from fastest to slowest, so index 3 is Slowest and index 1 is Normal.
        EXPECT_TRUE(again.mainmenu->run->speed_actions[3]->isChecked());
    }
    user_settings()->setValue("run/speed", "warp");
    {
        MainWindow again_window;
        Plovix again(again_window);
        EXPECT_EQ(again.stage->runner().speed(), RunSpeed::normal) << "an unknown value is ignored";
    }
    // Removes the value again, so that tests which count on Normal don't find the unknown one.
    user_settings()->remove("run/speed");
}

TEST_F(Watch, TheRunMenuStandsBeforeHelpInBothLanguagesWithItsKeys) {
    QStringList titles;
    for (QAction* m : menu().menutop->actions())
        titles << m->text();
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "Run", "View", "Help"}));
    QStringList entries;
    for (QAction* a : run_menu().menu->actions())
        entries << a->text();
    // The empty entry is the separator. The keys after the tab are just part of the text, so the
    // real shortcuts are checked separately below.
    EXPECT_EQ(entries, (QStringList{"Start All\tF5", "Stop All\tShift+F5", "Pause\tF6", "", "Speed"}));
    EXPECT_EQ(run_menu().start_action->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(run_menu().stop_action->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    EXPECT_EQ(run_menu().pause_action->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_TRUE(run_menu().speed_actions[1]->isChecked()) << "Normal unless the settings say otherwise";

    // This button switches the language. The menus have to change their texts in place, and the
    // second press at the end brings English back.
    bar().menu_b8->press();
    EXPECT_EQ(menu().menutop->actions()[2]->text(), "実行");
    QStringList speeds;
    for (const auto& a : run_menu().speed_actions)
        speeds << a->text();
    EXPECT_EQ(speeds, (QStringList{"いちばん速い", "ふつう", "ゆっくり", "いちばんゆっくり"}));
    EXPECT_EQ(run_menu().pause_action->text(), "一時停止\tF6");
    bar().menu_b8->press();
}

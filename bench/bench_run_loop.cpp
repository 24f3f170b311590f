// The run loop under load: passes per second with 1 and 5 turtles drawing circles (a
// repeat of 360 around a move of 1 and a right of 1, started over and over), with 0, 10,000
// and 100,000 pen marks already on the stage, beside the same loop with nothing to draw;
// the time to put 100,000 pen marks on the stage and show them; and the memory each costs.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <random>

#include "menus/plovix.h"
#include "program/interpreter.h"
#include "program_builder.h"
#include "stage/main_window.h"
#include "stage/runner.h"
#include "stage/workspace.h"
#include "views/program_view.h"

using namespace plovix;
using program::Id;
using testing::add_tile;

namespace {

enum class Marks { spread, on_circle };

struct Bench {
    MainWindow window;
    Plovix plovix{window};
    std::vector<Id> turtles;

    Bench() { plovix.start({QString()}); }
    Workspace& canvas() { return plovix.canvas(); }
    program::Program& program() { return plovix.program(); }

    // A turtle whose program draws a circle of 360 one-pixel steps (or walks it pen up).
    Id circle_turtle(double x, double y, bool draw) {
        program::Program& p = program();
        const Id t = program::new_turtle(p, x, y, "blue").id;
        const Id pen = add_tile(p, p.turtle(t)->sttile, Command::pendown, {draw ? "blue" : "white"});
        const Id box = add_tile(p, pen, Command::repeat, {"360"});
        add_tile(p, add_tile(p, box, Command::move, {"1"}, true), Command::right, {"1"});
        return t;
    }

    void existing_marks(int count, Marks where, const std::vector<Id>& around) {
        std::mt19937 random(42);
        std::uniform_real_distribution<double> x(200, canvas().width()), y(0, canvas().height());
        for (int i = 0; i < count; ++i) {
            if (where == Marks::spread) {
                const double x1 = x(random), y1 = y(random);
                canvas().add_mark_line("penother", x1, y1, x1 + 3, y1 + 2, "green",
                                       platform::MarkPlace::bottom);
            } else {
                const program::Point c = program().turtle(around[i % around.size()])->position();
                const double a = i * 0.0174533, r = 57.3;
                canvas().add_mark_line("penother", c.x + r * std::sin(a), c.y - r + r * std::cos(a),
                                       c.x + r * std::sin(a + 0.0174533),
                                       c.y - r + r * std::cos(a + 0.0174533), "green",
                                       platform::MarkPlace::bottom);
            }
        }
        canvas().process_events();
    }

    // Runs every turtle's program again and again for `seconds`, paced by the stage's timer
    // as a child's run is; passes per second.
    double rate(double seconds) {
        using Clock = std::chrono::steady_clock;
        Runner& runner = plovix.stage->runner();
        const auto start = Clock::now();
        const auto first = runner.passes;
        while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
            for (Id t : turtles)
                program::clear_pen(program(), *program().turtle(t));  // so that every run really draws
            program::start_all(program());
            runner.start();
            while (runner.running())
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return (runner.passes - first) / std::chrono::duration<double>(Clock::now() - start).count();
    }
};

void run_loop(benchmark::State& state, int turtle_count, int marks, Marks where) {
    double empty = 0, drawing = 0;
    for (auto _ : state) {
        {
            Bench quiet;
            for (int i = 0; i < turtle_count; ++i)
                quiet.turtles.push_back(quiet.circle_turtle(300 + 120 * i, 300, false));
            empty = quiet.rate(1.0);
        }
        Bench busy;
        for (int i = 0; i < turtle_count; ++i)
            busy.turtles.push_back(busy.circle_turtle(300 + 120 * i, 300, true));
        busy.existing_marks(marks, where, busy.turtles);
        drawing = busy.rate(1.0);
    }
    state.counters["empty_passes_per_s"] = empty;
    state.counters["passes_per_s"] = drawing;
    state.counters["ratio"] = drawing / empty;
}

}  // namespace

BENCHMARK_CAPTURE(run_loop, t1_marks0, 1, 0, Marks::spread)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_loop, t5_marks0, 5, 0, Marks::spread)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_loop, t1_marks10k_spread, 1, 10000, Marks::spread)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_loop, t5_marks10k_spread, 5, 10000, Marks::spread)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_loop, t1_marks100k_spread, 1, 100000, Marks::spread)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_loop, t5_marks100k_spread, 5, 100000, Marks::spread)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_loop, t5_marks10k_circle, 5, 10000, Marks::on_circle)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_loop, t5_marks100k_circle, 5, 100000, Marks::on_circle)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The speeds: passes per second at Normal and at Fastest with 1 and 5 turtles drawing, and
// how often the stage repaints meanwhile (Fastest must leave it 30 times a second).
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

void run_speed(benchmark::State& state, int turtle_count) {
    double normal = 0, fastest = 0, repaints = 0;
    for (auto _ : state) {
        for (RunSpeed speed : {RunSpeed::normal, RunSpeed::fastest}) {
            Bench bench;
            bench.plovix.stage->runner().set_speed(speed);
            for (int i = 0; i < turtle_count; ++i)
                bench.turtles.push_back(bench.circle_turtle(300 + 120 * i, 300, true));
            PaintCounter counter;
            bench.canvas().widget()->installEventFilter(&counter);
            const double rate = bench.rate(2.0);
            (speed == RunSpeed::normal ? normal : fastest) = rate;
            if (speed == RunSpeed::fastest) repaints = counter.paints / 2.0;
        }
    }
    state.counters["normal_passes_per_s"] = normal;
    state.counters["fastest_passes_per_s"] = fastest;
    state.counters["fastest_over_normal"] = fastest / normal;
    state.counters["fastest_repaints_per_s"] = repaints;
}
BENCHMARK_CAPTURE(run_speed, t1, 1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_speed, t5, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

// 100,000 pen marks drawn by a turtle, through its pen store, and shown.
static void BM_Turtle100kMarksShownAndTheirMemory(benchmark::State& state) {
    double bytes_per_mark = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<Bench>();
        program::Program& p = bench->program();
        const Id id = program::new_turtle(p, 600, 300, "blue").id;
        program::Turtle& turtle = *p.turtle(id);
        turtle.pendown = true;
        bench->canvas().process_events();
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        // Rows of one-pixel steps, back and forth: every step is a mark of its own.
        program::go_to(p, id, 250, 20);
        turtle.direction = 0;
        for (int row = 0; row < 400; ++row) {
            for (int step = 0; step < 250; ++step)
                program::move(p, turtle, 1);
            program::turn(p, turtle, row % 2 ? -90 : 90);
            program::move(p, turtle, 1);
            program::turn(p, turtle, row % 2 ? -90 : 90);
        }
        bench->canvas().widget()->repaint();
        state.PauseTiming();
        bytes_per_mark =
            static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(turtle.penline->size());
        state.counters["marks"] = static_cast<double>(turtle.penline->size());
        bench.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_mark"] = bytes_per_mark;
}
BENCHMARK(BM_Turtle100kMarksShownAndTheirMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

// A recovery copy's cost to the window: a project of 1,000 tiles and a turtle with 100,000
// marks. The window copies the records (every pen store shared), the writer thread does the
// rest; the first mark drawn while the writer holds the copy pays for the turtle's own store.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <cmath>

#include "menus/plovix.h"
#include "program/interpreter.h"
#include "program_builder.h"
#include "stage/main_window.h"
#include "stage/recovery.h"

using namespace plovix;
using program::Id;
using Clock = std::chrono::steady_clock;

namespace {

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_RecoveryCopy1000Tiles100000Marks(benchmark::State& state) {
    MainWindow window;
    Plovix plovix(window);
    plovix.start({QString()});
    program::Program& p = plovix.program();
    // 1,000 tiles in 100 chains of ten.
    for (int chain = 0; chain < 100; ++chain) {
        Id last = testing::add_tile(p, 0, Command::move, {"10"}, false, 220 + (chain % 10) * 75,
                                    10 + chain / 10 * 60);
        for (int i = 1; i < 10; ++i)
            last = testing::add_tile(p, last, i % 3 ? Command::right : Command::move, {"90"});
    }
    const Id t = program::new_turtle(p, 600, 300, "blue").id;
    program::Turtle& turtle = *p.turtle(t);
    PenStore& pen = turtle.pen();
    for (int i = 0; i < 100000; ++i) {
        const double a = i * 0.001, r = 50 + i * 0.002;
        pen.add(PenStore::key(600 + r * std::cos(a), 300 + r * std::sin(a), 600 + r * std::cos(a + 0.001),
                              300 + r * std::sin(a + 0.001)),
                "blue");
    }
    p.modified();
    Recovery& recovery = *plovix.stage->recovery;
    double window_ms = 0, written_ms = 0, first_mark_ms = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        recovery.copy_now();
        window_ms = ms_since(start);
        recovery.wait_until_written();
        written_ms = ms_since(start);
        // The writer's records come back to the window's thread with the next events; a mark
        // drawn before that copies the turtle's store.
        start = Clock::now();
        program::Turtle copy_holder = turtle;  // as the writer would still hold it
        turtle.pendown = true;
        program::move(p, turtle, 1);
        first_mark_ms = ms_since(start);
        QCoreApplication::processEvents();
        state.SetIterationTime(window_ms / 1000);
    }
    state.counters["window_ms"] = window_ms;
    state.counters["written_ms"] = written_ms;
    state.counters["first_mark_ms"] = first_mark_ms;
    state.counters["marks"] = static_cast<double>(turtle.penline->size());
    state.counters["tiles"] = static_cast<double>(p.tiles.size());
    recovery.discard();
}
BENCHMARK(BM_RecoveryCopy1000Tiles100000Marks)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

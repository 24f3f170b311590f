// A recovery copy's cost to the window: a project of 1,000 tiles and a turtle with 100,000
// marks. The window copies the records (every pen store shared), the writer thread does the
// rest; the first mark drawn while the writer holds the copy pays for the turtle's own store.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <cmath>

#include "large_project.h"
#include "menus/plovix.h"
#include "program/interpreter.h"
#include "stage/main_window.h"
#include "stage/recovery.h"

using namespace plovix;
using bench::Clock;
using bench::ms_since;
using program::Id;

namespace {

void BM_RecoveryCopy1000Tiles100000Marks(benchmark::State& state) {
    MainWindow window;
    Plovix plovix(window);
    plovix.start({QString()});
    program::Program& p = plovix.program();
    program::Turtle& turtle = *p.turtle(bench::build_large_program(p).turtle);
    p.modified();
    Recovery& recovery = plovix.stage->recovery();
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

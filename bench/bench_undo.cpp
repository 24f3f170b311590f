// Undo and redo on a project of 1,000 tiles and a turtle with 100,000 marks on the stage:
// one step each way for a moved chain and for a clear that takes the whole drawing, and what
// a hundred steps of history hold beyond the project.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <chrono>
#include <cmath>

#include "large_project.h"
#include "menus/plovix.h"
#include "program/editing.h"
#include "program/interpreter.h"
#include "stage/history.h"
#include "stage/main_window.h"
#include "stage/stage.h"

using namespace plovix;
using bench::Clock;
using bench::ms_since;
using program::Id;

namespace {

// The stage with the project: 100 chains of ten tiles and a turtle with its drawing, every
// view made as opening the file makes them.
struct LargeProject {
    MainWindow window;
    Plovix plovix{window};
    std::vector<Id> heads;
    Id turtle = 0;

    LargeProject() {
        plovix.start({QString()});
        program::Program& p = plovix.program();
        const bench::LargeProgram made = bench::build_large_program(p);
        heads = made.heads;
        turtle = made.turtle;
        p.announce(program::Change::everything);
        QCoreApplication::processEvents();
    }
    program::Program& program() { return plovix.program(); }
    History& history() { return plovix.stage->history(); }

    /// A chain's head dragged by (dx, dy), as the pointer drags it.
    void drag_chain(std::size_t chain, double dx, double dy) {
        program::Drag drag;
        const program::Tile& head = *program().tile(heads[chain % heads.size()]);
        const double x = head.x + 3, y = head.y + 3;
        program::on_click_tile(program(), drag, head.id, x, y);
        program::on_drag_tile(program(), drag, x + dx, y + dy);
        program::on_release_tile(program(), drag, false);
    }
};

void time_undo_redo(benchmark::State& state, LargeProject& project, double& undo_ms, double& redo_ms) {
    for (auto _ : state) {
        auto start = Clock::now();
        project.history().undo();
        undo_ms = std::max(undo_ms, ms_since(start));
        start = Clock::now();
        project.history().redo();
        redo_ms = std::max(redo_ms, ms_since(start));
        state.SetIterationTime((undo_ms + redo_ms) / 2000);
    }
    state.counters["undo_ms"] = undo_ms;
    state.counters["redo_ms"] = redo_ms;
}

void BM_UndoRedoMoveOn1000Tiles100000Marks(benchmark::State& state) {
    LargeProject project;
    const auto start = Clock::now();
    project.drag_chain(42, 40, 30);
    state.counters["edit_ms"] = ms_since(start);  // the press, the drag and the release with the step
    double undo_ms = 0, redo_ms = 0;              // the slowest of the rounds
    time_undo_redo(state, project, undo_ms, redo_ms);
}
BENCHMARK(BM_UndoRedoMoveOn1000Tiles100000Marks)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_UndoRedoClearOf100000Marks(benchmark::State& state) {
    LargeProject project;
    program::b_clear(project.program(), project.program().turtle(project.turtle)->sttile);
    double undo_ms = 0, redo_ms = 0;
    time_undo_redo(state, project, undo_ms, redo_ms);
    state.counters["marks"] = static_cast<double>(project.program().turtle(project.turtle)->penline->size());
}
BENCHMARK(BM_UndoRedoClearOf100000Marks)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The heap that a hundred steps hold: the drawing cleared (its marks now held by the history
// alone), then chains moved one after the other.
void BM_History100StepsOn1000Tiles100000Marks(benchmark::State& state) {
    double held_mb = 0;
    for (auto _ : state) {
        LargeProject project;
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        program::b_clear(project.program(), project.program().turtle(project.turtle)->sttile);
        for (std::size_t drag = 0; project.history().stack.count() < History::kSteps && drag < 1000; ++drag)
            project.drag_chain(drag * 7, 5, 3);
        held_mb = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        state.counters["steps"] = project.history().stack.count();
    }
    state.counters["held_mb"] = held_mb;
}
BENCHMARK(BM_History100StepsOn1000Tiles100000Marks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

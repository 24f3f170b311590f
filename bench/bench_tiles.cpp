// Tile layout runs after every drop, so it must stay well under one frame (16 ms) for a
// program of 1,000 tiles, views following included; and making 1,000 tiles with their views
// is what opening a large project costs.

#include <benchmark/benchmark.h>

#include "menus/plovix.h"
#include "program/chains.h"
#include "program/layout.h"
#include "program_builder.h"
#include "stage/main_window.h"
#include "views/font_measure.h"

using namespace plovix;
using program::Id;

namespace {

// 1,000 tiles: a chain in which every tenth tile is a repeat box holding the next few
// tiles, some of them boxes again.
Id build_program(program::Program& p, int count) {
    Id head = 0, last = 0, open_box = 0, box_last = 0;
    for (int i = 0; i < count; ++i) {
        const Id t = i % 10 == 0 ? p.make_tile(Command::repeat, {"4"}, 300, 100).id
                                 : p.make_tile(i % 3 ? Command::move : Command::right, {"90"}, 300, 100).id;
        program::draw_var(p, t);
        if (!head) {
            head = last = t;
        } else if (open_box && i % 10 < 6) {
            program::move_alltiles(p, {t}, box_last ? box_last : open_box, box_last == 0);
            box_last = t;
        } else {
            program::move_alltiles(p, {t}, last, false);
            last = t;
        }
        if (p.tile(t)->is_box() && !open_box) {
            open_box = t;
            box_last = 0;
        } else if (i % 10 == 6) {
            open_box = 0;
        }
    }
    return head;
}

}  // namespace

// On the stage: the layout and every view following it.
static void BM_RefreshAll1000(benchmark::State& state) {
    MainWindow window;
    Plovix plovix(window);
    plovix.start({QString()});
    program::Program& p = plovix.program();
    const Id head = build_program(p, 1000);
    for (auto _ : state)
        program::refresh_all(p, head);
    state.counters["tiles"] = static_cast<double>(program::make_movelist(p, head).size());
}
BENCHMARK(BM_RefreshAll1000)->Unit(benchmark::kMillisecond);

// The layout alone, as the program computes it without a window.
static void BM_RefreshAll1000Records(benchmark::State& state) {
    FontMeasure measure;
    program::Program p(measure);
    const Id head = build_program(p, 1000);
    for (auto _ : state)
        program::refresh_all(p, head);
}
BENCHMARK(BM_RefreshAll1000Records)->Unit(benchmark::kMillisecond);

static void BM_Construct1000Tiles(benchmark::State& state) {
    MainWindow window;
    Plovix plovix(window);
    plovix.start({QString()});
    program::Program& p = plovix.program();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            program::draw_var(p, p.make_tile(Command::move, {"50"}, 300, 100 + i).id);
        state.PauseTiming();
        p.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Construct1000Tiles)->Unit(benchmark::kMillisecond);

// The canvas under a turtle's load: how fast pen marks arrive on the stage and how much
// memory each costs.

#include <benchmark/benchmark.h>

#include <QWidget>
#include <cmath>

#include "platform/canvas.h"

using namespace plovix::platform;

static void BM_PenMarksShown(benchmark::State& state) {
    const int marks = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Canvas canvas;
        canvas.widget()->resize(1000, 620);
        canvas.widget()->show();
        canvas.process_events();
        for (int i = 0; i < marks; ++i) {
            const double a = i * 0.0174533;
            canvas.add_mark_line("penturtle1", 500 + 200 * std::cos(a), 300 + 200 * std::sin(a),
                                 500 + 200 * std::cos(a + 0.0174533), 300 + 200 * std::sin(a + 0.0174533),
                                 "blue", MarkPlace::bottom);
        }
        canvas.widget()->repaint();
        benchmark::DoNotOptimize(canvas.mark_count("penturtle1"));
    }
    state.SetItemsProcessed(state.iterations() * marks);
}
BENCHMARK(BM_PenMarksShown)->Arg(100000)->Unit(benchmark::kMillisecond);

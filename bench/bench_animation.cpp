// Runs as animated GIFs: each example project as File > Export Animation makes it by
// default (a frame each pass, the drawing's frame, full size), and a run of 10,000 passes at
// a frame each pass.

#include <benchmark/benchmark.h>

#include <chrono>

#include "forms/animation.h"
#include "forms/catalogue.h"
#include "program/document.h"
#include "program/editing.h"
#include "program_builder.h"
#include "project/project_file.h"
#include "views/font_measure.h"

using namespace plovix;

namespace {

// Times make_animation alone. Each benchmark first builds its program, either from an example file
// under the source folder compiled in as PLOVIX_SOURCE_DIR or tile by tile, and hands it to
// measure_animation, which runs the clock and fills the counters from the finished animation.
// Reading the file and building the tiles thus stay out of the reported time.
constexpr const char* kExamples[] = {"flower", "if_on_a_loop", "spiral",        "square",
                                     "stamps", "star",         "three_turtles", "tree"};

void measure_animation(benchmark::State& state, const program::Program& program,
                       const AnimationOptions& options) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<Animation> made = make_animation(program, options);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // With UseManualTime the library reports what is set here, so each benchmark that calls
        // this must be registered with it.
        state.SetIterationTime(seconds);
        state.counters["gif_s"] = seconds;
        state.counters["gif_MB"] = static_cast<double>(made->bytes.size()) / 1e6;
        state.counters["frames"] = made->frames;
        state.counters["passes"] = static_cast<double>(made->passes);
        state.counters["exact_colours"] = made->exact_colours;
    }
}

void BM_AnimateExample(benchmark::State& state) {
    const char* name = kExamples[state.range(0)];
    state.SetLabel(name);
    const auto document = project::read_project_file(
        QStringLiteral(PLOVIX_SOURCE_DIR "/examples/%1.plvx").arg(QLatin1String(name)), stage_catalogue());
    FontMeasure measure;
    program::Program program(measure);
    program::rebuild(program, document.value());
    measure_animation(state, program, watched_pace());
}
// The bounds are the first and last index of kExamples, both included: change them with the array,
// or range(0) reads past its end or leaves examples out.
BENCHMARK(BM_AnimateExample)->DenseRange(0, 7)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Animate10000Passes(benchmark::State& state) {
    FontMeasure measure;
    program::Program program(measure);
    // One turtle that steps and turns in a slow spiral: a frame after each of 10,000 passes.
    const program::Id turtle = program::new_turtle(program, 500, 310, "green").id;
    const program::Id pen =
        testing::add_tile(program, program.turtle(turtle)->sttile, Command::pendown, {"blue"});
    // 5,000 rounds of two tiles, a move and a right, make the 10,000 passes.
    const program::Id box = testing::add_tile(program, pen, Command::repeat, {"5000"});
    testing::add_tile(program, testing::add_tile(program, box, Command::move, {"2"}, true), Command::right,
                      {"1"});
    AnimationOptions options = watched_pace();
    // Twice the 10,000 frames expected, so that this limit does not cut the run short.
    options.max_frames = 20'000;
    measure_animation(state, program, options);
}
BENCHMARK(BM_Animate10000Passes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

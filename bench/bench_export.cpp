// Exporting and running without a window at size: a drawing of 100,000 pen marks written as
// SVG, as PNG at scale 4 and as a PDF page, a program of 1,000 tiles as PDF pages, and
// `plovix --run` of a program that draws 100,000 marks.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <sstream>

#include "forms/catalogue.h"
#include "forms/command_line.h"
#include "forms/export.h"
#include "forms/print.h"
#include "menus/main_menu.h"
#include "menus/plovix.h"
#include "program/editing.h"
#include "program_builder.h"
#include "project/project_file.h"
#include "stage/main_window.h"
#include "stage/workspace.h"

using namespace plovix;

namespace {

// Times the exports and the run without a window on made-up projects of a known size. The export
// benchmarks fill a live stage through spiral or add_tile and then call export_drawing or
// pdf_bytes on its program, while the run goes from one project file to another through
// run_headless. Setup comes before the timed loop, and each iteration hands its own measured
// seconds to SetIterationTime, so building the project is not counted.
double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One turtle that wandered over the stage (right of the palette) in short steps, leaving
// `count` marks, every tenth a stamp.
void spiral(program::Program& program, std::size_t count) {
    PenStore& pen = program::new_turtle(program, 600, 300, "red").pen();
    double x = 600, y = 300, angle = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The turn varies from 0.37 to 0.43 radians in a cycle of seven, so that the path does not
        // settle into one circle.
        angle += 0.37 + static_cast<double>(i % 7) * 0.01;
        double nx = x + std::cos(angle) * 6, ny = y + std::sin(angle) * 6;
        // Mirrors the step about the old position: from x = 976 a step to 981 becomes 2 * 976 -
        // 981 = 971. The angle stays as it was, and a step is at most 6 long, so the path moves
        // back inside by no more than that.
        if (nx < 220 || nx > 980) nx = 2 * x - nx;  // turn back at the stage's edges
        if (ny < 20 || ny > 600) ny = 2 * y - ny;
        // A stamp is a box of 10 by 10 around the new position, told from a line by the star
        // before its colour. It takes the place of that step's line, so i = 0, 10, 20 and so on
        // leave a gap in the path.
        if (i % 10 == 0) {
            pen.add(PenStore::key(nx - 5, ny - 5, nx + 5, ny + 5), "*green");
        } else {
            // The colour holds for 5,000 steps at a time: red for steps 0 to 4,999, blue up to
            // 14,999, then red again.
            pen.add(PenStore::key(x, y, nx, ny), (i / 5000) % 3 ? "blue" : "red");
        }
        x = nx;
        y = ny + 0.003;  // drifts slowly, so that the marks differ
        // The drift can carry y just over the edge after the check above, as from 599.999 to
        // 600.002. The path then goes on from the top, with no line drawn across the stage.
        if (y > 600) y = 20;
    }
}

void BM_Export100000Marks(benchmark::State& state) {
    MainWindow window;
    Plovix stage(window);
    spiral(stage.program(), 100'000);
    QTemporaryDir dir;
    for (auto _ : state) {
        // The two formats are timed apart and their sum is the iteration's time, so a slower total
        // can be traced to one of them.
        auto start = std::chrono::steady_clock::now();
        const bool svg = export_drawing(stage.program(), dir.filePath("d.svg"), 4).ok();
        const double svg_s = seconds_since(start);
        start = std::chrono::steady_clock::now();
        const bool png = export_drawing(stage.program(), dir.filePath("d.png"), 4).ok();
        const double png_s = seconds_since(start);
        state.SetIterationTime(svg_s + png_s);
        state.counters["svg_s"] = svg_s;
        state.counters["png_scale4_s"] = png_s;
        state.counters["written"] = svg && png;
        const program::Program& p = stage.program();
        // Read back from the turtle's pen, so the figure shows what was really stored and not what
        // was asked for.
        state.counters["marks"] = static_cast<double>(p.turtle(p.turtles.front())->penline->size());
    }
}
BENCHMARK(BM_Export100000Marks)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Pdf100000Marks(benchmark::State& state) {
    MainWindow window;
    Plovix stage(window);
    spiral(stage.program(), 100'000);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The PDF is made in memory, so no disk write is part of this time.
        const QByteArray pdf =
            pdf_bytes(stage.program(), {Pages::drawing, Frame::drawing, "spiral", "2026-12-18"});
        const double seconds = seconds_since(start);
        state.SetIterationTime(seconds);
        state.counters["pdf_s"] = seconds;
        state.counters["pdf_MB"] = static_cast<double>(pdf.size()) / 1e6;
    }
}
BENCHMARK(BM_Pdf100000Marks)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Pdf1000Tiles(benchmark::State& state) {
    MainWindow window;
    Plovix stage(window);
    program::Program& p = stage.program();
    // Ten turtles, each with a program of a hundred tiles: repeats holding moves and turns.
    for (int t = 0; t < 10; ++t) {
        // Each turtle brings its own start tile; with 33 rounds of repeat, move and right that is
        // 1 + 33 * 3 = 100 tiles, and 1,000 for the ten.
        const program::Id turtle = program::new_turtle(p, 300 + 60 * t, 300, "red").id;
        program::Id last = p.turtle(turtle)->sttile;
        for (int i = 0; i < 33; ++i) {
            // The move goes inside the repeat and the right follows the move. The next round hangs
            // on the repeat itself, so the repeats form one chain and are not nested in each
            // other.
            const program::Id box = testing::add_tile(p, last, Command::repeat, {"4"});
            testing::add_tile(p, testing::add_tile(p, box, Command::move, {"10"}, true), Command::right,
                              {"90"});
            last = box;
        }
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QByteArray pdf = pdf_bytes(p, {Pages::program, Frame::drawing, "class", "2026-12-18"});
        const double seconds = seconds_since(start);
        state.SetIterationTime(seconds);
        state.counters["pdf_s"] = seconds;
        state.counters["pdf_MB"] = static_cast<double>(pdf.size()) / 1e6;
        state.counters["tiles"] = static_cast<double>(p.tiles.size());
    }
}
BENCHMARK(BM_Pdf1000Tiles)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RunWithoutAWindow100000Marks(benchmark::State& state) {
    QTemporaryDir dir;
    const QString in = dir.filePath("spiral.plvx"), out = dir.filePath("out.plvx");
    {
        // repeat 100000 [ move D, right 7 ]: every step a new line.
        std::ostringstream text;
        // The links must agree in both directions: tile 2 leads to 3 and 3 to 4 by tile_next, with
        // tile_prev pointing back. The repeat, tile 4, names its first inner tile in box_next, and
        // tiles 5 and 6 name it in box_in. The variable D belongs to the repeat through rect_id 4.
        text
            << R"({"format":"plvx-json","version":"2.0","turtles":[{"id":1,"coords":[600.0,300.0],"direction":-90,)"
            << R"("start_tile":2,"penline":[],"color":"red"}],"tiles":[)"
            << R"({"rect_id":2,"coords":[620,320],"command":"start","option":[],"tile_next":3,"tile_prev":null,"box_in":null,"box_next":null,"turtle":1,"module_id":null},)"
            << R"({"rect_id":3,"coords":[620,350],"command":"pendown","option":["blue"],"tile_next":4,"tile_prev":2,"box_in":null,"box_next":null,"turtle":null,"module_id":null},)"
            << R"({"rect_id":4,"coords":[620,380],"command":"repeat","option":["100000"],"tile_next":null,"tile_prev":3,"box_in":null,"box_next":5,"turtle":null,"module_id":null},)"
            << R"({"rect_id":5,"coords":[640,405],"command":"move","option":["D"],"tile_next":6,"tile_prev":null,"box_in":4,"box_next":null,"turtle":null,"module_id":null},)"
            << R"({"rect_id":6,"coords":[640,435],"command":"right","option":["7"],"tile_next":null,"tile_prev":5,"box_in":4,"box_next":null,"turtle":null,"module_id":null}],)"
            << R"("rep_variables":[{"name":"D","value":0,"rect_id":4}],"mod_variables":[]})";
        project::file_system().write(in, text.str());
    }
    for (auto _ : state) {
        std::ostringstream err;
        const auto start = std::chrono::steady_clock::now();
        const int code = run_headless({"--run", in, out}, err);
        const double seconds = seconds_since(start);
        state.SetIterationTime(seconds);
        // The clock has stopped by now: reading the result back only serves to count its marks,
        // and a file that cannot be read counts as 0.
        const auto ran = project::read_project_file(out, stage_catalogue());
        state.counters["exit"] = code;
        state.counters["marks"] = ran ? static_cast<double>(ran.value().turtles.front().penline.size()) : 0;
        state.counters["run_s"] = seconds;
    }
}
BENCHMARK(BM_RunWithoutAWindow100000Marks)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

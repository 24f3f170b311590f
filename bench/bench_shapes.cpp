// Project files of unusual shapes opened on the stage (read, checked, rebuilt and shown):
// time and memory must stay in proportion to the file. Each prints the seconds it took, the
// file's size and the resident peak over that size.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "forms/catalogue.h"
#include "memory.h"
#include "menus/main_menu.h"
#include "menus/plovix.h"
#include "project/project_file.h"
#include "stage/main_window.h"
#include "stage/workspace.h"

using namespace plovix;

namespace {

// Gives one start tile as a JSON object with all four chain links null, so it stands alone. Its
// turtle field must name the id whose own start_tile names this tile, or the two records disagree.
// The box is 180 wide and 29 high from its top left corner.
std::string start_tile(project::Id id, double x, double y, project::Id turtle) {
    char text[320];
    std::snprintf(text, sizeof text,
                  R"({"rect_id":%lld,"coords":[%g,%g,%g,%g],"command":"start","option":[],"tile_next":null,)"
                  R"("tile_prev":null,"box_in":null,"box_next":null,"turtle":%lld,"module_id":null})",
                  static_cast<long long>(id), x, y, x + 180, y + 29, static_cast<long long>(turtle));
    return text;
}

// Only the fixed head goes through the small buffer. The penline can run to megabytes, so it is
// appended straight to the output, which also spares a copy of the whole record for each turtle.
// The penline is the inside of a JSON array, without its brackets; an empty one gives a turtle
// with no marks.
void append_turtle(std::string& out, project::Id id, double x, double y, project::Id start,
                   const std::string& penline) {
    char head[160];
    std::snprintf(head, sizeof head,
                  R"({"id":%lld,"coords":[%g,%g],"direction":-90,"start_tile":%lld,"penline":[)",
                  static_cast<long long>(id), x, y, static_cast<long long>(start));
    out.append(head).append(penline).append(R"(],"color":"red"})");
}

// Wraps ready-made, comma-separated lists into one project text. The modules land in
// mod_variables. The before text is set directly in front of the format member, so it must be
// empty or end with a comma.
std::string document(const std::string& turtles, const std::string& tiles, const std::string& modules = "",
                     const std::string& before = "") {
    std::string text = "{";
    text.append(before).append(R"("format":"plvx-json","version":"2.0","turtles":[)").append(turtles);
    text.append(R"(],"tiles":[)").append(tiles).append(R"(],"rep_variables":[],"mod_variables":[)");
    text.append(modules).append("]}");
    return text;
}

// One turtle whose 150,000 marks each have a colour of their own.
std::string distinct_colours() {
    std::string marks;
    char mark[96];
    // Marks fill 300 rows of 500, each one pixel long. Mark 501 starts at 301,101 and has the
    // colour 501 * 97 = 48597, written #00bdd5. The largest product, 149999 * 97 = 14549903, stays
    // below 0xffffff, so the remainder never wraps and no colour repeats.
    for (int i = 0; i < 150000; ++i) {
        std::snprintf(mark, sizeof mark, R"(%s[[%d.0,%d.0,%d.0,%d.0],"#%06x"])", i ? "," : "", 300 + i % 500,
                      100 + i / 500, 301 + i % 500, 100 + i / 500, i * 97 % 0xffffff);
        marks += mark;
    }
    std::string turtle;
    append_turtle(turtle, 1, 400, 300, 2, marks);
    return document(turtle, start_tile(2, 420, 320, 1));
}

// 40,000 turtles, each with its start tile.
std::string many_turtles() {
    std::string turtles, tiles;
    for (int i = 0; i < 40000; ++i) {
        const double x = 220 + i % 700, y = 10 + (i / 700) * 10;
        if (i) turtles += ',', tiles += ',';
        // Turtles take the odd ids and tiles the even ones, so no id is used twice: the first pair
        // is 1 and 2, the last 79999 and 80000. The tile built next must use the same two numbers
        // the other way round.
        append_turtle(turtles, 2 * i + 1, x, y, 2 * i + 2, "");
        tiles += start_tile(2 * i + 2, x + 20, y + 20, 2 * i + 1);
    }
    return document(turtles, tiles);
}

// 10,000 modules of three parameters, each called by a free call tile.
std::string modules_and_calls() {
    std::string tiles, modules;
    char tile[640];
    for (int i = 0; i < 10000; ++i) {
        const double x = 220 + (i % 20) * 40, y = 10 + (i / 20) * 2;
        // Each round writes two tiles: the module with an odd rect_id and its call with the next
        // even one, 400 lower. What joins them is i + 1, the module's module_id and the call's
        // first option. The three bracketed values after it match the var_count of 3 in the record
        // below, which refers to the module by its rect_id. The last round uses 19999, 20000 and
        // module 10000.
        std::snprintf(
            tile, sizeof tile,
            R"(%s{"rect_id":%d,"coords":[%g,%g,%g,%g],"command":"module","option":[],"tile_next":null,)"
            R"("tile_prev":null,"box_in":null,"box_next":null,"turtle":null,"module_id":%d},)"
            R"({"rect_id":%d,"coords":[%g,%g,%g,%g],"command":"call","option":[%d,["1"],["2"],["3"]],)"
            R"("tile_next":null,"tile_prev":null,"box_in":null,"box_next":null,"turtle":null,"module_id":null})",
            i ? "," : "", 2 * i + 1, x, y, x + 180, y + 29, i + 1, 2 * i + 2, x, y + 400, x + 180, y + 429,
            i + 1);
        tiles += tile;
        char record[64];
        std::snprintf(record, sizeof record, R"(%s{"rect_id":%d,"var_count":3})", i ? "," : "", 2 * i + 1);
        modules += record;
    }
    return document("", tiles, modules);
}

// A project whose top object holds 150,000 members that nothing reads.
std::string many_members() {
    std::string members, turtle;
    char member[32];
    for (int i = 0; i < 150000; ++i) {
        // Every member keeps its trailing comma, since document() puts the format member right
        // after the last one.
        std::snprintf(member, sizeof member, R"("m%d":0,)", i);
        members += member;
    }
    append_turtle(turtle, 1, 400, 300, 2, "");
    return document(turtle, start_tile(2, 420, 320, 1), "", members);
}

// Writes the shape to a file once, then measures two things in each round: the read alone, and the
// opening on a fresh stage. Only the second becomes the benchmark's time; the read is reported
// through counters.
void open_shape(benchmark::State& state, const std::function<std::string()>& make) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shape.plvx");
    std::size_t size = 0;
    {
        // The text lives only in this block, so megabytes of it are not still held while memory is
        // measured. The stream is a temporary, closed at the end of its statement, so the file is
        // complete before it is read.
        const std::string text = make();
        size = text.size();
        std::ofstream(path.toStdString(), std::ios::binary) << text;
    }
    for (auto _ : state) {
        // The file's part first: read and checked, as every road in does.
        {
            const bench::PeakMemory peak;
            const auto start = std::chrono::steady_clock::now();
            const bool read = project::read_project(path, stage_catalogue()).ok();
            state.counters["read_s"] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.counters["read_peak_over_file"] = peak.bytes() / static_cast<double>(size);
            // A file that is refused shows as 0 here and the run goes on, so look at this counter
            // before trusting the times.
            state.counters["read"] = read;
        }
        MainWindow window;
        Plovix stage(window);
        stage.start({QString()});
        // Events left from the window's start are handled before the clock starts, so they do not
        // count towards opening the file.
        QCoreApplication::processEvents();
        const bench::PeakMemory peak;
        const auto start = std::chrono::steady_clock::now();
        stage.mainmenu->open_file_sub(path);
        // Shown as the window shows it: the canvas hands its changes over, then one paint.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["open_s"] = seconds;
        state.counters["file_MB"] = static_cast<double>(size) / 1e6;
        state.counters["peak_over_file"] = peak.bytes() / static_cast<double>(size);
        // These counts show whether the shape really reached the stage: many_turtles writes 40,000
        // turtles and as many tiles, modules_and_calls 20,000 tiles and no turtle.
        state.counters["turtles"] = static_cast<double>(stage.program().turtles.size());
        state.counters["tiles"] = static_cast<double>(stage.program().tiles.size());
    }
}

void BM_Open150000DistinctColours(benchmark::State& state) {
    open_shape(state, distinct_colours);
}
void BM_Open40000Turtles(benchmark::State& state) {
    open_shape(state, many_turtles);
}
void BM_Open10000ModulesWith10000Calls(benchmark::State& state) {
    open_shape(state, modules_and_calls);
}
void BM_Open150000MemberObject(benchmark::State& state) {
    open_shape(state, many_members);
}
// UseManualTime goes with the SetIterationTime call in open_shape; without it the window's
// construction and the separate read would be timed too. The counters are overwritten in each
// round, so with more iterations only the last round's would remain.
BENCHMARK(BM_Open150000DistinctColours)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open40000Turtles)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open10000ModulesWith10000Calls)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open150000MemberObject)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

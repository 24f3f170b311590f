// Project files at size: a turtle with 1,200,000 pen marks opened (read, checked, rebuilt
// and shown) and saved, with the program's resident memory per mark while it is shown; and a
// project of 1,000 tiles opened.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>

#include "forms/catalogue.h"
#include "menus/main_menu.h"
#include "menus/plovix.h"
#include "project/project_file.h"
#include "stage/main_window.h"
#include "stage/workspace.h"

using namespace plovix;
using Clock = std::chrono::steady_clock;

namespace {

// Measures opening and saving through the main menu's own calls, on project files made here.
// many_marks and many_tiles fill plain document records, write turns them into a file before any
// timing, and the benchmarks open that file in a started stage. Memory comes from the resident
// size that Linux gives in /proc/self/status, read before and after opening.
long resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The line looks like "VmRSS:   1234 kB": 6 skips the label, and stol passes over the spaces
    // and stops at the unit, giving 1234.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One turtle that walked a long spiral of short segments: every mark a distinct key.
project::Document many_marks(std::size_t count) {
    project::Document d;
    d.version = "2.0";
    // The 2 is the start tile's id and the 1 the turtle's own; the start tile added below carries
    // the same two numbers, which ties them together.
    project::TurtleRecord t{1, 600, 300, std::int64_t{-90}, 2, {}, "red"};
    t.penline.reserve(count);
    double x = 600, y = 300, angle = 0;
    for (std::size_t i = 0; i < count; ++i) {
        angle += 0.37;
        // The step grows from 1 to about 301 over 20,000 segments and then starts again at 1.
        const double r = 1 + static_cast<double>(i % 20000) * 0.015;
        // Rounded to two decimals, so 600.9323 is stored as 600.93. The next segment starts from
        // the rounded point, which keeps the ends joined exactly.
        const double nx = std::round((x + std::cos(angle) * r) * 100) / 100;
        const double ny = std::round((y + std::sin(angle) * r) * 100) / 100;
        // A child changes the pen colour now and then, not at every step.
        t.penline.push_back({{x, y, nx, ny}, (i / 5000) % 3 ? "blue" : "red"});
        x = nx;
        y = ny;
    }
    d.turtles.push_back(std::move(t));
    project::TileRecord start;
    start.rect_id = 2;
    start.coords = {620, 320, 800, 349};
    start.command = "start";
    start.turtle = 1;
    d.tiles.push_back(start);
    return d;
}

project::TileRecord tile(project::Id id, std::vector<double> coords, std::string command,
                         project::Option option) {
    // Sets only what every tile needs; the links to other tiles are left for the caller to fill
    // in.
    project::TileRecord record;
    record.rect_id = id;
    record.coords = std::move(coords);
    record.command = std::move(command);
    record.option = std::move(option);
    return record;
}

// 1,000 tiles: 100 free chains, each a repeat holding eight moves, with a right after it.
project::Document many_tiles() {
    project::Document d;
    d.version = "2.0";
    project::Id id = 1;
    // Each round makes 1 + 8 + 1 = 10 tiles, so the ids run from 1 to 10 in the first chain and
    // from 11 in the second. The chains stand ten to a row: chain 23 is in column 3 of row 2, at x
    // = 445 and y = 130.
    for (int chain = 0; chain < 100; ++chain) {
        const double x = 220 + (chain % 10) * 75, y = 10 + (chain / 10) * 60;
        project::TileRecord repeat = tile(id++, {x, y, x + 180, y + 54}, "repeat", {"3"});
        std::vector<project::TileRecord> inside;
        for (int i = 0; i < 8; ++i) {
            project::TileRecord move = tile(id++, {x + 20, y + 25, x + 200, y + 54}, "move", {"5"});
            move.box_in = repeat.rect_id;
            // Only the first move is named by the repeat; each later one is linked with the move
            // before it, in both directions.
            if (inside.empty()) {
                repeat.box_next = move.rect_id;
            } else {
                move.tile_prev = inside.back().rect_id;
                inside.back().tile_next = move.rect_id;
            }
            inside.push_back(move);
        }
        project::TileRecord right = tile(id++, {x, y + 60, x + 180, y + 89}, "right", {"90"});
        right.tile_prev = repeat.rect_id;
        repeat.tile_next = right.rect_id;
        d.rep_variables.push_back({"V" + std::to_string(chain), std::int64_t{0}, repeat.rect_id});
        // The document takes a copy, so the repeat goes in only now that box_next and tile_next
        // are both set.
        d.tiles.push_back(repeat);
        d.tiles.insert(d.tiles.end(), inside.begin(), inside.end());
        d.tiles.push_back(right);
    }
    return d;
}

void write(const QString& path, const project::Document& d) {
    const std::string text = project::write_document(d);
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

void BM_OpenAndSave1200000PenMarks(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("marks.plvx");
    write(path, many_marks(1'200'000));
    for (auto _ : state) {
        MainWindow window;
        Plovix stage(window);
        stage.start({QString()});
        // Gives freed heap memory back to the system before the size is read, here and again after
        // opening. Otherwise what building and writing the file left behind would blur the
        // difference.
        malloc_trim(0);
        const long before = resident_kib();
        auto start = Clock::now();
        const auto read_start = Clock::now();
        // A separate read whose document is dropped at once; it gives the cost of reading and
        // checking alone and is not part of open_s.
        const bool read = project::read_project(path, stage_catalogue()).ok();
        state.counters["read_and_check_s"] = seconds_since(read_start);
        state.counters["read"] = read;
        // Started afresh, so that open_s covers open_file_sub, showing the window and the first
        // painting. rebuilt_s is the same clock read right after open_file_sub.
        start = Clock::now();
        stage.mainmenu->open_file_sub(path);
        state.counters["rebuilt_s"] = seconds_since(start);
        window.show();
        // Paints at once, without waiting for the event loop, so that drawing the marks falls
        // within the time.
        stage.canvas().widget()->repaint();
        QCoreApplication::processEvents();
        const double open = seconds_since(start);
        malloc_trim(0);
        const long shown = resident_kib();
        program::Program& p = stage.program();
        const std::size_t marks = p.turtle(p.turtles.front())->penline->size();
        start = Clock::now();
        const bool saved = stage.mainmenu->save();
        const double save = seconds_since(start);
        state.SetIterationTime(open);
        state.counters["marks"] = static_cast<double>(marks);
        state.counters["open_s"] = open;
        state.counters["save_s"] = save;
        state.counters["saved"] = saved;
        // The first figure spreads the whole program's memory over the marks, the second only the
        // growth since before opening: 120,000 KiB more for 1,200,000 marks would be 102.4 bytes
        // each.
        state.counters["program_bytes_per_mark"] = shown * 1024.0 / static_cast<double>(marks);
        state.counters["opened_bytes_per_mark"] = (shown - before) * 1024.0 / static_cast<double>(marks);
    }
}
BENCHMARK(BM_OpenAndSave1200000PenMarks)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Open1000Tiles(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tiles.plvx");
    write(path, many_tiles());
    // One stage serves all five iterations: the first opens the file on the freshly started stage,
    // the others over the same project already open. The window is not shown here.
    MainWindow window;
    Plovix stage(window);
    stage.start({QString()});
    for (auto _ : state) {
        const auto start = Clock::now();
        stage.mainmenu->open_file_sub(path);
        QCoreApplication::processEvents();
        state.SetIterationTime(seconds_since(start));
        state.counters["tiles"] = static_cast<double>(stage.program().tiles.size());
    }
}
BENCHMARK(BM_Open1000Tiles)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

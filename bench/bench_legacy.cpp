// The legacy reader at size: a protocol-4 stream of one turtle with 1,200,000 pen marks
// (about 49 MB, as the older program wrote it: a map from tuples of four floats to memoized
// colour strings) converted to its project document, with the peak memory it takes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "fake_desktop.h"
#include "memory.h"
#include "menus/main_menu.h"
#include "menus/plovix.h"
#include "pickle_stream.h"
#include "platform/dialogs.h"
#include "project/legacy_reader.h"
#include "stage/main_window.h"
#include "stage/workspace.h"

namespace {

using plovix::testing::Pickle;

std::string legacy_stream(std::size_t marks) {
    Pickle p;
    p.op(']');  // [version, turtles, tiles, variables, parameters]
    p.memoize();
    p.op('(');
    p.text("2.0");
    p.op(']');  // turtles
    p.memoize();
    p.op(']');  // the turtle
    p.memoize();
    p.op('(');
    p.integer(1);
    p.real(600);
    p.real(300);
    p.op(0x86);
    p.memoize();
    p.integer(-90);
    p.integer(2);
    p.op('}');  // the pen map
    p.memoize();
    unsigned blue = 0, red = 0;
    double x = 600, y = 300, angle = 0;
    for (std::size_t i = 0; i < marks; ++i) {
        if (i % 1000 == 0) p.op('(');
        angle += 0.37;
        const double r = 1 + static_cast<double>(i % 20000) * 0.015;
        const double nx = std::round((x + std::cos(angle) * r) * 100) / 100;
        const double ny = std::round((y + std::sin(angle) * r) * 100) / 100;
        p.op('(');
        p.real(x);
        p.real(y);
        p.real(nx);
        p.real(ny);
        p.op('t');
        p.memoize();
        const bool is_red = (i / 5000) % 3 == 0;
        unsigned& slot = is_red ? red : blue;
        if (slot == 0) {
            p.text(is_red ? "red" : "blue");
            slot = p.memo - 1;
        } else {
            p.get(slot);
        }
        if (i % 1000 == 999 || i + 1 == marks) p.op('u');
        x = nx;
        y = ny;
    }
    p.text("red");
    p.op('e');  // the turtle's elements
    p.op('a');  // the turtle into the turtles
    p.op(']');  // tiles: the start tile
    p.memoize();
    p.op('(');
    p.integer(2);
    p.op('(');
    p.real(620);
    p.real(320);
    p.real(800);
    p.real(349);
    p.op('t');
    p.text("start");
    p.op(']');
    p.op('N');
    p.op('N');
    p.op('N');
    p.op('N');
    p.integer(1);
    p.op('N');
    p.op('l');
    p.op('a');
    p.op(']');  // loop variables
    p.op(']');  // module parameters
    p.op('e');
    p.op('.');
    return p.bytes;
}

// The same stream converted by a plain Python reader and writer (bench/legacy_convert.py), in
// seconds from start to end; 0 when Python cannot run here.
double python_seconds(const std::string& bytes) {
    QTemporaryDir dir;
    const QString in = dir.filePath("old.plvs"), out = dir.filePath("old.plvx");
    std::ofstream(in.toStdString(), std::ios::binary) << bytes;
    QProcess python;
    const auto start = std::chrono::steady_clock::now();
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(PLOVIX_SOURCE_DIR "/bench/legacy_convert.py"), in, out});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) return 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ConvertLegacy1200000PenMarks(benchmark::State& state) {
    const std::string bytes = legacy_stream(1'200'000);
    // Python first, so that both convert the stream from a warm disk cache.
    state.counters["python_s"] = python_seconds(bytes);
    for (auto _ : state) {
        const plovix::bench::PeakMemory peak;
        const auto start = std::chrono::steady_clock::now();
        plovix::project::Result<std::string> document = plovix::project::convert_legacy(bytes);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
        state.counters["ok"] = document.ok();
        state.counters["document_MB"] = document ? static_cast<double>(document.value().size()) / 1e6 : 0;
        state.counters["convert_s"] = seconds;
        state.counters["of_python"] =
            state.counters["python_s"] > 0 ? seconds / state.counters["python_s"] : 0;
        state.counters["peak_over_file"] = peak.bytes() / static_cast<double>(bytes.size());
    }
}
BENCHMARK(BM_ConvertLegacy1200000PenMarks)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Says OK to the legacy question and nothing else.
class ConfirmLegacy : public plovix::testing::ScriptedDialogs {
public:
    bool ask_ok_cancel(QWidget*, const std::string&, const std::string&) override { return true; }
};

void BM_OpenLegacy1200000PenMarks(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("drawing.plvs");
    {
        const std::string bytes = legacy_stream(1'200'000);
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    }
    for (auto _ : state) {
        plovix::MainWindow window;
        plovix::Plovix stage(window);
        ConfirmLegacy dialogs;
        stage.mainmenu->dialogs = &dialogs;
        stage.start({QString()});
        const auto start = std::chrono::steady_clock::now();
        stage.mainmenu->open_file_sub(path);
        stage.canvas().widget()->repaint();
        QCoreApplication::processEvents();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["open_s"] = seconds;
        const plovix::program::Program& p = stage.program();
        state.counters["marks"] = static_cast<double>(p.turtle(p.turtles.front())->penline->size());
    }
}
BENCHMARK(BM_OpenLegacy1200000PenMarks)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// A class's projects in one command: 30 files of 1,000 tiles and 10,000 marks each, summarised
// and put on a contact sheet with their runs, every file on its own processor; the time and
// the memory's peak beside one file alone.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <sstream>

#include "forms/classroom.h"
#include "large_project.h"
#include "memory.h"
#include "program/document.h"
#include "project/project_file.h"
#include "views/font_measure.h"

using namespace plovix;
using program::Id;

namespace {

// One pupil's project: a turtle whose program is 1,000 tiles of pen, steps and turns, with a
// drawing of 10,000 marks already made.
std::string pupil_project() {
    FontMeasure measure;
    program::Program p(measure);
    const Id t = program::new_turtle(p, 500, 300, "blue").id;
    Id last = testing::add_tile(p, p.turtle(t)->sttile, Command::pendown, {"red"});
    for (int i = 1; i < 1000; ++i)
        last = testing::add_tile(p, last, i % 2 ? Command::move : Command::right, {i % 2 ? "3" : "7"});
    bench::add_spiral(p.turtle(t)->pen(), 10000, 500, 300, 0.01, 20, 0.02, "green");
    return project::write_document(program::snapshot(p));
}

void BM_ClassOf30(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string text = pupil_project();
    QStringList files;
    for (int i = 0; i < 30; ++i) {
        files << dir.filePath(QStringLiteral("pupil%1.plvx").arg(i + 1));
        project::file_system().write(files.back(), text);
    }
    using Clock = std::chrono::steady_clock;
    auto timed = [](const QStringList& args, double& peak_mb) {
        std::ostringstream out, err;
        bench::PeakMemory peak;
        const auto start = Clock::now();
        run_classroom(args, out, err);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        peak_mb = peak.bytes() / (1024.0 * 1024.0);
        return seconds;
    };
    double summary_s = 0, sheet_s = 0, one_s = 0, pdf_s = 0, summary_mb = 0, sheet_mb = 0, one_mb = 0,
           pdf_mb = 0;
    for (auto _ : state) {
        summary_s = timed(QStringList{"--summary", dir.filePath("class.csv"), "--run"} + files, summary_mb);
        pdf_s = timed(QStringList{"--export-dir", dir.filePath("pdfs"), "--format", "pdf", "--run"} + files,
                      pdf_mb);
        sheet_s = timed(QStringList{"--sheet", dir.filePath("class.png"), "--run"} + files, sheet_mb);
        one_s = timed({"--sheet", dir.filePath("one.png"), "--run", files.front()}, one_mb);
    }
    state.counters["summary_run_s"] = summary_s;
    state.counters["sheet_run_s"] = sheet_s;
    state.counters["one_file_sheet_s"] = one_s;
    state.counters["pdf_dir_run_s"] = pdf_s;
    state.counters["pdf_dir_peak_mb"] = pdf_mb;
    state.counters["summary_peak_mb"] = summary_mb;
    state.counters["sheet_peak_mb"] = sheet_mb;
    state.counters["one_file_peak_mb"] = one_mb;
    state.counters["file_kb"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_ClassOf30)->Iterations(1)->Unit(benchmark::kMillisecond);

// A whole school year's sheet: 3,000 small drawings on one PNG. Each picture goes into the
// sheet as it arrives, so the peak is the sheet and the pictures in hand.
void BM_SheetOf3000(benchmark::State& state) {
    QTemporaryDir dir;
    FontMeasure measure;
    program::Program p(measure);
    const Id t = program::new_turtle(p, 500, 300, "blue").id;
    bench::add_spiral(p.turtle(t)->pen(), 200, 500, 300, 0.05, 20, 0.1, "green");
    const std::string text = project::write_document(program::snapshot(p));
    QStringList files;
    for (int i = 0; i < 3000; ++i) {
        files << dir.filePath(QStringLiteral("pupil%1.plvx").arg(i + 1));
        project::file_system().write(files.back(), text);
    }
    double seconds = 0, peak_mb = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        bench::PeakMemory peak;
        const auto start = std::chrono::steady_clock::now();
        run_classroom(QStringList{"--sheet", dir.filePath("school.png")} + files, out, err);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peak_mb = peak.bytes() / (1024.0 * 1024.0);
    }
    state.counters["sheet_s"] = seconds;
    state.counters["sheet_peak_mb"] = peak_mb;
}
BENCHMARK(BM_SheetOf3000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

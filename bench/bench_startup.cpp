// Start-up: from starting the program to its window shown with the first turtle. Two parts
// are measured: the process and Qt coming up (the real program, with --help, which loads
// every library and exits), and the stage being built and shown with its first turtle
// (in this process, on the offscreen platform). The update check is not on that path.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <chrono>
#include <cstdlib>

#include "menus/plovix.h"
#include "stage/main_window.h"
#include "stage/stage.h"
#include "stage/workspace.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartUp(benchmark::State& state) {
    const QString program = QCoreApplication::applicationDirPath() + "/../plovix";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Built in place: GCC 12 warns falsely about prepending to a temporary.
        std::string command = "'";
        command += program.toStdString();
        command += "' --help > /dev/null";
        const int code = QFileInfo::exists(program) ? std::system(command.c_str()) : -1;
        const double process = seconds_since(start);
        start = std::chrono::steady_clock::now();
        plovix::MainWindow window;
        plovix::Plovix stage(window);
        stage.stage->check_for_updates = false;
        stage.start({});  // shows the window and places the first turtle
        const double shown = seconds_since(start);
        state.SetIterationTime(process + shown);
        state.counters["process_and_qt_s"] = process;
        state.counters["stage_shown_s"] = shown;
        state.counters["total_s"] = process + shown;
        state.counters["turtles"] = static_cast<double>(stage.program().turtles.size());
        state.counters["program_ran"] = code == 0;
    }
}
BENCHMARK(BM_StartUp)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

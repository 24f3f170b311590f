// Benchmarks run inside one Qt application on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "project/allocator.h"

int main(int argc, char** argv) {
    // As the program does: a benchmark measures its memory.
    plovix::project::return_large_blocks();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PLOVIX_NO_UPDATE_CHECK", "1");
    // Settings and recovery copies of the benchmarks' stages stay out of the user's folders.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The program on a real X display (Xvfb), each figure beside a bare Qt window of the same
// size doing the least the same way (plovix_window_bench): milliseconds a pass of a run at
// Normal over 1,500 passes, and the time from the command to the window shown. Both kinds
// run alternately, each in a fresh process, so that the machine's drift falls on both.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// An X server of its own for the benchmarks' windows, ended with them.
class Display {
public:
    Display() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) return;
        for (int number = 90; number < 99 && name.isEmpty(); ++number) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) continue;
            m_server.start(
                xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            for (int wait = 0; wait < 100; ++wait) {
                if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
                    name = QStringLiteral(":%1").arg(number);
                    break;
                }
                QThread::msleep(50);
            }
        }
    }
    ~Display() {
        m_server.terminate();
        m_server.waitForFinished(3000);
    }
    QString name;

private:
    QProcess m_server;
};

// Runs the helper on the display; its output, or nothing when it failed.
QString helper(const Display& display, const QStringList& args, double* seconds = nullptr) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display.name);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("PLOVIX_NO_UPDATE_CHECK"), QStringLiteral("1"));
    // Settings and recovery copies stay out of the user's folders, and a run's recovery copy
    // out of the next start: each process has a home of its own.
    QTemporaryDir home;
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/plovix_window_bench"), args);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return {};
    if (seconds) *seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_PassInARealWindow(benchmark::State& state) {
    const Display display;
    if (display.name.isEmpty()) return state.SkipWithError("no Xvfb");
    for (auto _ : state) {
        std::vector<double> bare, ours;
        for (int round = 0; round < 3; ++round) {
            bare.push_back(helper(display, {"run", "bare", "1500"}).toDouble());
            ours.push_back(helper(display, {"run", "plovix", "1500"}).toDouble());
        }
        state.SetIterationTime(median(ours) / 1000 * 1500);
        state.counters["ms_per_pass"] = median(ours);
        state.counters["bare_ms_per_tick"] = median(bare);
        state.counters["over_bare"] = median(bare) > 0 ? median(ours) / median(bare) : 0;
    }
}
BENCHMARK(BM_PassInARealWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartUpOnARealDisplay(benchmark::State& state) {
    const Display display;
    if (display.name.isEmpty()) return state.SkipWithError("no Xvfb");
    for (auto _ : state) {
        std::vector<double> bare, ours;
        for (int round = 0; round < 7; ++round) {
            double b = 0, o = 0;
            helper(display, {"start", "bare"}, &b);
            helper(display, {"start", "plovix"}, &o);
            bare.push_back(b);
            ours.push_back(o);
        }
        state.SetIterationTime(median(ours));
        state.counters["shown_s"] = median(ours);
        state.counters["bare_shown_s"] = median(bare);
        state.counters["over_bare"] = median(bare) > 0 ? median(ours) / median(bare) : 0;
    }
}
BENCHMARK(BM_StartUpOnARealDisplay)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

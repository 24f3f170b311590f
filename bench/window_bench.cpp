// Timings that need a real window on a real X display, made beside a bare Qt window of the
// same size doing the least the same way, so that what the display itself costs is seen:
//
//   plovix_window_bench start bare|plovix   shows the window and ends once it is painted
//   plovix_window_bench run bare|plovix N   N ticks of a precise 1 ms timer, a small repaint
//                                           each (bare), or a run of N passes at Normal
//                                           (plovix); prints the milliseconds per tick
//
// The benchmarks in bench_window.cpp start it under Xvfb and measure it from outside.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "menus/plovix.h"
#include "program/interpreter.h"
#include "program_builder.h"
#include "project/allocator.h"
#include "stage/main_window.h"
#include "stage/runner.h"
#include "stage/stage.h"
#include "stage/workspace.h"

using namespace plovix;

namespace {

// The size of the program's window on a display with nothing else.
constexpr QSize kWindow(1000, 680);

// Ends the program once a widget's first paint has been handed to the display.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    bool m_seen = false;
};

// A widget that paints a small square where the tick moved it, as a turtle's step does.
class Ticker : public QWidget {
public:
    int ticks = 0;
    QPoint at{100, 100};

    void tick() {
        ++ticks;
        const QRect before(at, QSize(6, 6));
        at = QPoint(100 + ticks % 600, 100 + (ticks / 600) % 400);
        update(before.united(QRect(at, QSize(6, 6))));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        painter.fillRect(QRect(at, QSize(6, 6)), Qt::blue);
    }
};

int start(bool bare) {
    FirstPaint first;
    if (bare) {
        Ticker window;
        window.resize(kWindow);
        window.installEventFilter(&first);
        window.show();
        return QApplication::exec();
    }
    MainWindow window;
    Plovix plovix(window);
    plovix.stage->check_for_updates = false;
    window.installEventFilter(&first);
    plovix.start({});
    return QApplication::exec();
}

double run_bare(int ticks) {
    Ticker window;
    window.resize(kWindow);
    window.show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    QElapsedTimer clock;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        window.tick();
        if (window.ticks == ticks) QCoreApplication::exit(0);
    });
    // Shown first, as the program's window is before a child presses start.
    QTimer::singleShot(200, [&] {
        clock.start();
        timer.start();
    });
    QApplication::exec();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6 / ticks;
}

double run_plovix(int passes) {
    MainWindow window;
    Plovix plovix(window);
    plovix.stage->check_for_updates = false;
    plovix.start({});
    // A turtle walking circles of one-pixel steps with its pen down: a move and a turn each
    // round, one tile a pass.
    program::Program& p = plovix.program();
    const program::Id t = p.turtles.front();
    using testing::add_tile;
    const program::Id pen = add_tile(p, p.turtle(t)->sttile, Command::pendown, {"blue"});
    const program::Id box = add_tile(p, pen, Command::repeat, {std::to_string(passes / 2)});
    add_tile(p, add_tile(p, box, Command::move, {"1"}, true), Command::right, {"1"});
    plovix.canvas().process_events();
    Runner& runner = plovix.stage->runner();
    QElapsedTimer clock;
    QTimer::singleShot(200, [&] {
        clock.start();
        runner.start_all();
    });
    std::uint64_t made = 0;
    // The run's end: no turtle left with a tile to carry out.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (clock.isValid() && !runner.running()) QCoreApplication::exit(0);
    });
    watch.start(5);
    QApplication::exec();
    made = runner.passes;
    return static_cast<double>(clock.nsecsElapsed()) / 1e6 / static_cast<double>(made ? made : 1);
}

}  // namespace

int main(int argc, char** argv) {
    project::return_large_blocks();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("start")) return start(args[2] == QLatin1String("bare"));
    if (args.size() >= 4 && args[1] == QLatin1String("run")) {
        const int n = args[3].toInt();
        const double ms = args[2] == QLatin1String("bare") ? run_bare(n) : run_plovix(n);
        std::printf("%.4f\n", ms);
        return 0;
    }
    std::fprintf(stderr, "usage: plovix_window_bench start bare|plovix | run bare|plovix N\n");
    return 2;
}

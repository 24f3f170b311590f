// Plovix: a turtle-graphics programming environment for children.

#include <QApplication>
#include <QCoreApplication>
#include <iostream>

#include "stage/command_line.h"
#include "stage/main_window.h"
#include "stage/stage.h"

namespace {

QStringList arguments(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The forms for teachers and scripts run without a window or a display.
    {
        QCoreApplication tool(argc, argv);
        if (const auto code = plovix::run_command_line(arguments(argc, argv), std::cout, std::cerr))
            return *code;
    }
    if (plovix::is_headless_form(arguments(argc, argv))) {
        // Projects run and drawings export without a window or a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication headless(argc, argv);
        return plovix::run_headless(arguments(argc, argv), std::cerr);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plovix"));
    plovix::MainWindow window;
    plovix::Stage stage(window);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    // For schools that forbid calls home (PLOVIX_NO_UPDATE_CHECK=1 does the same).
    if (args.removeAll(QStringLiteral("--no-update-check")) > 0) stage.check_for_updates = false;
    stage.start(args);
    return QApplication::exec();
}

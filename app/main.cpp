// Plovix: a turtle-graphics programming environment for children.

#include <QApplication>
#include <QCoreApplication>
#include <iostream>
#include <optional>

#include "forms/classroom.h"
#include "forms/command_line.h"
#include "menus/plovix.h"
#include "project/allocator.h"
#include "project/file_names.h"
#include "stage/main_window.h"

namespace {

// The arguments as the system gave them: a file name that is not UTF-8 still names its file.
QStringList arguments(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << plovix::project::decode_name(QByteArray(argv[i]));
    return args;
}

}  // namespace

int main(int argc, char* argv[]) {
    plovix::project::return_large_blocks();
    const QStringList args = arguments(argc, argv);
    if (plovix::is_headless_form(args)) {
        // Projects run and drawings export without a window or a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication headless(argc, argv);
        if (const auto code = plovix::run_classroom(args, std::cout, std::cerr)) return *code;
        return plovix::run_headless(args, std::cerr);
    }
    // The forms for teachers and scripts run without a window or a display.
    {
        QCoreApplication tool(argc, argv);
        if (const auto code = plovix::run_command_line(args, std::cout, std::cerr)) return *code;
    }
    QApplication app(argc, argv);
    QStringList files = args;
    // A palette for this lesson, for this start only.
    std::optional<QString> lesson;
    if (const qsizetype at = files.indexOf(QStringLiteral("--palette")); at >= 0 && at + 1 < files.size()) {
        lesson = files[at + 1];
        files.remove(at, 2);
    }
    // The interface's language for this start only; "pseudo" tests the translations.
    std::optional<QString> language;
    if (const qsizetype at = files.indexOf(QStringLiteral("--language")); at >= 0 && at + 1 < files.size()) {
        language = files[at + 1];
        files.remove(at, 2);
    }
    QApplication::setApplicationName(QStringLiteral("Plovix"));
    plovix::MainWindow window;
    plovix::Plovix plovix(window);
    // For schools that forbid calls home (PLOVIX_NO_UPDATE_CHECK=1 does the same).
    if (files.removeAll(QStringLiteral("--no-update-check")) > 0) plovix.stage->check_for_updates = false;
    // Taken with the other settings once the window shows.
    plovix.mainmenu->view->lesson_override = lesson;
    if (language) plovix.use_language(*language);
    plovix.start(files);
    return QApplication::exec();
}

// Plovix: a turtle-graphics programming environment for children.

#include <QApplication>

#include "stage/main_window.h"
#include "stage/stage.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plovix"));
    plovix::MainWindow window;
    plovix::Stage stage(window);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    stage.start(args);
    return QApplication::exec();
}

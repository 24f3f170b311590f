/*
 * Builds the window's menu bar, whose exit action runs exit_plovix: the message items are hidden
 * first, then the window is closed.
 */
#include "app/main_menu.h"

#include <QMenu>
#include <QMenuBar>

#include "app/main_window.h"
#include "app/workspace.h"
#include "common/constants.h"

namespace plovix {

MainMenu::MainMenu(MainWindow& window) : root(window) {
    menutop = new QMenuBar(&root);
    file_menu = menutop->addMenu(QString::fromStdString(vocab::MSG("file")));
    QAction* quit = file_menu->addAction(QString::fromStdString(vocab::MSG("exit")));
    QObject::connect(quit, &QAction::triggered, [this] { exit_plovix(); });
    about_menu = menutop->addMenu(QString::fromStdString(vocab::MSG("help")));
    root.setMenuBar(menutop);
}

void MainMenu::hide_all() {
    // canvas stays null until the stage sets it, so a quit before then skips the hiding and still
    // closes the window.
    if (!canvas) return;
    for (platform::ItemId id : {canvas->msgtx, canvas->msgbox1, canvas->msgbox2})
        canvas->configure_item(id, platform::Opt().set_hidden(true));
    canvas->process_events();
}

void MainMenu::exit_plovix() {
    hide_all();
    root.close_now();
}

}  // namespace plovix

#pragma once

// The project-level controller: the window's menu bar and the commands that act on the
// whole project.

#include <QPointer>

class QMenu;
class QMenuBar;

namespace plovix {

class MainWindow;
class MenuBar;
class Workspace;

class MainMenu {
public:
    explicit MainMenu(MainWindow& root);

    MainWindow& root;
    Workspace* canvas = nullptr;  // set by the stage once the canvas exists
    MenuBar* menubar = nullptr;   // set by the stage once the toolbar exists
    QPointer<QMenuBar> menutop;
    QPointer<QMenu> file_menu;
    QPointer<QMenu> about_menu;

    /// Quits: the window closes and the program ends.
    void exit_plovix();
    /// Hides the message tile (and the pads, once they exist), then lets the window redraw.
    void hide_all();
};

}  // namespace plovix

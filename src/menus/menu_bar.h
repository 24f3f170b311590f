#pragma once

// The toolbar: the strip of picture buttons between the menu bar and the stage.

#include <QPointer>

class QFrame;

namespace plovix {

class MainMenu;
class MainWindow;
class Workspace;

class MenuBar {
public:
    MenuBar(MainWindow& root, MainMenu& mainmenu);

    MainWindow& root;
    MainMenu& mainmenu;
    Workspace* canvas = nullptr;  // set by the stage once the canvas exists
    QPointer<QFrame> menuroot;    // the white outer frame, as wide as the window
    QPointer<QFrame> menu1;       // the "LightCyan2" strip that holds the buttons
};

}  // namespace plovix

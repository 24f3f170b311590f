#pragma once

// The project-level controller: the window's menu bar and the commands that act on the
// whole project.

#include <QPointer>
#include <cstdint>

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
    /// Hides the message tile and the four pads, then lets the window redraw.
    void hide_all();

    /// The run loop: passes in which every running turtle takes one step, until no turtle
    /// runs. Each pass lets the window handle its events and begins at least 1 ms after the
    /// one before. Entered only while canvas.loopstatus is false.
    void main_loop();
    /// Draws the grid of dashed guide lines every 50 pixels, right of the palette while the
    /// script view is on, beneath everything else.
    void grid_on();
    /// Removes the grid.
    void grid_off();
    /// Lowers the grid lines beneath every drawing.
    void grid_lower();
    /// Brings every tile's variable displays and the palette's if template in line with the
    /// parameter view (canvas.parashow, as the caller set it).
    void para_on();
    void para_off();
    /// Passes made by every run loop so far (the benchmarks read it).
    std::uint64_t passes = 0;
};

}  // namespace plovix

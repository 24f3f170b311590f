#pragma once

// The stage: builds the window's content (menu bar, toolbar, canvas), hangs the workspace
// context on the canvas, and owns the message tile and the reactions to a click on the
// surface and to a resize.

#include <QStringList>
#include <memory>
#include <string>

#include "platform/canvas.h"

namespace plovix {

class MainMenu;
class MainWindow;
class MenuBar;
class Flap;
class PadNum;
class PadNumIf;
class PadColor;
class PadModule;
class Workspace;
class UpdateCheck;

class Stage {
public:
    /// Builds everything inside `window`; the window is shown by `start`.
    explicit Stage(MainWindow& window);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    /// Shows the window and lets it take its real size, then acts on the command line
    /// (`args` without the program's name).
    void start(const QStringList& args);

    /// Shows the message tile: `text` on a yellow box with a grey shadow, its left-middle
    /// point at (x, y + 20). A new message replaces the one shown.
    void msgtile(double x, double y, const std::string& text);
    /// The surface's click handler: closes the message tile unless a latch keeps it.
    void on_canvas_clicked(const platform::CanvasEvent& event);
    /// The surface's resize handler.
    void on_resize(const platform::CanvasEvent& event);
    /// Files dropped on the window: the first is opened as a project, when it is a file.
    void on_drop(const QStringList& files);
    /// The display scale: the screen's pixels for each of the window's (canvas.ratex, ratey).
    void setdsprate();

    /// Whether start-up asks the web site for the latest version (the command line's
    /// --no-update-check and PLOVIX_NO_UPDATE_CHECK=1 turn it off).
    bool check_for_updates = true;
    std::unique_ptr<UpdateCheck> update;

    MainWindow& root;
    std::unique_ptr<MainMenu> mainmenu;
    std::unique_ptr<MenuBar> menubar;
    std::unique_ptr<Workspace> canvas;
    std::unique_ptr<Flap> flap;
    std::unique_ptr<PadNum> padnum;
    std::unique_ptr<PadNumIf> padnumif;
    std::unique_ptr<PadColor> padcolor;
    std::unique_ptr<PadModule> padmodule;

private:
    void create_stage_items();
};

}  // namespace plovix

#pragma once

// The stage: the canvas below the toolbar with the program and its views, the palette, the
// pads and the runs' timer; it owns the reactions to a click on the surface and to a resize,
// and the start-up services. The menus above it (Plovix builds both) answer its hooks.

#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "program/program.h"
#include "views/font_measure.h"

namespace plovix {

class MainWindow;
class Flap;
class PadNum;
class PadNumIf;
class PadColor;
class PadModule;
class History;
class Keyboard;
class Recovery;
class Runner;
class RunRings;
class Workspace;
class UpdateCheck;

class Stage {
public:
    /// Builds everything inside `window`, with `toolbar` above the canvas; the window is
    /// shown by `start`.
    Stage(MainWindow& window, QWidget* toolbar);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    /// Shows the window and lets it take its real size, then acts on the command line
    /// (`args` without the program's name).
    void start(const QStringList& args);

    /// The surface's click handler: closes the message tile and the pads unless a latch
    /// keeps them.
    void on_canvas_clicked(const platform::CanvasEvent& event);
    /// The surface's resize handler.
    void on_resize(const platform::CanvasEvent& event);
    /// Files dropped on the window: the first is opened as a project, when it is a file.
    void on_drop(const QStringList& files);
    /// Zooms the window (1, 1.25, 1.5 or 2): the stage, the palette, the tiles, the pads, the
    /// toolbar and the menus grow together; the stage keeps its coordinates. At the same
    /// zoom, widgets given new fonts since take it again.
    void set_zoom(double zoom);
    /// The display scale: the screen's pixels for each of the window's (canvas.ratex, ratey).
    void setdsprate();

    /// Whether start-up asks the web site for the latest version (the command line's
    /// --no-update-check and PLOVIX_NO_UPDATE_CHECK=1 turn it off).
    bool check_for_updates = true;
    std::unique_ptr<UpdateCheck> update;

    // What the menus do for the stage: open a project, quit, and show that a run has ended.
    std::function<void(const QString&)> open_project;
    std::function<void()> quit;
    /// The window is shown at its real size: the view settings (zoom, look) can be applied.
    std::function<void()> shown;
    std::function<void()> run_ended;
    /// The runs began, ended, paused, resumed or changed speed.
    std::function<void()> runs_changed;
    /// Offers the work that programs left unsaved when they ended; true when a project was
    /// restored (the stage then holds it, and the command line's project follows it).
    std::function<bool()> restore;

    MainWindow& root;
    FontMeasure measure;
    program::Program program{measure};
    std::unique_ptr<Workspace> canvas;
    std::unique_ptr<Flap> flap;
    std::unique_ptr<PadNum> padnum;
    std::unique_ptr<PadNumIf> padnumif;
    std::unique_ptr<PadColor> padcolor;
    std::unique_ptr<PadModule> padmodule;
    std::unique_ptr<Runner> runner;
    std::unique_ptr<Recovery> recovery;
    std::unique_ptr<History> history;
    std::unique_ptr<RunRings> rings;
    std::unique_ptr<Keyboard> keyboard;

private:
    int m_listening = 0;
};

}  // namespace plovix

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

/// What the stage asks of the window around it: the menus answer (Plovix builds both).
class StageHost {
public:
    virtual ~StageHost() = default;
    /// A project named on the command line or dropped on the window, opened as Open does.
    virtual void open_project(const QString& path) = 0;
    /// The window's close request: Quit, which may ask to save first.
    virtual void quit() = 0;
    /// The window is shown at its real size: the view settings (zoom, look) can be applied.
    virtual void shown() = 0;
    /// The runs began, ended, paused, resumed or changed speed.
    virtual void runs_changed() = 0;
    /// Offers the work that programs left unsaved when they ended; true when a project was
    /// restored (the stage then holds it, and the command line's project follows it).
    virtual bool restore() = 0;
};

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

    /// Whether start-up asks the web site for the latest version (the command line's
    /// --no-update-check and PLOVIX_NO_UPDATE_CHECK=1 turn it off).
    bool check_for_updates = true;

    /// Who answers what the stage asks; none while the stage stands alone (its questions then
    /// go unanswered).
    StageHost* host = nullptr;

    MainWindow& root;
    FontMeasure measure;
    program::Program program{measure};

    // What the window around the stage works with: the canvas with the views, the palette,
    // the pads, the runs, the recovery copies, undo, the rings of a watched run and the keys.
    Workspace& canvas() const { return *m_canvas; }
    Flap& flap() const { return *m_flap; }
    PadNum& padnum() const { return *m_padnum; }
    PadNumIf& padnumif() const { return *m_padnumif; }
    PadColor& padcolor() const { return *m_padcolor; }
    PadModule& padmodule() const { return *m_padmodule; }
    Runner& runner() const { return *m_runner; }
    Recovery& recovery() const { return *m_recovery; }
    History& history() const { return *m_history; }
    RunRings& rings() const { return *m_rings; }
    Keyboard& keyboard() const { return *m_keyboard; }

private:
    std::unique_ptr<Workspace> m_canvas;
    std::unique_ptr<Flap> m_flap;
    std::unique_ptr<PadNum> m_padnum;
    std::unique_ptr<PadNumIf> m_padnumif;
    std::unique_ptr<PadColor> m_padcolor;
    std::unique_ptr<PadModule> m_padmodule;
    std::unique_ptr<Runner> m_runner;
    std::unique_ptr<Recovery> m_recovery;
    std::unique_ptr<History> m_history;
    std::unique_ptr<RunRings> m_rings;
    std::unique_ptr<Keyboard> m_keyboard;
    std::unique_ptr<UpdateCheck> m_update;
    int m_listening = 0;
};

}  // namespace plovix

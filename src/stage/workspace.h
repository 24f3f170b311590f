#pragma once

// The workspace: the stage's canvas with the stage's own items (the insertion pointer, the
// drag shadow, the message tile, the corner label), the grid, the pads and the views of the
// program. It is the host the views ask for the gesture in progress, the pads and the runs.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "program/editing.h"
#include "program/program.h"
#include "views/program_view.h"
#include "views/view_host.h"

namespace plovix {

class Pad;
class PadNum;
class PadNumIf;
class PadColor;
class PadModule;

class Workspace : public platform::Canvas, public ViewHost {
public:
    Workspace(QWidget* parent, program::Program& program);
    ~Workspace() override;

    program::Program& program;
    /// The views of the program's tiles and turtles, made with the workspace.
    std::unique_ptr<ProgramView> views;

    /// The stage's size, held once by the program (whose rules it bounds) and renewed on
    /// every resize.
    int width() const { return static_cast<int>(program.width); }
    int height() const { return static_cast<int>(program.height); }

    // Written by the stage: its own items.
    platform::ItemId tilepointer = 0;  // the insertion pointer while dragging; the step marker
    platform::ItemId tileshadow = 0;   // the drag shadow
    platform::ItemId msgtx = 0;        // the message tile: its text and two boxes
    platform::ItemId msgbox1 = 0;
    platform::ItemId msgbox2 = 0;
    platform::ItemId version = 0;  // the corner label
    bool msgdisp = false;          // the message tile survives the next click on the surface
    program::Id msg_turtle = 0;    // the turtle whose run the message stopped, or none

    /// Draws the grid of dashed guide lines every 50 pixels, right of the palette while the
    /// script view is on, beneath everything else.
    void grid_on();
    /// Removes the grid.
    void grid_off();
    /// Lowers the grid lines beneath every drawing.
    void grid_lower();
    /// The grid's lines, from left to right and then from top to bottom.
    const std::vector<platform::ItemId>& gridline() const { return m_gridline; }

    // The four pads (the fields carry their classes' names); made by the stage.
    plovix::PadNum* PadNum = nullptr;
    plovix::PadNumIf* PadNumIf = nullptr;
    plovix::PadColor* PadColor = nullptr;
    plovix::PadModule* PadModule = nullptr;
    /// The four pads, as made.
    std::vector<plovix::Pad*> pads() const;
    /// Closes every pad without writing; with `keep_just_opened`, a pad opened by the press
    /// being handled stays (once).
    void close_pads(bool keep_just_opened = false);
    /// What a start tile's button does, in the current language, for its tooltip; empty for
    /// any other item.
    QString button_tooltip(platform::ItemId item, double x, double y) const;

    /// Creates the stage's own items (after the palette's, so above them).
    void create_stage_items();
    /// Shows the message tile: `text` on a yellow box with a grey shadow, its left-middle
    /// point at (x, y + 20). A new message replaces the one shown.
    void msgtile(double x, double y, const std::string& text);
    /// Hides the message tile.
    void hide_message();
    /// Hides the insertion pointer, which is also the step marker.
    void hide_tilepointer();
    /// Where a message about box `part` of a tile goes: its lower-right corner.
    program::Point message_point(const program::Notice& notice) const;

    // The host of the views.
    program::Drag& gesture() override { return m_drag; }
    void open_pad(program::Id tile, int part) override;
    void start_runs() override;
    void retire(std::shared_ptr<void> object) override;
    /// What a start button that began a run calls (the stage's runner).
    std::function<void()> on_start_runs;

protected:
    void on_quiescent() override { m_graveyard.clear(); }

private:
    void on_notice(const program::Notice& notice);
    void show_bar(platform::ItemId item, const program::Notice& notice);

    program::Drag m_drag;
    std::vector<platform::ItemId> m_gridline;
    std::vector<std::shared_ptr<void>> m_graveyard;
    int m_listening = 0;
};

}  // namespace plovix

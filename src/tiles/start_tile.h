#pragma once

// A turtle's start tile: the head of the chain that is the turtle's program, with a
// rounded cap and three buttons: start/stop, step and clear.

#include <QPixmap>
#include <string>

#include "tiles/tile.h"

namespace plovix {

class StartTile : public Tile {
public:
    StartTile(Workspace& canvas, std::string command = "start", Option option = {});

    QPixmap ICON_PLAY, ICON_STEP, ICON_CLEAR, ICON_STOP;
    MainTurtle* turtle = nullptr;
    std::string runflg = "waiting";  // "waiting" or "running"
    platform::ItemId start_oval1 = 0, start_oval2 = 0, start_oval3 = 0;
    platform::ItemId start_button1 = 0;  // start/stop
    platform::ItemId start_button2 = 0;  // step
    platform::ItemId start_button3 = 0;  // clear

    void draw_tile(double x, double y, int tile_width) override;
    void draw_tile_bind() override;
    void refresh_tile(double x, double y) override;
    void delete_tile() override;
    void show_tile() override;
    void hide_tile() override;
    /// The base drag, then the turtle is pushed back into the stage if it lies outside; its
    /// link line follows the tile.
    void on_drag_tile(const platform::CanvasEvent& event) override;

    /// The start/stop button: starts the turtle from this tile, or stops it.
    virtual void b_start(const platform::CanvasEvent& event);
    /// The step button: one step of a waiting turtle, with the marker on the next tile.
    virtual void b_step(const platform::CanvasEvent& event);
    /// The clear button: the turtle's drawings go, it faces up and stops where it stands.
    virtual void b_clear(const platform::CanvasEvent& event);
    void show_stepmark();
    /// The button offers start and the link line shows (the turtle waits).
    void set_startimg();
    /// The button offers stop and the link line hides (the turtle runs).
    void set_stopimg();

protected:
    void move_own_items(double dx, double dy) override;

private:
    std::string button_tag(int n) const;
};

}  // namespace plovix

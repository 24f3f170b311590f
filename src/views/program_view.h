#pragma once

// The views of a program: one view for each tile and turtle, made and taken away as the
// program announces its records, each told of the changes to its own record. Views taken off
// the stage wait with the host until no handler can use them (lifetime.h).

#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/canvas.h"
#include "program/program.h"
#include "views/tile_view.h"
#include "views/turtle_view.h"

namespace plovix {

class ViewHost;

class ProgramView {
public:
    ProgramView(platform::Canvas& canvas, program::Program& program, ViewHost& host);
    ~ProgramView();
    ProgramView(const ProgramView&) = delete;
    ProgramView& operator=(const ProgramView&) = delete;

    /// The view of a tile or turtle; none when there is no such record.
    TileView* tile(program::Id id) const;
    TurtleView* turtle(program::Id id) const;
    /// Shows or hides every stage tile (the script view); their variable items are the
    /// program's to refresh.
    void show_tiles(bool shown);
    /// The lower-right corner of a tile's option box (part 0) or argument field, where a
    /// message about it goes; none when the box is not drawn.
    std::optional<program::Point> box_corner(program::Id tile, int part) const;

private:
    void on_notice(const program::Notice& notice);
    void make_tile(program::Id id);
    void make_turtle(program::Id id);
    /// Every view made again, stacked as opening a project stacks them: turtles with their
    /// drawings, then each chain from its head in the order of the tiles.
    void make_everything();
    void forget_tile(program::Id id);
    void forget_turtle(program::Id id);

    platform::Canvas& m_canvas;
    program::Program& m_program;
    ViewHost& m_host;
    int m_listening;
    std::unordered_map<program::Id, std::shared_ptr<TileView>> m_tiles;
    std::unordered_map<program::Id, std::shared_ptr<TurtleView>> m_turtles;
};

}  // namespace plovix

#pragma once

// The views of a program: one view for each tile and turtle, made and taken away as the
// program announces its records, each told of the changes to its own record. Views taken off
// the stage wait with the host until no handler can use them (lifetime.h).

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "program/program.h"
#include "views/tile_view.h"
#include "views/turtle_view.h"

namespace plovix {

class ViewHost;

/// A view on the stage: a tile's or a turtle's.
struct ViewRef {
    bool turtle = false;
    program::Id id = 0;
    bool operator==(const ViewRef&) const = default;
};
/// The stage's views from the bottom to the top, as undo puts them back.
using Stacking = std::vector<ViewRef>;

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

    /// Every tile, the palette's too, in the current look.
    void restyle();
    /// How the stage tiles and the turtles' figures stand above one another now.
    Stacking stacking() const;
    /// Stacks them as `order` says, each view's items together in their own order; views
    /// it does not name go on top. The palette stays above them all.
    void restack(const Stacking& order);

private:
    void on_notice(const program::Notice& notice);
    void make_tile(program::Id id);
    void make_turtle(program::Id id);
    /// Every view made again, stacked as opening a project stacks them: turtles with their
    /// drawings, then each chain from its head in the order of the tiles.
    void make_everything();
    void forget_tile(program::Id id);
    void forget_turtle(program::Id id);
    /// Each stage item of a tile or a figure, with its view.
    std::unordered_map<platform::ItemId, ViewRef> owners() const;

    platform::Canvas& m_canvas;
    program::Program& m_program;
    ViewHost& m_host;
    int m_listening;
    std::unordered_map<program::Id, std::shared_ptr<TileView>> m_tiles;
    std::unordered_map<program::Id, std::shared_ptr<TurtleView>> m_turtles;
};

}  // namespace plovix

#pragma once

// The two box kinds: a repeat tile runs its inner chain as often as its option says and
// counts the passes in a loop variable of its own; an if tile runs it once when its
// condition holds.

#include <string>

#include "tiles/tile.h"

namespace plovix {

class RepTile : public Tile {
public:
    using Tile::Tile;

    std::string varname;         // the loop variable; named when the tile is placed
    platform::ItemId vartx = 0;  // its label
    platform::ItemId vartx_box = 0;

    std::string loop_variable() const override { return varname; }
    void draw_var() override;
    void refresh_varid() override;
    void reset_varid() override;
    void delete_tile() override;
    void rectbgFill() override;
    /// The first candidate name that no loop variable on the stage has.
    std::string get_newvar() const;
    /// The candidate name with index n: D..Z without M, then DD, DE, ... ZZ, then longer.
    static std::string conv_alf(int n);

protected:
    void create_label(const Font& font);
};

/// A repeat tile rebuilt from a project file: its name is given, not chosen.
class RepTile_load : public RepTile {
public:
    RepTile_load(Workspace& canvas, std::string command, Option option, std::string name);
    void draw_var() override;
};

class IfTile : public Tile {
public:
    using Tile::Tile;

    void set_option(const platform::CanvasEvent& event) override;
    void delete_tile() override;
    void rectbgFill() override;
    /// Whether the condition holds for the turtle. A condition without a comparison stops
    /// the turtle without a message; any error makes it false.
    bool condition_holds(MainTurtle& turtle);
};

}  // namespace plovix

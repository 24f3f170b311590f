#pragma once

// A command tile on the stage. The child's program is nothing but tiles and the links
// between them: tiles stack into chains, and a box tile ("repeat", "if") holds a chain of
// its own. A tile owns the canvas items that draw it.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/commands.h"
#include "common/number.h"
#include "platform/canvas.h"

namespace plovix {

class Workspace;
class MainTurtle;

using Option = std::vector<std::string>;

/// An option as tiles and pads show it: its parts joined with nothing between ("A>0").
inline std::string joined(const Option& option) {
    std::string text;
    for (const std::string& part : option)
        text += part;
    return text;
}

class Tile : public std::enable_shared_from_this<Tile> {
public:
    /// Stores the tile's fields; `create` then draws and lays it out.
    Tile(Workspace& canvas, std::string command, Option option);
    virtual ~Tile() = default;
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    /// Makes a tile of class T with its top-left corner at (x, y): constructs it, draws it,
    /// binds its events and lays it out where it stands. It is in no registry yet.
    template <class T, class... Args>
    static std::shared_ptr<T> create(double x, double y, Args&&... args) {
        auto tile = std::make_shared<T>(std::forward<Args>(args)...);
        tile->construct(x, y);
        return tile;
    }

    // The record.
    Workspace& canvas;
    std::string command;  // the command's name, as files write it
    Command cmd;          // the same command as a row of the command table
    Option option;
    Tile* tile_next = nullptr;  // next tile of the same chain
    Tile* tile_prev = nullptr;  // previous tile of the same chain; none for the first tile of any chain
    Tile* box_in = nullptr;     // the box whose inner chain holds this tile
    Tile* box_next = nullptr;   // on a box tile, the first tile of its inner chain
    Tile* orgbox = nullptr;     // the box the tile left at its last press
    int tiletype = 1;           // 2 for a box tile
    int height = 30;
    int width = 180;
    platform::ItemId rect_id = 0;    // the body; also the tile's identity in project files
    platform::ItemId text_id = 0;    // the caption
    platform::ItemId rectbg_id = 0;  // repeat and if tiles: the box's inner background
    platform::ItemId option_id = 0, optionbox_id = 0, optionunit_id = 0;
    std::string tag_tile;         // "tg" + rect_id: every item that reacts as the tile
    std::string tag_option;       // "op" + option_id: the option text and its box
    std::vector<Tile*> movelist;  // the group that moves with the tile during a drag
    std::array<double, 4> pos{};  // the body's coordinates at the last press
    double sx = 0, sy = 0;        // the pointer at the last press or drag event
    std::pair<double, double> shadow_pos{};
    bool deleted = false;  // taken off the stage; the memory may still be in use by a handler

    bool is_box() const { return tiletype == 2; }
    /// The tile's row of the command table.
    const CommandRow& row() const { return command_row(cmd); }
    /// Start and module tiles head their chains: nothing goes above, below or around them.
    bool is_head_kind() const { return row().shape == TileShape::head; }
    /// A repeat tile's loop variable; empty for every other kind.
    virtual std::string loop_variable() const { return {}; }
    /// The module a module tile numbers or a call tile calls; 0 for every other kind.
    virtual int module_number() const { return 0; }
    /// A module tile's parameter names; none for every other kind.
    virtual const std::vector<std::string>* parameters() const { return nullptr; }

    // Drawing and visibility.
    virtual void draw_tile(double x, double y, int tile_width);
    virtual void draw_tile_bind();
    virtual void draw_option(double x, double y);
    virtual void draw_var() {}
    virtual void set_option(const platform::CanvasEvent& event);
    virtual void show_tile();
    virtual void hide_tile();
    /// The loop variables in scope: those of every enclosing box, innermost first.
    std::vector<std::string> find_var(std::vector<std::string> names = {}) const;
    /// The parameters of the module whose body holds the tile, or none.
    std::optional<std::vector<std::string>> find_var_module() const;

    // Layout.
    virtual void refresh_tile(double x, double y);
    /// The single-tile layout's positions at (x, y), without raising or recolouring.
    void place_items(double x, double y);
    /// The caption, unit caption and option box in the current language and fonts (the
    /// language switch); tiles with an option are laid out again where they stand.
    void relabel();
    /// The caption as the tile shows it in the current language.
    virtual std::string caption_text() const;
    void refresh_tile_fixedloc();
    virtual void refresh_varid() {}
    virtual void reset_varid() {}
    virtual void rectbgFill() {}
    /// Lays out the whole top-level structure that holds this tile.
    void refresh_all();

    // Evaluation.
    /// The value of the option (p = 0), or of a call tile's argument p (1 to 3), for the
    /// turtle that runs the tile. Bad operands count as 0, turn the box red, show a message
    /// and set the turtle's error flag; evaluation goes on.
    virtual Number calc_num(MainTurtle& turtle, int p = 0);
    /// The box that shows the option (p = 0) or argument p.
    virtual platform::ItemId argument_box(int p) const { return p == 0 ? optionbox_id : 0; }
    /// Marks the box red, shows the message at its lower-right corner and stops the turtle.
    void report_bad_operand(MainTurtle& turtle, platform::ItemId box);
    /// The option (p = 0) or argument p as texts.
    virtual const Option& operand_option(int p) const {
        (void)p;
        return option;
    }

    // Chains, registries and links.
    Tile* find_lasttile();
    static Tile* find_endtile(const std::vector<Tile*>& group);
    std::shared_ptr<Tile> find_module(int number) const;
    bool find_call() const;
    int set_module_num() const;
    static void reset_box_in(const std::vector<Tile*>& group, Tile* box);
    static void move_alltiles(const std::vector<Tile*>& group, Tile* destination, bool boxtop);
    static void move_alltiles9(const std::vector<Tile*>& group, Tile* head);
    void delete_alltiles(const std::vector<Tile*>& group);
    /// Removes the tile's canvas items and registrations; changes no links and leaves
    /// canvas.tiles alone.
    virtual void delete_tile();

    // Dragging.
    /// Where a dragged group would go: after a one-line tile, into or after a box, or above
    /// the head of a free chain.
    struct Overlap {
        Tile* ovtile = nullptr;
        Tile* ovbox = nullptr;
        bool boxtop = false;
        Tile* ovtile9 = nullptr;
    };
    /// Press: picks up the tile with everything after it in its chain.
    virtual void on_click_tile(const platform::CanvasEvent& event);
    /// Drag step: moves the group within the stage and shows where it would snap.
    virtual void on_drag_tile(const platform::CanvasEvent& event);
    /// Release: links, lays out, leaves free or throws away the group; ends every run.
    virtual void on_release_tile(const platform::CanvasEvent& event);
    void show_tilepointer();
    void show_tileshadow(double dx, double dy);
    /// Moves a group by a step, kept within the stage's bounds (tested on this tile's body).
    void on_drag_tile_all(const std::vector<Tile*>& group, double dx, double dy);
    /// The step that the bounds leave of (dx, dy) for this tile's body: each direction is
    /// kept, dropped, or turned back toward the stage.
    std::pair<double, double> bounded_step(double dx, double dy) const;
    /// Moves every item of every tile of the group, unchecked, and raises them in group order.
    static void move_alltiles_xy(const std::vector<Tile*>& group, double dx, double dy);
    Overlap check_overlap();
    /// Whether the pointer is over the palette's trash while the script view is on.
    bool trash_tile() const;

    /// The body's coordinates (x1, y1, x2, y2).
    std::array<double, 4> body() const;
    /// The shared pointer that owns the tile.
    std::shared_ptr<Tile> self() { return shared_from_this(); }
    /// The construction steps that follow the fields: draw, bind, draw the option, lay out.
    /// Called by `create`; kinds add their own steps around the base ones.
    virtual void construct(double x, double y);

protected:
    /// Moves the items of this tile's own kind (caps, buttons, labels) in a group move.
    virtual void move_own_items(double dx, double dy);
    platform::Opt caption_style() const;
    /// The rounded cap on the top edge of start and module tiles: a rectangle between two
    /// ovals, from x to x + 90. Returns the three items.
    std::array<platform::ItemId, 3> draw_cap(double x, double y, const std::string& fill);
    /// Puts the cap's three items back on the top edge of a body at (x, y).
    void place_cap(const std::array<platform::ItemId, 3>& cap, double x, double y);
    /// The names a tile's options may use: the module's parameters and the loop variables
    /// of the enclosing boxes.
    std::vector<std::string> scope() const;
};

}  // namespace plovix

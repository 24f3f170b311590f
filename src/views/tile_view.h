#pragma once

// The view of one tile: it owns the canvas items that draw the tile's record, under one tag,
// redraws them from the record when the program announces a change, and turns presses,
// drags and releases on them into the program's gestures. Stage tiles and the palette's
// templates are drawn alike; a template is 170 wide and keeps its inner box in the
// palette's colour.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "program/layout.h"
#include "program/notice.h"
#include "program/program.h"

namespace plovix {

class ViewHost;

class TileView final : public std::enable_shared_from_this<TileView>, public platform::Sketch {
public:
    TileView(platform::Canvas& canvas, program::Program& program, ViewHost& host, program::Id tile);
    ~TileView();
    TileView(const TileView&) = delete;
    TileView& operator=(const TileView&) = delete;

    /// Creates the items where layout put the tile, stacked as a new tile's are, and binds them.
    void draw();
    /// Follows a change of the tile's record.
    void handle(const program::Notice& notice);
    /// Deletes every item and binding.
    void remove();
    /// Shows or hides the tile itself (its variable items follow the views on their own).
    void set_shown(bool shown);
    /// The body's colours and edge again, in the current look.
    void restyle();
    /// Every item in the order that raising the palette puts them (templates).
    std::vector<platform::ItemId> palette_items() const;
    /// Every item the view has drawn.
    std::vector<platform::ItemId> items() const;
    /// The box of a call tile's argument field p (1 to 3) while it is drawn.
    std::optional<platform::Box> argument_box(int p) const;
    /// A start tile's button i (0 start/stop, 1 step, 2 clear), where it is drawn.
    std::optional<platform::Box> button_box(int i) const;
    /// The start tile's button at (x, y): 0 start/stop, 1 step, 2 clear; -1 for none.
    int button_at(double x, double y) const;
    /// The box of the option field, while it is drawn.
    std::optional<platform::Box> option_box() const;

    program::Id id() const { return m_id; }
    /// The tag every item of the tile carries: "tg" and its id.
    std::string tag() const;
    /// The tile whose tag that is, if it is one.
    static std::optional<program::Id> tile_of_tag(const std::string& tag);

    // The items, under the names the drawing gives them.
    platform::ItemId rect_id = 0;    // the body
    platform::ItemId text_id = 0;    // the caption
    platform::ItemId rectbg_id = 0;  // repeat and if tiles: the box's inner background
    platform::ItemId option_id = 0, optionbox_id = 0, optionunit_id = 0;
    platform::ItemId cap = 0;      // start and module tiles: the rounded cap, sketched
    platform::ItemId buttons = 0;  // start tiles: clear, step, start/stop

    /// The strip of a tile's variables, right of its body: a repeat's loop label, a module's
    /// parameters with its plus and minus buttons, a call's argument fields. One item that
    /// the view sketches from the record; made with the first variable shown.
    platform::ItemId strip = 0;
    /// What the strip draws, each kind for a field (1 to 3) or once (0).
    enum class StripPart {
        value,
        value_box,
        frame,
        letter,
        parameter,
        parameter_box,
        plus,
        minus,
        label,
        label_box
    };
    /// The part as the strip draws it now; nothing while the strip is hidden or lacks it.
    std::optional<platform::SketchPart> strip_part(StripPart kind, int field = 0) const;
    /// Its box alone.
    std::optional<platform::Box> strip_box(StripPart kind, int field = 0) const;

    void sketch(platform::SketchPen& pen) const override;

private:
    const program::Tile* record() const { return m_program.tile(m_id); }
    void draw_body(const program::Tile& tile, const program::TileGeometry& g);
    void draw_option(const program::Tile& tile, const program::TileGeometry& g);
    void bind();
    /// A press, drag or release on a button or field: true when it was one.
    bool on_control(const platform::CanvasEvent& e);
    /// A press, drag or release on the tile itself.
    void on_gesture(const platform::CanvasEvent& e);
    /// The items at their places; with `raise`, each rises as layout raises it.
    void place(bool raise);
    /// Every item where the layout's geometry puts it: the one routine that places them.
    void place_items(const program::TileGeometry& g);
    void move_group_member();
    void size_box();
    void refresh_varid();
    void relabel();
    void mark_box(int part, bool red);
    bool variables_shown() const;
    platform::Box body_box() const;
    void sketch_cap(const program::Tile& tile, platform::SketchPen& pen) const;
    void sketch_loop_label(const program::Tile& tile, platform::SketchPen& pen) const;
    void sketch_parameters(const program::Tile& tile, platform::SketchPen& pen) const;
    void sketch_arguments(const program::Tile& tile, platform::SketchPen& pen) const;
    /// Whether the module tile is the one its number names.
    bool registered(const program::Tile& tile) const;

    platform::Canvas& m_canvas;
    program::Program& m_program;
    ViewHost& m_host;
    program::Id m_id;
    std::uint8_t m_red_arguments = 0;  // a bit for each argument that evaluation marked faulty
};

}  // namespace plovix

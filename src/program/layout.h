#pragma once

// Layout: a chain's shape is computed from its links whenever the structure or a tile's
// text changes. A tile's place is its body's top-left corner; its caption, option field and
// unit caption are placed inside the body from the widths of their texts, which the
// program's measure gives in the current language's fonts.

#include <string>

#include "common/font.h"
#include "program/program.h"

namespace plovix::program {

/// Where a tile's items stand. Texts are placed by their left-middle point.
struct TileGeometry {
    Box body;
    Point caption;
    bool option = false;  // the tile has option items: text, box and unit caption
    Point option_text;
    Box option_box;  // a white box, a colour swatch ("pendown") or a disc ("stamp")
    Point unit;
    Box inner;             // a box tile's inner background
    bool buttons = false;  // a start tile: its three buttons, one picture
    Point buttons_at;      // the picture's top-left
};

/// The caption the tile shows in the current language ("module2" for a module tile).
std::string caption_text(const Tile& tile);
/// What the option field shows: the option's parts joined, a call's module number, or the
/// blanks that size a colour's swatch.
std::string option_text(const Tile& tile);
/// The unit caption after the option field ("degrees").
std::string unit_text(const Tile& tile);
/// The font of the option text: tileNumfont, or the canvas's default font for a colour's blanks.
Font option_font(const Tile& tile);
/// The canvas's own font, for texts drawn without one.
Font default_font();
/// A text's box when its left-middle point is `at`.
Box text_box(const Measure& measure, Point at, const std::string& text, const Font& font);

/// The items' places for the tile's body at (x, y); the body reaches as far right as its
/// unit caption does.
TileGeometry place_items(const Program& program, const Tile& tile, double x, double y);
/// The items' places where the tile stands now (its body as its record says).
TileGeometry geometry(const Program& program, const Tile& tile);

/// Lays one tile out with its body's top-left at (x, y).
void refresh_tile(Program& program, Id tile, double x, double y);
/// Lays one tile out where it stands (after a change of its own texts).
void refresh_tile_fixedloc(Program& program, Id tile);
/// Lays out the whole top-level structure that holds the tile.
void refresh_all(Program& program, Id tile);
/// Lays out the chain that begins with `tile` at (x, y), with everything nested in it;
/// returns its height plus 35.
double refresh_box(Program& program, Id tile, double x, double y);
/// The tile's variable items follow (its loop label, parameters and buttons, argument fields).
void refresh_varid(Program& program, Id tile);
/// The captions in the current language: every tile re-placed where it stands, as a
/// language switch needs, without raising anything.
void relabel(Program& program, Id tile);

}  // namespace plovix::program

#pragma once

// Functions over chains of tiles, shared by layout, dragging, the interpreter and the
// project files.

#include <vector>

namespace plovix {

class Tile;

/// The flat group of `tile` and every tile after it in its chain, each box tile directly
/// followed by the flat group of its inner chain, depth first. Empty for none.
std::vector<Tile*> make_movelist(Tile* tile);
/// Lays out the chain that begins with `tile` at (x, y) with everything nested in it;
/// returns its height plus 35.
double refresh_box(Tile* tile, double x, double y);
/// Shows or hides every tile of the chain that begins with `head`, boxes' contents included.
void show_tiles(Tile* head);
void hide_tiles(Tile* head);
/// The head of the top-level chain that holds `tile`.
Tile* find_head(Tile* tile);
const Tile* find_head(const Tile* tile);

}  // namespace plovix

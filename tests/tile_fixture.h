#pragma once

// A workspace with helpers to place and link tiles the way dropping them would.

#include <gtest/gtest.h>

#include <memory>

#include "stage/workspace.h"
#include "tiles/box_tiles.h"
#include "tiles/module_tiles.h"
#include "tiles/start_tile.h"
#include "tiles/tile.h"
#include "tiles/tile_utils.h"

namespace plovix::testing {

struct TileFixture : ::testing::Test {
    Workspace canvas;

    TileFixture() { canvas.widget()->resize(1000, 620); }

    /// A stage tile of class T placed at (x, y) and entered in canvas.tiles.
    template <class T = Tile>
    T* place(const std::string& command, Option option = {}, double x = 300, double y = 100) {
        auto tile = Tile::create<T>(x, y, canvas, command, std::move(option));
        canvas.tiles.push_back(tile);
        return tile.get();
    }
    Tile* move(double x = 300, double y = 100) { return place("move", {"50"}, x, y); }
    RepTile* repeat(double x = 300, double y = 100) {
        auto* tile = place<RepTile>("repeat", {"4"}, x, y);
        tile->draw_var();
        return tile;
    }
    ModuleTile* module(int number, double x = 300, double y = 100) {
        auto tile = Tile::create<ModuleTile>(x, y, canvas, "module", Option{}, number);
        canvas.tiles.push_back(tile);
        canvas.modules[tile->module_id] = tile;
        return tile.get();
    }
    /// Links `tile` (and what follows it) after `after`, or first into the box `after`.
    static void link(Tile* after, Tile* tile, bool into_box = false) {
        Tile::move_alltiles(make_movelist(tile), after, into_box);
    }
    std::array<double, 2> corner(const Tile* tile) const {
        auto b = tile->body();
        return {b[0], b[1]};
    }
};

}  // namespace plovix::testing

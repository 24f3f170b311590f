// Tile layout runs after every drop, so it must stay well under one frame (16 ms) for a
// program of 1,000 tiles; and building 1,000 tiles is what opening a large project costs.

#include <benchmark/benchmark.h>

#include <QWidget>

#include "stage/workspace.h"
#include "tiles/box_tiles.h"
#include "tiles/tile.h"
#include "tiles/tile_utils.h"

using namespace plovix;

namespace {

// 1,000 tiles: a chain in which every tenth tile is a repeat box holding the next few
// tiles, some of them boxes again.
Tile* build_program(Workspace& canvas, int count) {
    Tile* head = nullptr;
    Tile* last = nullptr;
    Tile* open_box = nullptr;
    Tile* box_last = nullptr;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<Tile> tile;
        if (i % 10 == 0)
            tile = Tile::create<RepTile>(300, 100, canvas, "repeat", Option{"4"});
        else
            tile = Tile::create<Tile>(300, 100, canvas, i % 3 ? "move" : "right", Option{"90"});
        canvas.tiles.push_back(tile);
        Tile* t = tile.get();
        if (!head) {
            head = last = t;
        } else if (open_box && i % 10 < 6) {
            Tile::move_alltiles({t}, box_last ? box_last : open_box, box_last == nullptr);
            box_last = t;
        } else {
            Tile::move_alltiles({t}, last, false);
            last = t;
        }
        if (t->is_box() && !open_box) {
            open_box = t;
            box_last = nullptr;
        } else if (i % 10 == 6) {
            open_box = nullptr;
        }
    }
    return head;
}

}  // namespace

static void BM_RefreshAll1000(benchmark::State& state) {
    Workspace canvas;
    canvas.widget()->resize(1000, 620);
    Tile* head = build_program(canvas, 1000);
    for (auto _ : state)
        head->refresh_all();
    state.counters["tiles"] = static_cast<double>(make_movelist(head).size());
}
BENCHMARK(BM_RefreshAll1000)->Unit(benchmark::kMillisecond);

static void BM_Construct1000Tiles(benchmark::State& state) {
    for (auto _ : state) {
        Workspace canvas;
        canvas.widget()->resize(1000, 620);
        for (int i = 0; i < 1000; ++i)
            canvas.tiles.push_back(Tile::create<Tile>(300, 100 + i, canvas, "move", Option{"50"}));
        benchmark::DoNotOptimize(canvas.tiles.size());
    }
}
BENCHMARK(BM_Construct1000Tiles)->Unit(benchmark::kMillisecond);

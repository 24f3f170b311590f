#include "tiles/tile_utils.h"

#include "common/constants.h"
#include "stage/workspace.h"
#include "tiles/tile.h"

namespace plovix {

namespace {

// Depth-first over a chain and its boxes, with an explicit stack: a child can nest boxes
// far deeper than any recursion should go.
template <class Visit>
void walk(Tile* head, Visit visit) {
    std::vector<Tile*> pending;  // where each entered box's chain goes on
    Tile* current = head;
    while (current || !pending.empty()) {
        if (!current) {
            current = pending.back();
            pending.pop_back();
            continue;
        }
        visit(current);
        if (current->is_box() && current->box_next) {
            if (current->tile_next) pending.push_back(current->tile_next);
            current = current->box_next;
        } else {
            current = current->tile_next;
        }
    }
}

}  // namespace

std::vector<Tile*> make_movelist(Tile* tile) {
    std::vector<Tile*> group;
    walk(tile, [&](Tile* t) { group.push_back(t); });
    return group;
}

void show_tiles(Tile* head) {
    walk(head, [](Tile* t) { t->show_tile(); });
}

void hide_tiles(Tile* head) {
    walk(head, [](Tile* t) { t->hide_tile(); });
}

const Tile* find_head(const Tile* tile) {
    return find_head(const_cast<Tile*>(tile));
}

Tile* find_head(Tile* tile) {
    while (tile) {
        Tile* up = tile->box_in ? tile->box_in : tile->tile_prev;
        if (!up) break;
        tile = up;
    }
    return tile;
}

double refresh_box(Tile* tile, double x, double y) {
    const int empty_box = vocab::CFG.num("tile-height-2");
    // One frame per open box: where its chain goes on, and the running total of its height.
    struct Frame {
        Tile* box;  // the box whose inner chain is being laid out; none for the outermost chain
        Tile* next;
        double x, y, total;
    };
    std::vector<Frame> stack{{nullptr, tile, x, y, 0}};
    while (true) {
        Frame& frame = stack.back();
        Tile* t = frame.next;
        if (!t) {
            const double result = frame.total + 35;
            Tile* box = frame.box;
            stack.pop_back();
            if (!box) return result;
            // The box is complete: its height follows from its contents.
            Frame& outer = stack.back();
            box->height = box->box_next ? static_cast<int>(result) : empty_box;
            const double bx = outer.x, by = outer.y;
            box->canvas.set_coords(box->rect_id, {bx, by, bx + box->width, by + box->height - 1});
            box->canvas.set_coords(box->rectbg_id,
                                   {bx + 19, by + 24, bx + box->width - 1, by + box->height - 11});
            box->rectbgFill();
            box->refresh_varid();
            outer.y += box->height;
            outer.total += box->height;
            outer.next = box->tile_next;
            continue;
        }
        t->refresh_tile(frame.x, frame.y);
        if (t->is_box()) {
            // The box is laid out and raised before its contents, so they stand above it.
            stack.push_back({t, t->box_next, frame.x + 20, frame.y + 25, 0});
            continue;
        }
        t->refresh_varid();
        frame.y += t->height;
        frame.total += t->height;
        frame.next = t->tile_next;
    }
}

}  // namespace plovix

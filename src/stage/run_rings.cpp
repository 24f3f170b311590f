/*
 * Keeps one rectangle item per turtle in m_rings, keyed by turtle id, and lays it around the tile
 * that next_tile picks. A ring with nothing to show is hidden and used again later; it is deleted
 * only when its turtle is gone or this object ends.
 */
#include "stage/run_rings.h"

namespace plovix {

using platform::Opt;
using program::Id;

RunRings::RunRings(platform::Canvas& canvas, const program::Program& program)
    : m_canvas(canvas), m_program(program) {}

RunRings::~RunRings() {
    for (const auto& [turtle, item] : m_rings)
        m_canvas.delete_items(item);
}

Id RunRings::next_tile(const program::Turtle& turtle) const {
    const program::Tile* start = m_program.tile(turtle.sttile);
    // 0 stands for no tile: the start tile is missing or not running, or the turtle has no next
    // tile or has an error.
    if (!start || start->runflg != program::RunFlag::running || !turtle.nxtile || turtle.errorflg) return 0;
    // The start tile shares its step with the first command: that is what runs next.
    if (turtle.nxtile == start->id && start->tile_next) return start->tile_next;
    return turtle.nxtile;
}

platform::ItemId RunRings::ring(Id turtle) const {
    const auto it = m_rings.find(turtle);
    return it == m_rings.end() || m_canvas.is_hidden(it->second) ? 0 : it->second;
}

void RunRings::update(bool shown) {
    // Rings of turtles that went.
    for (auto it = m_rings.begin(); it != m_rings.end();) {
        if (m_program.turtle(it->first)) {
            ++it;
            continue;
        }
        m_canvas.delete_items(it->second);
        it = m_rings.erase(it);
    }
    double out = 2;  // each turtle's ring 3 pixels further out than the one before
    for (Id id : m_program.turtles) {
        const program::Turtle& turtle = *m_program.turtle(id);
        const program::Tile* tile = shown ? m_program.tile(next_tile(turtle)) : nullptr;
        // A turtle met for the first time gets an entry of 0, which means no rectangle made yet.
        platform::ItemId& ring = m_rings[id];
        if (!tile || !m_program.flags.scriptshow) {
            if (ring) m_canvas.configure_item(ring, Opt().set_hidden(true));
            // A turtle without a ring still uses up its distance, so the others keep theirs: the
            // third turtle is always 2 + 3 + 3 = 8 pixels out.
            out += 3;
            continue;
        }
        if (!ring) ring = m_canvas.add_rectangle(0, 0, 0, 0, Opt().set_width(2).set_fill(""));
        m_canvas.set_coords(ring,
                            {tile->x - out, tile->y - out, tile->right + out, tile->y + tile->height + out});
        m_canvas.configure_item(ring, Opt().set_outline(turtle.color).set_hidden(false));
        m_canvas.raise_items(ring);
        out += 3;
    }
}

}  // namespace plovix

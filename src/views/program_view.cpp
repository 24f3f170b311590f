/*
 * Keeps the map from record ids to views in step with the program. Notices drive it: on_notice
 * makes or forgets a view when a record comes or goes, rebuilds the stage on a change of
 * everything, and passes other changes to the view of the record named. Stacking is read from the
 * canvas rather than stored: owners() maps canvas items back to views, stacking() reduces the
 * canvas order to one entry for each view, and restack() turns such a list back into an order of
 * items.
 */
#include "views/program_view.h"

#include <cstdint>
#include <unordered_set>

#include "program/chains.h"
#include "views/view_host.h"

namespace plovix {

using program::Change;
using program::Id;

ProgramView::ProgramView(platform::Canvas& canvas, program::Program& program, ViewHost& host)
    : m_canvas(canvas), m_program(program), m_host(host) {
    // The listener captures this, so the destructor must unlisten before the view's memory goes.
    m_listening = m_program.listen([this](const program::Notice& notice) { on_notice(notice); });
}

ProgramView::~ProgramView() {
    m_program.unlisten(m_listening);
}

TileView* ProgramView::tile(Id id) const {
    auto it = m_tiles.find(id);
    return it == m_tiles.end() ? nullptr : it->second.get();
}

TurtleView* ProgramView::turtle(Id id) const {
    auto it = m_turtles.find(id);
    return it == m_turtles.end() ? nullptr : it->second.get();
}

void ProgramView::show_tiles(bool shown) {
    // Walks the program's tiles, not m_tiles, which holds the palette's templates as well.
    for (Id id : m_program.tiles)
        if (TileView* view = tile(id)) view->set_shown(shown);
}

std::optional<program::Point> ProgramView::box_corner(Id id, int part) const {
    const TileView* view = tile(id);
    if (!view) return std::nullopt;
    const auto box = part == 0 ? view->option_box() : view->argument_box(part);
    if (!box) return std::nullopt;
    return program::Point{box->x2, box->y2};
}

std::unordered_map<platform::ItemId, ViewRef> ProgramView::owners() const {
    std::unordered_map<platform::ItemId, ViewRef> owner;
    for (Id id : m_program.tiles)
        if (const TileView* view = tile(id))
            for (platform::ItemId item : view->items())
                owner[item] = {false, id};
    // The link lines lie beneath everything and stay there: only the figures take part.
    for (Id id : m_program.turtles)
        if (const TurtleView* view = turtle(id))
            for (platform::ItemId item : view->figure().stacking())
                owner[item] = {true, id};
    return owner;
}

namespace {

std::uint64_t key(const ViewRef& ref) {
    // The low bit tells the kinds apart, so a tile and a turtle with the same id never collide: id
    // 5 gives 10 for a tile and 11 for a turtle.
    return (static_cast<std::uint64_t>(ref.id) << 1) | (ref.turtle ? 1 : 0);
}

}  // namespace

Stacking ProgramView::stacking() const {
    const auto owner = owners();
    Stacking order;
    std::unordered_set<std::uint64_t> seen;
    for (platform::ItemId item : m_canvas.stacking_order()) {
        auto it = owner.find(item);
        // Only the first item met counts, so a view whose items are spread out is ranked by its
        // lowest one.
        if (it != owner.end() && seen.insert(key(it->second)).second) order.push_back(it->second);
    }
    return order;
}

void ProgramView::restack(const Stacking& order) {
    const auto owner = owners();
    // Each view's items in the order they stand in now, which is the order the view keeps.
    std::unordered_map<std::uint64_t, std::vector<platform::ItemId>> items;
    for (platform::ItemId item : m_canvas.stacking_order())
        if (auto it = owner.find(item); it != owner.end()) items[key(it->second)].push_back(item);
    std::vector<platform::ItemId> sequence;
    sequence.reserve(owner.size());
    // Appends a view's items once: the entry is erased after use, so a repeated ref, or one whose
    // view is gone, adds nothing.
    auto take = [&](std::uint64_t k) {
        auto it = items.find(k);
        if (it == items.end()) return;
        sequence.insert(sequence.end(), it->second.begin(), it->second.end());
        items.erase(it);
    };
    for (const ViewRef& ref : order)
        take(key(ref));
    // Views that the order leaves out follow by their lowest item. With items B1, A1, B2 from the
    // bottom and an order naming only A, the sequence is A1, B1, B2.
    for (platform::ItemId item : m_canvas.stacking_order())
        if (auto it = owner.find(item); it != owner.end()) take(key(it->second));
    m_canvas.raise_sequence(sequence);
    // The raise above may have lifted stage items over the palette, so it is asked to rise again
    // afterwards.
    m_program.announce(Change::palette_raise);
}

void ProgramView::make_tile(Id id) {
    auto view = std::make_shared<TileView>(m_canvas, m_program, m_host, id);
    m_tiles[id] = view;
    // Drawing binds handlers through shared_from_this(), so the view must already be owned by a
    // shared_ptr here.
    view->draw();
}

void ProgramView::make_turtle(Id id) {
    auto view = std::make_shared<TurtleView>(m_canvas, m_program, m_host, id);
    m_turtles[id] = view;
    view->draw();
}

void ProgramView::forget_tile(Id id) {
    auto it = m_tiles.find(id);
    if (it == m_tiles.end()) return;
    // The items go first, while the view is still whole. The host then takes over the pointer,
    // since a handler of this very view may be running, and the emptied map entry is erased last.
    it->second->remove();
    m_host.retire(std::move(it->second));
    m_tiles.erase(it);
}

void ProgramView::forget_turtle(Id id) {
    auto it = m_turtles.find(id);
    if (it == m_turtles.end()) return;
    it->second->remove();
    m_host.retire(std::move(it->second));
    m_turtles.erase(it);
}

void ProgramView::restyle() {
    for (const auto& [id, view] : m_tiles)
        view->restyle();
}

void ProgramView::make_everything() {
    // Ids are collected first because forgetting a view erases from the map being walked. Template
    // views whose records still exist are kept.
    std::vector<Id> gone;
    for (const auto& [id, view] : m_tiles)
        if (!m_program.tile(id) || !m_program.tile(id)->is_template) gone.push_back(id);
    for (Id id : gone)
        forget_tile(id);
    gone.clear();
    for (const auto& [id, view] : m_turtles)
        gone.push_back(id);
    for (Id id : gone)
        forget_turtle(id);
    // Turtles are made before tiles, so the tiles' items are added above them.
    for (Id id : m_program.turtles)
        make_turtle(id);
    for (Id head : m_program.tiles) {
        const program::Tile& t = *m_program.tile(head);
        // A tile with a predecessor or inside a box heads no chain; it gets its view from the
        // movelist of its head.
        if (t.tile_prev || t.box_in) continue;
        for (Id member : program::make_movelist(m_program, head))
            make_tile(member);
    }
}

void ProgramView::on_notice(const program::Notice& notice) {
    switch (notice.change) {
        case Change::tile_made:
            make_tile(notice.tile);
            return;
        case Change::tile_deleted:
            forget_tile(notice.tile);
            return;
        case Change::turtle_made:
            make_turtle(notice.turtle);
            return;
        case Change::turtle_deleted:
            forget_turtle(notice.turtle);
            return;
        case Change::everything:
            make_everything();
            return;
        default:
            break;
    }
    // An id of 0 names no record, and a record without a view is passed over.
    if (notice.tile)
        if (TileView* view = tile(notice.tile)) view->handle(notice);
    if (notice.turtle)
        if (TurtleView* view = turtle(notice.turtle)) view->handle(notice);
}

}  // namespace plovix

#include <algorithm>
#include <limits>

#include "platform/canvas.h"
#include "platform/canvas_items.h"
#include "platform/mark_layer.h"

// The canvas's stacking: which item stands above which, and what a change of places has
// to repaint. Raising or lowering marks only the pixels where the moved items and the items
// they pass overlap, and does nothing when the order already holds.

namespace plovix::platform {

namespace {

// How many passed-over items a raise or lower examines before it repaints its own area.
constexpr std::size_t kMaxPassedOver = 24;

}  // namespace

CanvasItem* Canvas::stacked(std::size_t i) const {
    const StackingOrder::Entry& entry = m_order->at(i);
    return item_of(entry.key, entry.id);
}

CanvasItem* Canvas::topmost() const {
    for (std::size_t i = m_order->size(); i-- > 0;)
        if (CanvasItem* item = stacked(i)) return item;
    return nullptr;
}

void Canvas::unstack(CanvasItem& item) {
    item.key = std::numeric_limits<std::int64_t>::min();  // no entry stands for it now
    if (m_order->went_stale())
        m_order->compact([this](const StackingOrder::Entry& e) { return item_of(e.key, e.id) != nullptr; });
}

void Canvas::place_on_top(CanvasItem& item) {
    item.key = ++m_top_key;
    m_order->push_top({item.key, item.id});
}

void Canvas::raise_sequence(const std::vector<ItemId>& ids) {
    m_group.clear();
    for (ItemId id : ids)
        if (CanvasItem* item = find_item(id)) m_group.push_back(item);
    restack(m_group, true);
}

void Canvas::lower_sequence(const std::vector<ItemId>& ids) {
    m_group.clear();
    for (ItemId id : ids)
        if (CanvasItem* item = find_item(id)) m_group.push_back(item);
    restack(m_group, false);
}

void Canvas::restack(const std::vector<CanvasItem*>& group, bool to_top) {
    if (group.empty()) return;
    // Nothing to do when the group already holds the top (or bottom) places in its own
    // order; the run loop raises the palette after every pass and relies on this.
    {
        bool holds = true;
        if (to_top) {
            std::size_t i = m_order->size();
            for (auto g = group.rbegin(); g != group.rend() && holds; ++g) {
                CanvasItem* at = nullptr;
                while (!at && i > 0)
                    at = stacked(--i);
                holds = at == *g;
            }
        } else {
            std::size_t i = 0;
            for (auto g = group.begin(); g != group.end() && holds; ++g) {
                CanvasItem* at = nullptr;
                while (!at && i < m_order->size())
                    at = stacked(i++);
                holds = at == *g;
            }
        }
        if (holds) return;
    }
    // Only pixels where a passed-over item overlaps a moved one can change. Finding those
    // pays while few items are passed over (the palette raised above a turtle after every
    // pass); past that, repainting the moved items' own area is cheaper and just as right.
    auto is_member = [&](const CanvasItem* other) {
        return std::find(group.begin(), group.end(), other) != group.end();
    };
    // Boxes are computed from the geometry: once each here.
    std::vector<QRectF> boxes(group.size());
    QRectF united;
    for (std::size_t g = 0; g < group.size(); ++g) {
        if (group[g]->hidden) continue;
        boxes[g] = group[g]->box();
        united = united.isNull() ? boxes[g] : united.united(boxes[g]);
    }
    if (!united.isNull()) {
        std::vector<CanvasItem*> passed;
        bool too_many = false;
        auto collect = [&](CanvasItem* other) {
            if (is_member(other)) return true;
            if (passed.size() >= kMaxPassedOver) return false;
            passed.push_back(other);
            return true;
        };
        // A sequence may come in any order: scan from its lowest (or up to its highest) member.
        const auto by_key = [](const CanvasItem* a, const CanvasItem* b) { return a->key < b->key; };
        const auto [lowest, highest] = std::minmax_element(group.begin(), group.end(), by_key);
        if (to_top) {
            for (std::size_t i = m_order->upper_bound((*lowest)->key); i < m_order->size() && !too_many; ++i)
                if (CanvasItem* other = stacked(i)) too_many = !collect(other);
        } else {
            for (std::size_t i = 0; i < m_order->size() && m_order->at(i).key < (*highest)->key && !too_many;
                 ++i)
                if (CanvasItem* other = stacked(i)) too_many = !collect(other);
        }
        // Members that change places among themselves change pixels where they overlap.
        const bool reordered = !std::is_sorted(group.begin(), group.end(), by_key);
        if (too_many || reordered) {
            for (CanvasItem* item : group)
                dirty_item(*item);
        } else {
            for (CanvasItem* other : passed) {
                if (other->hidden) continue;
                const QRectF other_box = other->box();
                if (!other_box.intersects(united)) continue;
                for (std::size_t g = 0; g < group.size(); ++g) {
                    if (group[g]->hidden) continue;
                    const bool crossed = to_top ? other->key > group[g]->key : other->key < group[g]->key;
                    if (crossed && other_box.intersects(boxes[g])) dirty(other_box.intersected(boxes[g]));
                }
            }
        }
    }
    for (CanvasItem* item : group)
        unstack(*item);
    if (to_top) {
        for (CanvasItem* item : group) {
            item->key = ++m_top_key;
            m_order->push_top({item->key, item->id});
        }
    } else {
        for (auto it = group.rbegin(); it != group.rend(); ++it) {
            (*it)->key = --m_bottom_key;
            m_order->push_bottom({(*it)->key, (*it)->id});
        }
    }
}

std::vector<ItemId> Canvas::stacking_order() const {
    std::vector<ItemId> ids;
    for (std::size_t i = 0; i < m_order->size(); ++i)
        if (const CanvasItem* item = stacked(i); item && item->kind != ItemKind::layer)
            ids.push_back(item->id);
    return ids;
}

}  // namespace plovix::platform

#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/canvas.h"

namespace plovix::platform {

/// The stacking order: (key, id) entries by rising key. New keys come only above the top or
/// beneath the bottom, so a double-ended queue keeps the order without a node for each item
/// and grows without moving what it holds. An entry whose item left or moved on is stale and
/// stays until the queue is compacted.
class StackingOrder {
public:
    struct Entry {
        std::int64_t key;
        ItemId id;
    };

    void push_top(Entry entry) { m_entries.push_back(entry); }
    void push_bottom(Entry entry) { m_entries.push_front(entry); }
    /// Anywhere in the order; costs a shift of what lies on one side of it.
    void insert(Entry entry);
    std::size_t size() const { return m_entries.size(); }
    /// The i-th entry from the bottom.
    const Entry& at(std::size_t i) const { return m_entries[i]; }
    /// The index of the first entry with a key above `key`.
    std::size_t upper_bound(std::int64_t key) const;
    /// Counts an entry that went stale; true when compacting would pay.
    bool went_stale() { return ++m_stale > size() / 4 + 64; }
    /// Keeps the entries `live` accepts.
    template <class Live>
    void compact(Live live) {
        std::erase_if(m_entries, [&](const Entry& e) { return !live(e); });
        m_stale = 0;
    }

private:
    std::deque<Entry> m_entries;
    std::size_t m_stale = 0;
};

}  // namespace plovix::platform

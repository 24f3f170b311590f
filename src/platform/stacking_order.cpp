/*
 * Finds by binary search where a key belongs and inserts entries there, above those with an equal
 * key; this needs entries that already stand by rising key.
 */
#include "platform/stacking_order.h"

#include <algorithm>

namespace plovix::platform {

void StackingOrder::insert(Entry entry) {
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(upper_bound(entry.key)), entry);
}

std::size_t StackingOrder::upper_bound(std::int64_t key) const {
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), key,
                                     [](std::int64_t k, const Entry& e) { return k < e.key; });
    return static_cast<std::size_t>(at - m_entries.begin());
}

}  // namespace plovix::platform

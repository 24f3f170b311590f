#pragma once

// A map that keeps its keys in the order they were first entered. Project files list loop
// variables in that order, and a name must never stand twice.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace plovix {

template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    iterator find(const Key& key) {
        return std::find_if(begin(), end(), [&](const Entry& e) { return e.first == key; });
    }
    const_iterator find(const Key& key) const {
        return std::find_if(begin(), end(), [&](const Entry& e) { return e.first == key; });
    }
    bool contains(const Key& key) const { return find(key) != end(); }

    /// Enters `value` under `key`; a key already present keeps its place and takes the value.
    Value& insert_or_assign(const Key& key, Value value) {
        if (auto it = find(key); it != end()) {
            it->second = std::move(value);
            return it->second;
        }
        m_entries.emplace_back(key, std::move(value));
        return m_entries.back().second;
    }
    /// Removes the entry under `key` for which `predicate(value)` holds; true if one went.
    template <class Predicate>
    bool erase_if(const Key& key, Predicate predicate) {
        auto it = find(key);
        if (it == end() || !predicate(it->second)) return false;
        m_entries.erase(it);
        return true;
    }

private:
    // Few entries (one per repeat tile): a vector searched in order beats any index.
    std::vector<Entry> m_entries;
};

}  // namespace plovix

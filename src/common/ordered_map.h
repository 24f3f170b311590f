#pragma once

// A map that keeps its keys in the order they were first entered. Project files list loop
// variables in that order, and a name must never stand twice.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plovix {

template <class Key, class Value, class Hash = std::hash<Key>>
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
    /// The same entries in the same order.
    bool operator==(const OrderedMap& other) const { return m_entries == other.m_entries; }
    void clear() {
        m_entries.clear();
        m_index.clear();
    }

    iterator find(const Key& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    const_iterator find(const Key& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    bool contains(const Key& key) const { return m_index.count(key) != 0; }

    /// Enters `value` under `key`; a key already present keeps its place and takes the value.
    Value& insert_or_assign(const Key& key, Value value) {
        if (auto it = find(key); it != end()) {
            it->second = std::move(value);
            return it->second;
        }
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
        return m_entries.back().second;
    }
    /// Removes the entry under `key` for which `predicate(value)` holds; true if one went.
    template <class Predicate>
    bool erase_if(const Key& key, Predicate predicate) {
        auto it = find(key);
        if (it == end() || !predicate(it->second)) return false;
        const auto at = static_cast<std::size_t>(it - begin());
        m_entries.erase(it);
        m_index.erase(key);
        for (std::size_t i = at; i < m_entries.size(); ++i)
            m_index[m_entries[i].first] = i;
        return true;
    }

private:
    std::vector<Entry> m_entries;                        // in the order entered
    std::unordered_map<Key, std::size_t, Hash> m_index;  // key to its place
};

}  // namespace plovix

#pragma once

// A turtle's record of what it drew: every line and stamp once, under a key of four
// numbers rounded to two decimal places, in the order first drawn. The project file saves
// it, and the first drawing at a key wins.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "project/limits.h"

namespace plovix {

using project::kMaxCoordinate;

/// `value` rounded to two decimal places as a whole number of hundredths: the multiple of
/// 0.01 nearest to the exact binary value, an exact tie going to the even digit (0.125
/// gives 12, that is 0.12). Values beyond what 64 bits of hundredths hold give the nearest
/// end of that range, and NaN gives 0.
std::int64_t round_hundredths(double value);

class PenStore {
public:
    PenStore() = default;
    // The index refers back to its store.
    PenStore(const PenStore&) = delete;
    PenStore& operator=(const PenStore&) = delete;

    using Key = std::array<std::int64_t, 4>;  // hundredths of x1, y1, x2, y2

    struct Entry {
        std::array<double, 4> numbers;  // the rounded numbers, as the file writes them
        std::string value;              // a colour name, or "*" and a colour for a stamp
    };

    /// The key for four unrounded numbers.
    static Key key(double x1, double y1, double x2, double y2);
    /// Stores `value` under the key unless something is there; true when it was stored.
    bool add(const Key& key, const std::string& value);
    bool contains(const Key& key) const;
    /// Replaces the value under the key, or adds it at the end (opening a file, where a
    /// later pair with the same numbers wins).
    void put(const Key& key, const std::string& value);

    std::size_t size() const { return m_keys.size(); }
    bool empty() const { return m_keys.empty(); }
    void clear();
    /// Room for `count` marks (opening a file knows how many come).
    void reserve(std::size_t count);
    /// The entry with index i, in the order first stored.
    Entry entry(std::size_t i) const;
    /// Bytes held by the store.
    std::size_t memory() const;

private:
    std::uint16_t colour_index(const std::string& value);
    /// Stores a key known to be new.
    void append(const Key& key, const std::string& value);
    std::int32_t find(const Key& key) const;

    // Compact records: a turtle may leave hundreds of thousands of marks. A mark far off
    // the stage, whose hundredths do not fit 32 bits, keeps its key in m_far instead and
    // its record holds the index there.
    struct Record {
        std::array<std::int32_t, 4> hundredths;
        std::uint16_t colour;
        bool far;
    };
    Key key_of(std::uint32_t index) const;
    std::vector<Record> m_keys;
    std::vector<Key> m_far;
    std::vector<std::string> m_colours;  // distinct values, by index
    // An open-addressed index over the records: each slot holds a key's 32-bit hash and its
    // record's place plus one (0: empty), so a lookup costs one probe and one record.
    static std::uint64_t hash(const Key& key);
    void index(std::uint32_t record, std::uint64_t h);
    void grow();
    std::vector<std::uint64_t> m_slots;
};

}  // namespace plovix

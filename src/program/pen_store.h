#pragma once

// A turtle's record of what it drew: every line and stamp once, under a key of four
// numbers, in the order first drawn. The project file saves it, and the first drawing at a
// key wins.
//
// A run makes keys rounded to two decimal places; a file's keys are kept exactly as the file
// writes them, so that opening and saving change no number. Two keys are the same key when
// all four numbers are equal, whichever way they came.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "project/document.h"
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

    /// The four numbers x1, y1, x2, y2 of a mark.
    using Key = std::array<double, 4>;

    struct Entry {
        Key numbers;        // as the file writes them
        std::string value;  // a colour name, or "*" and a colour for a stamp
    };

    /// The key a run makes for four unrounded numbers: each rounded to two places.
    static Key key(double x1, double y1, double x2, double y2);
    /// Stores `value` under the key unless something is there; true when it was stored.
    bool add(const Key& key, const std::string& value);
    bool contains(const Key& key) const;
    /// Replaces the value under the key, or adds it at the end (opening a file, where a
    /// later pair with the same numbers wins).
    void put(const Key& key, const std::string& value);

    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    void clear();
    /// Room for `count` marks (opening a file knows how many come).
    void reserve(std::size_t count);
    /// Puts every mark in turn, as put() does, on an empty store: what opening a file does.
    /// A drawing's million marks are placed region by region of the index, not each at a
    /// random place in a table of tens of megabytes.
    void put_all(const std::vector<project::PenMark>& marks);
    /// The entry with index i, in the order first stored.
    Entry entry(std::size_t i) const;
    /// Bytes held by the store.
    std::size_t memory() const;
    /// Slots of the index looked at so far, by lookups and by placing keys: about one for
    /// each, whatever keys a file brings.
    std::uint64_t probes() const { return m_probes; }

private:
    std::uint32_t colour_index(const std::string& value);
    /// Stores a key known to be new, whose hash is `h`.
    void append(const Key& key, const std::string& value, std::uint64_t h);
    /// Adds the record of a key known to be new, without placing it in the index.
    void add_record(const Key& key, const std::string& value);
    /// The record of a key whose hash is `h`, or -1.
    std::int64_t find(const Key& key, std::uint64_t h) const;
    Key key_of(std::uint32_t index) const;

    // Compact records: a turtle may leave hundreds of thousands of marks. A key whose four
    // numbers are each a whole number of hundredths that fits 32 bits (every key a run makes
    // on or near the stage) is held as those hundredths; any other key (a file's 600.004, a
    // mark far out, -0.0) is kept whole in m_exact and its record holds the index there.
    struct Record {
        std::array<std::int32_t, 4> hundredths;
        std::uint32_t colour : 31;
        std::uint32_t exact : 1;
    };
    std::vector<Record> m_records;
    std::vector<Key> m_exact;
    std::vector<std::string> m_colours;  // distinct values, by index
    std::unordered_map<std::string, std::uint32_t> m_colour_at;
    std::uint32_t m_last_colour = 0;  // marks come in runs of one colour
    // An open-addressed index over the records: each slot holds a key's 32-bit hash and its
    // record's place plus one (0: empty), so a lookup costs one probe and one record.
    static std::uint64_t hash(const Key& key);
    void index(std::uint32_t record, std::uint64_t h);
    void rehash(std::size_t slots);
    std::vector<std::uint64_t> m_slots;
    mutable std::uint64_t m_probes = 0;
};

}  // namespace plovix

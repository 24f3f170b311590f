/*
 * Remembers marks under keys of four hundredths and finds them again through a hash table of
 * slots. Callers turn coordinates into a key with key(), then add() or put() looks it up with
 * find() and, for a new key, append() writes a record and enters it in the table. Records stay in
 * the order they were stored, so a record's index serves both entry() and the slots. append() and
 * reserve() keep the table large enough that a probe meets an empty slot.
 */
#include "turtles/pen_store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace plovix {

std::int64_t round_hundredths(double value) {
    if (std::isnan(value)) return 0;
    // 9.2e16 pixels is the last value whose hundredths a 64-bit integer holds.
    constexpr double kLast = 9.2e16;
    // The limit leaves room below the 64-bit maximum: 9.2e16 pixels are 9.2e18 hundredths, against
    // about 9.22e18. Infinities end here too, so the text parsed further down consists of digits.
    // The lower end is min() + 1, the exact negative of the upper one.
    if (value >= kLast) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kLast) return std::numeric_limits<std::int64_t>::min() + 1;
    // Away from a tie the product's rounding error (far below 1e-6 for any position a
    // stage can hold) cannot change the nearest hundredth; only near ties is the exact
    // decimal expansion needed.
    const double scaled = value * 100;
    if (std::fabs(scaled) < 1e9) {
        const double nearest = std::nearbyint(scaled);
        // For 1.236 the product is 123.6 and the nearest whole number 124; the distance 0.4 is
        // clear of 0.5, so 124 is returned. For 0.125 the distance is 0.5 and the text decides.
        if (std::fabs(std::fabs(scaled - nearest) - 0.5) > 1e-6) return static_cast<std::int64_t>(nearest);
    }
    // printf converts the exact binary value and rounds ties to even, which is the rule.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::int64_t hundredths = 0;
    // "-12.35" gives 12 here and 1235 after the two decimals, then the sign is put back. "-0.00"
    // gives plain 0, so tiny negative values share a key with zero.
    for (; *p && *p != '.'; ++p)
        hundredths = hundredths * 10 + (*p - '0');
    if (*p == '.') {
        hundredths = hundredths * 10 + (p[1] - '0');
        hundredths = hundredths * 10 + (p[2] - '0');
    }
    return negative ? -hundredths : hundredths;
}

PenStore::Key PenStore::key(double x1, double y1, double x2, double y2) {
    return {round_hundredths(x1), round_hundredths(y1), round_hundredths(x2), round_hundredths(y2)};
}

PenStore::Key PenStore::key_of(std::uint32_t index) const {
    const Record& r = m_keys[index];
    // A far record's first number is a place in m_far, not a coordinate, so the flag must be
    // tested before the numbers are used.
    if (r.far) return m_far[static_cast<std::size_t>(r.hundredths[0])];
    return {r.hundredths[0], r.hundredths[1], r.hundredths[2], r.hundredths[3]};
}

std::uint64_t PenStore::hash(const Key& key) {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (std::int64_t v : key) {
        h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdULL;
    }
    // The low 32 bits pick the first slot and are also kept in the slot for comparison, so the
    // high half is folded into them.
    return h ^ (h >> 32);
}

// Returns the record's index, or -1. The table size is a power of two, which lets the mask wrap
// the probe; equal hashes still need the full key comparison, since different keys can share 32
// bits.
std::int32_t PenStore::find(const Key& k) const {
    if (m_slots.empty()) return -1;
    const std::uint64_t h = hash(k);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = m_slots[i];
        if (slot == 0) return -1;
        const auto record = static_cast<std::uint32_t>(slot) - 1;
        if ((slot >> 32) == (h & 0xffffffffULL) && key_of(record) == k)
            return static_cast<std::int32_t>(record);
    }
}

// Takes the first free slot without looking for an equal key, so the record must not be indexed
// already. Storing the place plus one keeps record 0 with hash 0 from looking like an empty slot.
void PenStore::index(std::uint32_t record, std::uint64_t h) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = h & mask;
    while (m_slots[i] != 0)
        i = (i + 1) & mask;
    m_slots[i] = ((h & 0xffffffffULL) << 32) | (static_cast<std::uint64_t>(record) + 1);
}

void PenStore::grow() {
    // At most half full, so that probes stay short.
    std::size_t size = m_slots.empty() ? 16 : m_slots.size() * 2;
    // The seventh record still fits 16 slots, as (7 + 1) * 2 is 16; the eighth needs 18 and
    // doubles the table to 32.
    while (size < (m_keys.size() + 1) * 2)
        size *= 2;
    m_slots.assign(size, 0);
    for (std::uint32_t r = 0; r < m_keys.size(); ++r)
        index(r, hash(key_of(r)));
}

bool PenStore::contains(const Key& k) const {
    return find(k) >= 0;
}

std::uint16_t PenStore::colour_index(const std::string& value) {
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        if (m_colours[i] == value) return static_cast<std::uint16_t>(i);
    m_colours.push_back(value);
    return static_cast<std::uint16_t>(m_colours.size() - 1);
}

bool PenStore::add(const Key& k, const std::string& value) {
    if (contains(k)) return false;
    append(k, value);
    return true;
}

void PenStore::append(const Key& k, const std::string& value) {
    const bool far = std::any_of(k.begin(), k.end(), [](std::int64_t v) {
        return v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max();
    });
    // One number outside 32 bits, about 21.4 million pixels, sends the whole key to m_far. It is
    // pushed there first because the record stores its place.
    if (far) {
        m_far.push_back(k);
        m_keys.push_back({{static_cast<std::int32_t>(m_far.size() - 1), 0, 0, 0}, colour_index(value), true});
    } else {
        m_keys.push_back({{static_cast<std::int32_t>(k[0]), static_cast<std::int32_t>(k[1]),
                           static_cast<std::int32_t>(k[2]), static_cast<std::int32_t>(k[3])},
                          colour_index(value),
                          false});
    }
    if ((m_keys.size() + 1) * 2 > m_slots.size()) {
        grow();  // indexes the new record with the others
    } else {
        index(static_cast<std::uint32_t>(m_keys.size() - 1), hash(k));
    }
}

// A replaced value keeps its record's place in the order; only the colour index changes.
void PenStore::put(const Key& k, const std::string& value) {
    const std::int32_t at = find(k);
    if (at >= 0) {
        m_keys[static_cast<std::size_t>(at)].colour = colour_index(value);
    } else {
        append(k, value);
    }
}

void PenStore::reserve(std::size_t count) {
    m_keys.reserve(count);
    if ((count + 1) * 2 > m_slots.size()) {
        // For 1000 marks 2002 slots are wanted, which gives 2048. Changing the size changes the
        // mask, so records already present are indexed again.
        std::size_t size = 16;
        while (size < (count + 1) * 2)
            size *= 2;
        m_slots.assign(size, 0);
        for (std::uint32_t r = 0; r < m_keys.size(); ++r)
            index(r, hash(key_of(r)));
    }
}

// With no slots left, find() returns -1 at once and the next append() builds a table of 16 through
// grow().
void PenStore::clear() {
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_keys.clear();
    m_keys.shrink_to_fit();
    m_far.clear();
    m_far.shrink_to_fit();
    m_colours.clear();
}

// The index must be below size(). Hundredths become pixels again here: 1235 gives 12.35.
PenStore::Entry PenStore::entry(std::size_t i) const {
    const Key k = key_of(static_cast<std::uint32_t>(i));
    return {{k[0] / 100.0, k[1] / 100.0, k[2] / 100.0, k[3] / 100.0}, m_colours[m_keys[i].colour]};
}

std::size_t PenStore::memory() const {
    return sizeof(*this) + m_keys.capacity() * sizeof(Record) + m_far.capacity() * sizeof(Key) +
           m_slots.capacity() * sizeof(std::uint64_t);
}

}  // namespace plovix

#include "program/pen_store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "project/buckets.h"
#include "project/keyed_hash.h"

namespace plovix {

std::int64_t round_hundredths(double value) {
    if (std::isnan(value)) return 0;
    // 9.2e16 pixels is the last value whose hundredths a 64-bit integer holds.
    constexpr double kLast = 9.2e16;
    if (value >= kLast) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kLast) return std::numeric_limits<std::int64_t>::min() + 1;
    // Away from a tie the product's rounding error (far below 1e-6 for any position a
    // stage can hold) cannot change the nearest hundredth; only near ties is the exact
    // decimal expansion needed.
    const double scaled = value * 100;
    if (std::fabs(scaled) < 1e9) {
        const double nearest = std::nearbyint(scaled);
        if (std::fabs(std::fabs(scaled - nearest) - 0.5) > 1e-6) return static_cast<std::int64_t>(nearest);
    }
    // printf converts the exact binary value and rounds ties to even, which is the rule.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::int64_t hundredths = 0;
    for (; *p && *p != '.'; ++p)
        hundredths = hundredths * 10 + (*p - '0');
    if (*p == '.') {
        hundredths = hundredths * 10 + (p[1] - '0');
        hundredths = hundredths * 10 + (p[2] - '0');
    }
    return negative ? -hundredths : hundredths;
}

namespace {

double from_hundredths(std::int64_t h) {
    return static_cast<double>(h) / 100.0;
}

bool same_bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The number as whole hundredths when it is exactly what a run would make of them (so that
// it reads back bit for bit) and fits the compact record.
bool compact(double v, std::int32_t& out) {
    if (!(std::fabs(v) < 2e7)) return false;
    const std::int64_t h = round_hundredths(v);
    if (!same_bits(from_hundredths(h), v)) return false;
    out = static_cast<std::int32_t>(h);
    return true;
}

}  // namespace

PenStore::Key PenStore::key(double x1, double y1, double x2, double y2) {
    return {from_hundredths(round_hundredths(x1)), from_hundredths(round_hundredths(y1)),
            from_hundredths(round_hundredths(x2)), from_hundredths(round_hundredths(y2))};
}

PenStore::Key PenStore::key_of(std::uint32_t index) const {
    const Record& r = m_records[index];
    if (r.exact) return m_exact[static_cast<std::uint32_t>(r.hundredths[0])];
    return {from_hundredths(r.hundredths[0]), from_hundredths(r.hundredths[1]),
            from_hundredths(r.hundredths[2]), from_hundredths(r.hundredths[3])};
}

std::uint64_t PenStore::hash(const Key& key) {
    // Equal numbers hash alike: -0.0 is 0.0 here, as it is to ==. Keyed: a file's marks are
    // numbers anyone may choose.
    project::KeyedHash h;
    for (double v : key) {
        if (v == 0) v = 0;
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h.add(bits);
    }
    return h.value();
}

std::int64_t PenStore::find(const Key& k, std::uint64_t h) const {
    if (m_slots.empty()) return -1;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        ++m_probes;
        const std::uint64_t slot = m_slots[i];
        if (slot == 0) return -1;
        const auto record = static_cast<std::uint32_t>(slot) - 1;
        if ((slot >> 32) == (h & 0xffffffffULL) && key_of(record) == k) return record;
    }
}

void PenStore::index(std::uint32_t record, std::uint64_t h) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = h & mask;
    for (++m_probes; m_slots[i] != 0; ++m_probes)
        i = (i + 1) & mask;
    m_slots[i] = ((h & 0xffffffffULL) << 32) | (static_cast<std::uint64_t>(record) + 1);
}

void PenStore::rehash(std::size_t slots) {
    m_slots.assign(slots, 0);
    for (std::uint32_t r = 0; r < m_records.size(); ++r)
        index(r, hash(key_of(r)));
}

bool PenStore::contains(const Key& k) const {
    return find(k, hash(k)) >= 0;
}

std::uint32_t PenStore::colour_index(const std::string& value) {
    if (m_last_colour < m_colours.size() && m_colours[m_last_colour] == value) return m_last_colour;
    // A drawing may use a colour per mark: the lookup must not grow with the colours.
    auto [it, added] = m_colour_at.try_emplace(value, static_cast<std::uint32_t>(m_colours.size()));
    if (added) m_colours.push_back(value);
    m_last_colour = it->second;
    return it->second;
}

bool PenStore::add(const Key& k, const std::string& value) {
    // One hash for the lookup and the placing.
    const std::uint64_t h = hash(k);
    if (find(k, h) >= 0) return false;
    append(k, value, h);
    return true;
}

void PenStore::append(const Key& k, const std::string& value, std::uint64_t h) {
    add_record(k, value);
    if ((m_records.size() + 1) * 2 > m_slots.size()) {
        std::size_t size = m_slots.empty() ? 16 : m_slots.size() * 2;
        while (size < (m_records.size() + 1) * 2)
            size *= 2;
        rehash(size);  // indexes the new record with the others
    } else {
        index(static_cast<std::uint32_t>(m_records.size() - 1), h);
    }
}

void PenStore::add_record(const Key& k, const std::string& value) {
    Record record{};
    record.colour = colour_index(value);
    bool exact = false;
    for (std::size_t i = 0; i < 4 && !exact; ++i)
        exact = !compact(k[i], record.hundredths[i]);
    if (exact) {
        record.exact = 1;
        record.hundredths = {static_cast<std::int32_t>(m_exact.size()), 0, 0, 0};
        m_exact.push_back(k);
    }
    m_records.push_back(record);
}

void PenStore::put(const Key& k, const std::string& value) {
    const std::uint64_t h = hash(k);
    const std::int64_t at = find(k, h);
    if (at >= 0) {
        m_records[static_cast<std::size_t>(at)].colour = colour_index(value);
    } else {
        append(k, value, h);
    }
}

void PenStore::reserve(std::size_t count) {
    if (count == 0) return;  // a stage of turtles that drew nothing holds no tables
    m_records.reserve(count);
    if ((count + 1) * 2 > m_slots.size()) {
        std::size_t size = 16;
        while (size < (count + 1) * 2)
            size *= 2;
        rehash(size);
    }
}

void PenStore::put_all(const std::vector<project::PenMark>& marks) {
    const std::size_t count = marks.size();
    if (!empty() || count < 4096) {
        reserve(size() + count);
        for (const auto& mark : marks)
            put(mark.numbers, mark.value);
        return;
    }
    reserve(count);
    std::vector<std::uint64_t> hashes(count);
    for (std::size_t i = 0; i < count; ++i)
        hashes[i] = hash(marks[i].numbers);
    // Each mark's place in the index, dealt into regions of about a thousand marks each; a
    // region holds its marks in the file's order.
    const std::size_t mask = m_slots.size() - 1;
    int slot_bits = 0;
    while ((std::size_t{1} << slot_bits) < m_slots.size())
        ++slot_bits;
    const int bits = project::bucket_bits(count, slot_bits);
    const std::vector<std::uint32_t> order = project::deal_into_buckets(
        hashes, std::size_t{1} << bits,
        [&](std::uint64_t h) { return static_cast<std::size_t>((h & mask) >> (slot_bits - bits)); });
    // The index holds, for now, the place in `marks` of each key's first mark; `first` tells
    // each mark where its key came first.
    std::vector<std::uint32_t> first(count);
    bool repeated = false;
    for (const std::uint32_t at : order) {
        const std::uint64_t h = hashes[at];
        std::size_t i = h & mask;
        for (;; i = (i + 1) & mask) {
            ++m_probes;
            const std::uint64_t slot = m_slots[i];
            if (slot == 0) break;
            const auto kept = static_cast<std::uint32_t>(slot) - 1;
            if ((slot >> 32) == (h & 0xffffffffULL) && marks[kept].numbers == marks[at].numbers) break;
        }
        if (m_slots[i] == 0) {
            m_slots[i] = ((h & 0xffffffffULL) << 32) | (static_cast<std::uint64_t>(at) + 1);
            first[at] = at;
        } else {
            first[at] = static_cast<std::uint32_t>(m_slots[i]) - 1;
            repeated = true;
        }
    }
    if (!repeated) {
        // Every key once: a mark's place is its record's.
        for (const auto& mark : marks)
            add_record(mark.numbers, mark.value);
        return;
    }
    // A key drawn again keeps its first place and takes the last colour.
    std::vector<std::uint32_t> last(count), record_of(count);
    for (std::uint32_t i = 0; i < count; ++i)
        last[first[i]] = i;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (first[i] != i) continue;
        record_of[i] = static_cast<std::uint32_t>(m_records.size());
        add_record(marks[i].numbers, marks[last[i]].value);
    }
    for (std::uint64_t& slot : m_slots)
        if (slot != 0)
            slot = (slot & 0xffffffff00000000ULL) |
                   (static_cast<std::uint64_t>(record_of[static_cast<std::uint32_t>(slot) - 1]) + 1);
}

void PenStore::clear() {
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_records.clear();
    m_records.shrink_to_fit();
    m_exact.clear();
    m_exact.shrink_to_fit();
    m_colours.clear();
    m_colour_at.clear();
    m_last_colour = 0;
}

PenStore::Entry PenStore::entry(std::size_t i) const {
    return {key_of(static_cast<std::uint32_t>(i)), m_colours[m_records[i].colour]};
}

std::size_t PenStore::memory() const {
    return sizeof(*this) + m_records.capacity() * sizeof(Record) + m_exact.capacity() * sizeof(Key) +
           m_slots.capacity() * sizeof(std::uint64_t);
}

}  // namespace plovix

#pragma once

// Dealing a large table's keys into buckets small enough for the processor's caches, so that
// settling a million keys walks memory in order instead of jumping across tens of megabytes.
// The legacy reader settles its maps this way, and the pen store places a drawing's marks.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace plovix::project {

/// The places 0 to hashes.size() - 1 ordered by bucket, `bucket(hash)` below `buckets`, each
/// bucket keeping its places in order; `starts`, when given, receives where each bucket
/// begins in that order, and the end.
template <class Bucket>
std::vector<std::uint32_t> deal_into_buckets(const std::vector<std::uint64_t>& hashes, std::size_t buckets,
                                             Bucket bucket, std::vector<std::uint32_t>* starts = nullptr) {
    std::vector<std::uint32_t> begin(buckets + 1, 0), order(hashes.size());
    for (const std::uint64_t h : hashes)
        ++begin[bucket(h) + 1];
    for (std::size_t b = 1; b < begin.size(); ++b)
        begin[b] += begin[b - 1];
    std::vector<std::uint32_t> next(begin.begin(), begin.end() - 1);
    for (std::uint32_t i = 0; i < hashes.size(); ++i)
        order[next[bucket(hashes[i])]++] = i;
    if (starts) *starts = std::move(begin);
    return order;
}

/// How many bits of a hash pick a bucket, so that `count` keys make buckets of about a
/// thousand, at most `limit` bits.
inline int bucket_bits(std::size_t count, int limit) {
    int bits = 0;
    while (bits < limit && (count >> bits) > 1024)
        ++bits;
    return bits;
}

}  // namespace plovix::project

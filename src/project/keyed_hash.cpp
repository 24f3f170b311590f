#include "project/keyed_hash.h"

#include <QRandomGenerator>
#include <array>
#include <cstring>

namespace plovix::project {

const std::uint64_t* hash_secret() {
    // Odd words: a multiplication by an even secret would lose its lowest bit for ever.
    static const std::array<std::uint64_t, 4> secret = [] {
        std::array<std::uint64_t, 4> words{};
        for (std::uint64_t& word : words)
            word = QRandomGenerator::system()->generate64() | 1;
        return words;
    }();
    return secret.data();
}

std::uint64_t keyed_hash(const void* data, std::size_t size) {
    KeyedHash hash;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        hash.add(word);
    }
    // The last bytes, with the length so that a shorter text ending in zeros differs.
    std::uint64_t tail = 0;
    if (at < size) std::memcpy(&tail, bytes + at, size - at);
    hash.add(tail);
    hash.add(size);
    return hash.value();
}

}  // namespace plovix::project

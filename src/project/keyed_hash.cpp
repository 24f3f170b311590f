#include "project/keyed_hash.h"

#include <QHashFunctions>
#include <cstring>

namespace plovix::project {

std::uint64_t keyed_hash(const void* data, std::size_t size) {
    const std::size_t seed = QHashSeed::globalSeed();
    // Qt hashes eight bytes or fewer with a quick mix that is not made to resist crafted
    // keys: a short key is padded to sixteen, its length in the last byte.
    if (size > 8) return qHashBits(data, size, seed);
    unsigned char padded[16] = {};
    if (size > 0) std::memcpy(padded, data, size);
    padded[15] = static_cast<unsigned char>(size);
    return qHashBits(padded, sizeof padded, seed);
}

}  // namespace plovix::project

#pragma once

// The hash of the tables that files fill (the pen marks' index, a legacy stream's maps). It
// is keyed by a secret that each process draws when it starts: keys crafted so that an
// unkeyed hash puts them all in one place, turning every lookup into a walk of the whole
// table, fall apart here as any other keys do, and nothing in a file can aim at the key.

#include <cstddef>
#include <cstdint>

namespace plovix::project {

/// A keyed hash of `size` bytes: Qt's hash of bytes (SipHash, or AES rounds where the
/// processor has them) under the process's own seed.
std::uint64_t keyed_hash(const void* data, std::size_t size);

}  // namespace plovix::project

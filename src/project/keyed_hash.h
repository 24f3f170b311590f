#pragma once

// The hash of the tables that files fill (the pen marks' index, a legacy stream's maps). It
// is keyed by a secret that each process draws when it starts: keys crafted so that an
// unkeyed hash puts them all in one place, turning every lookup into a walk of the whole
// table, fall apart here as any other keys do, and nothing in a file can aim at the secret.
//
// Each step multiplies two 64-bit words, each mixed with the secret, to 128 bits and folds
// the halves (the step of the wyhash family): a few cycles a word, where a table of a
// million marks is filled in a blink.

#include <cstddef>
#include <cstdint>

namespace plovix::project {

/// The process's secret, drawn from the system's random source at first use.
const std::uint64_t* hash_secret();

/// A keyed hash of 64-bit words, added one at a time.
class KeyedHash {
public:
    KeyedHash() : m_secret(hash_secret()), m_state(m_secret[0]) {}
    void add(std::uint64_t word) {
        if (m_half) {
            m_state = mix(m_word ^ m_secret[1], word ^ m_state);
        } else {
            m_word = word;
        }
        m_half = !m_half;
        ++m_count;
    }
    std::uint64_t value() const {
        const std::uint64_t state = m_half ? mix(m_word ^ m_secret[1], m_state) : m_state;
        return mix(state ^ m_secret[2], m_count ^ m_secret[3]);
    }

private:
    static std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
        __extension__ using Wide = unsigned __int128;
        const Wide product = static_cast<Wide>(a) * b;
        return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    }
    const std::uint64_t* m_secret;
    std::uint64_t m_state;
    std::uint64_t m_word = 0;
    std::uint64_t m_count = 0;
    bool m_half = false;
};

/// A keyed hash of `size` bytes.
std::uint64_t keyed_hash(const void* data, std::size_t size);

}  // namespace plovix::project

#pragma once

// A pickle stream spelled out opcode by opcode, for tests and benchmarks of the legacy
// reader that need shapes too large or too odd for a committed fixture.

#include <cstdint>
#include <cstring>
#include <string>

namespace plovix::testing {

struct Pickle {
    std::string bytes;
    unsigned memo = 0;  // slots MEMOIZE filled

    explicit Pickle(int protocol = 4) {
        op(0x80);
        op(static_cast<unsigned char>(protocol));
    }
    void op(unsigned char c) { bytes += static_cast<char>(c); }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((v >> (8 * i)) & 0xff);
    }
    void memoize() {
        op(0x94);
        ++memo;
    }
    void real(double v) {
        op('G');
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 7; i >= 0; --i)
            bytes += static_cast<char>((bits >> (8 * i)) & 0xff);
    }
    /// A text, memoized as the pickle module does.
    void text(const std::string& s) {
        raw_text(s);
        memoize();
    }
    /// A text of any length, not memoized.
    void raw_text(const std::string& s) {
        op('X');
        u32(static_cast<std::uint32_t>(s.size()));
        bytes += s;
    }
    void integer(std::int32_t v) {
        op('J');
        u32(static_cast<std::uint32_t>(v));
    }
    /// LONG1: a whole number as little-endian two's complement bytes.
    void long1(const std::string& little_endian) {
        op(0x8a);
        op(static_cast<unsigned char>(little_endian.size()));
        bytes += little_endian;
    }
    void get(unsigned slot) {
        op('j');
        u32(slot);
    }
    void put(unsigned slot) {
        op('r');
        u32(slot);
    }
    void stop() { op('.'); }
};

}  // namespace plovix::testing

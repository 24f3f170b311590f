#pragma once

// A program value: a whole number, or a fraction where a division made one. The two are
// kept apart because children see them: a loop label reads D=3, never D=3.0.

#include <cmath>
#include <cstdint>
#include <string>

namespace plovix {

class Number {
public:
    Number() = default;
    Number(std::int64_t whole) : m_whole(whole) {}  // NOLINT: whole numbers are numbers
    Number(int whole) : m_whole(whole) {}           // NOLINT
    static Number fraction(double value) {
        Number n;
        n.m_is_fraction = true;
        n.m_fraction = value;
        return n;
    }

    bool is_fraction() const { return m_is_fraction; }
    double value() const { return m_is_fraction ? m_fraction : static_cast<double>(m_whole); }
    std::int64_t whole() const { return m_whole; }

    /// Decimal text: "3", "-2", "2.5"; a whole-valued fraction keeps its ".0" ("3.0").
    std::string text() const;

    friend Number operator-(const Number& a);
    friend Number operator+(const Number& a, const Number& b);
    friend Number operator-(const Number& a, const Number& b);
    friend Number operator*(const Number& a, const Number& b);
    /// Division always gives a fraction (10 / 4 is 2.5); dividing by zero gives 0.
    friend Number operator/(const Number& a, const Number& b);

    friend bool operator==(const Number& a, const Number& b) {
        return a.m_is_fraction == b.m_is_fraction && a.value() == b.value();
    }

private:
    bool m_is_fraction = false;
    std::int64_t m_whole = 0;
    double m_fraction = 0;
};

}  // namespace plovix

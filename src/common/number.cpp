/*
 * Turns program values into text and does arithmetic on them. Addition, subtraction and
 * multiplication give a whole number only when both operands are whole and the result fits 64
 * bits; otherwise they work on doubles.
 */
#include "common/number.h"

#include <QLocale>
#include <QString>
#include <cstdint>

namespace plovix {

std::string Number::text() const {
    if (!m_is_fraction) return std::to_string(m_whole);
    // Below 1e16 the cast to a 64-bit integer is in range and keeps exponents out of the text: 3.0
    // gives "3.0". Infinities and NaN must not reach the cast.
    if (std::isfinite(m_fraction) && m_fraction == std::floor(m_fraction) && std::fabs(m_fraction) < 1e16)
        return std::to_string(static_cast<std::int64_t>(m_fraction)) + ".0";
    // The shortest text that reads back to the same value.
    return QString::number(m_fraction, 'g', QLocale::FloatingPointShortest).toStdString();
}

// Whole numbers stay whole until they would overflow; then they carry on as fractions
// rather than wrap around.
Number operator-(const Number& a) {
    // INT64_MIN has no positive counterpart in 64 bits, so its negation becomes a fraction.
    if (a.is_fraction() || a.whole() == INT64_MIN) return Number::fraction(-a.value());
    return Number(-a.whole());
}

Number operator+(const Number& a, const Number& b) {
    std::int64_t sum;
    // The builtin returns true on overflow, so `sum` is used only when it is exact.
    if (!a.is_fraction() && !b.is_fraction() && !__builtin_add_overflow(a.whole(), b.whole(), &sum))
        return Number(sum);
    return Number::fraction(a.value() + b.value());
}

Number operator-(const Number& a, const Number& b) {
    std::int64_t difference;
    if (!a.is_fraction() && !b.is_fraction() && !__builtin_sub_overflow(a.whole(), b.whole(), &difference))
        return Number(difference);
    return Number::fraction(a.value() - b.value());
}

Number operator*(const Number& a, const Number& b) {
    std::int64_t product;
    if (!a.is_fraction() && !b.is_fraction() && !__builtin_mul_overflow(a.whole(), b.whole(), &product))
        return Number(product);
    return Number::fraction(a.value() * b.value());
}

Number operator/(const Number& a, const Number& b) {
    // Catches whole 0 and fractional 0.0 alike, and the result is a whole number: 5 / 0 reads "0",
    // while 6 / 3 reads "2.0".
    if (b.value() == 0) return Number(0);
    return Number::fraction(a.value() / b.value());
}

}  // namespace plovix

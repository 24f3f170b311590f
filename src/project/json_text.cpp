#include "project/json_text.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace plovix::project {

void JsonText::integer(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr);
}

namespace {

// A value that is a whole number of hundredths (every place a run makes) written without the
// general conversion, which a drawing of a million marks would call four million times. The
// text is the one the general form gives: below 1e9 two such values are never closer than
// many steps of a double apart, so the shortest text that reads back to the value is its
// hundredths with trailing zeros dropped. False for any other value.
bool hundredths(double value, std::string& out) {
    if (!(std::fabs(value) < 1e9) || value == 0) return false;
    const auto whole = static_cast<std::int64_t>(std::llround(value * 100));
    if (static_cast<double>(whole) / 100 != value) return false;
    const std::uint64_t size = static_cast<std::uint64_t>(whole < 0 ? -whole : whole);
    char buffer[32];
    char* end = buffer;
    if (whole < 0) *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, size / 100).ptr;
    *end++ = '.';
    const auto cents = static_cast<char>(size % 100);
    *end++ = static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) *end++ = static_cast<char>('0' + cents % 10);
    out.append(buffer, end);
    return true;
}

}  // namespace

void JsonText::fraction(double value) {
    if (hundredths(value, m_out)) return;
    char buffer[400];
    // Plain decimals for every size a stage holds; beyond that the exponent form.
    const double size = std::fabs(value);
    const bool plain = size == 0 || (size >= 1e-4 && size < 1e15);
    const auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
    m_out += digits;
    if (digits.find_first_of(".e") == std::string_view::npos) m_out += ".0";
}

void JsonText::fractions(const double* values, std::size_t count) {
    m_out += '[';
    for (std::size_t i = 0; i < count; ++i) {
        if (i) m_out += ',';
        fraction(values[i]);
    }
    m_out += ']';
}

void JsonText::string(std::string_view text) {
    static const char* const hex = "0123456789abcdef";
    m_out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                m_out += "\\\"";
                break;
            case '\\':
                m_out += "\\\\";
                break;
            case '\b':
                m_out += "\\b";
                break;
            case '\f':
                m_out += "\\f";
                break;
            case '\n':
                m_out += "\\n";
                break;
            case '\r':
                m_out += "\\r";
                break;
            case '\t':
                m_out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    m_out += "\\u00";
                    m_out += hex[byte >> 4];
                    m_out += hex[byte & 15];
                } else {
                    m_out += c;  // UTF-8 as it stands: "×" and "÷" stay raw
                }
        }
    }
    m_out += '"';
}

void JsonText::key(std::string_view name) {
    string(name);
    m_out += ':';
}

void JsonText::value(const nlohmann::ordered_json& root) {
    // An explicit stack: a converted document can be as deep as its source allows.
    struct Frame {
        const nlohmann::ordered_json* json;
        std::size_t next;
    };
    std::vector<Frame> stack;
    auto scalar = [this](const nlohmann::ordered_json& j) {
        switch (j.type()) {
            case nlohmann::ordered_json::value_t::null:
                null();
                break;
            case nlohmann::ordered_json::value_t::boolean:
                m_out += j.get<bool>() ? "true" : "false";
                break;
            case nlohmann::ordered_json::value_t::number_integer:
                integer(j.get<std::int64_t>());
                break;
            case nlohmann::ordered_json::value_t::number_unsigned:
                m_out += std::to_string(j.get<std::uint64_t>());
                break;
            case nlohmann::ordered_json::value_t::number_float:
                fraction(j.get<double>());
                break;
            case nlohmann::ordered_json::value_t::string:
                string(j.get_ref<const std::string&>());
                break;
            default:
                null();
                break;  // binary and discarded values never come from a parse
        }
    };
    auto open = [&](const nlohmann::ordered_json& j) {
        if (j.is_object() || j.is_array()) {
            m_out += j.is_object() ? '{' : '[';
            stack.push_back({&j, 0});
        } else {
            scalar(j);
        }
    };
    open(root);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const nlohmann::ordered_json& j = *frame.json;
        if (frame.next == j.size()) {
            m_out += j.is_object() ? '}' : ']';
            stack.pop_back();
            continue;
        }
        if (frame.next > 0) m_out += ',';
        const std::size_t i = frame.next++;
        if (j.is_object()) {
            auto it = std::next(j.begin(), static_cast<std::ptrdiff_t>(i));
            key(it.key());
            open(it.value());
        } else {
            open(j[i]);
        }
    }
}

}  // namespace plovix::project

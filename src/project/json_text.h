#pragma once

// The text form of project files, written by hand for speed and for one exact form: no
// blanks, characters outside ASCII raw, integers as integers, fractions as the shortest
// text that reads back to the same double, with ".0" on a whole one.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace plovix::project {

class JsonText {
public:
    void integer(std::int64_t value);
    void fraction(double value);
    void string(std::string_view text);
    void null() { m_out += "null"; }
    /// Punctuation: '{', ',', ':' and the like.
    void put(char c) { m_out += c; }
    /// `"name":`
    void key(std::string_view name);
    /// `,"name":`, a member after the first.
    void member(std::string_view name) {
        put(',');
        key(name);
    }
    /// `[a,b,...]` of fractions.
    void fractions(const double* values, std::size_t count);
    /// Any parsed JSON value, in the same form.
    void value(const nlohmann::ordered_json& json);

    std::string& text() { return m_out; }
    void reserve(std::size_t bytes) { m_out.reserve(bytes); }

private:
    std::string m_out;
};

}  // namespace plovix::project

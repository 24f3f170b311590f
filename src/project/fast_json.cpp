#include "project/fast_json.h"

#include <simdjson.h>

#include <cstring>
#include <optional>
#include <utility>

namespace plovix::project {

namespace ondemand = simdjson::ondemand;

namespace {

// Whether a number's text has a point or an exponent: its first blank or delimiter ends it.
bool has_fraction(std::string_view token) {
    for (const char c : token) {
        if (c == '.' || c == 'e' || c == 'E') return true;
        if (c == ',' || c == ']' || c == '}' || c == ' ' || c == '\n' || c == '\r' || c == '\t') return false;
    }
    return false;
}

// A number as nlohmann reads it: a fraction when its text has a point or an exponent, else a
// whole number, signed when it has a minus ("-0" is the whole number 0). A whole number beyond
// 64 bits nlohmann reads as a fraction from its text: simdjson refuses it, and that is left to
// nlohmann. simdjson checks the number's grammar as it converts it.
bool number(ondemand::value& value, JsonEvents& events) {
    const std::string_view token = value.raw_json_token();
    if (has_fraction(token)) {
        double fraction = 0;
        return !value.get_double().get(fraction) && events.number_float(fraction);
    }
    if (!token.empty() && token.front() == '-') {
        std::int64_t whole = 0;
        return !value.get_int64().get(whole) && events.number_integer(whole);
    }
    std::uint64_t whole = 0;
    return !value.get_uint64().get(whole) && events.number_unsigned(whole);
}

class Walker {
public:
    Walker(JsonEvents& events, int max_depth) : m_events(events), m_max_depth(max_depth) {}

    template <class Value>
    bool object(Value& value) {
        ondemand::object object;
        if (value.get_object().get(object) || !enter() || !m_events.start_object()) return false;
        for (auto member : object) {
            ondemand::field field;
            if (std::move(member).get(field) || !key(field)) return false;
            if (!m_events.key(m_key) || !any(field.value())) return false;
        }
        --m_depth;
        return m_events.end_object();
    }

    template <class Value>
    bool array(Value& value) {
        ondemand::array array;
        if (value.get_array().get(array) || !enter() || !m_events.start_array()) return false;
        for (auto element : array) {
            ondemand::value item;
            if (std::move(element).get(item) || !any(item)) return false;
        }
        --m_depth;
        return m_events.end_array();
    }

private:
    bool enter() { return ++m_depth <= m_max_depth; }

    // Names and texts without an escape are taken from the file's own bytes (simdjson has
    // checked their encoding and that no control character stands in them); only an escaped
    // one is unescaped, into simdjson's buffer, which thus holds only those.
    static bool plain(const char* start, std::string_view& text) {
        const void* quote = std::strchr(start, '"');
        const auto length = static_cast<std::size_t>(static_cast<const char*>(quote) - start);
        if (std::memchr(start, '\\', length)) return false;
        text = std::string_view(start, length);
        return true;
    }

    bool key(ondemand::field& field) {
        std::string_view name;
        if (!plain(field.key().raw(), name) && field.unescaped_key().get(name)) return false;
        m_key.assign(name);
        return true;
    }

    bool string(ondemand::value& value) {
        std::string_view text;
        if (plain(value.raw_json_token().data() + 1, text)) {
            ondemand::raw_json_string raw;
            if (value.get_raw_json_string().get(raw)) return false;
        } else if (value.get_string().get(text)) {
            return false;
        }
        m_text.assign(text);
        return true;
    }

    bool any(ondemand::value value) {
        ondemand::json_type type;
        if (value.type().get(type)) return false;
        switch (type) {
            case ondemand::json_type::object:
                return object(value);
            case ondemand::json_type::array:
                return array(value);
            case ondemand::json_type::string:
                return string(value) && m_events.string(m_text);
            case ondemand::json_type::number:
                return number(value, m_events);
            case ondemand::json_type::boolean: {
                bool truth = false;
                return !value.get_bool().get(truth) && m_events.boolean(truth);
            }
            case ondemand::json_type::null: {
                bool null = false;
                return !value.is_null().get(null) && null && m_events.null();
            }
        }
        return false;
    }

    JsonEvents& m_events;
    const int m_max_depth;
    int m_depth = 0;
    // A handler may keep a name or a text by moving it out; these are refilled each time.
    std::string m_key, m_text;
};

}  // namespace

std::size_t padded_size(std::size_t size) {
    return size + simdjson::SIMDJSON_PADDING;
}

bool fast_events(std::string_view bytes, const FastRead& how, JsonEvents& events) {
    ondemand::parser parser;
    std::optional<simdjson::padded_string> copy;
    simdjson::padded_string_view padded(bytes, how.capacity);
    if (how.capacity < padded_size(bytes.size())) padded = copy.emplace(bytes);
    ondemand::document document;
    if (parser.iterate(padded).get(document)) return false;
    // The document's top is an object or an array for every file nlohmann reads as a
    // project's; anything else is left to it.
    ondemand::json_type type;
    if (document.type().get(type)) return false;
    Walker walker(events, how.max_depth);
    bool walked = false;
    if (type == ondemand::json_type::object) {
        walked = walker.object(document);
    } else if (type == ondemand::json_type::array) {
        walked = walker.array(document);
    }
    // Nothing may follow the value but blanks: past the end, there is no place left.
    const char* place = nullptr;
    return walked && document.current_location().get(place) == simdjson::OUT_OF_BOUNDS;
}

}  // namespace plovix::project

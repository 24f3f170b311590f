#pragma once

// A JSON text's events, read by simdjson (a reader made for speed: a large drawing's 45 MB
// in a few tens of milliseconds) and handed to a handler exactly as nlohmann's SAX parser
// hands them: the same events in the same order, integers and fractions told apart as
// nlohmann tells them. Where simdjson refuses anything, or meets a number that nlohmann
// would read its own way, nothing is decided here: the caller asks nlohmann, whose verdict
// and reasons are the program's. So the fast road never accepts or refuses a file
// differently; the fuzzer drives both roads over the same bytes to keep it so.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plovix::project {

/// What a reader of JSON events hears: nlohmann's SAX interface, as virtual functions. Each
/// returns false to stop the reading.
class JsonEvents {
public:
    virtual ~JsonEvents() = default;
    virtual bool null() = 0;
    virtual bool boolean(bool value) = 0;
    virtual bool number_integer(std::int64_t value) = 0;
    virtual bool number_unsigned(std::uint64_t value) = 0;
    virtual bool number_float(double value) = 0;
    virtual bool string(std::string& value) = 0;
    virtual bool key(std::string& name) = 0;
    virtual bool start_object() = 0;
    virtual bool end_object() = 0;
    virtual bool start_array() = 0;
    virtual bool end_array() = 0;
};

/// How the fast road reads a text.
struct FastRead {
    /// The bytes held from `bytes.data()` on: simdjson reads up to 64 bytes beyond the text,
    /// and copies a text that lacks them (a 45 MB copy for a large drawing).
    std::size_t capacity = 0;
    /// Objects and arrays nest at most this deep; a deeper text is left to the caller.
    int max_depth = 0;
};

/// Hands the events of `bytes` to `events`, read by simdjson. False when the fast road cannot
/// tell (simdjson refused, a whole number beyond 64 bits, nesting beyond the bound, the
/// reader stopped): the events handed so far mean nothing then, and the caller reads the
/// bytes again with nlohmann.
bool fast_events(std::string_view bytes, const FastRead& how, JsonEvents& events);
/// The bytes a buffer of `size` bytes should hold for simdjson to read it in place.
std::size_t padded_size(std::size_t size);

/// A handler with nlohmann's SAX interface, heard through JsonEvents.
template <class Sax>
class SaxEvents : public JsonEvents {
public:
    explicit SaxEvents(Sax& sax) : m_sax(sax) {}
    bool null() override { return m_sax.null(); }
    bool boolean(bool value) override { return m_sax.boolean(value); }
    bool number_integer(std::int64_t value) override { return m_sax.number_integer(value); }
    bool number_unsigned(std::uint64_t value) override { return m_sax.number_unsigned(value); }
    bool number_float(double value) override { return m_sax.number_float(value, m_no_text); }
    bool string(std::string& value) override { return m_sax.string(value); }
    bool key(std::string& name) override { return m_sax.key(name); }
    bool start_object() override { return m_sax.start_object(static_cast<std::size_t>(-1)); }
    bool end_object() override { return m_sax.end_object(); }
    bool start_array() override { return m_sax.start_array(static_cast<std::size_t>(-1)); }
    bool end_array() override { return m_sax.end_array(); }

private:
    Sax& m_sax;
    const std::string m_no_text;  // the number's text, which no handler of ours reads
};

}  // namespace plovix::project

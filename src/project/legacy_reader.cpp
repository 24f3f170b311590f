#include "project/legacy_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "project/buckets.h"
#include "project/json_text.h"
#include "project/keyed_hash.h"

namespace plovix::project {

namespace {

// ---- Plain values ---------------------------------------------------------------------

// A `bigint` is a whole number beyond 64 bits, kept as its decimal text among the texts.
enum class Kind : std::uint8_t { none, boolean, integer, bigint, fraction, text, list, tuple, dict };

// One value, 16 bytes: a legacy drawing holds millions of numbers.
struct Node {
    union {
        std::int64_t whole;
        double real;
        struct {
            std::uint32_t at, count;  // text, list and dict: their index; tuple: a slice of the pool
        } ref;
    };
    Kind kind;
};

using NodeId = std::uint32_t;

struct Values {
    std::vector<Node> nodes;
    std::vector<std::string> texts;
    std::vector<std::vector<NodeId>> lists;
    std::vector<NodeId> tuple_pool;
    std::vector<std::vector<std::pair<NodeId, NodeId>>> dicts;

    NodeId add(Node node) {
        nodes.push_back(node);
        return static_cast<NodeId>(nodes.size() - 1);
    }
    NodeId none() { return add(make(Kind::none)); }
    NodeId boolean(bool b) {
        Node n = make(Kind::boolean);
        n.whole = b;
        return add(n);
    }
    NodeId integer(std::int64_t v) {
        Node n = make(Kind::integer);
        n.whole = v;
        return add(n);
    }
    NodeId fraction(double v) {
        Node n = make(Kind::fraction);
        n.real = v;
        return add(n);
    }
    NodeId text(std::string s) {
        texts.push_back(std::move(s));
        return container(Kind::text, texts.size() - 1, 0);
    }
    NodeId bigint(std::string decimal) {
        texts.push_back(std::move(decimal));
        return container(Kind::bigint, texts.size() - 1, 0);
    }
    NodeId list(std::vector<NodeId> items) {
        lists.push_back(std::move(items));
        return container(Kind::list, lists.size() - 1, 0);
    }
    NodeId tuple(const NodeId* first, std::size_t count) {
        const std::size_t at = tuple_pool.size();
        tuple_pool.insert(tuple_pool.end(), first, first + count);
        return container(Kind::tuple, at, count);
    }
    NodeId dict() {
        dicts.emplace_back();
        return container(Kind::dict, dicts.size() - 1, 0);
    }
    /// The elements of a list or tuple.
    std::pair<const NodeId*, std::size_t> items(NodeId id) const {
        const Node& n = nodes[id];
        if (n.kind == Kind::list) return {lists[n.ref.at].data(), lists[n.ref.at].size()};
        return {tuple_pool.data() + n.ref.at, n.ref.count};
    }
    bool is_sequence(NodeId id) const {
        return nodes[id].kind == Kind::list || nodes[id].kind == Kind::tuple;
    }

private:
    static Node make(Kind kind) {
        Node n{};
        n.kind = kind;
        return n;
    }
    NodeId container(Kind kind, std::size_t at, std::size_t count) {
        Node n = make(kind);
        n.ref = {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(count)};
        return add(n);
    }
};

// ---- The stream ---------------------------------------------------------------------------

struct StreamError {
    std::string reason;
    std::int64_t offset;
};

const char* opcode_name(unsigned char op) {
    switch (op) {
        case 'c':
            return "GLOBAL";
        case 0x93:
            return "STACK_GLOBAL";
        case 'i':
            return "INST";
        case 'o':
            return "OBJ";
        case 'R':
            return "REDUCE";
        case 'b':
            return "BUILD";
        case 0x81:
            return "NEWOBJ";
        case 0x92:
            return "NEWOBJ_EX";
        case 0x82:
            return "EXT1";
        case 0x83:
            return "EXT2";
        case 0x84:
            return "EXT4";
        case 'P':
            return "PERSID";
        case 'Q':
            return "BINPERSID";
        case 'B':
            return "BINBYTES";
        case 'C':
            return "SHORT_BINBYTES";
        case 0x8e:
            return "BINBYTES8";
        case 0x96:
            return "BYTEARRAY8";
        case 0x97:
            return "NEXT_BUFFER";
        case 0x98:
            return "READONLY_BUFFER";
        case 0x8f:
            return "EMPTY_SET";
        case 0x90:
            return "ADDITEMS";
        case 0x91:
            return "FROZENSET";
        default:
            return nullptr;
    }
}

const char* refusal_of(unsigned char op) {
    switch (op) {
        case 'c':
        case 0x93:
        case 'i':
        case 'o':
            return "names a class or function";
        case 'R':
        case 'b':
        case 0x81:
        case 0x92:
            return "calls or builds an object";
        case 0x82:
        case 0x83:
        case 0x84:
        case 'P':
        case 'Q':
            return "refers outside the stream";
        case 'B':
        case 'C':
        case 0x8e:
        case 0x96:
        case 0x97:
        case 0x98:
            return "holds bytes or a buffer";
        case 0x8f:
        case 0x90:
        case 0x91:
            return "makes a set";
        default:
            return "is no opcode";
    }
}

bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static const std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Python's own limit when it turns an integer into text; a project has no use for more.
constexpr std::size_t kMaxDigits = 4300;
// The most bytes such an integer takes in LONG1 or LONG4 (with room for a sign byte).
constexpr std::uint64_t kMaxLongBytes = 1800;

/// Whether a decimal text (an optional "-" and digits) lies within 64 bits.
bool fits_int64(std::string_view decimal, std::int64_t& out) {
    auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), out);
    return error == std::errc() && end == decimal.data() + decimal.size();
}

/// Little-endian two's complement bytes as decimal text.
std::string decimal_of(std::string_view bytes) {
    const bool negative = !bytes.empty() && (static_cast<unsigned char>(bytes.back()) & 0x80);
    std::vector<std::uint8_t> magnitude(bytes.begin(), bytes.end());
    if (negative) {
        // The magnitude of a negative number: invert and add one.
        unsigned carry = 1;
        for (std::uint8_t& b : magnitude) {
            const unsigned sum = static_cast<std::uint8_t>(~b) + carry;
            b = static_cast<std::uint8_t>(sum);
            carry = sum >> 8;
        }
    }
    std::vector<std::uint32_t> limbs((magnitude.size() + 3) / 4, 0);
    for (std::size_t i = 0; i < magnitude.size(); ++i)
        limbs[i / 4] |= static_cast<std::uint32_t>(magnitude[i]) << (8 * (i % 4));
    while (!limbs.empty() && limbs.back() == 0)
        limbs.pop_back();
    // Nine digits at a time, from the lowest.
    std::string digits;
    while (!limbs.empty()) {
        std::uint64_t rest = 0;
        for (std::size_t i = limbs.size(); i-- > 0;) {
            const std::uint64_t value = (rest << 32) | limbs[i];
            limbs[i] = static_cast<std::uint32_t>(value / 1000000000u);
            rest = value % 1000000000u;
        }
        while (!limbs.empty() && limbs.back() == 0)
            limbs.pop_back();
        for (int k = 0; k < 9 && (rest || !limbs.empty()); ++k) {
            digits += static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
    }
    if (digits.empty()) digits = "0";
    if (negative) digits += '-';
    return {digits.rbegin(), digits.rend()};
}

std::uint64_t text_hash(std::string_view text) {
    return keyed_hash(text.data(), text.size());
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {
        // Memo slots are kept densely only up to where the file could have filled them.
        m_dense_limit = bytes.size() * 2 + 16;
        // Room for the values at once: no opcode that makes a value is shorter than a byte,
        // the common ones (numbers) are nine, and pages never written are never resident.
        values.nodes.reserve(bytes.size() / 4 + 64);
        values.tuple_pool.reserve(bytes.size() / 8 + 64);
    }

    Values values;

    NodeId read() {
        while (true) {
            m_op_at = m_pos;
            const auto op = static_cast<unsigned char>(byte());
            if (op == '.') {  // STOP: what follows is never read
                if (m_stack.empty()) fault("STOP finds no value");
                return m_stack.back();
            }
            step(op);
        }
    }

private:
    [[noreturn]] void fault(const std::string& reason) {
        throw StreamError{reason, static_cast<std::int64_t>(m_op_at)};
    }

    char byte() {
        if (m_pos >= m_bytes.size()) fault("the stream ends before STOP");
        return m_bytes[m_pos++];
    }
    std::string_view take(std::uint64_t count) {
        if (count > m_bytes.size() - m_pos) fault("a length runs past the end of the file");
        const std::string_view part = m_bytes.substr(m_pos, static_cast<std::size_t>(count));
        m_pos += static_cast<std::size_t>(count);
        return part;
    }
    std::uint64_t little(std::size_t width) {
        const std::string_view b = take(width);
        std::uint64_t v = 0;
        for (std::size_t i = width; i-- > 0;)
            v = (v << 8) | static_cast<unsigned char>(b[i]);
        return v;
    }
    std::string_view line() {
        const std::size_t end = m_bytes.find('\n', m_pos);
        if (end == std::string_view::npos) fault("a text operand runs past the end of the file");
        const std::string_view text = m_bytes.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        return text;
    }

    void push(NodeId id) { m_stack.push_back(id); }
    NodeId pop() {
        if (m_stack.size() <= floor()) fault("an opcode finds too few values on the stack");
        const NodeId id = m_stack.back();
        m_stack.pop_back();
        return id;
    }
    NodeId& top() {
        if (m_stack.size() <= floor()) fault("an opcode finds too few values on the stack");
        return m_stack.back();
    }
    std::size_t floor() const { return m_marks.empty() ? 0 : m_marks.back(); }
    // The values pushed since the last mark; the mark goes.
    std::vector<NodeId> pop_mark() {
        if (m_marks.empty()) fault("an opcode finds no mark on the stack");
        const std::size_t at = m_marks.back();
        m_marks.pop_back();
        std::vector<NodeId> items(m_stack.begin() + static_cast<std::ptrdiff_t>(at), m_stack.end());
        m_stack.resize(at);
        return items;
    }

    void memo_put(std::uint64_t index) {
        const NodeId value = top();
        // The memo counts its filled slots, as MEMOIZE's index is that count.
        if (index < m_dense_limit) {
            if (index >= m_memo.size()) m_memo.resize(static_cast<std::size_t>(index) + 1, kEmpty);
            NodeId& slot = m_memo[static_cast<std::size_t>(index)];
            if (slot == kEmpty) ++m_memo_size;
            slot = value;
        } else {
            auto [it, added] = m_sparse.insert_or_assign(index, value);
            if (added) ++m_memo_size;
        }
    }
    NodeId memo_get(std::uint64_t index) {
        if (index < m_memo.size() && m_memo[static_cast<std::size_t>(index)] != kEmpty)
            return m_memo[static_cast<std::size_t>(index)];
        auto it = m_sparse.find(index);
        if (it == m_sparse.end()) fault("a memo lookup names a slot that was never filled");
        return it->second;
    }
    std::uint64_t decimal_index(std::string_view text) {
        std::uint64_t v = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (error != std::errc() || end != text.data() + text.size()) fault("a memo index is not a number");
        return v;
    }

    // A whole number of any size up to kMaxDigits: within 64 bits an integer, beyond them
    // its decimal text.
    NodeId whole(std::string decimal) {
        std::int64_t v = 0;
        if (fits_int64(decimal, v)) return values.integer(v);
        const std::size_t digits = decimal.size() - (decimal.front() == '-' ? 1 : 0);
        if (digits > kMaxDigits)
            fault("an integer of more than " + std::to_string(kMaxDigits) +
                  " digits is too large for a project file");
        return values.bigint(std::move(decimal));
    }
    NodeId integer_text(std::string_view text) {
        if (!text.empty() && text.back() == 'L') text.remove_suffix(1);
        std::string_view digits = text;
        const bool negative = !digits.empty() && (digits.front() == '-' || digits.front() == '+');
        const bool minus = negative && digits.front() == '-';
        if (negative) digits.remove_prefix(1);
        if (digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            fault("an integer's text is not a number");
        // Leading zeros say nothing: "007" is 7.
        const std::size_t first = digits.find_first_not_of('0');
        digits = first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
        if (digits.size() > kMaxDigits)
            fault("an integer of more than " + std::to_string(kMaxDigits) +
                  " digits is too large for a project file");
        return whole((minus && digits != "0" ? "-" : "") + std::string(digits));
    }
    NodeId long_bytes(std::uint64_t count) {
        // Little-endian two's complement. More bytes than the longest integer a project may
        // hold are refused before they are decoded.
        if (count > kMaxLongBytes) {
            take(count);
            fault("an integer of " + std::to_string(count) + " bytes is too large for a project file");
        }
        const std::string_view b = take(count);
        if (count > 8) return whole(decimal_of(b));
        std::uint64_t v = 0;
        for (std::size_t i = b.size(); i-- > 0;)
            v = (v << 8) | static_cast<unsigned char>(b[i]);
        if (count > 0 && count < 8 && (static_cast<unsigned char>(b.back()) & 0x80))
            v |= ~0ULL << (8 * count);
        return values.integer(static_cast<std::int64_t>(v));
    }
    NodeId ascii(std::string_view b) {
        for (char c : b)
            if (static_cast<unsigned char>(c) > 127) fault("an 8-bit string holds a byte above 127");
        return values.text(std::string(b));
    }
    NodeId utf8(std::string_view b) {
        if (!valid_utf8(b)) fault("a text is not UTF-8");
        return values.text(std::string(b));
    }
    // Protocol 0 text: Latin-1 bytes with \uXXXX and \UXXXXXXXX escapes.
    NodeId raw_unicode(std::string_view b) {
        std::string out;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const auto c = static_cast<unsigned char>(b[i]);
            if (c == '\\' && i + 1 < b.size() && (b[i + 1] == 'u' || b[i + 1] == 'U')) {
                const std::size_t digits = b[i + 1] == 'u' ? 4 : 8;
                if (i + 2 + digits > b.size()) fault("a text's escape is cut short");
                std::uint32_t cp = 0;
                auto [end, error] = std::from_chars(b.data() + i + 2, b.data() + i + 2 + digits, cp, 16);
                if (error != std::errc() || end != b.data() + i + 2 + digits || cp > 0x10FFFF ||
                    (cp >= 0xD800 && cp <= 0xDFFF))
                    fault("a text's escape is no character");
                append_utf8(out, cp);
                i += 1 + digits;
            } else {
                append_utf8(out, c);
            }
        }
        return values.text(std::move(out));
    }
    // Protocol 0 8-bit string: a quoted literal with backslash escapes.
    NodeId quoted(std::string_view b) {
        if (b.size() < 2 || (b.front() != '\'' && b.front() != '"') || b.back() != b.front())
            fault("an 8-bit string is not quoted");
        b = b.substr(1, b.size() - 2);
        std::string out;
        for (std::size_t i = 0; i < b.size(); ++i) {
            char c = b[i];
            if (c == '\\' && i + 1 < b.size()) {
                const char e = b[++i];
                switch (e) {
                    case 'n':
                        c = '\n';
                        break;
                    case 'r':
                        c = '\r';
                        break;
                    case 't':
                        c = '\t';
                        break;
                    case 'a':
                        c = '\a';
                        break;
                    case 'b':
                        c = '\b';
                        break;
                    case 'f':
                        c = '\f';
                        break;
                    case 'v':
                        c = '\v';
                        break;
                    case 'x': {
                        unsigned v = 0;
                        if (i + 2 >= b.size() + 1 ||
                            std::from_chars(b.data() + i + 1, b.data() + i + 3, v, 16).ptr !=
                                b.data() + i + 3)
                            fault("an 8-bit string's escape is cut short");
                        c = static_cast<char>(v);
                        i += 2;
                        break;
                    }
                    default:
                        if (e >= '0' && e <= '7') {
                            unsigned v = 0;
                            std::size_t k = i;
                            while (k < b.size() && k < i + 3 && b[k] >= '0' && b[k] <= '7')
                                v = v * 8 + static_cast<unsigned>(b[k++] - '0');
                            c = static_cast<char>(v);
                            i = k - 1;
                        } else {
                            c = e;  // \\, \', \" and anything else stand for themselves
                        }
                }
            }
            out += c;
        }
        return ascii(out);
    }
    NodeId float_text(std::string_view text) {
        double v = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (error == std::errc::result_out_of_range) {
            v = std::strtod(std::string(text).c_str(), nullptr);  // a literal past a double: infinite
        } else if (error != std::errc() || end != text.data() + text.size()) {
            fault("a float's text is not a number");
        }
        return values.fraction(v);
    }

    void append_to(NodeId list, const std::vector<NodeId>& items) {
        if (values.nodes[list].kind != Kind::list) fault("APPEND finds no list");
        auto& target = values.lists[values.nodes[list].ref.at];
        target.insert(target.end(), items.begin(), items.end());
    }
    void set_items(NodeId dict, const std::vector<NodeId>& items) {
        if (values.nodes[dict].kind != Kind::dict) fault("SETITEM finds no map");
        if (items.size() % 2) fault("SETITEMS finds a key without a value");
        auto& target = values.dicts[values.nodes[dict].ref.at];
        for (std::size_t i = 0; i < items.size(); i += 2) {
            check_key(items[i]);
            target.emplace_back(items[i], items[i + 1]);
        }
    }

public:
    // A map holds each key once: a key set again keeps its place and takes the new value.
    // Keys are equal as the stream's language holds them equal (1, 1.0 and True; -0.0 and
    // 0.0; tuples element by element). Done once for every map when the stream has ended,
    // with a table of the right size, because a drawing's map holds a million keys.
    /// Slots looked at while settling the maps.
    std::uint64_t probes = 0;

    void settle_maps() {
        for (auto& pairs : values.dicts)
            if (pairs.size() > 1) settle(pairs);
    }

private:
    void settle(std::vector<std::pair<NodeId, NodeId>>& pairs) {
        if (pairs.size() > 8) return settle_large(pairs);
        std::vector<std::pair<NodeId, NodeId>> unique;
        unique.reserve(pairs.size());
        {
            for (const auto& pair : pairs) {
                auto same = std::find_if(unique.begin(), unique.end(),
                                         [&](const auto& kept) { return key_equal(kept.first, pair.first); });
                if (same == unique.end()) {
                    unique.push_back(pair);
                } else {
                    same->second = pair.second;
                }
            }
        }
        if (unique.size() != pairs.size()) pairs = std::move(unique);
    }

    // A large map's keys are first dealt into buckets by their hash's top bits, each bucket in
    // the map's order and small enough for the processor's caches, and each bucket is then
    // settled with a small table: a drawing's million keys cost a walk through memory in
    // order, not a million jumps across a table of tens of megabytes.
    void settle_large(std::vector<std::pair<NodeId, NodeId>>& pairs) {
        const std::size_t count = pairs.size();
        std::vector<std::uint64_t> hashes(count);
        for (std::size_t i = 0; i < count; ++i)
            hashes[i] = key_hash(pairs[i].first);
        const int bits = bucket_bits(count, 16);
        std::vector<std::uint32_t> starts;
        const std::vector<std::uint32_t> order = deal_into_buckets(
            hashes, std::size_t{1} << bits,
            [bits](std::uint64_t h) { return bits ? static_cast<std::size_t>(h >> (64 - bits)) : 0; },
            &starts);
        // The first place of each key's equal keys.
        std::vector<std::uint32_t> first(count);
        std::vector<std::uint64_t> table;  // the hash's low half, and a place plus one (0: empty)
        bool repeated = false;
        for (std::size_t b = 0; b + 1 < starts.size(); ++b) {
            const std::uint32_t begin = starts[b], end = starts[b + 1];
            std::size_t size = 16;
            while (size < std::size_t{end - begin} * 2)
                size *= 2;
            table.assign(size, 0);
            const std::size_t mask = size - 1;
            for (std::uint32_t k = begin; k < end; ++k) {
                const std::uint32_t at = order[k];
                std::size_t i = hashes[at] & mask;
                for (;; i = (i + 1) & mask) {
                    ++probes;
                    const std::uint64_t slot = table[i];
                    if (slot == 0) break;
                    const auto kept = static_cast<std::uint32_t>(slot) - 1;
                    if ((slot >> 32) == (hashes[at] & 0xffffffffULL) &&
                        key_equal(pairs[kept].first, pairs[at].first))
                        break;
                }
                if (table[i] == 0) {
                    table[i] = (hashes[at] << 32) | (at + 1);
                    first[at] = at;
                } else {
                    first[at] = static_cast<std::uint32_t>(table[i]) - 1;
                    repeated = true;
                }
            }
        }
        if (!repeated) return;
        std::vector<std::pair<NodeId, NodeId>> unique;
        std::vector<std::uint32_t> kept_at(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            if (first[i] == i) {
                kept_at[i] = static_cast<std::uint32_t>(unique.size());
                unique.push_back(pairs[i]);
            } else {
                unique[kept_at[first[i]]].second = pairs[i].second;
            }
        }
        pairs = std::move(unique);
    }

    // A number as map keys compare it: a whole value within 64 bits, a whole value beyond
    // them as its decimal text, a fraction, or NaN (equal only to the very same value).
    struct Numeric {
        enum { whole, big, real, nan } kind;
        std::int64_t integer = 0;
        std::string decimal;
        double fraction = 0;
    };
    std::optional<Numeric> numeric(NodeId id) const {
        const Node& n = values.nodes[id];
        switch (n.kind) {
            case Kind::boolean:
            case Kind::integer:
                return Numeric{Numeric::whole, n.whole, {}, 0};
            case Kind::bigint:
                return Numeric{Numeric::big, 0, values.texts[n.ref.at], 0};
            case Kind::fraction: {
                const double v = n.real;
                if (std::isnan(v)) return Numeric{Numeric::nan, 0, {}, 0};
                if (!std::isfinite(v) || v != std::trunc(v)) return Numeric{Numeric::real, 0, {}, v};
                if (v >= -9223372036854775808.0 && v < 9223372036854775808.0)
                    return Numeric{Numeric::whole, static_cast<std::int64_t>(v), {}, 0};
                char buffer[400];
                const auto end =
                    std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 0);
                return Numeric{Numeric::big, 0, std::string(buffer, end.ptr), 0};
            }
            default:
                return std::nullopt;
        }
    }
    std::uint64_t hash_of_text(std::uint32_t at) {
        if (m_text_hash.size() <= at) m_text_hash.resize(values.texts.size(), 0);
        std::uint64_t& h = m_text_hash[at];
        if (h == 0) h = text_hash(values.texts[at]) | 1;
        return h;
    }
    // A key hashes as the bytes of its kind and value, keyed: the stream chooses its keys,
    // and equal keys (1, 1.0 and True) give equal bytes.
    std::uint64_t key_hash(NodeId id) {
        KeyedHash hash;
        add_key(hash, id);
        return hash.value();
    }
    static void add_word(KeyedHash& hash, std::uint64_t kind, std::uint64_t word) {
        hash.add(kind);
        hash.add(word);
    }
    void add_key(KeyedHash& hash, NodeId id) {
        const Node& n = values.nodes[id];
        if (n.kind == Kind::text) return add_word(hash, 1, hash_of_text(n.ref.at));
        if (n.kind == Kind::none) return add_word(hash, 2, 0);
        if (n.kind == Kind::tuple) {
            add_word(hash, 3, n.ref.count);
            auto [first, count] = values.items(id);
            for (std::size_t i = 0; i < count; ++i)
                add_key(hash, first[i]);
            return;
        }
        const auto number = numeric(id);
        if (!number) return add_word(hash, 5, id);
        switch (number->kind) {
            case Numeric::whole:
                return add_word(hash, 4, static_cast<std::uint64_t>(number->integer));
            case Numeric::big:
                return add_word(hash, 6, text_hash(number->decimal));
            case Numeric::real: {
                std::uint64_t bits;
                std::memcpy(&bits, &number->fraction, sizeof bits);
                return add_word(hash, 7, bits);
            }
            case Numeric::nan:
                return add_word(hash, 8, id);
        }
    }
    bool key_equal(NodeId a, NodeId b) const {
        if (a == b) return true;
        const Node& x = values.nodes[a];
        const Node& y = values.nodes[b];
        if (x.kind == Kind::text || y.kind == Kind::text)
            return x.kind == y.kind && values.texts[x.ref.at] == values.texts[y.ref.at];
        if (x.kind == Kind::none || y.kind == Kind::none) return x.kind == y.kind;
        if (x.kind == Kind::tuple || y.kind == Kind::tuple) {
            if (x.kind != y.kind || x.ref.count != y.ref.count) return false;
            auto [p, count] = values.items(a);
            const NodeId* q = values.items(b).first;
            for (std::size_t i = 0; i < count; ++i)
                if (!key_equal(p[i], q[i])) return false;
            return true;
        }
        const auto m = numeric(a), k = numeric(b);
        if (!m || !k || m->kind != k->kind) return false;
        switch (m->kind) {
            case Numeric::whole:
                return m->integer == k->integer;
            case Numeric::big:
                return m->decimal == k->decimal;
            case Numeric::real:
                return m->fraction == k->fraction;
            case Numeric::nan:
                return false;
        }
        return false;
    }
    // Map keys are plain: no list or map, also not inside a tuple.
    void check_key(NodeId key) {
        std::vector<NodeId> pending{key};
        std::size_t seen = 0;
        while (!pending.empty()) {
            const NodeId id = pending.back();
            pending.pop_back();
            if (++seen > 64) fault("a map key is nested too deeply");
            const Kind k = values.nodes[id].kind;
            if (k == Kind::list || k == Kind::dict) fault("a list or map is used as a map key");
            if (k == Kind::tuple) {
                auto [first, count] = values.items(id);
                pending.insert(pending.end(), first, first + count);
            }
        }
    }

    void step(unsigned char op) {
        switch (op) {
            case 0x80: {  // PROTO
                const auto version = static_cast<unsigned char>(byte());
                if (version > 5) fault("protocol " + std::to_string(version) + " is newer than 5");
                break;
            }
            case 0x95:  // FRAME: a hint of what follows; its length must lie within the file
                if (little(8) > m_bytes.size() - m_pos) fault("a frame runs past the end of the file");
                break;
            case '(':
                m_marks.push_back(m_stack.size());
                break;
            case '0':  // POP: a value, or the mark above the last value
                if (m_stack.size() > floor()) {
                    m_stack.pop_back();
                } else {
                    pop_mark();
                }
                break;
            case '1':
                pop_mark();
                break;
            case '2':
                push(top());
                break;
            case 'p':
                memo_put(decimal_index(line()));
                break;
            case 'q':
                memo_put(little(1));
                break;
            case 'r':
                memo_put(little(4));
                break;
            case 0x94:  // MEMOIZE: the next index is the memo's size
                memo_put(m_memo_size);
                break;
            case 'g':
                push(memo_get(decimal_index(line())));
                break;
            case 'h':
                push(memo_get(little(1)));
                break;
            case 'j':
                push(memo_get(little(4)));
                break;
            case 'N':
                push(values.none());
                break;
            case 0x88:
                push(values.boolean(true));
                break;
            case 0x89:
                push(values.boolean(false));
                break;
            case 'I': {
                const std::string_view text = line();
                if (text == "01" || text == "00") {
                    push(values.boolean(text == "01"));
                } else {
                    push(integer_text(text));
                }
                break;
            }
            case 'J':
                push(values.integer(static_cast<std::int32_t>(little(4))));
                break;
            case 'K':
                push(values.integer(static_cast<std::int64_t>(little(1))));
                break;
            case 'M':
                push(values.integer(static_cast<std::int64_t>(little(2))));
                break;
            case 'L':
                push(integer_text(line()));
                break;
            case 0x8a:
                push(long_bytes(little(1)));
                break;
            case 0x8b:
                push(long_bytes(little(4)));
                break;
            case 'F':
                push(float_text(line()));
                break;
            case 'G': {
                const std::string_view b = take(8);
                std::uint64_t bits = 0;
                for (char c : b)
                    bits = (bits << 8) | static_cast<unsigned char>(c);
                double v;
                std::memcpy(&v, &bits, sizeof v);
                push(values.fraction(v));
                break;
            }
            case 'V':
                push(raw_unicode(line()));
                break;
            case 'X':
                push(utf8(take(little(4))));
                break;
            case 0x8c:
                push(utf8(take(little(1))));
                break;
            case 0x8d:
                push(utf8(take(little(8))));
                break;
            case 'S':
                push(quoted(line()));
                break;
            case 'T':
                push(ascii(take(little(4))));
                break;
            case 'U':
                push(ascii(take(little(1))));
                break;
            case ']':
                push(values.list({}));
                break;
            case 'a': {
                const NodeId item = pop();
                append_to(top(), {item});
                break;
            }
            case 'e': {
                std::vector<NodeId> items = pop_mark();
                append_to(top(), items);
                break;
            }
            case 'l':
                push(values.list(pop_mark()));
                break;
            case ')':
                push(values.tuple(nullptr, 0));
                break;
            case 't': {
                const std::vector<NodeId> items = pop_mark();
                push(values.tuple(items.data(), items.size()));
                break;
            }
            case 0x85:
            case 0x86:
            case 0x87: {
                const std::size_t count = op - 0x84u;
                if (m_stack.size() < floor() + count) fault("an opcode finds too few values on the stack");
                const NodeId tuple = values.tuple(m_stack.data() + m_stack.size() - count, count);
                m_stack.resize(m_stack.size() - count);
                push(tuple);
                break;
            }
            case '}':
                push(values.dict());
                break;
            case 'd': {
                const std::vector<NodeId> items = pop_mark();
                const NodeId dict = values.dict();
                set_items(dict, items);
                push(dict);
                break;
            }
            case 's': {
                const NodeId value = pop();
                const NodeId key = pop();
                set_items(top(), {key, value});
                break;
            }
            case 'u': {
                const std::vector<NodeId> items = pop_mark();
                set_items(top(), items);
                break;
            }
            default: {
                const char* name = opcode_name(op);
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02x", op);
                fault(std::string("opcode ") +
                      (name ? std::string(name) + " (" + hex + ")" : std::string(hex)) + " " +
                      refusal_of(op) + ": legacy files hold plain data only");
            }
        }
    }

    static constexpr NodeId kEmpty = std::numeric_limits<NodeId>::max();
    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::size_t m_op_at = 0;
    std::vector<NodeId> m_stack;
    std::vector<std::size_t> m_marks;
    std::vector<NodeId> m_memo;
    std::unordered_map<std::uint64_t, NodeId> m_sparse;
    std::uint64_t m_dense_limit = 0;
    std::uint64_t m_memo_size = 0;           // slots filled
    std::vector<std::uint64_t> m_text_hash;  // by text, 0 until asked
};

// ---- The document ---------------------------------------------------------------------------

struct LayoutError {
    std::string reason;
};

[[noreturn]] void unsupported(const std::string& reason) {
    throw LayoutError{reason};
}

// Python's repr of a float, which the older layout's options were written as text with.
std::string python_repr(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buffer[64];
    const auto sci = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
    const std::string_view s(buffer, static_cast<std::size_t>(sci.ptr - buffer));
    const std::size_t e = s.find('e');
    const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
    if (exponent >= -4 && exponent < 16) {
        const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
        std::string out(buffer, fixed.ptr);
        if (out.find('.') == std::string::npos) out += ".0";
        return out;
    }
    std::string mantissa(s.substr(0, e));
    std::string out = mantissa + "e" + (exponent < 0 ? "-" : "+");
    const std::string digits = std::to_string(std::abs(exponent));
    return out + (digits.size() < 2 ? "0" : "") + digits;
}

class Converter {
public:
    Converter(const Values& values, std::size_t file_size, PenLines* pens = nullptr)
        : v(values), m_pens(pens) {
        // The document's text may take a few bytes for each byte of the file, never more:
        // shared references that would expand past that are refused before anything is
        // written. A legacy drawing's text is about as long as its stream.
        m_budget =
            std::min<std::uint64_t>(file_size * 4 + 65536, std::numeric_limits<std::uint32_t>::max() - 1);
    }

    std::string convert(NodeId root) {
        measure(root);
        if (v.nodes[root].kind != Kind::list) unsupported("the file's top value is not a list");
        auto [top, count] = v.items(root);
        if (count != 3 && count != 5)
            unsupported("the file's top list has " + std::to_string(count) + " elements, not 3 or 5");
        const bool older = count == 3;
        out.reserve(m_size_hint);
        out.put('{');
        out.key("format");
        out.string("plvx-json");
        out.member("version");
        value(top[0]);
        group("turtles", top[1], {"id", "coords", "direction", "start_tile", "penline", "color"}, false);
        group("tiles", top[2],
              {"rect_id", "coords", "command", "option", "tile_next", "tile_prev", "box_in", "box_next",
               "turtle", "module_id"},
              older);
        if (older) {
            out.member("rep_variables");
            out.text() += "[]";
            out.member("mod_variables");
            out.text() += "[]";
        } else {
            group("rep_variables", top[3], {"name", "value", "rect_id"}, false);
            group("mod_variables", top[4], {"rect_id", "var_count"}, false);
        }
        out.put('}');
        return std::move(out.text());
    }

private:
    // Every value reached from the root: no value may hold itself, the whole may not nest
    // past what a project does, and the text it expands to must stay within a few times the
    // file's size. Shared values count once for every place they appear, texts by their
    // length, so a file cannot expand past its budget through references.
    void measure(NodeId root) {
        std::vector<std::uint8_t> state(v.nodes.size(), 0);  // 0 new, 1 on the path, 2 done
        std::vector<std::uint32_t> size(v.nodes.size(), 0);  // bytes written; saturates past the budget
        std::vector<std::uint8_t> depth(v.nodes.size(), 0);  // stops at the limit
        struct Frame {
            NodeId id;
            std::size_t next;
        };
        std::vector<Frame> stack{{root, 0}};
        state[root] = 1;
        auto child_of = [&](const Node& n, NodeId id, std::size_t i) {
            if (n.kind == Kind::dict) {
                const auto& pair = v.dicts[n.ref.at][i / 2];
                return i % 2 ? pair.second : pair.first;
            }
            return v.items(id).first[i];
        };
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const Node& n = v.nodes[frame.id];
            const std::size_t count = n.kind == Kind::list || n.kind == Kind::tuple ? v.items(frame.id).second
                                      : n.kind == Kind::dict ? v.dicts[n.ref.at].size() * 2
                                                             : 0;
            if (frame.next < count) {
                const NodeId child = child_of(n, frame.id, frame.next++);
                if (state[child] == 1) unsupported("a value holds itself");
                if (state[child] == 0) {
                    state[child] = 1;
                    stack.push_back({child, 0});
                }
                continue;
            }
            std::uint64_t total = own_bytes(n, count);
            std::uint8_t deepest = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const NodeId child = child_of(n, frame.id, i);
                total = std::min<std::uint64_t>(total + size[child], m_budget + 1);
                deepest = std::max(deepest, depth[child]);
            }
            size[frame.id] = static_cast<std::uint32_t>(total);
            depth[frame.id] = static_cast<std::uint8_t>(deepest + 1);
            state[frame.id] = 2;
            if (total > m_budget) unsupported("the file's shared values would expand far beyond its size");
            if (depth[frame.id] > kMaxDepth) unsupported("the file nests deeper than a project does");
            stack.pop_back();
        }
        m_size_hint = size[root];
    }

    // The bytes a value writes itself, without its elements: a text's escapes included.
    std::uint64_t own_bytes(const Node& n, std::size_t count) const {
        switch (n.kind) {
            case Kind::none:
            case Kind::boolean:
                return 5;
            case Kind::integer:
            case Kind::fraction:
                return 24;
            case Kind::bigint:
                return v.texts[n.ref.at].size();
            case Kind::text: {
                std::uint64_t bytes = 2;
                for (char c : v.texts[n.ref.at]) {
                    const auto u = static_cast<unsigned char>(c);
                    bytes += u < 0x20 ? 6 : (c == '"' || c == '\\') ? 2 : 1;
                }
                return bytes;
            }
            default:
                return 2 + count * 2;  // brackets, commas, and a map's pair brackets
        }
    }

    void group(const char* name, NodeId id, std::initializer_list<const char*> fields, bool rewrite) {
        if (!v.is_sequence(id)) unsupported(std::string("the ") + name + " are not a sequence");
        out.member(name);
        out.put('[');
        auto [entries, count] = v.items(id);
        for (std::size_t e = 0; e < count; ++e) {
            const NodeId entry = entries[e];
            if (!v.is_sequence(entry))
                unsupported(std::string("an entry of the ") + name + " is not a sequence");
            auto [items, size] = v.items(entry);
            if (size < fields.size())
                unsupported(std::string("an entry of the ") + name + " has " + std::to_string(size) +
                            " elements, not " + std::to_string(fields.size()));
            if (e) out.put(',');
            out.put('{');
            std::size_t i = 0;
            for (const char* field : fields) {
                if (i) {
                    out.member(field);
                } else {
                    out.key(field);
                }
                if (m_pens && i == 4 && std::string_view(name) == "turtles" && pen_marks(items[4], e)) {
                    out.text() += "[]";
                } else if (i == 3 && rewrite) {
                    if (v.nodes[entry].kind != Kind::list) unsupported("an older tile entry is not a list");
                    option(items[2], items[3]);
                } else {
                    value(items[i]);
                }
                ++i;
            }
            out.put('}');
        }
        out.put(']');
    }

    // A turtle's pen map straight into pen-mark records, when it has the pen map's shape (a
    // map from four numbers to a text); anything else is written as it is, for the checks.
    bool pen_marks(NodeId map, std::size_t turtle) {
        const Node& n = v.nodes[map];
        if (n.kind != Kind::dict) return false;
        const auto& pairs = v.dicts[n.ref.at];
        for (const auto& [key, colour] : pairs) {
            if (!v.is_sequence(key) || v.items(key).second != 4 || v.nodes[colour].kind != Kind::text)
                return false;
            auto [numbers, count] = v.items(key);
            for (std::size_t k = 0; k < count; ++k) {
                const Node& number = v.nodes[numbers[k]];
                if (number.kind != Kind::integer && number.kind != Kind::fraction) return false;
                if (number.kind == Kind::fraction && !std::isfinite(number.real)) return false;
            }
        }
        PenLine& line = (*m_pens)[turtle];
        line.pieces.emplace_back().reserve(pairs.size());  // the map says how many come
        for (const auto& [key, colour] : pairs) {
            PenMark mark;
            const NodeId* numbers = v.items(key).first;
            for (std::size_t k = 0; k < 4; ++k) {
                const Node& number = v.nodes[numbers[k]];
                mark.numbers[k] =
                    number.kind == Kind::integer ? static_cast<double>(number.whole) : number.real;
            }
            mark.value = v.texts[v.nodes[colour].ref.at];
            line.pieces.back().push_back(std::move(mark));
        }
        return true;
    }

    // The older layout's options: a call holds only its module's number, a command with a
    // value holds it as a number.
    void option(NodeId command, NodeId old) {
        const std::string* name =
            v.nodes[command].kind == Kind::text ? &v.texts[v.nodes[command].ref.at] : nullptr;
        const Command kind = name ? command_named(*name).value_or(Command::unknown) : Command::unknown;
        const bool call = kind == Command::call;
        const bool valued = command_row(kind).option == OptionForm::number;
        if (!call && !valued) {
            value(old);
            return;
        }
        if (!v.is_sequence(old) || v.items(old).second == 0) unsupported("an older tile's option is empty");
        const NodeId first = v.items(old).first[0];
        out.put('[');
        if (call) {
            value(first);
            for (int k = 0; k < 3; ++k)
                out.text() += ",[\"0\"]";
        } else {
            out.string(text_of(first));
        }
        out.put(']');
    }

    std::string text_of(NodeId id) const {
        const Node& n = v.nodes[id];
        switch (n.kind) {
            case Kind::integer:
                return std::to_string(n.whole);
            case Kind::bigint:
                return v.texts[n.ref.at];
            case Kind::fraction:
                return python_repr(n.real);
            case Kind::text:
                return v.texts[n.ref.at];
            case Kind::boolean:
                return n.whole ? "True" : "False";
            case Kind::none:
                return "None";
            default:
                unsupported("an older tile's option holds a container");
        }
    }

    // Any value as JSON: lists and tuples as arrays, a map as an array of [key, value] pairs
    // in its order (the pen map's form), without recursion.
    void value(NodeId root) {
        struct Frame {
            NodeId id;
            std::size_t next;
        };
        std::vector<Frame> stack;
        auto open = [&](NodeId id) {
            const Node& n = v.nodes[id];
            switch (n.kind) {
                case Kind::none:
                    out.null();
                    return;
                case Kind::boolean:
                    out.text() += n.whole ? "true" : "false";
                    return;
                case Kind::integer:
                    out.integer(n.whole);
                    return;
                case Kind::bigint:
                    out.text() += v.texts[n.ref.at];
                    return;
                case Kind::fraction:
                    if (!std::isfinite(n.real)) unsupported("a number is not finite");
                    out.fraction(n.real);
                    return;
                case Kind::text:
                    out.string(v.texts[n.ref.at]);
                    return;
                default:
                    out.put('[');
                    stack.push_back({id, 0});
            }
        };
        open(root);
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.id == kClosePair) {
                out.put(']');
                stack.pop_back();
                continue;
            }
            const Node& n = v.nodes[frame.id];
            if (n.kind == Kind::dict) {
                const auto& pairs = v.dicts[n.ref.at];
                // Each pair is written as "[key,value]": two steps a pair.
                if (frame.next == pairs.size() * 2) {
                    out.put(']');
                    stack.pop_back();
                    continue;
                }
                const std::size_t i = frame.next++;
                if (i % 2 == 0) {
                    if (i) out.put(',');
                    out.put('[');
                    open(pairs[i / 2].first);
                } else {
                    out.put(',');
                    // The pair closes once its value is complete: a marker below the value does it.
                    const NodeId pair_value = pairs[i / 2].second;
                    stack.push_back({kClosePair, 0});
                    open(pair_value);
                }
                continue;
            }
            auto [items, count] = v.items(frame.id);
            if (frame.next == count) {
                out.put(']');
                stack.pop_back();
                continue;
            }
            if (frame.next) out.put(',');
            open(items[frame.next++]);
        }
    }

    static constexpr int kMaxDepth = 24;
    static constexpr NodeId kClosePair = std::numeric_limits<NodeId>::max();
    const Values& v;
    PenLines* m_pens;  // where pen marks go instead of the text, when given
    JsonText out;
    std::uint64_t m_budget = 0;
    std::size_t m_size_hint = 0;
};

}  // namespace

namespace {

Result<std::string> convert(std::string_view bytes, PenLines* pens, LegacyCost* cost = nullptr) {
    Reader reader(bytes);
    NodeId root;
    try {
        root = reader.read();
        reader.settle_maps();
        if (cost) cost->probes = reader.probes;
    } catch (const StreamError& e) {
        return fail(ErrorCode::legacy_format, "byte " + std::to_string(e.offset) + ": " + e.reason, e.offset);
    }
    try {
        return Converter(reader.values, bytes.size(), pens).convert(root);
    } catch (const LayoutError& e) {
        return fail(ErrorCode::legacy_format, e.reason);
    }
}

}  // namespace

Result<std::string> convert_legacy(std::string_view bytes, LegacyCost* cost) {
    return convert(bytes, nullptr, cost);
}

Result<std::string> read_legacy_file(const QString& path) {
    Result<QByteArray> bytes = read_file(path);
    if (!bytes) return bytes.error();
    return convert(view(bytes.value()), nullptr);
}

Result<Document> read_legacy_document(std::string_view bytes, const Catalogue& catalogue) {
    PenLines pens;
    Result<std::string> text = convert(bytes, &pens);
    if (!text) return text.error();
    Result<Json> json = parse_json(text.value());
    if (!json) return json.error();
    return read_document(json.value(), catalogue, &pens);
}

Result<Document> read_legacy_project(const QString& path, const Catalogue& catalogue) {
    Result<QByteArray> bytes = read_file(path);
    if (!bytes) return bytes.error();
    return read_legacy_document(view(bytes.value()), catalogue);
}

}  // namespace plovix::project

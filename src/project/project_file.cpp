#include "project/project_file.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "project/checks_detail.h"
#include "project/fast_json.h"
#include "project/json_text.h"
#include "project/legacy_reader.h"
#include "project/limits.h"

namespace plovix::project {

namespace {

using namespace detail;

// Parses a project file into a tree, except the turtles' pen marks (a drawing may hold
// millions, and a tree node for each of their numbers would cost ten times the file) and
// the records of turtles and tiles, which become records as soon as each is read: the tree
// of a file of many small records would cost ten times the file too.
class StreamingParser {
public:
    explicit StreamingParser(const Catalogue& catalogue) : m_catalogue(catalogue) {}

    Json root;
    PenLines pens;
    Preread preread;
    /// A turtle record names "penline" twice: which list is its drawing cannot be told.
    bool penline_twice = false;

    bool null() { return skipped_scalar() || value(nullptr); }
    bool boolean(bool v) { return skipped_scalar() || value(v); }
    bool number_integer(Json::number_integer_t v) {
        return skipped_scalar() || number(static_cast<double>(v), v);
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        return skipped_scalar() || number(static_cast<double>(v), v);
    }
    bool number_float(Json::number_float_t v, const std::string&) { return skipped_scalar() || number(v, v); }
    bool string(std::string& v) {
        if (skipped_scalar()) return true;
        if (m_pen != Pen::off) return pen_string(v);
        return value(std::move(v));
    }
    bool binary(Json::binary_t&) { return false; }
    bool key(std::string& k) {
        if (m_skip > 0 || m_pen != Pen::off) return true;
        if (k == "penline" && m_stack.size() == 3 && m_stack[1] == turtles() && m_stack[2]->is_object() &&
            m_stack[2]->contains("penline"))
            penline_twice = true;
        if (!known_member(k)) {
            m_skip = 1;  // the member's value is passed over
            return true;
        }
        m_key = std::move(k);
        return true;
    }
    bool start_object(std::size_t) {
        if (m_skip > 0) return ++m_skip, true;
        if (m_pen != Pen::off) return pen_open(false);
        m_stack.push_back(insert(Json::object()));
        return true;
    }
    bool end_object() { return skipped_close() || close(); }
    bool start_array(std::size_t) {
        if (m_skip > 0) return ++m_skip, true;
        if (m_pen != Pen::off) return pen_open(true);
        // A member named twice counts as written last: its records start again.
        if (m_stack.size() == 1 && m_key == "turtles") {
            preread.turtles = {};
        } else if (m_stack.size() == 1 && m_key == "tiles") {
            preread.tiles = {};
        }
        if (m_key == "penline" && m_stack.size() == 3 && m_stack[1] == turtles() && m_stack[2]->is_object()) {
            // The turtle's record gets an empty list; its marks go to the side.
            insert(Json::array());
            m_line = &pens[m_stack[1]->size() - 1];
            m_pen = Pen::list;
            m_depth = 1;
            return true;
        }
        m_stack.push_back(insert(Json::array()));
        return true;
    }
    bool end_array() { return skipped_close() || close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    enum class Pen { off, list, pair, numbers, colour, pair_end, skip };

    // An unknown member's value: m_skip is 1 before it begins and counts the containers
    // open inside it.
    bool skipped_scalar() {
        if (m_skip == 0) return false;
        if (m_skip == 1) m_skip = 0;
        return true;
    }
    bool skipped_close() {
        if (m_skip == 0) return false;
        if (--m_skip == 1) m_skip = 0;
        return true;
    }

    bool close() {
        if (m_pen != Pen::off) return pen_close();
        // A finished record holds just its members: a file of many small records would
        // otherwise keep room for as many again.
        Json& done = *m_stack.back();
        if (done.is_object()) {
            done.get_ref<Json::object_t&>().shrink_to_fit();
        } else if (done.is_array()) {
            done.get_ref<Json::array_t&>().shrink_to_fit();
        }
        if (m_stack.size() == 3 && done.is_object()) take_record(*m_stack[1], done);
        m_stack.pop_back();
        return true;
    }

    // A finished record of "turtles" or "tiles" that follows only records taken before it
    // is checked now and leaves the tree, which keeps a null in its place.
    void take_record(const Json& list, Json& record) {
        const std::size_t index = list.size() - 1;
        bool taken = false;
        if (&list == member_of_root("turtles") && preread.turtles.takes(index)) {
            taken = preread.turtles.take([&] {
                auto streamed = pens.find(index);
                TurtleRecord turtle =
                    collect_turtle(record, m_catalogue, streamed == pens.end() ? nullptr : &streamed->second);
                if (streamed != pens.end()) pens.erase(streamed);
                return turtle;
            });
        } else if (&list == member_of_root("tiles") && preread.tiles.takes(index)) {
            taken = preread.tiles.take([&] { return collect_tile(record, m_catalogue); });
        }
        if (taken) record = nullptr;
    }

    const Json* member_of_root(const char* name) const {
        auto it = root.find(name);
        return it == root.end() ? nullptr : &*it;
    }
    const Json* turtles() const { return member_of_root("turtles"); }
    Json* insert(Json v) {
        if (m_stack.empty()) {
            root = std::move(v);
            return &root;
        }
        Json& top = *m_stack.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        Json& slot = top[m_key];
        slot = std::move(v);
        return &slot;
    }
    template <class T>
    bool value(T&& v) {
        if (m_pen != Pen::off) return pen_fault();
        insert(Json(std::forward<T>(v)));
        return true;
    }
    template <class T>
    bool number(double as_double, T exact) {
        if (m_pen == Pen::off) return value(exact);
        if (m_pen != Pen::numbers || m_count == 4) return pen_fault();
        m_mark.numbers[m_count++] = as_double;
        return true;
    }
    bool pen_string(std::string& v) {
        if (m_pen != Pen::colour) return pen_fault();
        m_mark.value = std::move(v);
        m_pen = Pen::pair_end;
        return true;
    }
    bool pen_open(bool array) {
        ++m_depth;
        if (m_pen == Pen::skip) return true;
        if (array && m_pen == Pen::list) {
            m_pen = Pen::pair;
        } else if (array && m_pen == Pen::pair) {
            m_pen = Pen::numbers;
            m_count = 0;
        } else {
            pen_fault();
        }
        return true;
    }
    bool pen_close() {
        if (--m_depth == 0) {
            if (m_pen != Pen::list && m_pen != Pen::skip) pen_fault();
            m_pen = Pen::off;
            return true;
        }
        if (m_pen == Pen::skip) return true;
        if (m_pen == Pen::numbers && m_count == 4) {
            m_pen = Pen::colour;
        } else if (m_pen == Pen::pair_end) {
            m_line->push(std::move(m_mark));
            m_mark = {};
            m_pen = Pen::list;
        } else {
            pen_fault();
        }
        return true;
    }
    // A pen mark that is not four numbers and a colour: the rest of the list is passed over
    // and the checks refuse the file.
    bool pen_fault() {
        if (m_line->fault.empty()) m_line->fault = "is not four numbers and a colour";
        m_pen = Pen::skip;
        return true;
    }

    const Catalogue& m_catalogue;
    int m_skip = 0;
    std::vector<Json*> m_stack;
    std::string m_key;
    Pen m_pen = Pen::off;
    int m_depth = 0;
    PenLine* m_line = nullptr;
    PenMark m_mark;
    int m_count = 0;
};

}  // namespace

std::string to_text(const Json& json) {
    JsonText out;
    out.value(json);
    return std::move(out.text());
}

namespace {

void write_scalar(JsonText& out, const Scalar& value) {
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        out.integer(*whole);
    } else {
        out.fraction(std::get<double>(value));
    }
}

void write_link(JsonText& out, const char* name, const std::optional<Id>& id) {
    out.member(name);
    if (id) {
        out.integer(*id);
    } else {
        out.null();
    }
}

void write_strings(JsonText& out, const Option& option) {
    out.put('[');
    for (std::size_t i = 0; i < option.size(); ++i) {
        if (i) out.put(',');
        out.string(option[i]);
    }
    out.put(']');
}

template <class Records, class Write>
void write_array(JsonText& out, const char* name, const Records& records, Write write) {
    out.member(name);
    out.put('[');
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i) out.put(',');
        out.put('{');
        write(records[i]);
        out.put('}');
    }
    out.put(']');
}

void write_turtle(JsonText& out, const TurtleRecord& t) {
    out.key("id");
    out.integer(t.id);
    out.member("coords");
    const double at[2] = {t.x, t.y};
    out.fractions(at, 2);
    out.member("direction");
    write_scalar(out, t.direction);
    out.member("start_tile");
    out.integer(t.start_tile);
    out.member("penline");
    out.put('[');
    for (std::size_t i = 0; i < t.penline.size(); ++i) {
        const PenMark& mark = t.penline[i];
        if (i) out.put(',');
        out.put('[');
        out.fractions(mark.numbers.data(), 4);
        out.put(',');
        out.string(mark.value);
        out.put(']');
    }
    out.put(']');
    out.member("color");
    out.string(t.color);
}

void write_tile(JsonText& out, const TileRecord& t) {
    out.key("rect_id");
    out.integer(t.rect_id);
    out.member("coords");
    out.fractions(t.coords.data(), t.coords.size());
    out.member("command");
    out.string(t.command);
    out.member("option");
    if (t.call) {
        // The one option whose first element is not a string: the called module's number.
        out.put('[');
        out.integer(t.call->module);
        for (const Option& argument : t.call->arguments) {
            out.put(',');
            write_strings(out, argument);
        }
        out.put(']');
    } else {
        write_strings(out, t.option);
    }
    write_link(out, "tile_next", t.tile_next);
    write_link(out, "tile_prev", t.tile_prev);
    write_link(out, "box_in", t.box_in);
    write_link(out, "box_next", t.box_next);
    write_link(out, "turtle", t.turtle);
    write_link(out, "module_id", t.module_id);
}

}  // namespace

std::string write_document(const Document& document) {
    JsonText out;
    std::size_t marks = 0;
    for (const TurtleRecord& t : document.turtles)
        marks += t.penline.size();
    out.reserve(4096 + marks * 48);
    out.put('{');
    out.key("format");
    out.string(kFormatTag);
    out.member("version");
    out.string(document.version);
    write_array(out, "turtles", document.turtles, [&](const TurtleRecord& t) { write_turtle(out, t); });
    write_array(out, "tiles", document.tiles, [&](const TileRecord& t) { write_tile(out, t); });
    write_array(out, "rep_variables", document.rep_variables, [&](const LoopVariable& v) {
        out.key("name");
        out.string(v.name);
        out.member("value");
        write_scalar(out, v.value);
        out.member("rect_id");
        out.integer(v.rect_id);
    });
    write_array(out, "mod_variables", document.mod_variables, [&](const ModuleParameters& p) {
        out.key("rect_id");
        out.integer(p.rect_id);
        out.member("var_count");
        out.integer(p.var_count);
    });
    out.put('}');
    return std::move(out.text());
}

namespace {

// `capacity`: the bytes held from `bytes.data()` on, which spares the fast reader a copy.
Result<Document> read_bytes(std::string_view bytes, std::size_t capacity, const Catalogue& catalogue,
                            JsonReader reader) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return fail(ErrorCode::byte_order_mark, "the file starts with a byte-order mark");
    // The fast reader first, bounded in depth as the refusal below; where it cannot tell,
    // the file is read again from the start as it always was, and that verdict stands.
    std::optional<StreamingParser> parser(std::in_place, catalogue);
    SaxEvents<StreamingParser> events(*parser);
    if (reader == JsonReader::plain || !fast_events(bytes, {capacity, detail::kMaxDepth}, events)) {
        if (detail::too_deep(bytes))
            return fail(ErrorCode::not_a_project, "the file nests deeper than a project file does");
        parser.emplace(catalogue);
        if (!Json::sax_parse(bytes.begin(), bytes.end(), &*parser))
            return fail(ErrorCode::not_json, "the file is not JSON text in UTF-8");
    }
    if (parser->penline_twice) return fail(ErrorCode::not_a_project, detail::kPenlineTwice);
    return detail::read_checked(parser->root, catalogue, &parser->pens, parser->preread);
}

}  // namespace

Result<Document> read_project_file(const QString& path, const Catalogue& catalogue) {
    const Result<QByteArray> bytes = read_file(path);
    if (!bytes) return bytes.error();
    return read_bytes(view(bytes.value()), static_cast<std::size_t>(bytes.value().capacity()), catalogue,
                      JsonReader::fast_first);
}

Result<Document> read_project_bytes(std::string_view bytes, const Catalogue& catalogue, JsonReader reader) {
    return read_bytes(bytes, 0, catalogue, reader);
}

Result<Document> read_project(const QString& path, const Catalogue& catalogue) {
    if (!is_legacy_name(path)) return read_project_file(path, catalogue);
    // A legacy file becomes a project document, which passes every check of opening.
    return read_legacy_project(path, catalogue);
}

bool is_legacy_name(const QString& path) {
    return path.endsWith(QStringLiteral(".plvs"), Qt::CaseInsensitive);
}

QString save_name(const QString& path) {
    if (!is_legacy_name(path)) return path;
    return path.left(path.size() - 5) + QStringLiteral(".plvx");
}

}  // namespace plovix::project

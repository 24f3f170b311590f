#include "views/tile_view.h"

#include <tuple>

#include "common/constants.h"
#include "common/look.h"
#include "platform/resources.h"
#include "program/editing.h"
#include "program/interpreter.h"
#include "views/lifetime.h"
#include "views/view_host.h"

namespace plovix {

using platform::Anchor;
using platform::CanvasEvent;
using platform::EventKind;
using platform::ItemId;
using platform::Opt;
using program::Change;
using program::Notice;
using program::Tile;
using program::TileGeometry;

namespace {

Opt caption_style() {
    return Opt().set_anchor(Anchor::w).set_fill("white").set_font(vocab::CFG.font("tilefont"));
}

std::vector<double> coords(const program::Box& b) {
    return {b.x1, b.y1, b.x2, b.y2};
}

// The body's fill and edge in the current look.
Opt body_style(const Tile& tile) {
    const look::Edge edge = look::edge(tile.name());
    Opt style = Opt().set_fill(look::body_colour(tile.name())).set_outline(edge.colour);
    if (!edge.colour.empty()) style.set_width(edge.width).set_dash(edge.dash);
    return style;
}

// The middle of a start tile's buttons, right of its left edge: the step button's.

// A part of the strip by its number, as the canvas names it: four numbers for each kind,
// the field (1 to 3, or 0) within it; 0 is no part.
int part_number(TileView::StripPart kind, int field = 0) {
    return (static_cast<int>(kind) + 1) * 4 + field;
}

TileView::StripPart part_kind(int number) {
    return static_cast<TileView::StripPart>(number / 4 - 1);
}

// Only the turns, the repeat, the call and the if have a unit caption in some language.
bool has_unit(const Tile& tile) {
    const std::string name(tile.name());
    for (const auto& [language, captions] : vocab::TILENAME) {
        auto it = captions.find(name);
        if (it != captions.end() && !it->second.second.empty()) return true;
    }
    return false;
}

}  // namespace

TileView::TileView(platform::Canvas& canvas, program::Program& program, ViewHost& host, program::Id tile)
    : m_canvas(canvas), m_program(program), m_host(host), m_id(tile) {}

TileView::~TileView() {
    // The strip is sketched from this view: it never outlives it. The canvas outlives its
    // views (lifetime.h).
    if (strip) m_canvas.delete_items(strip);
}

std::string TileView::tag() const {
    return "tg" + std::to_string(m_id);
}

std::optional<program::Id> TileView::tile_of_tag(const std::string& tag) {
    if (tag.size() < 3 || tag.rfind("tg", 0) != 0) return std::nullopt;
    const std::string digits = tag.substr(2);
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 18)
        return std::nullopt;
    return std::stoll(digits);
}

platform::Box TileView::body_box() const {
    return m_canvas.bounding_box(rect_id).value_or(platform::Box{});
}

bool TileView::variables_shown() const {
    return m_program.flags.parashow && m_program.flags.scriptshow;
}

// ---- Drawing ---------------------------------------------------------------------------

void TileView::draw() {
    const Tile* t = record();
    if (!t) return;
    const TileGeometry g = program::geometry(m_program, *t);
    draw_body(*t, g);
    draw_option(*t, g);
    bind();
    if (!t->is_template) set_shown(m_program.flags.scriptshow);
}

void TileView::draw_body(const Tile& t, const TileGeometry& g) {
    const std::string tag_tile = tag();
    rect_id = m_canvas.add_rectangle(g.body.x1, g.body.y1, g.body.x2, g.body.y2,
                                     Opt(body_style(t)).set_tag(tag_tile));
    text_id = m_canvas.add_text(g.caption.x, g.caption.y,
                                caption_style().set_text(program::caption_text(t)).set_tag(tag_tile));
    if (t.is_head_kind()) {
        cap = m_canvas.add_sketch(*this, Opt().set_tag(tag_tile));
        m_canvas.redraw_sketch(cap);
    }
    if (g.buttons)
        buttons = m_canvas.add_image(g.buttons_at.x, g.buttons_at.y,
                                     Opt().set_image(resources::start_buttons(false)).set_tag(tag_tile));
}

void TileView::restyle() {
    const Tile* t = record();
    if (!t) return;
    m_canvas.configure_item(rect_id, body_style(*t));
    if (cap) m_canvas.redraw_sketch(cap);
}

void TileView::draw_option(const Tile& t, const TileGeometry& g) {
    const std::string tag_tile = tag();
    // A box's inside is the palette's colour until the tile lands on the stage.
    const char* inside = t.placed ? "white" : "LightCyan3";
    const Opt inner = Opt().set_fill(inside).set_outline(inside).set_tag(tag_tile);
    if (!g.option) {
        if (t.is_box())
            rectbg_id = m_canvas.add_rectangle(g.inner.x1, g.inner.y1, g.inner.x2, g.inner.y2, inner);
        return;
    }
    optionunit_id = m_canvas.add_text(g.unit.x, g.unit.y,
                                      caption_style().set_text(program::unit_text(t)).set_tag(tag_tile));
    const program::Box& b = g.option_box;
    if (t.row().option == OptionForm::colour) {
        const Opt swatch = Opt().set_fill(t.option.front()).set_outline("cyan").set_tag(tag_tile);
        optionbox_id = t.command == Command::pendown ? m_canvas.add_rectangle(b.x1, b.y1, b.x2, b.y2, swatch)
                                                     : m_canvas.add_oval(b.x1, b.y1, b.x2, b.y2, swatch);
        option_id = m_canvas.add_text(g.option_text.x, g.option_text.y,
                                      Opt()
                                          .set_text(program::option_text(t))
                                          .set_anchor(Anchor::w)
                                          .set_fill("white")
                                          .set_tag(tag_tile));
    } else {
        optionbox_id = m_canvas.add_rectangle(b.x1, b.y1, b.x2, b.y2,
                                              Opt().set_fill("white").set_outline("white").set_tag(tag_tile));
        option_id = m_canvas.add_text(g.option_text.x, g.option_text.y,
                                      Opt()
                                          .set_text(program::option_text(t))
                                          .set_anchor(Anchor::w)
                                          .set_fill("black")
                                          .set_font(vocab::CFG.font("tileNumfont"))
                                          .set_tag(tag_tile));
    }
    if (t.is_box()) rectbg_id = m_canvas.add_rectangle(g.inner.x1, g.inner.y1, g.inner.x2, g.inner.y2, inner);
}

void TileView::bind() {
    // Every item of the tile carries its one tag and shares one handler, which tells the body
    // from the buttons and fields by the item pressed: a stage of tens of thousands of tiles
    // keeps one binding for each. Handlers hold the view weakly and keep it alive while they
    // run (lifetime.h).
    m_canvas.bind_gesture(tag(), guarded(shared_from_this(), [](TileView& v, const CanvasEvent& e) {
                              if (!v.on_control(e)) v.on_gesture(e);
                          }));
}

bool TileView::on_control(const CanvasEvent& e) {
    // A press on a button or field does its work; a drag or release that began there moves
    // nothing.
    const auto act = [&](auto work) {
        if (e.kind == EventKind::click) work();
        return true;
    };
    if (e.item == optionbox_id || e.item == option_id) return act([&] { m_host.open_pad(m_id, 0); });
    if (e.item == strip) {
        // Only an argument's value and the module's buttons do something; the labels and
        // frames take the press and leave the tile where it is.
        const int part = e.kind == EventKind::click ? m_canvas.sketch_part_at(strip, e.x, e.y) : 0;
        const StripPart kind = part_kind(part);
        const int field = part % 4;
        if (part > 0 && (kind == StripPart::value || kind == StripPart::value_box))
            return act([&] { m_host.open_pad(m_id, field); });
        if (part > 0 && kind == StripPart::plus) return act([&] { program::varb_plus(m_program, m_id); });
        if (part > 0 && kind == StripPart::minus) return act([&] { program::varb_minus(m_program, m_id); });
        return true;
    }
    // A press between the buttons is a press on the tile.
    switch (e.item == buttons ? button_at(e.x, e.y) : -1) {
        case 0:
            return act([&] {
                if (program::b_start(m_program, m_id)) m_host.start_runs();
            });
        case 1:
            return act([&] { program::b_step(m_program, m_id); });
        case 2:
            return act([&] { program::b_clear(m_program, m_id); });
        default:
            break;
    }
    return false;
}

void TileView::on_gesture(const CanvasEvent& e) {
    const Tile* t = record();
    if (!t) return;
    program::Drag& gesture = m_host.gesture();
    switch (e.kind) {
        case EventKind::click:
            if (t->is_template) {
                program::template_press(m_program, gesture, m_id, e.x, e.y);
            } else {
                program::on_click_tile(m_program, gesture, m_id, e.x, e.y);
            }
            break;
        case EventKind::drag:
            if (t->is_template) {
                program::template_drag(m_program, gesture, e.x, e.y);
            } else {
                program::on_drag_tile(m_program, gesture, e.x, e.y);
            }
            break;
        case EventKind::release: {
            const bool trash = program::trash_tile(m_program, m_canvas.pointer_x_on_surface());
            if (t->is_template) {
                program::template_release(m_program, gesture, trash);
            } else {
                program::on_release_tile(m_program, gesture, trash);
            }
            break;
        }
    }
}

std::vector<ItemId> TileView::items() const {
    std::vector<ItemId> ids;
    for (ItemId id :
         {rect_id, text_id, rectbg_id, option_id, optionbox_id, optionunit_id, strip, buttons, cap})
        if (id) ids.push_back(id);
    return ids;
}

void TileView::remove() {
    for (ItemId id : items())
        m_canvas.delete_items(id);
    strip = 0;
    m_canvas.unbind_tag(tag());
}

void TileView::set_shown(bool shown) {
    const Opt state = Opt().set_hidden(!shown);
    for (ItemId id : {text_id, rect_id, rectbg_id, option_id, optionbox_id, optionunit_id, cap})
        if (id) m_canvas.configure_item(id, state);
    if (buttons) m_canvas.configure_item(buttons, state);
}

std::vector<ItemId> TileView::palette_items() const {
    std::vector<ItemId> ids = {rect_id, text_id};
    if (option_id) ids.insert(ids.end(), {optionbox_id, option_id, optionunit_id});
    if (cap) ids.push_back(cap);
    if (rectbg_id) ids.push_back(rectbg_id);
    return ids;
}

std::optional<platform::Box> TileView::argument_box(int p) const {
    return strip_box(StripPart::value_box, p);
}

std::optional<platform::Box> TileView::strip_box(StripPart kind, int field) const {
    const auto part = strip_part(kind, field);
    return part ? std::optional(part->box) : std::nullopt;
}

std::optional<platform::SketchPart> TileView::strip_part(StripPart kind, int field) const {
    const int number = part_number(kind, field);
    for (const platform::SketchPart& part : m_canvas.sketch_parts(strip))
        if (part.part == number) return part;
    return std::nullopt;
}

std::optional<platform::Box> TileView::button_box(int i) const {
    const auto all = buttons ? m_canvas.bounding_box(buttons) : std::nullopt;
    if (!all || i < 0 || i > 2) return std::nullopt;
    // From the left: clear, step, start/stop.
    const double left = all->x1 + (2 - i) * resources::kStartButtonStep;
    const double side = all->y2 - all->y1;
    return platform::Box{left, all->y1, left + side, all->y2};
}

int TileView::button_at(double x, double y) const {
    for (int i = 0; i < 3; ++i) {
        const auto b = button_box(i);
        if (b && x >= b->x1 && x <= b->x2 && y >= b->y1 && y <= b->y2) return i;
    }
    return -1;
}

std::optional<platform::Box> TileView::option_box() const {
    return optionbox_id ? m_canvas.bounding_box(optionbox_id) : std::nullopt;
}

// ---- Following the record -----------------------------------------------------------------

void TileView::handle(const Notice& notice) {
    const Tile* t = record();
    if (!t) return;
    switch (notice.change) {
        case Change::tile_laid_out:
            place(true);
            break;
        case Change::box_sized:
            size_box();
            break;
        case Change::tile_moved:
            move_group_member();
            break;
        case Change::tile_relabelled:
            relabel();
            break;
        case Change::variables:
            refresh_varid();
            break;
        case Change::option_changed:
            if (option_id) m_canvas.configure_item(option_id, Opt().set_text(program::option_text(*t)));
            if (optionbox_id && t->row().option == OptionForm::colour)
                m_canvas.configure_item(optionbox_id, Opt().set_fill(t->option.front()));
            break;
        case Change::option_marked:
            mark_box(notice.part, notice.flag);
            break;
        case Change::run_state:
            m_canvas.configure_item(buttons, Opt().set_image(resources::start_buttons(notice.flag)));
            break;
        default:
            break;
    }
    // The strip is sketched from the record as it stands: measured again after any change
    // (a change of the variables redrew it already).
    if (strip && notice.change != Change::variables) m_canvas.redraw_sketch(strip);
}

void TileView::place_items(const TileGeometry& g) {
    // Every item where the layout says; nothing here knows an offset of its own.
    m_canvas.set_coords(rect_id, coords(g.body));
    m_canvas.set_coords(text_id, {g.caption.x, g.caption.y});
    if (g.option) {
        m_canvas.set_coords(option_id, {g.option_text.x, g.option_text.y});
        m_canvas.set_coords(optionbox_id, coords(g.option_box));
        m_canvas.set_coords(optionunit_id, {g.unit.x, g.unit.y});
    }
    if (rectbg_id) m_canvas.set_coords(rectbg_id, coords(g.inner));
    if (buttons && g.buttons) m_canvas.set_coords(buttons, {g.buttons_at.x, g.buttons_at.y});
}

void TileView::place(bool raise) {
    const Tile* t = record();
    const TileGeometry g = program::geometry(m_program, *t);
    place_items(g);
    if (t->is_head_kind()) {
        // The cap is drawn where the record stands; the palette's module template raises nothing.
        m_canvas.redraw_sketch(cap);
        if (t->is_template || !raise) return;
        std::vector<ItemId> order = {rect_id, text_id, cap};
        if (buttons) order.push_back(buttons);
        m_canvas.raise_sequence(order);
        return;
    }
    if (!raise) return;
    // In one step: layout raises every tile of a chain, and a restack costs a walk over the
    // items it passes.
    std::vector<ItemId> order = {rect_id, text_id};
    if (g.option) order.insert(order.end(), {optionunit_id, optionbox_id, option_id});
    if (rectbg_id) order.push_back(rectbg_id);
    m_canvas.raise_sequence(order);
    // Layout takes back the red mark that evaluation leaves on a faulty option.
    if (optionbox_id && (t->is_box() || t->row().option == OptionForm::number))
        m_canvas.configure_item(optionbox_id, Opt().set_fill("white"));
}

void TileView::size_box() {
    const Tile* t = record();
    const TileGeometry g = program::geometry(m_program, *t);
    m_canvas.set_coords(rect_id, coords(g.body));
    m_canvas.set_coords(rectbg_id, coords(g.inner));
    // On the stage the inner box is white; a template keeps the palette's colour.
    if (!t->is_template) m_canvas.configure_item(rectbg_id, Opt().set_fill("white").set_outline("white"));
}

void TileView::move_group_member() {
    // As a group move carries a tile: each item follows and rises, the body first.
    const Tile* t = record();
    const TileGeometry g = program::geometry(m_program, *t);
    place_items(g);
    m_canvas.raise_items(rect_id);
    if (t->is_head_kind() && !t->is_template) {
        m_canvas.redraw_sketch(cap);
        m_canvas.raise_items(cap);
        if (buttons) m_canvas.raise_items(buttons);
    }
    if (rectbg_id) {
        m_canvas.raise_items(rectbg_id);
        refresh_varid();
    }
    if (t->command == Command::module || t->command == Command::call) refresh_varid();
    m_canvas.raise_items(text_id);
    if (g.option) {
        m_canvas.raise_items(optionbox_id);
        m_canvas.raise_items(option_id);
        m_canvas.raise_items(optionunit_id);
    }
}

void TileView::relabel() {
    const Tile* t = record();
    const Font font = vocab::CFG.font("tilefont");
    if (optionunit_id && has_unit(*t))
        m_canvas.configure_item(optionunit_id, Opt().set_text(program::unit_text(*t)).set_font(font));
    m_canvas.configure_item(text_id, Opt().set_text(program::caption_text(*t)).set_font(font));
    // Every tile follows its caption's new width, where it stands: a body stretched for a
    // long caption or unit, a start tile's buttons pushed aside.
    place(false);
}

void TileView::mark_box(int part, bool red) {
    if (part == 0 && optionbox_id)
        m_canvas.configure_item(optionbox_id, Opt().set_fill(red ? "red" : "white"));
    if (part < 1 || part > 3) return;
    const auto bit = static_cast<std::uint8_t>(1u << (part - 1));
    m_red_arguments = red ? (m_red_arguments | bit) : (m_red_arguments & ~bit);
}

// ---- The strip of variables ----------------------------------------------------------------

bool TileView::registered(const Tile& t) const {
    auto it = m_program.modules.find(t.module_id);
    return it != m_program.modules.end() && it->second == m_id;
}

void TileView::refresh_varid() {
    const Tile* t = record();
    if (t->is_template || !t->placed) return;
    bool shown = variables_shown();
    switch (t->command) {
        case Command::repeat:
            shown = shown && !t->varname.empty();
            break;
        case Command::module:
            shown = shown && registered(*t);
            break;
        case Command::call:
            // White again: evaluation marks a faulty argument red until the fields are redrawn.
            m_red_arguments = 0;
            shown = shown && m_program.argument_count(*t) > 0;
            break;
        default:
            return;
    }
    if (!strip && !shown) return;
    if (!strip) strip = m_canvas.add_sketch(*this, Opt().set_hidden(true).set_tag(tag()));
    m_canvas.redraw_sketch(strip);
    m_canvas.configure_item(strip, Opt().set_hidden(!shown));
    if (shown) m_canvas.raise_items(strip);
}

void TileView::sketch(platform::SketchPen& pen) const {
    const Tile* t = record();
    if (!t) return;
    if (pen.item == cap) {
        sketch_cap(*t, pen);
        return;
    }
    switch (t->command) {
        case Command::repeat:
            sketch_loop_label(*t, pen);
            break;
        case Command::module:
            sketch_parameters(*t, pen);
            break;
        case Command::call:
            sketch_arguments(*t, pen);
            break;
        default:
            break;
    }
}

void TileView::sketch_cap(const Tile& t, platform::SketchPen& pen) const {
    // On the top edge of start and module tiles: a rectangle between two ovals.
    const double x = t.x, y = t.y;
    const std::string fill(look::body_colour(t.name()));
    pen.rectangle({x + 10, y - 5, x + 80, y}, fill, "", 0);
    pen.oval({x, y - 5, x + 20, y + 5}, fill, "", 0);
    pen.oval({x + 70, y - 5, x + 90, y + 5}, fill, "", 0);
}

void TileView::sketch_loop_label(const Tile& t, platform::SketchPen& pen) const {
    if (t.varname.empty()) return;
    // The loop variable, or while a run counts it, its value: white on a "#9437FF" box just
    // right of the body.
    const Font& font = vocab::CFG.font(t.varname_loaded ? "tileNumfont" : "tilefont");
    const std::string& text = t.label.empty() ? t.varname : t.label;
    const platform::Box b = body_box();
    const platform::Box label = pen.text_box(b.x2 + 8, b.y1 + 10, text, font);
    pen.rectangle({label.x1 - 5, label.y1, label.x2 + 5, label.y2 - 1}, "#9437FF", "#9437FF",
                  part_number(StripPart::label_box));
    pen.text(b.x2 + 8, b.y1 + 10, text, font, "white", part_number(StripPart::label));
}

void TileView::sketch_parameters(const Tile& t, platform::SketchPen& pen) const {
    if (!registered(t)) return;
    // The parameters' letters 9, 34 and 59 pixels right of the body, white on "#9437FF"
    // boxes; the minus button follows the last, the plus button the minus (or the body).
    const Font& font = vocab::CFG.font("tilefont");
    const std::size_t k = std::min<std::size_t>(t.parameters.size(), 3);
    platform::Box last{};
    for (std::size_t i = 0; i < k; ++i) {
        const double x = t.x + t.width + 9 + 25.0 * static_cast<double>(i), y = t.y + 10;
        const int field = static_cast<int>(i) + 1;
        const platform::Box label = pen.text_box(x, y, program::kParameterNames[i], font);
        last = {label.x1 - 5, label.y1, label.x2 + 5, label.y2};
        pen.rectangle(last, "#9437FF", "", part_number(StripPart::parameter_box, field));
        pen.text(x, y, program::kParameterNames[i], font, "white", part_number(StripPart::parameter, field));
    }
    if (k == 0) {
        const platform::Box b = body_box();
        pen.image(b.x2 + 10, b.y1 + 10, resources::pixmap(resources::IMG_module_plus),
                  part_number(StripPart::plus));
        return;
    }
    if (k < 3)
        pen.image(last.x2 + 30, last.y1 + 10, resources::pixmap(resources::IMG_module_plus),
                  part_number(StripPart::plus));
    pen.image(last.x2 + 10, last.y1 + 10, resources::pixmap(resources::IMG_module_minus),
              part_number(StripPart::minus));
}

void TileView::sketch_arguments(const Tile& t, platform::SketchPen& pen) const {
    // A field for each parameter of the module: the letter in white and the value in
    // "#9437FF" on a white box, framed in "gray25", each field 10 pixels after the last.
    const Font& letters = vocab::CFG.font("tilefont");
    const Font& values = vocab::CFG.font("tileNumfont");
    const int k = std::min(m_program.argument_count(t), 3);
    const platform::Box b = body_box();
    double x = b.x2 + 7;
    const double y = b.y1 - 1;
    for (int field = 1; field <= k; ++field) {
        const auto i = static_cast<std::size_t>(field - 1);
        const std::string value = program::joined(t.args[i]);
        const platform::Box letter = pen.text_box(x, y + 12, program::kParameterNames[i], letters);
        const platform::Box shown = pen.text_box(letter.x2 + 10, y + 12, value, values);
        const bool red = (m_red_arguments >> i) & 1u;
        const platform::Box box{shown.x1 - 5, y + 3, shown.x2 + 5, y + 20};
        pen.rectangle({letter.x1 - 5, y + 1, shown.x2 + 8, y + 30}, "gray25", "",
                      part_number(StripPart::frame, field));
        pen.text(x, y + 12, program::kParameterNames[i], letters, "white",
                 part_number(StripPart::letter, field));
        pen.rectangle(box, red ? "red" : "white", "gray25", part_number(StripPart::value_box, field));
        pen.text(letter.x2 + 10, y + 12, value, values, "#9437FF", part_number(StripPart::value, field));
        x = box.x2 + 10;
    }
}

}  // namespace plovix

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

// The rounded cap on the top edge of start and module tiles: a rectangle between two ovals,
// which are one item.
std::array<std::vector<double>, 2> cap_coords(double x, double y) {
    return {std::vector<double>{x + 10, y - 5, x + 80, y},
            std::vector<double>{x, y - 5, x + 20, y + 5, x + 70, y - 5, x + 90, y + 5}};
}

// The body's fill and edge in the current look.
Opt body_style(const Tile& tile) {
    const look::Edge edge = look::edge(tile.name());
    Opt style = Opt().set_fill(look::body_colour(tile.name())).set_outline(edge.colour);
    if (!edge.colour.empty()) style.set_width(edge.width).set_dash(edge.dash);
    return style;
}

// The middle of a start tile's buttons, right of its left edge: the step button's.
constexpr double kButtonsX = 135;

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

const TileView::VariableItems& TileView::vars() const {
    static const VariableItems none;
    return m_vars ? *m_vars : none;
}

TileView::VariableItems& TileView::made_vars() {
    if (!m_vars) m_vars = std::make_unique<VariableItems>();
    return *m_vars;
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
    // In the order a new tile's items end up stacked: the hidden buttons of a module first,
    // then the body and what lies on it.
    if (t->command == Command::module && !t->is_template) {
        const double x = t->x, y = t->y, w = t->width;
        VariableItems& vi = made_vars();
        vi.varb1 = m_canvas.add_image(
            x + w + 10, y + 10,
            Opt().set_image(resources::pixmap(resources::IMG_module_plus)).set_hidden(true).set_tag(tag()));
        vi.varb2 = m_canvas.add_image(
            x + w + 30, y + 10,
            Opt().set_image(resources::pixmap(resources::IMG_module_minus)).set_hidden(true).set_tag(tag()));
    }
    draw_body(*t, g);
    draw_option(*t, g);
    bind();
    if (!t->is_template) set_shown(m_program.flags.scriptshow);
}

void TileView::draw_body(const Tile& t, const TileGeometry& g) {
    const std::string tag_tile = tag();
    const Opt fill = Opt().set_fill(look::body_colour(t.name())).set_outline("");
    rect_id = m_canvas.add_rectangle(g.body.x1, g.body.y1, g.body.x2, g.body.y2,
                                     Opt(body_style(t)).set_tag(tag_tile));
    text_id = m_canvas.add_text(g.caption.x, g.caption.y,
                                caption_style().set_text(program::caption_text(t)).set_tag(tag_tile));
    if (t.is_head_kind()) {
        const auto cap = cap_coords(t.x, t.y);
        caps[0] =
            m_canvas.add_rectangle(cap[0][0], cap[0][1], cap[0][2], cap[0][3], Opt(fill).set_tag(tag_tile));
        caps[1] = m_canvas.add_ovals(cap[1], Opt(fill).set_tag(tag_tile));
    }
    if (t.command == Command::start)
        buttons = m_canvas.add_image(t.x + kButtonsX, t.y + 14,
                                     Opt().set_image(resources::start_buttons(false)).set_tag(tag_tile));
}

void TileView::restyle() {
    const Tile* t = record();
    if (!t) return;
    m_canvas.configure_item(rect_id, body_style(*t));
    for (ItemId cap : caps)
        if (cap) m_canvas.configure_item(cap, Opt().set_fill(look::body_colour(t->name())));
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
    const VariableItems& vi = vars();
    // A press on a button or field does its work; a drag or release that began there moves
    // nothing.
    const auto act = [&](auto work) {
        if (e.kind == EventKind::click) work();
        return true;
    };
    if (e.item == optionbox_id || e.item == option_id) return act([&] { m_host.open_pad(m_id, 0); });
    for (std::size_t i = 0; i < 3; ++i) {
        if (e.item == vi.var_id[i] || e.item == vi.varbox_id[i])
            return act([&] { m_host.open_pad(m_id, static_cast<int>(i) + 1); });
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
    if (e.item == vi.varb1) return act([&] { program::varb_plus(m_program, m_id); });
    if (e.item == vi.varb2) return act([&] { program::varb_minus(m_program, m_id); });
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
    const VariableItems& vi = vars();
    std::vector<ItemId> ids;
    for (ItemId id : {rect_id, text_id, rectbg_id, option_id, optionbox_id, optionunit_id, vi.varb1, vi.varb2,
                      vi.vartx, vi.vartx_box, buttons})
        if (id) ids.push_back(id);
    for (ItemId id : caps)
        if (id) ids.push_back(id);
    for (const auto* group : {&vi.vartx_id, &vi.vartxbox_id, &vi.var_id, &vi.varbox_id, &vi.frame_id})
        for (ItemId id : *group)
            if (id) ids.push_back(id);
    return ids;
}

void TileView::remove() {
    for (ItemId id : items())
        m_canvas.delete_items(id);
    m_canvas.unbind_tag(tag());
}

void TileView::set_shown(bool shown) {
    const Opt state = Opt().set_hidden(!shown);
    for (ItemId id : {text_id, rect_id, rectbg_id, option_id, optionbox_id, optionunit_id})
        if (id) m_canvas.configure_item(id, state);
    for (ItemId id : caps)
        if (id) m_canvas.configure_item(id, state);
    if (buttons) m_canvas.configure_item(buttons, state);
}

std::vector<ItemId> TileView::palette_items() const {
    std::vector<ItemId> ids = {rect_id, text_id};
    if (option_id) ids.insert(ids.end(), {optionbox_id, option_id, optionunit_id});
    for (ItemId cap : caps)
        if (cap) ids.push_back(cap);
    if (rectbg_id) ids.push_back(rectbg_id);
    return ids;
}

std::optional<platform::Box> TileView::argument_box(int p) const {
    const VariableItems& vi = vars();
    if (p < 1 || p > 3 || !vi.varbox_id[static_cast<std::size_t>(p - 1)]) return std::nullopt;
    const auto c = m_canvas.get_coords(vi.varbox_id[static_cast<std::size_t>(p - 1)]);
    if (c.size() < 4) return std::nullopt;
    return platform::Box{c[0], c[1], c[2], c[3]};
}

std::optional<platform::Box> TileView::button_box(int i) const {
    const auto strip = buttons ? m_canvas.bounding_box(buttons) : std::nullopt;
    if (!strip || i < 0 || i > 2) return std::nullopt;
    // From the left: clear, step, start/stop.
    const double left = strip->x1 + (2 - i) * resources::kStartButtonStep;
    const double side = strip->y2 - strip->y1;
    return platform::Box{left, strip->y1, left + side, strip->y2};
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
    const VariableItems& vi = vars();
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
            for (std::size_t i = 0; i < 3; ++i)
                if (vi.var_id[i])
                    m_canvas.configure_item(vi.var_id[i], Opt().set_text(program::joined(t->args[i])));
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
}

void TileView::place(bool raise) {
    const Tile* t = record();
    if (t->is_head_kind()) {
        place_heads(*t, raise);
        return;
    }
    const TileGeometry g = program::geometry(m_program, *t);
    m_canvas.set_coords(rect_id, coords(g.body));
    m_canvas.set_coords(text_id, {g.caption.x, g.caption.y});
    if (g.option) {
        m_canvas.set_coords(option_id, {g.option_text.x, g.option_text.y});
        m_canvas.set_coords(optionbox_id, coords(g.option_box));
        m_canvas.set_coords(optionunit_id, {g.unit.x, g.unit.y});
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

void TileView::place_heads(const Tile& t, bool raise) {
    const double x = t.x, y = t.y;
    m_canvas.set_coords(rect_id, {x, y, x + t.width, y + t.height - 1});
    m_canvas.set_coords(text_id, {x + 5, y + 12});
    // The palette's module template keeps its cap where it was drawn and raises nothing.
    if (t.is_template) return;
    const auto cap = cap_coords(x, y);
    for (std::size_t i = 0; i < caps.size(); ++i)
        m_canvas.set_coords(caps[i], cap[i]);
    if (t.command == Command::start) m_canvas.set_coords(buttons, {x + kButtonsX, y + 14});
    if (!raise) return;
    std::vector<ItemId> order = {rect_id, text_id, caps[0], caps[1]};
    if (t.command == Command::start) order.push_back(buttons);
    m_canvas.raise_sequence(order);
}

void TileView::size_box() {
    const Tile* t = record();
    const double x = t->x, y = t->y;
    m_canvas.set_coords(rect_id, {x, y, x + t->width, y + t->height - 1});
    m_canvas.set_coords(rectbg_id, {x + 19, y + 24, x + t->width - 1, y + t->height - 11});
    // On the stage the inner box is white; a template keeps the palette's colour.
    if (!t->is_template) m_canvas.configure_item(rectbg_id, Opt().set_fill("white").set_outline("white"));
}

void TileView::move_group_member() {
    const VariableItems& vi = vars();
    // As a group move carries a tile: each item follows and rises, the body first.
    const Tile* t = record();
    const TileGeometry g = program::geometry(m_program, *t);
    m_canvas.set_coords(rect_id, coords(g.body));
    m_canvas.raise_items(rect_id);
    if (t->is_head_kind() && !t->is_template) {
        const auto cap = cap_coords(t->x, t->y);
        for (std::size_t i = 0; i < caps.size(); ++i) {
            m_canvas.set_coords(caps[i], cap[i]);
            m_canvas.raise_items(caps[i]);
        }
        if (t->command == Command::start) {
            m_canvas.set_coords(buttons, {t->x + kButtonsX, t->y + 14});
            m_canvas.raise_items(buttons);
        } else {
            for (ItemId id : {vi.varb1, vi.varb2})
                m_canvas.raise_items(id);
        }
    }
    if (rectbg_id) {
        m_canvas.set_coords(rectbg_id, coords(g.inner));
        m_canvas.raise_items(rectbg_id);
        refresh_varid();
    }
    if (t->command == Command::module || t->command == Command::call) refresh_varid();
    m_canvas.set_coords(text_id, {g.caption.x, g.caption.y});
    m_canvas.raise_items(text_id);
    if (g.option) {
        m_canvas.set_coords(option_id, {g.option_text.x, g.option_text.y});
        m_canvas.set_coords(optionbox_id, coords(g.option_box));
        m_canvas.raise_items(optionbox_id);
        m_canvas.raise_items(option_id);
        m_canvas.set_coords(optionunit_id, {g.unit.x, g.unit.y});
        m_canvas.raise_items(optionunit_id);
    }
}

void TileView::relabel() {
    const Tile* t = record();
    const Font font = vocab::CFG.font("tilefont");
    if (optionunit_id && has_unit(*t))
        m_canvas.configure_item(optionunit_id, Opt().set_text(program::unit_text(*t)).set_font(font));
    m_canvas.configure_item(text_id, Opt().set_text(program::caption_text(*t)).set_font(font));
    // Tiles with an option follow their caption's new width, where they stand.
    if (optionunit_id) place(false);
}

void TileView::mark_box(int part, bool red) {
    const VariableItems& vi = vars();
    const ItemId box = part == 0   ? optionbox_id
                       : part <= 3 ? vi.varbox_id[static_cast<std::size_t>(part - 1)]
                                   : 0;
    if (box) m_canvas.configure_item(box, Opt().set_fill(red ? "red" : "white"));
}

// ---- Variable items ---------------------------------------------------------------------

void TileView::refresh_varid() {
    const Tile* t = record();
    if (t->is_template || !t->placed) return;
    const bool shown = variables_shown();
    switch (t->command) {
        case Command::repeat:
            refresh_loop_label(*t, shown);
            break;
        case Command::module:
            refresh_parameters(*t, shown);
            break;
        case Command::call:
            refresh_arguments(*t, shown);
            break;
        default:
            break;
    }
}

void TileView::refresh_loop_label(const Tile& t, bool shown) {
    if (t.varname.empty()) return;
    VariableItems& vi = made_vars();
    if (!vi.vartx) {
        const Font font = vocab::CFG.font(t.varname_loaded ? "tileNumfont" : "tilefont");
        vi.vartx = m_canvas.add_text(
            0, 0,
            Opt().set_anchor(Anchor::w).set_fill("white").set_font(font).set_text(t.varname).set_hidden(
                true));
        vi.vartx_box = m_canvas.add_rectangle(
            0, 0, 0, 0, Opt().set_fill("#9437FF").set_outline("#9437FF").set_hidden(true));
    }
    m_canvas.configure_item(vi.vartx, Opt().set_text(t.label.empty() ? t.varname : t.label));
    if (!shown) {
        m_canvas.configure_item(vi.vartx, Opt().set_hidden(true));
        m_canvas.configure_item(vi.vartx_box, Opt().set_hidden(true));
        return;
    }
    const platform::Box b = body_box();
    m_canvas.set_coords(vi.vartx, {b.x2 + 8, b.y1 + 10});
    m_canvas.configure_item(vi.vartx, Opt().set_hidden(false));
    m_canvas.raise_items(vi.vartx);
    if (auto label = m_canvas.bounding_box(vi.vartx))
        m_canvas.set_coords(vi.vartx_box, {label->x1 - 5, label->y1, label->x2 + 5, label->y2 - 1});
    m_canvas.configure_item(vi.vartx_box, Opt().set_hidden(false));
    m_canvas.raise_items(vi.vartx_box);
    m_canvas.raise_items(vi.vartx);
}

void TileView::refresh_parameters(const Tile& t, bool shown) {
    VariableItems& vi = made_vars();
    const Opt show = Opt().set_hidden(false), hide = Opt().set_hidden(true);
    auto it = m_program.modules.find(t.module_id);
    const bool registered = it != m_program.modules.end() && it->second == m_id;
    if (registered && !vi.vartx_id[0]) {
        // The three labels, 9, 34 and 59 pixels right of the body: the letter in white on a
        // "#9437FF" box.
        for (std::size_t i = 0; i < 3; ++i) {
            vi.vartx_id[i] = m_canvas.add_text(0, 0, caption_style().set_text(program::kParameterNames[i]));
            vi.vartxbox_id[i] = m_canvas.add_rectangle(0, 0, 0, 0, Opt().set_fill("#9437FF").set_outline(""));
            m_canvas.raise_items(vi.vartx_id[i]);
        }
    }
    const std::size_t k = shown && registered ? std::min<std::size_t>(t.parameters.size(), 3) : 0;
    if (vi.vartx_id[0]) {
        // They move with the body: a fixed way right of it. A label is shown before its box
        // is fitted to it, for a hidden text has no box to fit.
        for (std::size_t i = 0; i < 3; ++i) {
            m_canvas.configure_item(vi.vartx_id[i], i < k ? show : hide);
            m_canvas.set_coords(vi.vartx_id[i],
                                {t.x + t.width + 9 + 25.0 * static_cast<double>(i), t.y + 10});
            const platform::Box b = m_canvas.bounding_box(vi.vartx_id[i]).value_or(platform::Box{});
            m_canvas.set_coords(vi.vartxbox_id[i], {b.x1 - 5, b.y1, b.x2 + 5, b.y2});
        }
    }
    if (!(shown && registered)) {
        for (std::size_t i = 0; i < 3; ++i) {
            m_canvas.configure_item(vi.vartx_id[i], hide);
            m_canvas.configure_item(vi.vartxbox_id[i], hide);
        }
        m_canvas.configure_item(vi.varb1, hide);
        m_canvas.configure_item(vi.varb2, hide);
        return;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        m_canvas.raise_items(vi.vartxbox_id[i]);
        m_canvas.raise_items(vi.vartx_id[i]);
    }
    m_canvas.raise_items(vi.varb1);
    m_canvas.raise_items(vi.varb2);
    for (std::size_t i = 0; i < 3; ++i)
        m_canvas.configure_item(vi.vartxbox_id[i], i < k ? show : hide);
    if (k == 0) {
        const platform::Box b = body_box();
        m_canvas.set_coords(vi.varb1, {b.x2 + 10, b.y1 + 10});
        m_canvas.configure_item(vi.varb1, show);
        m_canvas.configure_item(vi.varb2, hide);
        return;
    }
    // The minus button follows the last parameter, the plus button follows the minus.
    const platform::Box b = m_canvas.bounding_box(vi.vartxbox_id[k - 1]).value_or(platform::Box{});
    m_canvas.set_coords(vi.varb2, {b.x2 + 10, b.y1 + 10});
    m_canvas.configure_item(vi.varb2, show);
    if (k >= 3) {
        m_canvas.configure_item(vi.varb1, hide);
    } else {
        m_canvas.set_coords(vi.varb1, {b.x2 + 30, b.y1 + 10});
        m_canvas.configure_item(vi.varb1, show);
    }
}

void TileView::refresh_arguments(const Tile& t, bool shown) {
    VariableItems& vi = made_vars();
    if (!vi.var_id[0]) {
        // The fields answer through the tile's own handler, which knows them by their ids.
        const std::string tag_tile = tag();
        for (std::size_t i = 0; i < 3; ++i) {
            vi.var_id[i] = m_canvas.add_text(0, 0,
                                             Opt()
                                                 .set_text(program::joined(t.args[i]))
                                                 .set_fill("#9437FF")
                                                 .set_anchor(Anchor::w)
                                                 .set_font(vocab::CFG.font("tileNumfont"))
                                                 .set_hidden(true)
                                                 .set_tag(tag_tile));
            vi.varbox_id[i] = m_canvas.add_rectangle(
                0, 0, 0, 0, Opt().set_fill("white").set_outline("gray25").set_hidden(true).set_tag(tag_tile));
            m_canvas.raise_items(vi.varbox_id[i]);
            m_canvas.raise_items(vi.var_id[i]);
            vi.vartx_id[i] = m_canvas.add_text(
                0, 0, caption_style().set_text(program::kParameterNames[i]).set_hidden(true));
            vi.frame_id[i] =
                m_canvas.add_rectangle(0, 0, 0, 0, Opt().set_fill("gray25").set_outline("").set_hidden(true));
            m_canvas.raise_items(vi.vartx_id[i]);
        }
    }
    auto hide_field = [&](std::size_t i) {
        for (ItemId id : {vi.vartx_id[i], vi.frame_id[i], vi.var_id[i], vi.varbox_id[i]})
            m_canvas.configure_item(id, Opt().set_hidden(true));
    };
    const auto k = static_cast<std::size_t>(shown ? m_program.argument_count(t) : 0);
    if (k == 0) {
        for (std::size_t i = 0; i < 3; ++i)
            hide_field(i);
        return;
    }
    const platform::Box b = body_box();
    double x = b.x2 + 7;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i >= k) {
            hide_field(i);
            continue;
        }
        refresh_argument(static_cast<int>(i), x, b.y1 - 1);
        x = m_canvas.bounding_box(vi.varbox_id[i]).value_or(platform::Box{x, 0, x, 0}).x2 + 10;
    }
}

void TileView::refresh_argument(int field, double x, double y) {
    VariableItems& vi = made_vars();
    const auto i = static_cast<std::size_t>(field);
    const Opt shown = Opt().set_hidden(false);
    m_canvas.set_coords(vi.vartx_id[i], {x, y + 12});
    m_canvas.configure_item(vi.vartx_id[i], shown);
    const platform::Box letter = m_canvas.bounding_box(vi.vartx_id[i]).value_or(platform::Box{x, y, x, y});
    m_canvas.set_coords(vi.var_id[i], {letter.x2 + 10, y + 12});
    m_canvas.configure_item(vi.var_id[i], shown);
    const platform::Box value = m_canvas.bounding_box(vi.var_id[i]).value_or(platform::Box{x, y, x, y});
    m_canvas.set_coords(vi.frame_id[i], {letter.x1 - 5, y + 1, value.x2 + 8, y + 30});
    m_canvas.configure_item(vi.frame_id[i], shown);
    m_canvas.set_coords(vi.varbox_id[i], {value.x1 - 5, y + 3, value.x2 + 5, y + 20});
    // White again: evaluation marks a faulty argument red.
    m_canvas.configure_item(vi.varbox_id[i], Opt().set_fill("white").set_hidden(false));
    for (ItemId id : {vi.frame_id[i], vi.vartx_id[i], vi.varbox_id[i], vi.var_id[i]})
        m_canvas.raise_items(id);
}

}  // namespace plovix

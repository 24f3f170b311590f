/*
 * Turns the program's notices into drawings on the canvas and opens the pads that the views ask
 * for. Notices enter at on_notice, which passes messages to msgtile and the pointer and shadow
 * bars to show_bar. Both only reshape, show or hide items that exist already, so
 * create_stage_items has to run before the first message or bar. The pad pointers are null until
 * they are set from outside, and the methods that use them test for that.
 */
#include "stage/workspace.h"

#include "common/constants.h"
#include "pads/pads.h"

namespace plovix {

using platform::Anchor;
using platform::Opt;
using program::Change;

Workspace::Workspace(QWidget* parent, program::Program& p) : platform::Canvas(parent), program(p) {
    views = std::make_unique<ProgramView>(*this, program, *this);
    // The listener captures this, so the number it returns is kept for the destructor to unlisten
    // with.
    m_listening = program.listen([this](const program::Notice& notice) { on_notice(notice); });
    tooltip_for = [this](platform::ItemId item, double x, double y) { return button_tooltip(item, x, y); };
}

QString Workspace::button_tooltip(platform::ItemId item, double x, double y) const {
    // A start tile's three buttons: start/stop, step and clear.
    static const char* tips[3] = {"tipStartTurtle", "tipStep", "tipClearTurtle"};
    for (const std::string& tag : tags_of(item)) {
        const auto tile = TileView::tile_of_tag(tag);
        const TileView* start = tile && views ? views->tile(*tile) : nullptr;
        // An item's tags may lead to a tile without being its buttons: only the item that the view
        // holds as `buttons` gets a tip.
        if (!start || start->buttons != item) continue;
        const int button = start->button_at(x, y);
        if (button >= 0) return QString::fromStdString(vocab::MSG(tips[button]));
    }
    return {};
}

Workspace::~Workspace() {
    // Unlistening comes first, so no notice reaches a workspace that is being taken apart. The
    // views go next, by hand: left to the member order they would outlive m_drag and the
    // graveyard, which are declared after them and which they reach through the host.
    program.unlisten(m_listening);
    views.reset();
}

// Parks an object until on_quiescent empties the list, so it outlives the call that gave it up. A
// shared_ptr<void> still destroys the object as its real type.
void Workspace::retire(std::shared_ptr<void> object) {
    if (object) m_graveyard.push_back(std::move(object));
}

std::vector<Pad*> Workspace::pads() const {
    std::vector<Pad*> all;
    for (Pad* pad : {static_cast<Pad*>(PadNum), static_cast<Pad*>(PadNumIf), static_cast<Pad*>(PadColor),
                     static_cast<Pad*>(PadModule)})
        if (pad) all.push_back(pad);
    return all;
}

void Workspace::close_pads(bool keep_just_opened) {
    for (Pad* pad : pads()) {
        if (keep_just_opened && pad->pad_open) {
            pad->pad_open = false;  // the press that opened it: it stays, once
        } else {
            pad->hide();
        }
    }
}

void Workspace::create_stage_items() {
    tilepointer = add_rectangle(0, 0, 0, 0, Opt().set_fill("yellow").set_outline("").set_hidden(true));
    tileshadow = add_rectangle(0, 0, 0, 0, Opt().set_fill("gray50").set_outline("").set_hidden(true));
    msgtx = add_text(300, 300,
                     Opt()
                         .set_text("xxxxxx")
                         .set_font(vocab::CFG.font("tilefont"))
                         .set_anchor(Anchor::w)
                         .set_fill("black")
                         .set_hidden(true));
    msgbox1 = add_rectangle(40, 400, 450, 450, Opt().set_fill("yellow").set_outline("").set_hidden(true));
    msgbox2 = add_rectangle(40, 400, 450, 450, Opt().set_fill("gray50").set_outline("").set_hidden(true));
    version = add_text(300, 300,
                       Opt()
                           .set_anchor(Anchor::e)
                           .set_text(vocab::CFG.str("pjname"))
                           .set_fill("gray60")
                           .set_font(vocab::CFG.font("tileNumfont")));
}

void Workspace::msgtile(double x, double y, const std::string& text) {
    msg_turtle = 0;  // the caller of a run error says whose it is after this
    // The text is anchored at its left middle: msgtile(300, 50, ...) centres it on y = 70.
    set_coords(msgtx, {x, y + 20});
    configure_item(
        msgtx, Opt().set_text("\n " + text + " \n").set_font(vocab::CFG.font("tilefont")).set_hidden(false));
    // Measured only now, because the boxes take their size from the new text. A text box from
    // (300, 50) to (420, 90) puts the shadow at (305, 55) to (425, 95).
    if (auto box = bounding_box(msgtx)) {
        set_coords(msgbox1, {box->x1, box->y1, box->x2, box->y2});
        set_coords(msgbox2, {box->x1 + 5, box->y1 + 5, box->x2 + 5, box->y2 + 5});
    }
    configure_item(msgbox1, Opt().set_hidden(false));
    configure_item(msgbox2, Opt().set_hidden(false));
    // Raised from the bottom up: shadow, box, text. In another order a box would cover the text.
    raise_items(msgbox2);
    raise_items(msgbox1);
    raise_items(msgtx);
    announce_alert("message");
}

void Workspace::hide_message() {
    for (platform::ItemId id : {msgtx, msgbox1, msgbox2})
        configure_item(id, Opt().set_hidden(true));
}

void Workspace::hide_tilepointer() {
    configure_item(tilepointer, Opt().set_hidden(true));
}

program::Point Workspace::message_point(const program::Notice& notice) const {
    // An argument's box is drawn by its tile's view; without one the program's guess stands.
    if (notice.tile && notice.part >= 1 && views)
        if (auto corner = views->box_corner(notice.tile, notice.part)) return *corner;
    return notice.at;
}

void Workspace::show_bar(platform::ItemId item, const program::Notice& notice) {
    // A notice with neither a flag nor a tile means that the bar goes away; otherwise its box says
    // where the bar stands.
    if (!notice.flag && !notice.tile) {
        configure_item(item, Opt().set_hidden(true));
        return;
    }
    set_coords(item, {notice.box.x1, notice.box.y1, notice.box.x2, notice.box.y2});
    configure_item(item, Opt().set_hidden(false));
    raise_items(item);
}

void Workspace::on_notice(const program::Notice& notice) {
    switch (notice.change) {
        case Change::message: {
            // Without the flag msgdisp keeps its value; it is not cleared here.
            if (notice.flag) msgdisp = true;
            const program::Point at = message_point(notice);
            msgtile(at.x, at.y, notice.text);
            // Has to follow msgtile, which resets msg_turtle to 0.
            msg_turtle = notice.turtle;
            break;
        }
        case Change::step_mark:
        case Change::drag_pointer:
            show_bar(tilepointer, notice);
            break;
        case Change::drag_shadow:
            show_bar(tileshadow, notice);
            break;
        default:
            break;
    }
}

void Workspace::start_runs() {
    // Calling an empty std::function throws, so with no runner attached this does nothing.
    if (on_start_runs) on_start_runs();
}

// Chooses the pad by what was pressed: part 1 and up is an argument field of a call tile, anything
// lower the tile's own option. PadNum alone is tested for null, so the four pads have to be set
// together.
void Workspace::open_pad(program::Id id, int part) {
    const program::Tile* t = program.tile(id);
    const TileView* view = views ? views->tile(id) : nullptr;
    if (!t || !view || !PadNum) return;
    const double menu = vocab::CFG.num("menu-height");
    if (part >= 1) {
        // A call tile's argument field, while its module exists.
        if (!program.find_module(t->module_number())) return;
        if (const auto box = view->strip_box(TileView::StripPart::value, part))
            PadNum->show(box->x1, box->y1 + menu, id, t->args[static_cast<std::size_t>(part - 1)], part - 1);
        return;
    }
    if (t->command == Command::call) {
        const auto body = bounding_box(view->rect_id).value_or(platform::Box{});
        PadModule->show(id, body.x1, body.y1);
        return;
    }
    // The pad opens with its corner on the option box's corner.
    const auto box = view->option_box();
    if (!box) return;
    // The tile's row names the form of its option; a form without a pad opens nothing.
    switch (t->row().option) {
        case OptionForm::number:
            PadNum->show(box->x1, box->y1 + menu, id, t->option);
            break;
        case OptionForm::condition:
            PadNumIf->show(box->x1, box->y1 + menu, id, t->option);
            break;
        case OptionForm::colour:
            PadColor->show(box->x1, box->y1 + menu, id);
            break;
        default:
            break;
    }
}

void Workspace::grid_on() {
    // The old lines go first, so a repeated call, after a resize for instance, never doubles the
    // grid.
    grid_off();
    // With the script view on and a width of 400, the vertical lines stand at 250, 300 and 350,
    // and the horizontal ones start at 200. With it off they start at 50 and 0.
    const double gx = program.flags.scriptshow ? 250 : 50;
    const platform::Opt style = platform::Opt().set_fill("lightskyblue1").set_width(1).set_dash({2, 2});
    for (double x = gx; x < width(); x += 50)
        m_gridline.push_back(add_line(x, 0, x, height(), style));
    for (double y = 50; y < height(); y += 50)
        m_gridline.push_back(add_line(gx - 50, y, width(), y, style));
    grid_lower();
}

void Workspace::grid_off() {
    for (platform::ItemId id : m_gridline)
        delete_items(id);
    m_gridline.clear();
}

void Workspace::grid_lower() {
    // One group: after the first pass the grid is at the bottom already and this is free.
    lower_sequence(m_gridline);
}

}  // namespace plovix

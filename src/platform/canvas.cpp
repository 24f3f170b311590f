/*
 * Keeps the drawing surface as a stacked list of items and paints it into one widget. Items are
 * found by id or tag, share their styles, labels and pictures through counted tables, and report
 * each visible change as a dirty rectangle; the rectangles are gathered and handed to the widget
 * in one go, which leads to paint(). Turtle marks are not items of their own but are packed into
 * layers that take a place in the same stacking order. Pointer input runs the other way: a
 * position is turned into the topmost item there, whose tags lead to the bound handlers.
 * Coordinates are surface units throughout, and only the widget's size, the dirty region and the
 * painter know the zoom. An item must be untagged, released and unstacked before its id is
 * forgotten.
 */
#include "platform/canvas.h"

#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QToolTip>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/canvas_items.h"
#include "platform/canvas_widget.h"
#include "platform/mark_layer.h"
#include "platform/x11_colors.h"

namespace plovix::platform {

bool Canvas::has_focus() const {
    return m_widget && m_widget->hasFocus();
}

// Strong focus lets both Tab and a click give the widget the keys; with no focus policy neither
// does.
void Canvas::set_keyboard(bool on) {
    if (m_widget) m_widget->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

namespace {

// Room around an item's box for outlines, glyph overhang and antialiased edges.
constexpr double kDirtyMargin = 2.0;
// Beyond this many separate rectangles a repaint covers their bounding box instead.
constexpr std::size_t kMaxPendingRects = 48;

bool is_mark_layer(const CanvasItem& item) {
    return item.kind == ItemKind::layer;
}

}  // namespace

Canvas::Canvas(QWidget* parent)
    : m_widget(new CanvasWidget(*this, parent)),
      m_pool(std::make_unique<ItemPool>()),
      m_order(std::make_unique<StackingOrder>()),
      m_tables(std::make_unique<CanvasTables>()) {
    // paint() fills the exposed region with the background colour itself, so Qt need not fill it
    // first.
    m_widget->setAutoFillBackground(false);
    install_surface_accessibility();
}

// Makes a canvas without a widget. Items can still be created, tagged and measured, but m_widget
// stays null, so the methods that reach the widget test it first, and the surface's width and
// height read 0.
Canvas::Canvas(Unseen)
    : m_pool(std::make_unique<ItemPool>()),
      m_order(std::make_unique<StackingOrder>()),
      m_tables(std::make_unique<CanvasTables>()) {}

Canvas::~Canvas() {
    // The pool and its blocks go with the canvas: no place needs keeping for reuse.
    for (CanvasItem* item : m_items)
        if (item) item->~CanvasItem();
    // Each id is looked up first, because only interfaces Qt still knows may be deleted.
    for (const auto& [key, id] : m_accessible)
        if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
    if (m_widget) {
        // The widget lets go of the canvas before it is deleted, as the canvas is already half
        // taken down here.
        m_widget->detach();
        delete m_widget.data();
    }
}

QWidget* Canvas::widget() const {
    return m_widget.data();
}

// Positive ids index m_items and the others are looked up among the layers. Null is a normal
// answer: a deleted item leaves an empty place behind, and ids handed out by add_mark() never had
// an item.
CanvasItem* Canvas::find_item(ItemId id) const {
    if (id > 0) {
        const auto index = static_cast<std::size_t>(id);
        return index < m_items.size() ? m_items[index] : nullptr;
    }
    auto it = m_layers.find(id);
    return it == m_layers.end() ? nullptr : it->second.get();
}

// Returns the items bottom to top by stacking key. The list is a copy, so a caller may retag or
// restack the items while walking it, as apply() does.
std::vector<CanvasItem*> Canvas::matching(const Target& target) const {
    std::vector<CanvasItem*> result;
    if (target.is_id()) {
        if (CanvasItem* item = find_item(target.id())) result.push_back(item);
        return result;
    }
    auto tagged = m_tables->tags.find(target.tag());
    if (tagged == m_tables->tags.end()) return result;
    const TagEntry& entry = tagged->second;
    result.reserve(entry.live);
    // The tag's list may still name items that were deleted or lost the tag, so each is checked
    // against the item itself. Ids are never reused, so an old id cannot lead to a different item.
    for (ItemId id : entry.items) {
        CanvasItem* item = find_item(id);
        if (item && item->has_tag(&entry)) result.push_back(item);
    }
    // An item that left the tag and took it again is listed twice.
    std::sort(result.begin(), result.end(),
              [](const CanvasItem* a, const CanvasItem* b) { return a->key < b->key; });
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

// Finds an item only while it still has the given stacking key; a pair of key and id from before a
// restack gives null.
CanvasItem* Canvas::item_of(std::int64_t key, ItemId id) const {
    CanvasItem* item = find_item(id);
    return item && item->key == key ? item : nullptr;
}

// Takes an item out of everything that refers to it: tags, shared tables and stacking order. The
// item's memory stays until forget(), and its box must have been marked dirty before, since the
// label or picture it is measured by is released here.
void Canvas::discard(CanvasItem& item) {
    untag(item);
    m_tables->release(item.style);
    m_tables->release_shown(item);
    item.style = nullptr;
    unstack(item);
}

// Takes a rectangle in surface units. The change count rises even when there is no widget or the
// rectangle is null, so it counts changes and not repaints.
void Canvas::dirty(const QRectF& rect) {
    ++m_changes;
    if (!m_widget || rect.isNull()) return;
    // Asking the widget for each small rectangle costs more than painting them: a turtle
    // makes thousands of changes between two paints. Collect them and hand them over once.
    if (m_pending.size() < kMaxPendingRects) {
        m_pending.push_back(rect);
    } else {
        // With 48 rectangles waiting, the 49th and all of them become one bounding box, and the
        // list grows again from that single entry. More is repainted than needed, but the list
        // stays short.
        QRectF united = rect;
        for (const QRectF& r : m_pending)
            united |= r;
        m_pending.assign(1, united);
    }
    // One queued flush serves all changes made before the event loop runs again. The widget is the
    // call's context, so Qt drops the call if the widget is destroyed first.
    if (!m_flush_posted) {
        m_flush_posted = true;
        QMetaObject::invokeMethod(
            m_widget.data(), [this] { flush_dirty(); }, Qt::QueuedConnection);
    }
}

void Canvas::flush_dirty() {
    // Cleared before the early return, so that the next change posts a flush again even when this
    // one finds nothing to do, as after process_events() has flushed ahead of it.
    m_flush_posted = false;
    if (!m_widget || m_pending.empty()) return;
    // A union, not QRegion::setRects: that one wants sorted rectangles that never overlap.
    QRegion region;
    // Goes from surface units to widget pixels, and adds the margin after scaling. At zoom 1.5 a
    // rectangle from x 10, 20 wide, becomes 15 to 45 and then 13 to 47.
    for (const QRectF& r : m_pending)
        region += QRectF(r.x() * m_zoom, r.y() * m_zoom, r.width() * m_zoom, r.height() * m_zoom)
                      .adjusted(-kDirtyMargin, -kDirtyMargin, kDirtyMargin, kDirtyMargin)
                      .toAlignedRect();
    m_pending.clear();
    m_widget->update(region);
}

// A hidden item covers no pixels, so it asks for no repaint. A change to an item's place or look
// needs this twice, before for the old box and after for the new one.
void Canvas::dirty_item(const CanvasItem& item) {
    if (!item.hidden) dirty(item.box());
}

void Canvas::keep_layer(std::unique_ptr<CanvasItem> layer) {
    const ItemId id = layer->id;
    m_layers[id] = std::move(layer);
}

// Ends the item's life; pointers to it are invalid afterwards. The place in m_items is set to null
// and not removed, because the other ids are positions in that list.
void Canvas::forget(ItemId id) {
    if (id > 0) {
        const auto index = static_cast<std::size_t>(id);
        if (index < m_items.size()) {
            m_pool->destroy(m_items[index]);
            m_items[index] = nullptr;
        }
    } else {
        m_layers.erase(id);
    }
}

// Registers an item and stacks it on top, but leaves it without a style. The caller must pass it
// to create() before it is used, which gives it the style of its kind and marks it dirty.
CanvasItem& Canvas::new_item(ItemKind kind, std::array<double, 4> coords) {
    // Items' ids count up from 1 and are never reused: they index a list. Layers, below 0,
    // are few and kept apart.
    CanvasItem& item = *m_pool->make();
    item.id = m_next_id++;
    item.kind = kind;
    item.coords = coords;
    const auto index = static_cast<std::size_t>(item.id);
    // Growing the list also fills the gaps left by marks, which use up ids without an item, with
    // null.
    if (m_items.size() <= index) m_items.resize(index + 1);
    m_items[index] = &item;
    place_on_top(item);
    return item;
}

ItemId Canvas::create(CanvasItem& item, const Opt& opt) {
    apply(item, opt, true);
    return item.id;
}

namespace {

// Whether the options would change the look: most restyles of the run loop do not.
bool changes_look(const Style& style, const Opt& opt) {
    return (opt.fill && *opt.fill != style.fill_name) ||
           (opt.outline && *opt.outline != style.outline_name) || (opt.width && *opt.width != style.width) ||
           (opt.dash && *opt.dash != style.dash) || (opt.font && !(*opt.font == style.font)) ||
           (opt.anchor && *opt.anchor != style.anchor);
}

Style restyled(const Style& style, const Opt& opt) {
    Style look = style;
    // The copy starts without uses: the count it was copied with belongs to the items holding the
    // old style.
    look.uses = 0;
    if (opt.fill && *opt.fill != look.fill_name) {
        look.fill_name = *opt.fill;
        look.fill = parse_color(*opt.fill);
    }
    if (opt.outline && *opt.outline != look.outline_name) {
        look.outline_name = *opt.outline;
        look.outline = parse_color(*opt.outline);
    }
    if (opt.width) look.width = *opt.width;
    if (opt.dash) look.dash = *opt.dash;
    // The QFont is rebuilt only when the font differs, as are the parsed colours above, so each
    // derived value stays in step with the option it comes from.
    if (opt.font && !(*opt.font == look.font)) {
        look.font = *opt.font;
        look.qfont = to_qfont(look.font);
    }
    if (opt.anchor) look.anchor = *opt.anchor;
    return look;
}

}  // namespace

// Changes only what the options set. A fresh item is styled from its kind's defaults, has no old
// place to repaint, and is always marked dirty at the end unless it is hidden.
void Canvas::apply(CanvasItem& item, const Opt& opt, bool fresh) {
    // The run loop restyles the same items on every pass; only real changes cost a repaint.
    const QRectF old_box = fresh ? QRectF() : item.box();
    const bool was_hidden = item.hidden;
    bool changed = false;
    // This may refer to the item's own shared style, so the new look is built from it before that
    // style is released below.
    const Style& current = item.style ? *item.style : Style::of_kind(item.kind);
    bool new_font = false;
    if (!item.style || changes_look(current, opt)) {
        // The new look is taken from the table before the old one is released, and the fonts are
        // compared while both still exist.
        const Style* look = m_tables->share(restyled(current, opt));
        new_font = item.style && look->font != item.style->font;
        m_tables->release(item.style);
        changed = item.style != look;
        item.style = look;
    }
    if (item.kind == ItemKind::text) {
        // Shared before the old one goes: the new text may be the old one's.
        const bool new_text = opt.text && *opt.text != item.text();
        // A label is made from a text and a style together, so a new font needs a new label even
        // when the text stays the same.
        if (fresh || new_text || new_font) {
            const Label* label = m_tables->share(new_text ? *opt.text : item.text(), *item.style);
            m_tables->release(item.label());
            item.shown.label = label;
            changed = changed || new_text;
        }
    }
    if (item.kind == ItemKind::image && opt.image) {
        const Picture* picture = item.picture();
        // Pixmaps are compared by cache key, not by pixels. An item without a picture counts as
        // showing a null pixmap, so giving it a null pixmap changes nothing.
        const qint64 shown_key = picture ? picture->pixmap.cacheKey() : QPixmap().cacheKey();
        if (opt.image->cacheKey() != shown_key) {
            const Picture* shown = m_tables->share(*opt.image);
            m_tables->release(picture);
            item.shown.picture = shown;
            changed = true;
        }
    }
    if (opt.hidden && *opt.hidden != item.hidden) {
        item.hidden = *opt.hidden;
        changed = true;
    }
    // The given tags replace the old ones entirely, and an empty list removes them all. Tags do
    // not show, so this alone causes no repaint.
    if (opt.tags) {
        untag(item);
        for (const std::string& name : *opt.tags)
            tag(item, name);
    }
    if (!changed && !fresh) return;
    // The old box is repainted only if the item was visible before, the new one only if it is
    // visible now. Hiding an item thus clears its old place, and showing it paints the new one.
    if (!was_hidden) dirty(old_box);
    dirty_item(item);
}

// Finds or creates the entry for a tag. The entry points at its own key in the map and items point
// at the entry, so entries must keep their address for as long as they exist.
TagEntry& CanvasTables::tag_entry(const std::string& name) {
    auto [at, added] = tags.try_emplace(name);
    if (added) at->second.name = &at->first;
    return at->second;
}

// Drops an entry that no item carries and no handler is bound to. The entry may be destroyed here,
// so the caller must not touch it afterwards. With bindings it stays, so that items tagged later
// still find their handlers.
void CanvasTables::let_go_if_unused(TagEntry& entry) {
    if (entry.live > 0) return;
    if (entry.bindings.empty()) {
        tags.erase(*entry.name);
    } else {
        entry.items = {};  // no item carries it: the list holds only those that left
    }
}

// Tagging twice does nothing, which keeps the live count equal to the number of items that carry
// the tag.
void Canvas::tag(CanvasItem& item, const std::string& name) {
    TagEntry& entry = m_tables->tag_entry(name);
    if (item.has_tag(&entry)) return;
    entry.items.push_back(item.id);
    ++entry.live;
    // The first tag is kept in the item itself; only further ones need the item's extras.
    if (!item.first_tag) {
        item.first_tag = &entry;
    } else {
        item.rare().more_tags.push_back(&entry);
    }
}

void Canvas::untag(CanvasItem& item) {
    item.for_each_tag([&](TagEntry& entry) {
        // At zero the entry may be gone after the call, so nothing below may run for it.
        if (--entry.live == 0) {
            m_tables->let_go_if_unused(entry);
            return;
        }
        // The list keeps the items that left until they outnumber those that stayed.
        if (entry.items.size() > 2 * static_cast<std::size_t>(entry.live) + 8) {
            std::erase_if(entry.items, [&](ItemId id) {
                const CanvasItem* other = find_item(id);
                // The leaving item is named explicitly because its own tag pointers are cleared
                // only after this loop, so has_tag() would still say yes.
                return !other || other == &item || !other->has_tag(&entry);
            });
            std::sort(entry.items.begin(), entry.items.end());
            entry.items.erase(std::unique(entry.items.begin(), entry.items.end()), entry.items.end());
        }
    });
    item.first_tag = nullptr;
    if (item.extras) item.extras->more_tags = {};
}

// Does no repainting: callers mark the item dirty before and after. The first four numbers must be
// in place before the further ovals are set, since those are stored relative to them.
void Canvas::place_item(CanvasItem& item, const std::vector<double>& coords) {
    std::copy_n(coords.begin(), std::min<std::size_t>(coords.size(), 4), item.coords.begin());
    if (item.kind == ItemKind::oval && coords.size() > 4)
        set_further_ovals(item, std::vector<double>(coords.begin() + 4, coords.end()));
}

// With a first oval at (10, 20), further numbers 30, 40, 50, 60 are kept as 20, 20, 40, 40. A
// group of the same shape elsewhere has the same offsets and can share the set.
void Canvas::set_further_ovals(CanvasItem& item, std::vector<double> further) {
    // Kept as offsets from the first oval in a shared set when each number comes back
    // exactly as given; otherwise as they are, with the item.
    std::vector<double> offsets(further.size());
    bool exact = true;
    for (std::size_t i = 0; i < further.size() && exact; ++i) {
        // Even places are x and odd ones y, so each number is measured from the first corner of
        // the first oval.
        const double base = item.coords[i % 2];
        offsets[i] = further[i] - base;
        exact = base + offsets[i] == further[i];
    }
    // The new set is taken before the old one is released, since they may be the same one. A null
    // set with more_coords filled means the numbers are stored as given.
    const OvalSet* set = exact ? m_tables->share(offsets) : nullptr;
    m_tables->release(item.ovals());
    item.shown.ovals = set;
    if (exact) {
        if (item.extras) item.extras->more_coords = {};
    } else {
        item.rare().more_coords = std::move(further);
    }
}

ItemId Canvas::add_rectangle(double x1, double y1, double x2, double y2, const Opt& opt) {
    return create(new_item(ItemKind::rectangle, {x1, y1, x2, y2}), opt);
}

ItemId Canvas::add_oval(double x1, double y1, double x2, double y2, const Opt& opt) {
    return create(new_item(ItemKind::oval, {x1, y1, x2, y2}), opt);
}

// Takes four numbers for each oval and drops an incomplete last group: of ten numbers, four make
// the first oval, four the second, and two are left out. With fewer than four, the missing ones
// are zero.
ItemId Canvas::add_ovals(const std::vector<double>& coords, const Opt& opt) {
    std::array<double, 4> first{};
    std::copy_n(coords.begin(), std::min<std::size_t>(coords.size(), 4), first.begin());
    CanvasItem& item = new_item(ItemKind::oval, first);
    if (coords.size() > 4)
        set_further_ovals(item,
                          std::vector<double>(coords.begin() + 4,
                                              coords.end() - static_cast<std::ptrdiff_t>(coords.size() % 4)));
    return create(item, opt);
}

ItemId Canvas::add_line(double x1, double y1, double x2, double y2, const Opt& opt) {
    return create(new_item(ItemKind::line, {x1, y1, x2, y2}), opt);
}

ItemId Canvas::add_text(double x, double y, const Opt& opt) {
    return create(new_item(ItemKind::text, {x, y, 0, 0}), opt);
}

ItemId Canvas::add_image(double x, double y, const Opt& opt) {
    return create(new_item(ItemKind::image, {x, y, 0, 0}), opt);
}

// Keeps a pointer to the sketch, which must therefore outlive the item. The coordinates stay zero
// until redraw_sketch() measures what it draws.
ItemId Canvas::add_sketch(const Sketch& sketch, const Opt& opt) {
    CanvasItem& item = new_item(ItemKind::sketch, {});
    item.shown.sketch = &sketch;
    return create(item, opt);
}

// To be called after the sketch's content changes: the item's box is only as fresh as the last
// measuring here.
void Canvas::redraw_sketch(ItemId id) {
    CanvasItem* item = find_item(id);
    if (!item || item->kind != ItemKind::sketch) return;
    // Measured before anything is marked, while the old box is still in the coordinates; the first
    // repaint then covers the old box and the second the new one.
    const QRectF covered = item->measure_sketch();
    const std::array<double, 4> coords{covered.left(), covered.top(), covered.right(), covered.bottom()};
    // What it draws may change within the same box (a field's text): the box is repainted.
    dirty_item(*item);
    item->coords = coords;
    dirty_item(*item);
}

std::vector<SketchPart> Canvas::sketch_parts(ItemId id) const {
    std::vector<SketchPart> parts;
    const CanvasItem* item = find_item(id);
    if (item && !item->hidden) item->measure_sketch(&parts);
    return parts;
}

// Gives 0 for an unknown or hidden item, which callers can't tell from a sketch with no part at
// that point.
int Canvas::sketch_part_at(ItemId id, double x, double y) const {
    const CanvasItem* item = find_item(id);
    return item && !item->hidden ? item->sketch_part_at(x, y) : 0;
}

// Gives each pen tag a small number, so that a mark carries 16 bits and not a string. An empty
// name marks a free place. Reuse relies on delete_items() having removed the old owner's marks
// from the layers first, or they would pass to the new owner.
std::uint16_t Canvas::owner_index(const std::string& tag) {
    auto it = m_owner_index.find(tag);
    if (it != m_owner_index.end()) return it->second;
    // Owners are turtles' pen tags; indexes of owners that left are reused.
    for (std::size_t i = 0; i < m_owners.size(); ++i) {
        if (m_owners[i].empty()) {
            m_owners[i] = tag;
            m_owner_index.emplace(tag, static_cast<std::uint16_t>(i));
            return static_cast<std::uint16_t>(i);
        }
    }
    m_owners.push_back(tag);
    auto index = static_cast<std::uint16_t>(m_owners.size() - 1);
    m_owner_index.emplace(tag, index);
    return index;
}

// Made at the first bottom mark and then kept for good: delete_items() and coalesce_layers() both
// pass over it, so the pointer stays valid even when the layer is empty.
CanvasItem& Canvas::bottom_layer() {
    if (!m_bottom_layer) {
        // Lines sit right above the items that were lowered (the grid and the link lines,
        // which the stage lowers again after every pass) and beneath everything else.
        auto item = std::make_unique<CanvasItem>();
        item->kind = ItemKind::layer;
        item->id = m_next_layer_id--;
        item->rare().layer = std::make_unique<MarkLayer>(MarkLayer::Stack::new_below);
        item->key = 0;
        m_bottom_layer = item.get();
        // Entered in the stacking order directly with key 0, and not through place_on_top() as
        // other layers are, because its place is fixed.
        m_order->insert({0, item->id});
        keep_layer(std::move(item));
    }
    return *m_bottom_layer;
}

CanvasItem& Canvas::top_layer() {
    // A stamp joins the topmost layer only while nothing was raised above it since;
    // otherwise it starts a layer of its own on top, so older stamps keep their place.
    if (CanvasItem* top = topmost(); top && is_mark_layer(*top) && top != m_bottom_layer) return *top;
    auto item = std::make_unique<CanvasItem>();
    item->kind = ItemKind::layer;
    item->id = m_next_layer_id--;
    item->rare().layer = std::make_unique<MarkLayer>(MarkLayer::Stack::new_above);
    CanvasItem& ref = *item;
    keep_layer(std::move(item));
    place_on_top(ref);
    return ref;
}

// The last number of a mark tells its shape: 0 here for a line, 1 in add_mark_oval() for an oval.
ItemId Canvas::add_mark_line(const std::string& tag, double x1, double y1, double x2, double y2,
                             const std::string& color, MarkPlace place) {
    return add_mark(tag,
                    Mark{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                         static_cast<float>(y2), 0, 0, 0},
                    color, place);
}

ItemId Canvas::add_mark_oval(const std::string& tag, double x1, double y1, double x2, double y2,
                             const std::string& color, MarkPlace place) {
    return add_mark(tag,
                    Mark{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                         static_cast<float>(y2), 0, 0, 1},
                    color, place);
}

// The returned id is unique but has no item behind it, so a mark can't be moved, restyled or
// deleted by it. Marks go only by owner, through delete_items() with the pen tag.
ItemId Canvas::add_mark(const std::string& tag, Mark mark, const std::string& color, MarkPlace place) {
    mark.owner = owner_index(tag);
    // A turtle draws in few colours, often thousands of marks in a row in the same one.
    if (color != m_last_mark_colour.first) m_last_mark_colour = {color, parse_color(color).rgba()};
    mark.color = m_last_mark_colour.second;
    CanvasItem& entry = place == MarkPlace::bottom ? bottom_layer() : top_layer();
    // The layer answers with the area the new mark covers, and just that area is repainted.
    dirty(entry.layer()->add(mark));
    ++m_owner_marks[mark.owner];
    return m_next_id++;
}

// Counts an owner's marks across all layers without visiting them: add_mark() raises the count and
// delete_items() drops it. An unknown tag has 0.
std::size_t Canvas::mark_count(const std::string& tag) const {
    auto owner = m_owner_index.find(tag);
    if (owner == m_owner_index.end()) return 0;
    auto count = m_owner_marks.find(owner->second);
    return count == m_owner_marks.end() ? 0 : count->second;
}

// The lowest item in the stacking order, the same one matching() would put first, but found
// without building and sorting a list.
CanvasItem* Canvas::first_match(const Target& target) const {
    if (target.is_id()) return find_item(target.id());
    auto tagged = m_tables->tags.find(target.tag());
    if (tagged == m_tables->tags.end()) return nullptr;
    CanvasItem* first = nullptr;
    for (ItemId id : tagged->second.items) {
        CanvasItem* item = find_item(id);
        if (item && item->has_tag(&tagged->second) && (!first || item->key < first->key)) first = item;
    }
    return first;
}

// A tag's items are collected before the first call, so f may change tags. It must not delete
// items, as the list holds plain pointers.
template <class F>
void Canvas::for_each_match(const Target& target, F f) {
    // Most targets are single ids: spare them the list.
    if (target.is_id()) {
        if (CanvasItem* item = find_item(target.id())) f(*item);
        return;
    }
    for (CanvasItem* item : matching(target))
        f(*item);
}

// Of several items with a tag, only the lowest is read. An unknown target gives an empty list.
std::vector<double> Canvas::get_coords(const Target& target) const {
    const CanvasItem* item = first_match(target);
    if (!item) return {};
    std::vector<double> coords(item->coord_count());
    for (std::size_t i = 0; i < coords.size(); ++i)
        coords[i] = item->coord(i);
    return coords;
}

// Moves only the lowest match. A list of the wrong length is ignored, so an oval group can't gain
// or lose ovals here.
void Canvas::set_coords(const Target& target, const std::vector<double>& coords) {
    CanvasItem* first = first_match(target);
    if (!first) return;
    CanvasItem& item = *first;
    // Layout places every tile of a chain again after any change; most stay where they were.
    // A sketch stands where its owner draws it.
    if (coords.size() != item.coord_count() || item.kind == ItemKind::sketch) return;
    bool same = true;
    for (std::size_t i = 0; i < coords.size() && same; ++i)
        same = coords[i] == item.coord(i);
    if (same) return;
    // Marked before and after the change, so that both the place it leaves and the one it reaches
    // are repainted.
    dirty_item(item);
    place_item(item, coords);
    dirty_item(item);
}

// Moves every match, but leaves sketches where they are, as set_coords() does.
void Canvas::move_items(const Target& target, double dx, double dy) {
    for_each_match(target, [&](CanvasItem& item) {
        if (item.kind == ItemKind::sketch) return;
        dirty_item(item);
        const std::size_t count = item.coord_count();
        if (count <= 4) {
            for (std::size_t i = 0; i < count; ++i)
                item.coords[i] += (i % 2 == 0) ? dx : dy;
        } else {
            // An oval group's further ovals may be shared with others: placed anew.
            std::vector<double> coords(count);
            for (std::size_t i = 0; i < count; ++i)
                coords[i] = item.coord(i) + ((i % 2 == 0) ? dx : dy);
            place_item(item, coords);
        }
        dirty_item(item);
    });
}

void Canvas::configure_item(const Target& target, const Opt& opt) {
    for_each_match(target, [&](CanvasItem& item) { apply(item, opt); });
}

// Reads options back as text from the lowest match, and falls back on the defaults of its kind. An
// unknown option and an unknown target both give an empty string.
std::string Canvas::item_option(const Target& target, std::string_view option) const {
    const CanvasItem* first = first_match(target);
    if (!first) return {};
    const CanvasItem& item = *first;
    const Style& style = item.style ? *item.style : Style::of_kind(item.kind);
    if (option == "fill") return style.fill_name;
    if (option == "outline") return style.outline_name;
    if (option == "text") return item.text();
    if (option == "state") return item.hidden ? "hidden" : "normal";
    if (option == "anchor")
        return style.anchor == Anchor::w ? "w" : style.anchor == Anchor::e ? "e" : "center";
    if (option == "width") {
        // std::to_string writes six decimals, which are trimmed: 1.500000 becomes 1.5, and
        // 2.000000 becomes first 2. and then 2.
        std::string text = std::to_string(style.width);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
    return {};
}

// A tag removes marks as well as items, because one name may serve both as a pen tag and as an
// item tag. An id removes an item only.
void Canvas::delete_items(const Target& target) {
    if (!target.is_id()) {
        // A pen tag takes its owner's marks with it.
        auto owner = m_owner_index.find(target.tag());
        if (owner != m_owner_index.end()) {
            const std::uint16_t index = owner->second;
            // Emptied layers are collected first, since forgetting one erases it from the map this
            // loop is walking.
            std::vector<CanvasItem*> emptied;
            for (auto& [id, entry] : m_layers) {
                dirty(entry->layer()->remove_owner(index));
                if (entry->layer()->empty() && entry.get() != m_bottom_layer) emptied.push_back(entry.get());
            }
            for (CanvasItem* entry : emptied) {
                unstack(*entry);
                forget(entry->id);
            }
            m_owner_marks.erase(index);
            // Frees the number for the next owner, which must wait until no layer holds a mark
            // with it.
            m_owners[index].clear();
            m_owner_index.erase(owner);
        }
    }
    for (CanvasItem* item : matching(target)) {
        dirty_item(*item);
        discard(*item);
        // A pressed item that is deleted, perhaps by its own click handler, gets no further drag
        // or release.
        if (m_press_item == item->id) m_press_item = 0;
        forget(item->id);
    }
}

void Canvas::raise_items(const Target& target) {
    // m_group is kept between calls to reuse its storage. It is filled bottom to top, so restack()
    // is given the group in its present order.
    m_group.clear();
    for_each_match(target, [&](CanvasItem& item) { m_group.push_back(&item); });
    restack(m_group, true);
}

void Canvas::lower_items(const Target& target) {
    m_group.clear();
    for_each_match(target, [&](CanvasItem& item) { m_group.push_back(&item); });
    restack(m_group, false);
}

// Hidden items don't count. When nothing visible matches there is no box at all, as opposed to an
// empty one at the origin.
std::optional<Box> Canvas::bounding_box(const Target& target) const {
    std::optional<QRectF> united;
    for (const CanvasItem* item : matching(target)) {
        // A sketch that draws nothing covers nothing.
        if (item->hidden || (item->kind == ItemKind::sketch && item->box().isNull())) continue;
        united = united ? united->united(item->box()) : item->box();
    }
    if (!united) return std::nullopt;
    return Box{united->left(), united->top(), united->right(), united->bottom()};
}

std::vector<ItemId> Canvas::find_withtag(const Target& target) const {
    std::vector<ItemId> ids;
    for (const CanvasItem* item : matching(target))
        ids.push_back(item->id);
    return ids;
}

std::vector<std::string> Canvas::tags_of(ItemId id) const {
    const CanvasItem* item = find_item(id);
    std::vector<std::string> names;
    if (item) item->for_each_tag([&](const TagEntry& entry) { names.push_back(*entry.name); });
    return names;
}

QString Canvas::tooltip_at(double x, double y) const {
    const ItemId item = item_at(x, y);
    return item && tooltip_for ? tooltip_for(item, x, y) : QString();
}

// Searches from the top down and returns the first hit. Mark layers are passed over, so a drawing
// never keeps a click from the item beneath it. 0 means nothing was hit.
ItemId Canvas::item_at(double x, double y) const {
    for (std::size_t i = m_order->size(); i-- > 0;) {
        const CanvasItem* item = stacked(i);
        if (item && !item->hidden && !is_mark_layer(*item) && item->contains(x, y)) return item->id;
    }
    return 0;
}

namespace {

// Shares its number range with EventKind in a tag's bindings, so it must stay different from every
// EventKind value.
constexpr int kGestureSlot = 3;

}  // namespace

// A tag holds one handler for each slot, and binding again replaces it. The entry is created when
// missing, so a tag can be bound before an item carries it.
void Canvas::bind_slot(const std::string& tag, int slot, Handler handler) {
    auto& bound = m_tables->tag_entry(tag).bindings;
    for (auto& [at, existing] : bound) {
        if (at == slot) {
            existing = std::move(handler);
            return;
        }
    }
    bound.emplace_back(slot, std::move(handler));
}

void Canvas::bind_items(const std::string& tag, EventKind event, Handler handler) {
    bind_slot(tag, static_cast<int>(event), std::move(handler));
}

void Canvas::bind_gesture(const std::string& tag, Handler handler) {
    bind_slot(tag, kGestureSlot, std::move(handler));
}

// Unlike item bindings these add up: each call appends a handler, and all of them run in the order
// they were bound.
void Canvas::bind_surface(EventKind event, Handler handler) {
    m_surface_bindings[static_cast<int>(event)].push_back(std::move(handler));
}

void Canvas::bind_resize(Handler handler) {
    m_resize_bindings.push_back(std::move(handler));
}

// Removes all handlers of the tag, gestures included. The entry goes too if no item carries the
// tag, so it must not be used after the last call.
void Canvas::unbind_tag(const std::string& tag) {
    auto entry = m_tables->tags.find(tag);
    if (entry == m_tables->tags.end()) return;
    entry->second.bindings = {};
    m_tables->let_go_if_unused(entry->second);
}

// Counts nested handlers; the outermost one to return tells the owner.
Canvas::HandlerScope::HandlerScope(Canvas& canvas) : m_canvas(canvas) {
    ++m_canvas.m_dispatch_depth;
}

// A handler may pump events and so start another one inside it. Only when the count is back at 0
// is no handler running, and on_quiescent() is called.
Canvas::HandlerScope::~HandlerScope() {
    if (--m_canvas.m_dispatch_depth == 0) m_canvas.on_quiescent();
}

// Calls the handlers bound to the item's tags for this event, and the gesture handlers for any
// event. The item is passed on by id, because an earlier handler may have deleted it; later
// handlers still run.
void Canvas::run_handlers(ItemId id, EventKind event, const CanvasEvent& ev) {
    const CanvasItem* item = find_item(id);
    if (!item) return;
    // Copy first: a handler may rebind, retag or delete the item.
    std::vector<Handler> handlers;
    item->for_each_tag([&](const TagEntry& entry) {
        for (const auto& [slot, handler] : entry.bindings)
            if (handler && (slot == static_cast<int>(event) || slot == kGestureSlot))
                handlers.push_back(handler);
    });
    CanvasEvent on_item = ev;
    on_item.item = id;
    on_item.kind = event;
    for (const Handler& handler : handlers)
        handler(on_item);
}

// The item's handlers run first and the surface's after them, whether an item was hit or not. An
// item's click can therefore open something before the surface handlers see the same press.
void Canvas::press(double x, double y, QPoint global) {
    HandlerScope dispatch(*this);
    m_pointer_global = global;
    const CanvasEvent ev{x, y, surface_width(), surface_height()};
    // Remembered before any handler runs, so that delete_items() can clear it if a handler deletes
    // the item. The local copy serves this dispatch alone.
    m_press_item = item_at(x, y);
    const ItemId pressed = m_press_item;
    if (pressed) run_handlers(pressed, EventKind::click, ev);
    auto surface = m_surface_bindings.find(static_cast<int>(EventKind::click));
    if (surface != m_surface_bindings.end()) {
        // Copied, as a handler may bind or rebind while the list is being walked.
        auto handlers = surface->second;
        for (const Handler& handler : handlers)
            handler(ev);
    }
}

// Goes to the item that was pressed, wherever the pointer is now, so a fast drag doesn't lose the
// item it left behind.
void Canvas::drag(double x, double y, QPoint global) {
    HandlerScope dispatch(*this);
    m_pointer_global = global;
    if (m_press_item) run_handlers(m_press_item, EventKind::drag, {x, y, surface_width(), surface_height()});
}

void Canvas::release(double x, double y, QPoint global) {
    HandlerScope dispatch(*this);
    m_pointer_global = global;
    const ItemId pressed = m_press_item;
    // Cleared before the handlers run, so that the press is already over if one of them pumps
    // events.
    m_press_item = 0;
    if (pressed) run_handlers(pressed, EventKind::release, {x, y, surface_width(), surface_height()});
}

// Rounds down to whole surface units: a widget 1000 pixels wide at zoom 1.5 gives 666.
int Canvas::surface_width() const {
    return m_widget ? static_cast<int>(std::floor(m_widget->width() / m_zoom)) : 0;
}
int Canvas::surface_height() const {
    return m_widget ? static_cast<int>(std::floor(m_widget->height() / m_zoom)) : 0;
}

void Canvas::set_zoom(double zoom) {
    // A zoom of zero or less is ignored, as every conversion divides by it.
    if (zoom <= 0 || zoom == m_zoom || !m_widget) return;
    // The surface keeps its size: its widget is made that much larger, and the resize that
    // follows reports the same surface. Nothing is told of the step between, when the old
    // widget's pixels at the new zoom would make the surface seem smaller.
    const QSize surface(surface_width(), surface_height());
    // The size above had to be read first, since surface_width() and surface_height() divide by
    // m_zoom.
    m_zoom = zoom;
    // Rounding up undoes the rounding down on reading. A surface 801 wide at 1.5 needs 1201.5
    // pixels: 1202 reads back as 801, while 1201 would read as 800. At zoom 1 the minimum is
    // dropped, so the widget may shrink again.
    m_widget->setMinimumSize(zoom == 1.0 ? QSize(0, 0)
                                         : QSize(static_cast<int>(std::ceil(surface.width() * zoom)),
                                                 static_cast<int>(std::ceil(surface.height() * zoom))));
    m_widget->update();
}
QPoint Canvas::surface_origin() const {
    return m_widget ? m_widget->mapToGlobal(QPoint(0, 0)) : QPoint();
}

void Canvas::set_background(const std::string& color) {
    m_background = color;
    if (m_widget) m_widget->update();
}

// Flushes first, so that changes made so far can be painted in this call. Input handlers and
// timers may run in here as well, so a caller must expect items to have changed or gone when it
// returns.
void Canvas::process_events() {
    flush_dirty();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Canvas::schedule(int delay_ms, std::function<void()> callback) {
    // The widget is the timer's context: a callback still waiting when the widget is destroyed is
    // never run.
    QTimer::singleShot(delay_ms, m_widget.data(), std::move(callback));
}

void Canvas::on_resized(int width, int height) {
    const CanvasEvent ev{0, 0, width, height};
    auto handlers = m_resize_bindings;
    for (const Handler& handler : handlers)
        handler(ev);
}

// With layers A and B, then a tile, then layer C, B is absorbed into A while C stays apart,
// because the tile has to be painted between them. The bottom layer is never merged.
void Canvas::coalesce_layers() {
    // Two stamp layers with nothing between them paint as one.
    if (m_layers.size() < 2) return;
    CanvasItem* below = nullptr;
    std::vector<CanvasItem*> absorbed;
    for (std::size_t i = 0; i < m_order->size(); ++i) {
        CanvasItem* entry = stacked(i);
        // An entry without an item paints nothing, so it doesn't separate two layers.
        if (!entry) continue;
        if (is_mark_layer(*entry) && entry != m_bottom_layer) {
            if (below) {
                below->layer()->absorb(*entry->layer());
                absorbed.push_back(entry);
                continue;
            }
            below = entry;
        } else {
            below = nullptr;  // even a hidden item keeps the layers apart: it may be shown again
        }
    }
    // Removed only after the loop, which reads the order by position and would be thrown off by
    // entries leaving it.
    for (CanvasItem* entry : absorbed) {
        unstack(*entry);
        forget(entry->id);
    }
}

// Fill and clip are given in widget pixels and so come before the painter is scaled; from then on
// everything is in surface units.
void Canvas::paint(QPainter& painter, const QRegion& region) {
    coalesce_layers();
    // Changes still waiting may lie outside the region being painted now. Flushing them asks the
    // widget for another paint that covers them.
    if (!m_pending.empty()) flush_dirty();
    QColor background = parse_color(m_background);
    if (!background.isValid()) background = Qt::white;
    // Zoom scales the drawing, never the surface's coordinates: the widget's pixels are the
    // surface's times the zoom, and the drawings' layers are kept at the screen's resolution.
    const QRectF bounds = region.boundingRect();
    // The exposed area is turned back into surface units, because items and layers are compared
    // with it in those.
    const QRectF exposed(bounds.x() / m_zoom, bounds.y() / m_zoom, bounds.width() / m_zoom,
                         bounds.height() / m_zoom);
    const QSize surface(surface_width(), surface_height());
    // Screen ratio times zoom: a screen of ratio 2 at zoom 1.5 has layers drawn at 3 pixels to the
    // surface unit.
    const qreal dpr = m_widget->devicePixelRatioF() * m_zoom;
    for (const QRect& rect : region)
        painter.fillRect(rect, background);
    painter.setClipRegion(region);
    painter.scale(m_zoom, m_zoom);
    paint_items(painter, exposed, surface, dpr);
}

// Paints just the items with the given ids, without background or zoom. A mark layer is included
// only if its own id, which is negative, is among them.
void Canvas::paint_some(QPainter& painter, const QRectF& exposed,
                        const std::unordered_set<ItemId>& items) const {
    paint_items(painter, exposed, QSize(), 1, &items);
}

void Canvas::paint_items(QPainter& painter, const QRectF& exposed, const QSize& surface, qreal dpr,
                         const std::unordered_set<ItemId>* only) const {
    // Walks from bottom to top, so that later items cover earlier ones. The margin matches the one
    // flush_dirty() adds, so an item whose outline or glyphs reach past its box is still painted
    // when only that edge is exposed.
    for (std::size_t i = 0; i < m_order->size(); ++i) {
        CanvasItem* item = stacked(i);
        if (!item || item->hidden || (only && !only->contains(item->id))) continue;
        if (is_mark_layer(*item)) {
            item->layer()->paint(painter, exposed, surface, dpr);
        } else if (item->box()
                       .adjusted(-kDirtyMargin, -kDirtyMargin, kDirtyMargin, kDirtyMargin)
                       .intersects(exposed)) {
            item->paint(painter);
        }
    }
}

}  // namespace plovix::platform

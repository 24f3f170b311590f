#pragma once

// The canvas's item record and its geometry: how each kind of item measures, hits and
// paints. Private to the canvas.
//
// A stage shows tens of thousands of items that share a handful of looks, pictures and
// group tags: those are kept once in the canvas's tables and an item points at them, so an
// item is a small record of its own geometry, text and place in the stacking order.
//
// The rules of an item's life:
// - Birth. An item is made in a slot of the ItemPool and gets the next id; ids are never
//   reused. It is put on top of the stacking order (a new key above the top) and entered
//   under its id in the canvas's table of items.
// - What it shares. Its Style, and by its kind its Picture, Label or OvalSet, come from the
//   CanvasTables with one more use each; whatever it stops showing (a new look, a new text)
//   is given back at once. A shared record with no uses left leaves its table.
// - Tags. Each tag the item takes lists it in that tag's TagEntry and counts it live. Losing
//   a tag only counts it out: the list is tidied later, so that thousands of items leaving
//   one tag cost nothing. An entry goes when no item carries it and no handler is bound to
//   it; with handlers it stays, for bindings belong to the tag's name.
// - Stacking. A raise or a lower gives the item a new key above the top or beneath the
//   bottom; the old entry is left behind, stale, and the StackingOrder is compacted when
//   stale entries pass a quarter of it. An entry counts only while its key is the item's.
// - Death. A deleted item leaves the table of items at once (the canvas finds it no more),
//   gives back what it shared and its tags, and leaves a stale stacking entry. Its slot is
//   reused by a later item; under AddressSanitizer it is poisoned and never reused, so that
//   a use after deletion is caught. A sketch item's drawing belongs to its owner, which
//   deletes the item before it goes.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/stacking_order.h"

class QPainter;

namespace plovix::platform {

class MarkLayer;

enum class ItemKind : std::uint8_t { rectangle, oval, line, text, image, layer, sketch };

/// How an item looks: its colours, pen, font and anchor. Items that look alike share one.
struct Style {
    std::string fill_name, outline_name;
    QColor fill, outline;  // invalid means none
    double width = 1;
    std::vector<double> dash;
    Font font{"TkDefaultFont", 10};
    QFont qfont;
    Anchor anchor = Anchor::center;
    std::uint32_t uses = 0;  // items that point at it; none lets it go
    std::size_t key = 0;     // its hash in the table, kept so that letting it go need not hash again

    /// The look of a new item of that kind.
    static const Style& of_kind(ItemKind kind);
    /// Whether two looks draw alike (the font compared by name and size, uses ignored).
    bool same_look(const Style& other) const;
    std::size_t hash() const;
};

/// A picture shown by image items: the pixmap and its size, once for every item showing it.
struct Picture {
    QPixmap pixmap;
    QSizeF size;
    std::uint32_t uses = 0;
};

/// A tag, the items that carry it and the handlers bound to it. An item that loses the tag
/// stays listed until the list is tidied, so that leaving a tag that thousands of items share
/// costs nothing. A tag with handlers stays while no item carries it: bindings belong to the
/// name, and items may take it later.
struct TagEntry {
    const std::string* name = nullptr;  // the key of the table that holds the entry
    std::vector<ItemId> items;
    std::uint32_t live = 0;                         // items that carry the tag now
    std::vector<std::pair<int, Handler>> bindings;  // by event slot; slot 3 is a gesture's
};

/// A text as text items show it, in one font: measured once for every item showing it
/// (captions and numbers repeat thousands of times on a stage).
struct Label {
    std::string text;
    const Font* font = nullptr;  // one of the canvas's fonts
    QSizeF extent;
    std::uint32_t uses = 0;
    std::size_t key = 0;  // its hash in the table
};

/// An oval group's further ovals, four numbers each, as offsets from the first oval's top
/// left: a turtle's legs or a tile's cap have the same shape wherever they stand.
struct OvalSet {
    std::vector<double> offsets;
    std::uint32_t uses = 0;
    std::size_t key = 0;
};

/// What few items have: further tags, further ovals that no shared set can hold exactly,
/// pen marks.
struct RareExtras {
    std::vector<TagEntry*> more_tags;
    std::vector<double> more_coords;   // a group's further ovals, four numbers each
    std::unique_ptr<MarkLayer> layer;  // for ItemKind::layer
};

struct CanvasItem {
    ItemId id = 0;
    ItemKind kind = ItemKind::rectangle;
    bool hidden = false;
    const Style* style = nullptr;
    // What the item shows that others show too, by its kind: an image's picture, a text's
    // label, an oval group's further ovals.
    union Shown {
        const Picture* picture;
        const Label* label;
        const OvalSet* ovals;
        const Sketch* sketch;
    } shown{nullptr};
    // x, y for texts and images; x1, y1, x2, y2 otherwise (for a sketch, what it covers)
    std::array<double, 4> coords{};
    std::int64_t key = 0;  // place in the stacking order
    // Most items carry one tag: it is kept in place, further ones with the extras.
    TagEntry* first_tag = nullptr;
    std::unique_ptr<RareExtras> extras;

    /// The extras, made when first needed.
    RareExtras& rare() {
        if (!extras) extras = std::make_unique<RareExtras>();
        return *extras;
    }
    const RareExtras* rare() const { return extras.get(); }
    const Picture* picture() const { return kind == ItemKind::image ? shown.picture : nullptr; }
    const Label* label() const { return kind == ItemKind::text ? shown.label : nullptr; }
    const OvalSet* ovals() const { return kind == ItemKind::oval ? shown.ovals : nullptr; }
    const Sketch* sketch() const { return kind == ItemKind::sketch ? shown.sketch : nullptr; }
    const std::string& text() const;
    MarkLayer* layer() const { return rare() ? rare()->layer.get() : nullptr; }
    /// A text's or image's size.
    QSizeF extent() const;

    /// How many of `coords` the kind uses.
    std::size_t coord_count() const {
        if (kind == ItemKind::text || kind == ItemKind::image) return 2;
        if (const OvalSet* set = ovals()) return 4 + set->offsets.size();
        return 4 + (rare() ? rare()->more_coords.size() : 0);
    }
    double coord(std::size_t i) const {
        if (i < 4) return coords[i];
        if (const OvalSet* set = ovals()) return coords[i % 2] + set->offsets[i - 4];
        return rare()->more_coords[i - 4];
    }
    bool has_tag(const TagEntry* tag) const;
    template <class F>
    void for_each_tag(F f) const {
        if (first_tag) f(*first_tag);
        if (const RareExtras* r = rare())
            for (TagEntry* tag : r->more_tags)
                f(*tag);
    }

    /// What the item covers.
    QRectF box() const;
    /// The item's bounding box as the canvas reports it.
    Box bounding() const;
    /// Whether a press at (x, y) lands on the item.
    bool contains(double x, double y) const;
    void paint(QPainter& painter) const;
    /// A sketch drawn with `pen`, which learns which item it draws.
    void draw_sketch(SketchPen& pen) const;
    /// What a sketch covers as it draws now; with `parts`, its parts are listed there.
    QRectF measure_sketch(std::vector<SketchPart>* parts = nullptr) const;
    /// A sketch's topmost part at (x, y), 0 for none.
    int sketch_part_at(double x, double y) const;
};

/// Where items live: blocks of many, so that an item costs its own size and nothing for its
/// allocation, and a deleted item's place takes a later one. A stage holds hundreds of
/// thousands of small items.
class ItemPool {
public:
    ItemPool() = default;
    ItemPool(const ItemPool&) = delete;
    ItemPool& operator=(const ItemPool&) = delete;
    /// A new item, in the pool's keeping until `destroy`.
    CanvasItem* make();
    void destroy(CanvasItem* item);

private:
    static constexpr std::size_t kBlock = 512;
    struct alignas(CanvasItem) Slot {
        std::byte bytes[sizeof(CanvasItem)];
    };
    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    std::size_t m_used = kBlock;  // slots of the last block handed out
    std::vector<Slot*> m_free;    // places of deleted items
};

/// The tables items share: looks, pictures, labels, oval sets and tags.
struct CanvasTables {
    // Kept in the tables' own nodes, which never move: a stage holds tens of thousands of
    // labels, most of them numbers that only one item shows.
    std::unordered_multimap<std::size_t, Style> styles;             // by their hash
    std::unordered_map<qint64, std::unique_ptr<Picture>> pictures;  // by the pixmap's cache key
    std::unordered_multimap<std::size_t, Label> labels;             // by their hash
    std::unordered_multimap<std::size_t, OvalSet> oval_sets;        // by their hash
    std::deque<Font> fonts;                                         // the few that labels use
    std::unordered_map<std::string, TagEntry> tags;

    /// The shared style that looks like `look`, with one more user.
    const Style* share(const Style& look);
    void release(const Style* style);
    const Picture* share(const QPixmap& pixmap);
    void release(const Picture* picture);
    /// The shared label of `text` in the style's font, with one more user.
    const Label* share(const std::string& text, const Style& style);
    void release(const Label* label);
    /// The shared set of those offsets, with one more user.
    const OvalSet* share(const std::vector<double>& offsets);
    void release(const OvalSet* set);
    /// Lets go of what the item shows that others show too.
    void release_shown(CanvasItem& item);
    /// The entry of the tag, made when it is new.
    TagEntry& tag_entry(const std::string& name);
    /// Forgets the entry when no item carries the tag and no handler is bound to it; with
    /// handlers it stays, its list emptied.
    void let_go_if_unused(TagEntry& entry);
};

}  // namespace plovix::platform

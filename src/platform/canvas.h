#pragma once

// The stage's drawing surface: a structured canvas of items with ids, tags, a stacking
// order and event bindings, drawn on one widget.
//
// Items are rectangles, ovals, lines, texts and images. Ids are positive, given in
// creation order and never reused. A target is an id or a tag and matches every item that
// carries it. Hidden items are neither drawn nor given events. Operations on a target that
// matches nothing do nothing, so a handler that outlives its items is harmless.
//
// Pen marks (a turtle's lines and stamps) are a separate, compact kind of item: they carry
// an owner tag, no bindings, never move, take no pointer events and leave only as a whole
// tag. They are painted into raster layers that keep their place in the stacking order as
// far as anyone can see: lines lie beneath every item that was not lowered, stamps on top.

#include <QAccessible>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/font.h"

class QPainter;
class QWidget;

namespace plovix::platform {

using ItemId = int;

enum class Anchor { w, e, center };
enum class EventKind { click, drag, release };

/// What a handler receives: the pointer's position on the surface, or for a resize the
/// surface's new size.
struct CanvasEvent {
    double x = 0;
    double y = 0;
    int width = 0;
    int height = 0;
    ItemId item = 0;                    // for an item's events: the item the press began on
    EventKind kind = EventKind::click;  // for a gesture's handler: which of its events
};
using Handler = std::function<void(const CanvasEvent&)>;

/// An axis-aligned box (x1, y1, x2, y2) in surface pixels.
struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Box&) const = default;
};

/// Item options. Only the options that are set are applied; colours are X11 names or
/// "#rrggbb", and "" means none (no fill, no outline).
struct Opt {
    std::optional<std::string> fill, outline, text;
    std::optional<double> width;
    std::optional<std::vector<double>> dash;  // lengths of drawn and blank runs; empty is solid
    std::optional<Font> font;
    std::optional<Anchor> anchor;
    std::optional<QPixmap> image;
    std::optional<bool> hidden;
    std::optional<std::vector<std::string>> tags;  // replaces the item's tags

    Opt& set_fill(std::string v) {
        fill = std::move(v);
        return *this;
    }
    Opt& set_outline(std::string v) {
        outline = std::move(v);
        return *this;
    }
    Opt& set_text(std::string v) {
        text = std::move(v);
        return *this;
    }
    Opt& set_width(double v) {
        width = v;
        return *this;
    }
    Opt& set_dash(std::vector<double> v) {
        dash = std::move(v);
        return *this;
    }
    Opt& set_font(Font v) {
        font = std::move(v);
        return *this;
    }
    Opt& set_anchor(Anchor v) {
        anchor = v;
        return *this;
    }
    Opt& set_image(QPixmap v) {
        image = std::move(v);
        return *this;
    }
    Opt& set_hidden(bool v) {
        hidden = v;
        return *this;
    }
    Opt& set_tag(std::string v) {
        tags = std::vector<std::string>{std::move(v)};
        return *this;
    }
    Opt& set_tags(std::vector<std::string> v) {
        tags = std::move(v);
        return *this;
    }
};

/// An id or a tag.
class Target {
public:
    Target(ItemId id) : m_id(id) {}                     // NOLINT: ids and tags are both targets
    Target(std::string tag) : m_tag(std::move(tag)) {}  // NOLINT
    Target(const char* tag) : m_tag(tag) {}             // NOLINT
    bool is_id() const { return m_id != 0; }
    ItemId id() const { return m_id; }
    const std::string& tag() const { return m_tag; }

private:
    ItemId m_id = 0;
    std::string m_tag;
};

/// An object on the surface as assistive technology sees it: a tile, a turtle, a message.
struct SurfaceObject {
    std::string key;  // the same object has the same key for as long as it lives ("tile 12")
    QString name, description;
    QAccessible::Role role = QAccessible::Graphic;
    Box box;  // on the surface
    bool focused = false;
    bool busy = false;
    bool operator==(const SurfaceObject&) const = default;
};

/// How a sketch item's owner draws it: rectangles, texts and pictures, each as an item of
/// that kind with the same look draws it. `part` names what is drawn, for finding it again
/// (0 for nothing in particular).
class SketchPen {
public:
    /// A rectangle filled and outlined in the colours named ("" for none), one pixel wide.
    virtual void rectangle(const Box& box, const std::string& fill, const std::string& outline, int part) = 0;
    /// A text anchored on its left at (x, y); its box.
    virtual Box text(double x, double y, const std::string& text, const Font& font, const std::string& fill,
                     int part) = 0;
    /// A picture centred on (x, y); its box.
    virtual Box image(double x, double y, const QPixmap& picture, int part) = 0;
    /// An oval in the box, filled and outlined as `rectangle`'s, antialiased.
    virtual void oval(const Box& box, const std::string& fill, const std::string& outline, int part) = 0;
    /// Where `text` would stand, anchored on its left at (x, y), without drawing it.
    Box text_box(double x, double y, const std::string& text, const Font& font) const;

    /// The item being drawn: an owner may sketch several.
    ItemId item = 0;

protected:
    ~SketchPen() = default;
};

/// What a sketch item shows, drawn from its owner's own records whenever the canvas paints,
/// hits or measures the item: a tile's strip of variables is a dozen shapes, and as items of
/// their own they would cost many times what the program keeps of them.
class Sketch {
public:
    virtual void sketch(SketchPen& pen) const = 0;

protected:
    ~Sketch() = default;
};

/// A part of what a sketch item draws, as tests and the keyboard find it.
struct SketchPart {
    int part = 0;
    Box box;
    std::string text;  // a text's
    std::string fill;
};

/// Where a new pen mark goes in the stacking order.
enum class MarkPlace { bottom, top };

class CanvasWidget;
struct CanvasItem;
class StackingOrder;
class ItemPool;
enum class ItemKind : std::uint8_t;
struct CanvasTables;
struct TagEntry;
class MarkLayer;
struct Mark;

class Canvas {
public:
    /// Creates the surface's widget as a child of `parent` (or top-level when none).
    explicit Canvas(QWidget* parent = nullptr);
    /// A surface with no widget, which no one sees or points at: its items are made, placed
    /// and measured as on a shown one, and painted on paper (`paint_some`). Usable on any
    /// thread, as a class's files are printed on several at once.
    struct Unseen {};
    explicit Canvas(Unseen);
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QWidget* widget() const;
    /// Paints the shown items among `items` that meet `exposed` (surface coordinates), bottom
    /// first, as the widget would; pen marks are not among them.
    void paint_some(QPainter& painter, const QRectF& exposed, const std::unordered_set<ItemId>& items) const;

    ItemId add_rectangle(double x1, double y1, double x2, double y2, const Opt& opt = {});
    ItemId add_oval(double x1, double y1, double x2, double y2, const Opt& opt = {});
    /// Several ovals of one look that are drawn, hit, moved and stacked as one item, in the
    /// order given: four numbers (x1, y1, x2, y2) for each.
    ItemId add_ovals(const std::vector<double>& coords, const Opt& opt = {});
    ItemId add_line(double x1, double y1, double x2, double y2, const Opt& opt = {});
    /// A text item; its anchor point is (x, y), "w" unless the options say otherwise.
    ItemId add_text(double x, double y, const Opt& opt = {});
    /// An image centred on (x, y).
    ItemId add_image(double x, double y, const Opt& opt = {});

    /// An item that `sketch` draws; the sketch must stay until the item is deleted. It draws
    /// nothing until its owner, knowing its id, calls `redraw_sketch`, and it is measured
    /// again only then: coordinates do not move it.
    ItemId add_sketch(const Sketch& sketch, const Opt& opt = {});
    /// The sketch's records changed: measured again and repainted.
    void redraw_sketch(ItemId id);
    /// What a shown sketch item draws, bottom first; nothing when it is hidden.
    std::vector<SketchPart> sketch_parts(ItemId id) const;
    /// The topmost part of a shown sketch item that lies under (x, y); 0 for none.
    int sketch_part_at(ItemId id, double x, double y) const;

    /// A pen mark: a one-pixel line or a disc filled with `color`, owned by `tag`.
    ItemId add_mark_line(const std::string& tag, double x1, double y1, double x2, double y2,
                         const std::string& color, MarkPlace place);
    ItemId add_mark_oval(const std::string& tag, double x1, double y1, double x2, double y2,
                         const std::string& color, MarkPlace place);
    /// How many pen marks `tag` owns.
    std::size_t mark_count(const std::string& tag) const;

    /// The first matching item's points in stacking order, hidden or not: x, y for texts
    /// and images, x1, y1, x2, y2 otherwise. Empty when nothing matches.
    std::vector<double> get_coords(const Target& target) const;
    void set_coords(const Target& target, const std::vector<double>& coords);
    void move_items(const Target& target, double dx, double dy);
    void configure_item(const Target& target, const Opt& opt);
    /// One option of the first matching item as text: "fill", "outline", "text", "width",
    /// "state" ("normal" or "hidden"), "anchor". Empty when nothing matches.
    std::string item_option(const Target& target, std::string_view option) const;
    bool is_hidden(const Target& target) const { return item_option(target, "state") == "hidden"; }
    void delete_items(const Target& target);
    void raise_items(const Target& target);
    void lower_items(const Target& target);
    /// Raises the items one after the other, as raising each in turn would: they end on top
    /// in the order given. Nothing changes when they are there already.
    void raise_sequence(const std::vector<ItemId>& ids);
    /// Lowers the items as one group to the bottom, the first given lowest. Nothing changes
    /// when they are there already.
    void lower_sequence(const std::vector<ItemId>& ids);
    /// The box around the visible matching items; nothing when all are hidden or none match.
    std::optional<Box> bounding_box(const Target& target) const;

    /// Matching items, bottom first.
    std::vector<ItemId> find_withtag(const Target& target) const;
    /// Every item id, bottom first (pen marks are not listed).
    std::vector<ItemId> stacking_order() const;
    std::vector<std::string> tags_of(ItemId id) const;
    /// The topmost visible item that takes pointer events at (x, y), or 0.
    ItemId item_at(double x, double y) const;
    /// What a tooltip says of an item at a point of it, in its owner's words; empty for none.
    std::function<QString(ItemId, double x, double y)> tooltip_for;
    /// The tooltip of the item at (x, y).
    QString tooltip_at(double x, double y) const;

    // The surface for the keyboard and assistive technology. The owner knows what the items
    // mean; the surface only passes keys on and shows the owner's objects to the platform.
    /// The objects in reading order, for screen readers; none makes the surface one picture.
    std::function<std::vector<SurfaceObject>()> surface_objects;
    /// What the surface is called, and what its keys do, in the current language.
    std::function<QString()> surface_name, surface_description;
    /// A key pressed while the surface has the focus; true when the owner used it.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> on_key;
    /// Tab (forward) or Shift+Tab on the surface: true when the focus moved within it, false
    /// to let it leave the surface.
    std::function<bool(bool forward)> on_tab;
    /// The surface took the focus (by Tab, forward or not, or otherwise) or lost it.
    std::function<void(bool in, Qt::FocusReason reason)> on_focus;
    /// The owner's objects as they stand now (made again only after the surface changed),
    /// and an object's place among them (-1 when it is not there).
    const std::vector<SurfaceObject>& objects() const;
    int object_index(const std::string& key) const;
    /// The owner's objects changed where the surface shows nothing (the focus moved).
    void objects_changed() { ++m_changes; }
    /// Whether Tab and clicks give the surface the keyboard's focus (off until an owner
    /// takes keys).
    void set_keyboard(bool on);
    /// Whether the last press on the surface was a finger's (false after a key): pads grow their
    /// keys for fingers.
    bool touch_input() const { return m_touch_input; }
    void set_touch_input(bool touch) { m_touch_input = touch; }
    /// Whether the pointer holds an item (from its press to its release).
    bool pointer_held() const { return m_press_item != 0; }
    /// Whether the surface has the keyboard's focus.
    bool has_focus() const;
    /// Tells assistive technology that the focused object changed, or that an object
    /// appeared with something to say (a message).
    void announce_focus();
    void announce_alert(const std::string& key);

    /// Binds a handler to the event on every item that carries `tag` (replacing an earlier
    /// binding of the same tag and event).
    void bind_items(const std::string& tag, EventKind event, Handler handler);
    /// Binds one handler to the press, the drag and the release on every item that carries
    /// `tag` (replacing an earlier one); the event's `kind` tells which. A stage binds all
    /// three for each of its tiles and turtles, and one handler for them keeps that small.
    void bind_gesture(const std::string& tag, Handler handler);
    void bind_surface(EventKind event, Handler handler);
    void bind_resize(Handler handler);
    /// Forgets every binding of `tag` (its items are gone for good).
    void unbind_tag(const std::string& tag);

    /// How many of the widget's pixels show one of the surface's (1, 1.25, 1.5 or 2): the
    /// surface keeps its coordinates, its widget grows.
    double zoom() const { return m_zoom; }
    /// A point of the widget in the surface's coordinates.
    QPointF on_surface(QPointF widget_point) const { return widget_point / m_zoom; }
    void set_zoom(double zoom);
    int surface_width() const;
    int surface_height() const;
    QPoint surface_origin() const;
    /// The pointer's screen x as the last pointer event on the surface left it.
    int pointer_x() const { return m_pointer_global.x(); }
    /// The same x on the surface: where the trash's rules look for the pointer.
    double pointer_x_on_surface() const { return (pointer_x() - surface_origin().x()) / m_zoom; }
    void set_background(const std::string& color);
    std::string background() const { return m_background; }

    /// Redraws and runs every pending event handler now, inside the current handler.
    void process_events();
    /// Runs `callback` once after `delay_ms`, on this thread.
    void schedule(int delay_ms, std::function<void()> callback);

    /// Marks an event handler of the stage for as long as it runs. Pointer events enter one
    /// themselves; every other entry point that may take objects off the stage (menu
    /// entries, toolbar buttons, the run loop, dropped files) enters one too. When the
    /// outermost returns, `on_quiescent` tells the owner.
    class HandlerScope {
    public:
        explicit HandlerScope(Canvas& canvas);
        ~HandlerScope();
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

    private:
        Canvas& m_canvas;
    };
    /// Whether any handler of the stage is running.
    bool in_handler() const { return m_dispatch_depth > 0; }

    /// The pointer events as the widget delivers them; tests may call them directly.
    void press(double x, double y, QPoint global);
    void drag(double x, double y, QPoint global);
    void release(double x, double y, QPoint global);

protected:
    /// Called whenever the outermost handler has returned: no handler that could still use
    /// an object is on the stack.
    virtual void on_quiescent() {}

private:
    friend class CanvasWidget;
    friend class SurfaceAccessible;
    /// The platform's interface for a surface object, made once per key.
    QAccessibleInterface* accessible_object(const std::string& key);
    static void install_surface_accessibility();

    CanvasItem* find_item(ItemId id) const;
    std::vector<CanvasItem*> matching(const Target& target) const;
    /// A new item on top, its look still to be applied.
    CanvasItem& new_item(ItemKind kind, std::array<double, 4> coords);
    ItemId create(CanvasItem& item, const Opt& opt);
    void apply(CanvasItem& item, const Opt& opt, bool fresh = false);
    void place_on_top(CanvasItem& item);
    /// Gives the item those points, as many as it has.
    void place_item(CanvasItem& item, const std::vector<double>& coords);
    /// An oval group's ovals after its first, four numbers each.
    void set_further_ovals(CanvasItem& item, std::vector<double> further);
    void keep_layer(std::unique_ptr<CanvasItem> layer);
    /// Deletes the item for good.
    void forget(ItemId id);
    /// Moves the group to the top or bottom; it ends there in the order given.
    void restack(const std::vector<CanvasItem*>& group, bool to_top);
    CanvasItem* first_match(const Target& target) const;
    template <class F>
    void for_each_match(const Target& target, F f);
    void dirty(const QRectF& rect);
    void flush_dirty();
    void dirty_item(const CanvasItem& item);
    void untag(CanvasItem& item);
    void tag(CanvasItem& item, const std::string& name);
    /// The item an entry of the stacking order stands for, or none when the entry is stale.
    CanvasItem* item_of(std::int64_t key, ItemId id) const;
    /// The item of the i-th entry of the stacking order, or none when the entry is stale.
    CanvasItem* stacked(std::size_t i) const;
    /// The item leaves its place in the stacking order.
    void unstack(CanvasItem& item);
    /// The item leaves for good: its tags, shared looks and place go.
    void discard(CanvasItem& item);
    CanvasItem* topmost() const;
    void run_handlers(ItemId item, EventKind event, const CanvasEvent& ev);
    void bind_slot(const std::string& tag, int slot, Handler handler);
    void paint(class QPainter& painter, const QRegion& region);
    /// Paints the items that meet `exposed` (surface coordinates), bottom first.
    /// With `only`, just those items and no pen marks.
    void paint_items(QPainter& painter, const QRectF& exposed, const QSize& surface, qreal dpr,
                     const std::unordered_set<ItemId>* only = nullptr) const;
    void on_resized(int width, int height);
    CanvasItem& bottom_layer();
    CanvasItem& top_layer();
    ItemId add_mark(const std::string& tag, Mark mark, const std::string& color, MarkPlace place);
    std::uint16_t owner_index(const std::string& tag);
    void coalesce_layers();

    QPointer<CanvasWidget> m_widget;
    bool m_touch_input = false;
    std::string m_background = "white";
    double m_zoom = 1.0;
    ItemId m_next_id = 1;
    std::int64_t m_top_key = 0;
    std::int64_t m_bottom_key = 0;
    ItemId m_next_layer_id = -1;  // layers are entries of the stacking order with ids below 0
    std::unique_ptr<ItemPool> m_pool;
    std::deque<CanvasItem*> m_items;                                   // by id; none once deleted
    std::unordered_map<ItemId, std::unique_ptr<CanvasItem>> m_layers;  // pen-mark layers, ids below 0
    std::unique_ptr<StackingOrder> m_order;
    std::unique_ptr<CanvasTables> m_tables;
    std::map<int, std::vector<Handler>> m_surface_bindings;
    std::vector<Handler> m_resize_bindings;
    CanvasItem* m_bottom_layer = nullptr;
    std::vector<std::string> m_owners;  // pen-mark owner tags by index
    std::pair<std::string, QRgb> m_last_mark_colour{"", 0};
    std::unordered_map<std::string, std::uint16_t> m_owner_index;
    std::unordered_map<std::uint16_t, std::size_t> m_owner_marks;
    ItemId m_press_item = 0;
    int m_dispatch_depth = 0;
    std::vector<CanvasItem*> m_group;  // the group being raised or lowered
    std::vector<QRectF> m_pending;     // changed areas not yet handed to the widget
    bool m_flush_posted = false;
    QPoint m_pointer_global;
    std::unordered_map<std::string, QAccessible::Id> m_accessible;  // by object key
    // The owner's objects as last made, and the surface's change count then.
    std::uint64_t m_changes = 0;
    mutable std::uint64_t m_objects_made_at = ~std::uint64_t{0};  // never yet
    mutable std::vector<SurfaceObject> m_objects;
    mutable std::unordered_map<std::string, int> m_object_index;
};

}  // namespace plovix::platform

/*
 * Presents a canvas to assistive technology through Qt's accessibility interfaces. A factory gives
 * each CanvasWidget a SurfaceAccessible, which hands out children through
 * Canvas::accessible_object. Those children hold a key rather than data, so their answers, like
 * the surface's own child queries, come from the list that Canvas::objects() rebuilds when
 * m_changes has moved. In the other direction, the announce methods send focus and alert events to
 * Qt while accessibility is active.
 */
#include <QAccessible>
#include <QAccessibleWidget>
#include <optional>

#include "platform/canvas.h"
#include "platform/canvas_widget.h"

// The canvas as assistive technology reads it: one accessible object for the surface, whose
// children are the objects its owner lists (the palette, the turtles, the tiles, a message),
// each asked of the owner afresh so that none speaks of an object that left.

namespace plovix::platform {

namespace {

// Returns a copy, so the caller's object stays intact if the canvas rebuilds its list meanwhile. A
// missing canvas and an unknown key both give nullopt.
std::optional<SurfaceObject> object_of(const Canvas* canvas, const std::string& key) {
    if (!canvas) return std::nullopt;
    const int index = canvas->object_index(key);
    if (index < 0) return std::nullopt;
    return canvas->objects()[static_cast<std::size_t>(index)];
}

}  // namespace

/// One object of the surface. It holds only the surface's widget and the object's key and
/// asks the surface for the object each time, so it never speaks of an object that left.
class SurfaceObjectAccessible : public QAccessibleInterface {
public:
    SurfaceObjectAccessible(CanvasWidget* widget, std::string key)
        : m_widget(widget), m_key(std::move(key)) {}

    // Turns false once the key leaves the owner's list or the widget is destroyed, though the
    // interface itself may live on in Qt's registry.
    bool isValid() const override { return current().has_value(); }
    // No QObject stands behind a surface object, so Qt can find this interface only by its
    // registered id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_widget); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        const auto object = current();
        if (!object) return {};
        if (t == QAccessible::Name) return object->name;
        if (t == QAccessible::Description) return object->description;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Boxes are in surface units, so they are scaled by the zoom and then moved to the widget's
    // place on the screen. At zoom 2 a box from (10, 20) to (30, 50) becomes 40 by 60 at (20, 40)
    // from the widget's corner; fractions are rounded outward.
    QRect rect() const override {
        const auto object = current();
        if (!object || !m_widget) return {};
        const double zoom = m_widget->canvas()->zoom();
        const QPoint origin = m_widget->mapToGlobal(QPoint(0, 0));
        return QRectF(object->box.x1 * zoom, object->box.y1 * zoom, (object->box.x2 - object->box.x1) * zoom,
                      (object->box.y2 - object->box.y1) * zoom)
            .toAlignedRect()
            .translated(origin);
    }
    QAccessible::Role role() const override {
        const auto object = current();
        return object ? object->role : QAccessible::NoRole;
    }
    const std::string& key() const { return m_key; }
    QAccessible::State state() const override {
        QAccessible::State s;
        const auto object = current();
        if (!object) {
            s.invisible = true;
            return s;
        }
        s.focusable = true;
        // The owner's mark alone is not enough: the widget must also have the keyboard focus, or
        // an object would claim focus while the user types elsewhere.
        s.focused = object->focused && m_widget && m_widget->hasFocus();
        s.busy = object->busy;
        return s;
    }

private:
    std::optional<SurfaceObject> current() const {
        return object_of(m_widget ? m_widget->canvas() : nullptr, m_key);
    }

    // A QPointer turns null when the widget is deleted, which is what the null checks in this
    // class rely on.
    QPointer<CanvasWidget> m_widget;
    std::string m_key;
};

/// The surface itself: named by its owner, with the owner's objects as its children.
class SurfaceAccessible : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(CanvasWidget* widget) : QAccessibleWidget(widget, QAccessible::Canvas) {}

    // The owner's callbacks are optional; without one, the widget's ordinary accessible text is
    // used.
    QString text(QAccessible::Text t) const override {
        const Canvas* canvas = surface()->canvas();
        if (canvas && t == QAccessible::Name && canvas->surface_name) return canvas->surface_name();
        if (canvas && t == QAccessible::Description && canvas->surface_description)
            return canvas->surface_description();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(objects().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<SurfaceObject>& all = objects();
        if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
        return surface()->canvas()->accessible_object(all[static_cast<std::size_t>(index)].key);
    }
    // The cast yields null for a null child or another kind of interface, and the answer is then
    // -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const Canvas* canvas = surface()->canvas();
        const auto* object = dynamic_cast<const SurfaceObjectAccessible*>(child);
        return canvas && object ? canvas->object_index(object->key()) : -1;
    }
    QAccessibleInterface* focusChild() const override {
        for (const SurfaceObject& object : objects())
            if (object.focused) return surface()->canvas()->accessible_object(object.key);
        return nullptr;
    }
    // The point arrives in screen pixels and is turned into widget and then surface coordinates.
    // The list is searched from its end, so where boxes overlap the later object wins; box edges
    // count as inside.
    QAccessibleInterface* childAt(int x, int y) const override {
        Canvas* canvas = surface()->canvas();
        if (!canvas) return nullptr;
        const QPointF at = canvas->on_surface(surface()->mapFromGlobal(QPoint(x, y)));
        const std::vector<SurfaceObject>& all = objects();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->box.x1 <= at.x() && at.x() <= it->box.x2 && it->box.y1 <= at.y() && at.y() <= it->box.y2)
                return canvas->accessible_object(it->key);
        return nullptr;
    }

private:
    // The cast holds because the constructor accepts only a CanvasWidget.
    CanvasWidget* surface() const { return static_cast<CanvasWidget*>(widget()); }
    const std::vector<SurfaceObject>& objects() const {
        static const std::vector<SurfaceObject> none;
        const Canvas* canvas = surface()->canvas();
        return canvas ? canvas->objects() : none;
    }
};

namespace {

// Returning null for other objects leaves them to Qt's remaining factories.
QAccessibleInterface* surface_accessible(const QString&, QObject* object) {
    if (auto* widget = dynamic_cast<CanvasWidget*>(object)) return new SurfaceAccessible(widget);
    return nullptr;
}

}  // namespace

// The static's initializer runs once per process, however many canvases call this.
void Canvas::install_surface_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(surface_accessible);
        return true;
    }();
    (void)installed;
}

// Qt owns a registered interface, so only its id is kept here. If Qt has since dropped the
// interface, the lookup gives null and a new one replaces the stale id. The key is not checked
// against the list: an unknown one gets an interface whose isValid() is false.
QAccessibleInterface* Canvas::accessible_object(const std::string& key) {
    if (auto it = m_accessible.find(key); it != m_accessible.end()) {
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(it->second)) return known;
    }
    auto* made = new SurfaceObjectAccessible(m_widget.data(), key);
    m_accessible[key] = QAccessible::registerAccessibleInterface(made);
    return made;
}

// The returned reference shows the new contents after a rebuild, so references to single elements
// must not be kept across a change of the surface.
const std::vector<SurfaceObject>& Canvas::objects() const {
    // A screen reader asks for every child and its index in turn: the owner's list is made
    // once for each state of the surface, not once for each question.
    if (m_objects_made_at != m_changes) {
        m_objects = surface_objects ? surface_objects() : std::vector<SurfaceObject>{};
        m_object_index.clear();
        // emplace keeps the first entry, so if two objects share a key, the index leads to the
        // earlier one.
        for (std::size_t i = 0; i < m_objects.size(); ++i)
            m_object_index.emplace(m_objects[i].key, static_cast<int>(i));
        m_objects_made_at = m_changes;
    }
    return m_objects;
}

int Canvas::object_index(const std::string& key) const {
    // Called for its side effect: it brings m_object_index up to date before the lookup.
    objects();
    auto it = m_object_index.find(key);
    return it == m_object_index.end() ? -1 : it->second;
}

// Sends one event, for the first object marked focused, and none if there is no such object.
void Canvas::announce_focus() {
    if (!QAccessible::isActive() || !m_widget || !surface_objects) return;
    for (const SurfaceObject& object : objects()) {
        if (!object.focused) continue;
        QAccessibleEvent event(accessible_object(object.key), QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
        return;
    }
}

// The events go out in this order, so the object is reported as shown and named before the alert
// points to it.
void Canvas::announce_alert(const std::string& key) {
    if (!QAccessible::isActive() || !m_widget) return;
    QAccessibleInterface* object = accessible_object(key);
    for (QAccessible::Event kind : {QAccessible::ObjectShow, QAccessible::NameChanged, QAccessible::Alert}) {
        QAccessibleEvent event(object, kind);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace plovix::platform

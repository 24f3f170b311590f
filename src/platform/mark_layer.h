#pragma once

#include <QImage>
#include <QRectF>
#include <QRgb>
#include <cstdint>
#include <vector>

class QPainter;

namespace plovix::platform {

/// One pen mark, kept small: a turtle leaves hundreds of thousands of them.
struct Mark {
    float x1, y1, x2, y2;
    QRgb color;
    std::uint16_t owner;
    std::uint8_t is_oval;
};

/// A run of pen marks that sits at one place in the stacking order and is painted from a
/// raster cache once it holds many marks. Marks never move; a layer only grows, loses a
/// whole owner's marks, or takes over the marks of the layer right above it.
class MarkLayer {
public:
    /// new_below: each new mark goes beneath the earlier ones (lines lowered to the bottom);
    /// new_above: each new mark goes on top of them (stamps raised to the top).
    enum class Stack { new_below, new_above };

    explicit MarkLayer(Stack stack) : m_stack(stack) {}

    Stack stack() const { return m_stack; }
    std::size_t size() const { return m_marks.size(); }
    bool empty() const { return m_marks.empty(); }
    /// The box around every mark; empty when there are none.
    QRectF bounds() const { return m_bounds; }

    /// Adds a mark; returns the box it covers.
    QRectF add(const Mark& mark);
    /// Drops every mark of `owner`; returns the box they covered.
    QRectF remove_owner(std::uint16_t owner);
    /// Takes over the marks of a new_above layer that lay right above this one.
    void absorb(MarkLayer& upper);
    /// Paints the marks that meet `exposed`; `surface` is the widget's size, `dpr` its
    /// device pixel ratio (the cache is rebuilt when either changes).
    void paint(QPainter& painter, const QRectF& exposed, const QSize& surface, qreal dpr);
    /// Bytes held by the layer: the mark records and the raster cache.
    std::size_t memory() const;

    static QRectF mark_box(const Mark& mark);

private:
    void draw(QPainter& painter, const Mark& mark) const;
    void rebuild_cache(const QSize& surface, qreal dpr);

    Stack m_stack;
    std::vector<Mark> m_marks;
    QRectF m_bounds;
    QImage m_cache;
    bool m_cache_valid = false;
};

}  // namespace plovix::platform

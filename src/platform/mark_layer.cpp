/*
 * Keeps pen marks in the order they were added and paints them one by one while they are few, or
 * from a raster image once there are 64. The list is the truth and the image only a copy: adding a
 * mark draws it into a valid image, while removing an owner's marks invalidates it, and the next
 * paint that needs it rebuilds it. The stacking rule decides the direction in which the list is
 * walked, so direct painting and rebuilding must agree on it.
 */
#include "platform/mark_layer.h"

#include <QPainter>
#include <algorithm>

namespace plovix::platform {

namespace {

// Below this many marks a layer draws them directly; a raster cache costs a full-size
// image and pays only when there are many marks to draw.
constexpr std::size_t kCacheThreshold = 64;

}  // namespace

// The ends may come in either order: x from 10 to 4 gives left 3 and width 8. The margin also
// keeps a flat line or a dot from having an empty box, which would meet no exposed area.
QRectF MarkLayer::mark_box(const Mark& mark) {
    const double left = std::min(mark.x1, mark.x2), right = std::max(mark.x1, mark.x2);
    const double top = std::min(mark.y1, mark.y2), bottom = std::max(mark.y1, mark.y2);
    // One pixel of margin covers the width of a line and the edge of a disc.
    return QRectF(left - 1, top - 1, right - left + 2, bottom - top + 2);
}

// Sets hint, pen and brush anew for each mark, as lines and ovals mix, and leaves them changed: a
// caller with a borrowed painter saves it first.
void MarkLayer::draw(QPainter& painter, const Mark& mark) const {
    const QColor color = QColor::fromRgb(mark.color);
    if (mark.is_oval) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(QPointF(mark.x1, mark.y1), QPointF(mark.x2, mark.y2)));
    } else {
        // Pen lines stay one crisp pixel wide, as children expect of a turtle's trail.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(color, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(QPointF(mark.x1, mark.y1), QPointF(mark.x2, mark.y2));
    }
}

QRectF MarkLayer::add(const Mark& mark) {
    m_marks.push_back(mark);
    const QRectF box = mark_box(mark);
    m_bounds = m_bounds.isEmpty() ? box : m_bounds.united(box);
    if (m_cache_valid) {
        QPainter painter(&m_cache);
        // DestinationOver slips the new mark under the pixels already there, so a new_below image
        // stays right without a rebuild.
        painter.setCompositionMode(m_stack == Stack::new_below ? QPainter::CompositionMode_DestinationOver
                                                               : QPainter::CompositionMode_SourceOver);
        draw(painter, mark);
    }
    return box;
}

QRectF MarkLayer::remove_owner(std::uint16_t owner) {
    QRectF removed;
    // `remove_if` keeps the remaining marks in order, which is their stacking order, and tests
    // each mark once, so the box can be gathered on the way.
    auto kept = std::remove_if(m_marks.begin(), m_marks.end(), [&](const Mark& mark) {
        if (mark.owner != owner) return false;
        const QRectF box = mark_box(mark);
        removed = removed.isEmpty() ? box : removed.united(box);
        return true;
    });
    // With nothing removed, the bounds and the image still hold.
    if (kept == m_marks.end()) return {};
    m_marks.erase(kept, m_marks.end());
    m_marks.shrink_to_fit();
    // A union cannot be shrunk by taking boxes out, so it is built again from what remains.
    m_bounds = QRectF();
    for (const Mark& mark : m_marks)
        m_bounds = m_bounds.isEmpty() ? mark_box(mark) : m_bounds.united(mark_box(mark));
    m_cache_valid = false;
    if (m_marks.size() < kCacheThreshold) m_cache = QImage();
    return removed;
}

// Appends oldest first, which keeps the upper marks on top only if this layer is new_above too.
// `upper` must be another layer, since add() grows the list being walked.
void MarkLayer::absorb(MarkLayer& upper) {
    for (const Mark& mark : upper.m_marks)
        add(mark);
    upper.m_marks.clear();
    upper.m_bounds = QRectF();
    upper.m_cache = QImage();
    upper.m_cache_valid = false;
}

void MarkLayer::rebuild_cache(const QSize& surface, qreal dpr) {
    // Rounds up so the last partial pixel is covered: 301 by 200 at 1.5 gives 452 by 300. The
    // minimum of 1 avoids a null image.
    const QSize pixels(qMax(1, qCeil(surface.width() * dpr)), qMax(1, qCeil(surface.height() * dpr)));
    if (m_cache.size() != pixels) m_cache = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter below works in surface coordinates.
    m_cache.setDevicePixelRatio(dpr);
    // A new QImage is uninitialised and a reused one holds the old marks.
    m_cache.fill(Qt::transparent);
    QPainter painter(&m_cache);
    // Paint in stacking order (for a new_below layer the newest mark is the lowest), handing
    // runs of lines of one colour to the painter together: one call per run, not per line.
    std::vector<QLineF> run;
    QRgb run_colour = 0;
    auto flush = [&] {
        if (run.empty()) return;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor::fromRgba(run_colour), 1));
        painter.drawLines(run.data(), static_cast<int>(run.size()));
        run.clear();
    };
    auto paint_one = [&](const Mark& mark) {
        if (mark.is_oval) {
            // Waiting lines come earlier in the stacking order, so they must be drawn before the
            // oval.
            flush();
            draw(painter, mark);
            return;
        }
        if (!run.empty() && mark.color != run_colour) flush();
        run_colour = mark.color;
        run.emplace_back(mark.x1, mark.y1, mark.x2, mark.y2);
    };
    if (m_stack == Stack::new_below) {
        for (auto it = m_marks.rbegin(); it != m_marks.rend(); ++it)
            paint_one(*it);
    } else {
        for (const Mark& mark : m_marks)
            paint_one(mark);
    }
    // The last run has no later mark to push it out.
    flush();
    m_cache_valid = true;
}

void MarkLayer::paint(QPainter& painter, const QRectF& exposed, const QSize& surface, qreal dpr) {
    if (m_marks.empty() || !exposed.intersects(m_bounds)) return;
    if (m_marks.size() < kCacheThreshold) {
        // draw() changes the painter's settings, and the painter is the caller's.
        painter.save();
        if (m_stack == Stack::new_below) {
            for (auto it = m_marks.rbegin(); it != m_marks.rend(); ++it)
                if (exposed.intersects(mark_box(*it))) draw(painter, *it);
        } else {
            for (const Mark& mark : m_marks)
                if (exposed.intersects(mark_box(mark))) draw(painter, mark);
        }
        painter.restore();
        return;
    }
    // Must round exactly as rebuild_cache does, or the sizes would differ and each paint would
    // rebuild.
    const QSize pixels(qMax(1, qCeil(surface.width() * dpr)), qMax(1, qCeil(surface.height() * dpr)));
    if (!m_cache_valid || m_cache.size() != pixels || m_cache.devicePixelRatio() != dpr)
        rebuild_cache(surface, dpr);
    // The source is in image pixels: at ratio 2, an exposed x of 10 and width of 30 become 20 and
    // 60.
    const QRectF source(exposed.x() * dpr, exposed.y() * dpr, exposed.width() * dpr, exposed.height() * dpr);
    painter.drawImage(exposed, m_cache, source);
}

// Counts capacity, not size, since reserved room takes memory too.
std::size_t MarkLayer::memory() const {
    return sizeof(*this) + m_marks.capacity() * sizeof(Mark) +
           static_cast<std::size_t>(m_cache.sizeInBytes());
}

}  // namespace plovix::platform

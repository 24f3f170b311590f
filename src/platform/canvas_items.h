#pragma once

// The canvas's item record and its geometry: how each kind of item measures, hits and
// paints. Private to the canvas.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/fonts.h"

class QPainter;

namespace plovix::platform {

class MarkLayer;

enum class ItemKind { rectangle, oval, line, text, image, layer };

struct CanvasItem {
    ItemId id = 0;
    ItemKind kind = ItemKind::rectangle;
    std::vector<double> coords;  // x, y for texts and images; x1, y1, x2, y2 otherwise
    std::string fill_name, outline_name;
    QColor fill, outline;  // invalid means none
    double width = 1;
    std::vector<double> dash;
    std::string text;
    Font font{"TkDefaultFont", 10};
    QFont qfont;
    Anchor anchor = Anchor::center;
    QPixmap image;
    bool hidden = false;
    std::vector<std::string> tags;
    std::int64_t key = 0;  // place in the stacking order
    QRectF box;            // what the item covers, kept up to date with its geometry
    QSizeF extent;         // a text's or image's size; measuring text is costly, moving it is not
    bool extent_valid = false;
    std::unique_ptr<MarkLayer> layer;  // for ItemKind::layer

    /// Recomputes `box` from the geometry.
    void measure();
    /// The text's or image's size changed: measure it again at the next `measure`.
    void invalidate_extent() { extent_valid = false; }
    /// The item's bounding box as the canvas reports it.
    Box bounding() const;
    /// Whether a press at (x, y) lands on the item.
    bool contains(double x, double y) const;
    void paint(QPainter& painter) const;
};

}  // namespace plovix::platform

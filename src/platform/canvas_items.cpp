/*
 * Measures, hit-tests and paints the items of a canvas, and manages the storage they share.
 * Geometry comes from a few helpers that turn coordinates and extents into rectangles, and both
 * hit-testing and painting use them, so a click lands on what was drawn. A sketch is drawn by one
 * function run against different pens, which measure, hit-test or paint its parts. Looks,
 * pictures, labels and oval sets live in CanvasTables with a count of users, so each share needs a
 * matching release. ItemPool supplies the places the items themselves are built in.
 */
#include "platform/canvas_items.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/mark_layer.h"
#include "platform/x11_colors.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

namespace plovix::platform {

QFont to_qfont(const Font& font) {
    // Every text item holds its font: one shared copy for each of the few fonts there are.
    // Per thread: a class's files are laid out on several at once.
    thread_local std::map<std::pair<std::string, int>, QFont> made;
    // try_emplace leaves an existing entry alone, so the font is set up only on the first request
    // for a family and size.
    auto [it, added] = made.try_emplace({font.family, font.size});
    if (added) {
        it->second = QFont(QString::fromStdString(font.family));
        it->second.setPointSizeF(font.size);
        it->second.setStyleHint(QFont::SansSerif);
    }
    return it->second;
}

// The first call settles the value for the whole run. Made before a screen exists, it would fix
// the fallback of 100, and paint_text would then scale by that.
double text_dpi() {
    // As Qt sizes a font made without a device: the primary screen's logical resolution.
    // Taken once, as the fonts are (`to_qfont`): every text is painted with it.
    static const double dpi = [] {
        if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) return 96.0;
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? std::round(screen->logicalDotsPerInchY()) : 100.0;
    }();
    return dpi;
}

namespace {

// Empty parts are kept: an empty text is one line and "a\n" is two, so a trailing newline adds a
// line's height.
QStringList text_lines(const std::string& text) {
    return QString::fromStdString(text).split(QLatin1Char('\n'));
}

}  // namespace

QSizeF text_size(const std::string& text, const QFont& font) {
    // Shaping a text is the costliest part of making a tile, and a project repeats a few
    // captions and numbers thousands of times. Per thread: a class's files are laid out on
    // several at once.
    constexpr std::size_t kMaxRemembered = 4096;
    thread_local std::unordered_map<std::string, QSizeF> remembered;
    // The font's own key is a long text built on each call; these are what our fonts vary in.
    std::string key = font.family().toStdString();
    // The zero byte ends the family name, and what follows up to the text has a fixed length, so
    // two different combinations cannot run together into the same key.
    key.append({'\0', static_cast<char>(font.weight() / 100), static_cast<char>(font.italic())});
    const double sizes[2] = {font.pointSizeF(), static_cast<double>(font.pixelSize())};
    key.append(reinterpret_cast<const char*>(sizes), sizeof sizes);
    key.append(text);
    if (auto it = remembered.find(key); it != remembered.end()) return it->second;
    // The whole memory is dropped when full, which bounds it without tracking which entries are
    // old.
    if (remembered.size() >= kMaxRemembered) remembered.clear();
    QFontMetricsF metrics(font);
    const QStringList lines = text_lines(text);
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // The widest line sets the width, and the height is one line's height times the number of
    // lines: three lines of height 15 give 45.
    const QSizeF size(width, metrics.height() * lines.size());
    remembered.emplace(std::move(key), size);
    return size;
}

namespace {

// Images land on whole pixels, as they do on every platform's canvas, so that icons stay sharp.
QRectF image_rect(double x, double y, QSizeF size) {
    const double left = std::round(x) - std::floor(size.width() / 2);
    const double top = std::round(y) - std::floor(size.height() / 2);
    return QRectF(left, top, size.width(), size.height());
}

// Here y is the vertical middle of the text, while x is its left edge, its centre or, for
// Anchor::e, its right edge.
QRectF text_rect(double x, double y, QSizeF extent, Anchor anchor) {
    const double width = extent.width(), height = extent.height();
    double left = x;
    if (anchor == Anchor::e) left -= width;
    if (anchor == Anchor::center) left -= width / 2;
    return QRectF(left, y - height / 2, width, height);
}

// t is the place of the nearest point along the segment, held between its ends. From (13, 4) to
// the segment (0, 0)-(10, 0), t is 1.3, clamped to 1, and the distance is 5. A segment of no
// length uses t = 0 and so measures to its one point, avoiding a division by zero.
double distance_to_segment(double px, double py, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

// An invalid colour or a width of zero or less means no line at all; callers test for Qt::NoPen.
QPen make_pen(const QColor& color, double width, const std::vector<double>& dash) {
    if (!color.isValid() || width <= 0) return Qt::NoPen;
    QPen pen(color, width);
    if (!dash.empty()) {
        // Qt measures dashes in pen widths, the canvas in pixels.
        QList<qreal> pattern;
        // With a width of 2, dashes of 4 and 2 pixels become 2 and 1. The lower limit of 0.1 keeps
        // a dash from shrinking to nothing.
        for (double d : dash)
            pattern.append(std::max(d / std::max(width, 1.0), 0.1));
        // Qt expects dashes and gaps in pairs, so an odd pattern repeats its last entry: {4}
        // becomes {4, 4}.
        if (pattern.size() % 2) pattern.append(pattern.back());
        pen.setDashPattern(pattern);
    }
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Corners may come in either order; sorting them keeps width and height from being negative, which
// the hit tests and the size check in paint_rectangle depend on.
QRectF normalized(const std::array<double, 4>& c) {
    return QRectF(QPointF(std::min(c[0], c[2]), std::min(c[1], c[3])),
                  QPointF(std::max(c[0], c[2]), std::max(c[1], c[3])));
}

Box to_box(const QRectF& r) {
    return Box{r.left(), r.top(), r.right(), r.bottom()};
}

QRectF to_rect(const Box& b) {
    return normalized({b.x1, b.y1, b.x2, b.y2});
}

// Drawing each kind, for items and for the parts of sketches alike.

void paint_rectangle(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& outline,
                     double width, const std::vector<double>& dash) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (fill.isValid()) painter.fillRect(box, fill);
    QPen pen = make_pen(outline, width, dash);
    if (pen.style() != Qt::NoPen && box.width() >= 1 && box.height() >= 1) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double inset = width / 2;
        // The outline is drawn inside the box, not centred on its edge. For a 10 by 10 box and
        // width 1 the rectangle passed is 9 by 9, since an unsmoothed one-pixel pen covers one
        // pixel more than the rectangle's size.
        painter.drawRect(box.adjusted(inset - 0.5, inset - 0.5, -inset - 0.5, -inset - 0.5));
    }
}

void paint_text(QPainter& painter, const QRectF& box, const std::string& text, const QFont& font,
                const QColor& fill, Anchor anchor) {
    if (!fill.isValid() || text.empty()) return;
    // Fonts are sized in points, which a device turns into its own units: on paper a text
    // would come out at another size than the one it was measured and placed at.
    const double device_dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    // With a text_dpi() of 96 and a device of 1200, a 10 point font is set to 0.8 points, which is
    // 13.33 device units, just as 10 points are at 96.
    const double sizing = device_dpi > 0 ? text_dpi() / device_dpi : 1;
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (sizing == 1 || font.pointSizeF() <= 0) {
        painter.setFont(font);
    } else {
        QFont sized = font;
        sized.setPointSizeF(font.pointSizeF() * sizing);
        painter.setFont(sized);
    }
    painter.setPen(fill);
    // The metrics come from the unscaled font, the one text_size measured, so lines are placed in
    // the same units as the box.
    QFontMetricsF metrics(font);
    double y = box.top() + metrics.ascent();
    for (const QString& line : text_lines(text)) {
        // Each line is aligned within the box by its own width, so shorter lines of a
        // right-aligned or centred text start further in.
        double x = box.left();
        if (anchor == Anchor::e) x = box.right() - metrics.horizontalAdvance(line);
        if (anchor == Anchor::center) x = box.center().x() - metrics.horizontalAdvance(line) / 2;
        painter.drawText(QPointF(x, y), line);
        y += metrics.height();
    }
}

// Scales the point so that the oval becomes a unit circle. The rim counts as inside, and an oval
// without width or height is never hit, which also avoids dividing by zero.
bool in_oval(const QRectF& oval, double x, double y) {
    const double rx = oval.width() / 2, ry = oval.height() / 2;
    if (rx <= 0 || ry <= 0) return false;
    const double nx = (x - oval.center().x()) / rx, ny = (y - oval.center().y()) / ry;
    return nx * nx + ny * ny <= 1.0;
}

void set_oval_pen(QPainter& painter, const QColor& fill, const QColor& outline, double width,
                  const std::vector<double>& dash) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(make_pen(outline, width, dash));
    painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
}

// A sketch's parts, measured, hit or painted: the sketch draws the same way for each.
class MeasuringPen : public SketchPen {
public:
    /// With `parts`, each part is also listed there.
    explicit MeasuringPen(std::vector<SketchPart>* parts = nullptr) : m_parts(parts) {}
    void rectangle(const Box& box, const std::string& fill, const std::string&, int part) override {
        add(to_rect(box), part, {}, fill);
    }
    // The box is returned so that a sketch can place its next part by it. The three pens compute
    // it alike, which keeps measured, hit and painted layouts the same.
    Box text(double x, double y, const std::string& text, const Font& font, const std::string& fill,
             int part) override {
        return add(text_rect(x, y, text_size(text, to_qfont(font)), Anchor::w), part, text, fill);
    }
    Box image(double x, double y, const QPixmap& picture, int part) override {
        return add(image_rect(x, y, picture.deviceIndependentSize()), part, {}, {});
    }
    void oval(const Box& box, const std::string& fill, const std::string&, int part) override {
        add(to_rect(box), part, {}, fill);
    }

    QRectF covered;

private:
    Box add(const QRectF& rect, int part, const std::string& text, const std::string& fill) {
        // The first part replaces the null rectangle, so the covered area does not stretch to the
        // origin.
        covered = covered.isNull() ? rect : covered.united(rect);
        const Box box = to_box(rect);
        if (m_parts) m_parts->push_back(SketchPart{part, box, text, fill});
        return box;
    }
    std::vector<SketchPart>* m_parts;
};

// The topmost part under a point; a sketch's rectangles are filled, so each hits over its
// whole area as a filled rectangle item does.
class HittingPen : public SketchPen {
public:
    HittingPen(double x, double y) : m_x(x), m_y(y) {}
    void rectangle(const Box& box, const std::string&, const std::string&, int part) override {
        // The box is widened by one pixel to the right and below, as CanvasItem::contains does for
        // rectangle items; a box from 0 to 10 is hit up to 11.
        if (to_rect(box).adjusted(0, 0, 1, 1).contains(m_x, m_y)) take(part);
    }
    Box text(double x, double y, const std::string& text, const Font& font, const std::string&,
             int part) override {
        return hit_box(text_rect(x, y, text_size(text, to_qfont(font)), Anchor::w), part);
    }
    Box image(double x, double y, const QPixmap& picture, int part) override {
        return hit_box(image_rect(x, y, picture.deviceIndependentSize()), part);
    }
    void oval(const Box& box, const std::string&, const std::string&, int part) override {
        if (in_oval(to_rect(box), m_x, m_y)) take(part);
    }

    bool hit = false;
    int found = 0;  // the topmost part hit

private:
    Box hit_box(const QRectF& box, int named) {
        if (box.contains(m_x, m_y)) take(named);
        return to_box(box);
    }
    // A later part overwrites an earlier one, since parts drawn later lie on top. The search
    // therefore must not stop at the first hit.
    void take(int named) {
        hit = true;
        found = named;
    }
    double m_x, m_y;
};

class PaintingPen : public SketchPen {
public:
    // Keeps a reference, so the painter must outlive the pen.
    explicit PaintingPen(QPainter& painter) : m_painter(painter) {}
    void rectangle(const Box& box, const std::string& fill, const std::string& outline, int) override {
        paint_rectangle(m_painter, to_rect(box), parse_color(fill), parse_color(outline), 1, {});
    }
    Box text(double x, double y, const std::string& text, const Font& font, const std::string& fill,
             int) override {
        const QFont qfont = to_qfont(font);
        const QRectF box = text_rect(x, y, text_size(text, qfont), Anchor::w);
        paint_text(m_painter, box, text, qfont, parse_color(fill), Anchor::w);
        return to_box(box);
    }
    Box image(double x, double y, const QPixmap& picture, int) override {
        const QRectF box = image_rect(x, y, picture.deviceIndependentSize());
        m_painter.drawPixmap(box.topLeft(), picture);
        return to_box(box);
    }
    void oval(const Box& box, const std::string& fill, const std::string& outline, int) override {
        set_oval_pen(m_painter, parse_color(fill), parse_color(outline), 1, {});
        m_painter.drawEllipse(to_rect(box));
    }

private:
    QPainter& m_painter;
};

}  // namespace

namespace {

// The i-th oval of an oval item.
QRectF oval_box(const CanvasItem& item, std::size_t i) {
    // The first oval is held in coords itself; later ones are read four numbers at a time, so oval
    // 1 takes coordinates 4 to 7.
    if (i == 0) return normalized(item.coords);
    return normalized(
        {item.coord(4 * i), item.coord(4 * i + 1), item.coord(4 * i + 2), item.coord(4 * i + 3)});
}

}  // namespace

// This is the geometric box, without line width: a line's box spans its two end points, and one
// that is level has no height. A layer item without a layer gives a null rectangle.
QRectF CanvasItem::box() const {
    switch (kind) {
        case ItemKind::oval: {
            QRectF united = normalized(coords);
            for (std::size_t i = 1; i < coord_count() / 4; ++i)
                united = united.united(oval_box(*this, i));
            return united;
        }
        case ItemKind::rectangle:
        case ItemKind::line:
            return normalized(coords);
        case ItemKind::text:
            return text_rect(coords[0], coords[1], extent(), style->anchor);
        case ItemKind::image:
            return image_rect(coords[0], coords[1], extent());
        case ItemKind::layer:
            return layer() ? layer()->bounds() : QRectF();
        case ItemKind::sketch:
            return normalized(coords);
    }
    return {};
}

const std::string& CanvasItem::text() const {
    static const std::string none;
    return label() ? label()->text : none;
}

// An image item without a picture has size zero, which box() centres on its point; other kinds
// with neither picture nor label get Qt's invalid size.
QSizeF CanvasItem::extent() const {
    if (const Picture* p = picture()) return p->size;
    if (const Label* l = label()) return l->extent;
    return kind == ItemKind::image ? QSizeF(0, 0) : QSizeF();
}

Box CanvasItem::bounding() const {
    const QRectF box = this->box();
    return Box{box.left(), box.top(), box.right(), box.bottom()};
}

bool CanvasItem::contains(double x, double y) const {
    const QRectF box = this->box();
    switch (kind) {
        case ItemKind::rectangle: {
            if (!box.adjusted(0, 0, 1, 1).contains(x, y)) return false;
            if (style->fill.isValid()) return true;
            // An unfilled rectangle is only its outline.
            const double edge = std::max(style->width, 1.0);
            // For a box from 0 to 10 with width 1, (0.5, 5) and (10.5, 5) hit while (5, 5) falls
            // through to whatever lies beneath. At least one pixel of edge is kept for thin
            // outlines.
            return x < box.left() + edge || x > box.right() - edge || y < box.top() + edge ||
                   y > box.bottom() - edge;
        }
        case ItemKind::oval:
            for (std::size_t i = 0; i < coord_count() / 4; ++i)
                if (in_oval(oval_box(*this, i), x, y)) return true;
            return false;
        case ItemKind::line:
            // One pixel beyond half the width makes thin lines easier to hit: a line of width 2
            // answers within 2 pixels.
            return distance_to_segment(x, y, coords[0], coords[1], coords[2], coords[3]) <=
                   style->width / 2 + 1.0;
        case ItemKind::text:
        case ItemKind::image:
            return box.contains(x, y);
        case ItemKind::layer:
            return false;
        case ItemKind::sketch: {
            // The item's own box is tested first, because the full test runs the whole sketch.
            // Parts drawn outside coords are therefore not hit, so coords must cover the sketch.
            if (!box.adjusted(0, 0, 1, 1).contains(x, y)) return false;
            HittingPen pen(x, y);
            draw_sketch(pen);
            return pen.hit;
        }
    }
    return false;
}

void CanvasItem::paint(QPainter& painter) const {
    const QRectF box = this->box();
    switch (kind) {
        case ItemKind::rectangle:
            paint_rectangle(painter, box, style->fill, style->outline, style->width, style->dash);
            break;
        case ItemKind::oval: {
            set_oval_pen(painter, style->fill, style->outline, style->width, style->dash);
            for (std::size_t i = 0; i < coord_count() / 4; ++i)
                painter.drawEllipse(oval_box(*this, i));
            break;
        }
        case ItemKind::line: {
            const QPen pen = make_pen(style->fill, style->width, style->dash);  // a line's colour is its fill
            if (pen.style() == Qt::NoPen) break;
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(pen);
            painter.drawLine(QPointF(coords[0], coords[1]), QPointF(coords[2], coords[3]));
            break;
        }
        case ItemKind::text:
            paint_text(painter, box, text(), to_qfont(style->font), style->fill, style->anchor);
            break;
        case ItemKind::image:
            if (const Picture* p = picture()) painter.drawPixmap(box.topLeft(), p->pixmap);
            break;
        case ItemKind::layer:
            break;  // the canvas paints layers itself, since they need the surface size
        case ItemKind::sketch: {
            PaintingPen pen(painter);
            draw_sketch(pen);
            break;
        }
    }
}

Box SketchPen::text_box(double x, double y, const std::string& text, const Font& font) const {
    return to_box(text_rect(x, y, text_size(text, to_qfont(font)), Anchor::w));
}

// The item's id is put on the pen before the sketch runs, so the drawing function can read which
// item it draws. Without a sketch nothing is drawn: measuring gives a null rectangle and hitting
// finds nothing.
void CanvasItem::draw_sketch(SketchPen& pen) const {
    pen.item = id;
    if (const Sketch* s = sketch()) s->sketch(pen);
}

QRectF CanvasItem::measure_sketch(std::vector<SketchPart>* parts) const {
    MeasuringPen pen(parts);
    draw_sketch(pen);
    return pen.covered;
}

// A miss gives 0, the same as a hit on a part numbered 0; contains() tells the two apart.
int CanvasItem::sketch_part_at(double x, double y) const {
    HittingPen pen(x, y);
    draw_sketch(pen);
    return pen.found;
}

// ---- Shared looks, pictures and tags, and the stacking order --------------------------------

const Style& Style::of_kind(ItemKind kind) {
    // Indexed by the kind's numeric value, so a new ItemKind needs a larger array and a case
    // below. By default rectangles and ovals have a black outline and no fill, while lines and
    // texts are black through their fill.
    static const std::array<Style, 7> made = [] {
        std::array<Style, 7> all;
        for (std::size_t k = 0; k < all.size(); ++k) {
            Style& style = all[k];
            style.qfont = to_qfont(style.font);
            switch (static_cast<ItemKind>(k)) {
                case ItemKind::rectangle:
                case ItemKind::oval:
                    style.outline_name = "black";
                    style.outline = Qt::black;
                    break;
                case ItemKind::line:
                    style.fill_name = "black";
                    style.fill = Qt::black;
                    break;
                case ItemKind::text:
                    style.fill_name = "black";
                    style.fill = Qt::black;
                    style.anchor = Anchor::w;
                    break;
                case ItemKind::image:
                case ItemKind::layer:
                case ItemKind::sketch:
                    break;
            }
        }
        return all;
    }();
    return made[static_cast<std::size_t>(kind)];
}

// Colours are compared by name, and the parsed colours and qfont are left out, so they must agree
// with the names and the font when a look is shared.
bool Style::same_look(const Style& other) const {
    return fill_name == other.fill_name && outline_name == other.outline_name && width == other.width &&
           dash == other.dash && font == other.font && anchor == other.anchor;
}

namespace {

// The result depends on the order of mixing, so a fill and an outline with swapped names do not
// simply cancel out to the same hash.
void mix(std::size_t& h, std::size_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

// The entry of a multimap by hash that `same` accepts, with one more user; or a new one
// that `make` fills.
template <class T, class Same, class Make>
const T* share_in(std::unordered_multimap<std::size_t, T>& table, std::size_t hash, Same same, Make make) {
    auto [first, last] = table.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (same(it->second)) {
            ++it->second.uses;
            return &it->second;
        }
    }
    T& made = table.emplace(hash, T{})->second;
    make(made);
    // Set after make, because make may assign a whole value: copying a Style that already has 5
    // users would bring its count and key along.
    made.uses = 1;
    made.key = hash;
    return &made;
}

template <class T>
void release_in(std::unordered_multimap<std::size_t, T>& table, const T* entry) {
    if (!entry) return;
    auto [first, last] = table.equal_range(entry->key);
    for (auto it = first; it != last; ++it) {
        if (&it->second != entry) continue;
        if (--it->second.uses == 0) table.erase(it);
        return;
    }
}

}  // namespace

// Must use only what same_look compares; otherwise equal looks could get different hashes and
// would not be shared.
std::size_t Style::hash() const {
    std::size_t h = std::hash<std::string>{}(fill_name);
    mix(h, std::hash<std::string>{}(outline_name));
    mix(h, std::hash<double>{}(width));
    for (double d : dash)
        mix(h, std::hash<double>{}(d));
    mix(h, std::hash<std::string>{}(font.family));
    mix(h, static_cast<std::size_t>(font.size));
    mix(h, static_cast<std::size_t>(anchor));
    return h;
}

// Tags are compared by address, so the caller must pass the shared entry rather than a copy. Most
// of the cost lies in the further tags, which are searched only if the first does not match.
bool CanvasItem::has_tag(const TagEntry* tag) const {
    const RareExtras* r = rare();
    return first_tag == tag ||
           (r && std::find(r->more_tags.begin(), r->more_tags.end(), tag) != r->more_tags.end());
}

namespace {

// Under AddressSanitizer a deleted item's place is marked and never taken again, so that a
// handler still holding the item is caught as it would be with items of their own.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kCheckedPlaces = true;
void mark_unusable(void* place, std::size_t size) {
    __asan_poison_memory_region(place, size);
}
#else
constexpr bool kCheckedPlaces = false;
void mark_unusable(void*, std::size_t) {}
#endif

}  // namespace

// Freed places are reused first, the latest one before the others. Blocks are never moved or given
// back here, so an item keeps its address for life. m_used must start at kBlock, or the first call
// would look for a block that is not there.
CanvasItem* ItemPool::make() {
    Slot* slot = nullptr;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        if (m_used == kBlock) {
            m_blocks.push_back(std::make_unique_for_overwrite<Slot[]>(kBlock));
            m_used = 0;
        }
        slot = &m_blocks.back()[m_used++];
    }
    return new (slot->bytes) CanvasItem();
}

// The item must come from make(): its address is taken as that of its slot. The destructor is
// called by hand because the memory belongs to the block and is not deleted with the item.
void ItemPool::destroy(CanvasItem* item) {
    if (!item) return;
    item->~CanvasItem();
    if (kCheckedPlaces) {
        mark_unusable(item, sizeof(CanvasItem));
        return;
    }
    m_free.push_back(reinterpret_cast<Slot*>(item));
}

const Style* CanvasTables::share(const Style& look) {
    return share_in(
        styles, look.hash(), [&](const Style& style) { return style.same_look(look); },
        [&](Style& style) { style = look; });
}

void CanvasTables::release(const Style* style) {
    release_in(styles, style);
}

// Copies of a QPixmap have the same cache key and so share one Picture. A null pixmap gives null
// and counts no user, which release accepts.
const Picture* CanvasTables::share(const QPixmap& pixmap) {
    if (pixmap.isNull()) return nullptr;
    auto& slot = pictures[pixmap.cacheKey()];
    if (!slot) {
        slot = std::make_unique<Picture>();
        slot->pixmap = pixmap;
        slot->size = pixmap.deviceIndependentSize();
    }
    ++slot->uses;
    return slot.get();
}

void CanvasTables::release(const Picture* picture) {
    if (!picture) return;
    auto it = pictures.find(picture->pixmap.cacheKey());
    if (it != pictures.end() && --it->second->uses == 0) pictures.erase(it);
}

// Colour and anchor play no part, so the same text in two colours shares one label and is measured
// once.
const Label* CanvasTables::share(const std::string& text, const Style& style) {
    std::size_t hash = std::hash<std::string>{}(text);
    mix(hash, std::hash<std::string>{}(style.font.family));
    mix(hash, static_cast<std::size_t>(style.font.size));
    return share_in(
        labels, hash, [&](const Label& l) { return l.text == text && *l.font == style.font; },
        [&](Label& l) {
            l.text = text;
            auto font = std::find(fonts.begin(), fonts.end(), style.font);
            // Labels point into `fonts`, so that container must keep its elements in place as it
            // grows. Releasing a label leaves its font there for later ones.
            l.font = font != fonts.end() ? &*font : &fonts.emplace_back(style.font);
            l.extent = text_size(text, style.qfont);
        });
}

void CanvasTables::release(const Label* label) {
    release_in(labels, label);
}

// The offsets are hashed in order and compared exactly, so the same ovals listed in another order
// make a separate set.
const OvalSet* CanvasTables::share(const std::vector<double>& offsets) {
    std::size_t hash = offsets.size();
    for (double d : offsets)
        mix(hash, std::hash<double>{}(d));
    return share_in(
        oval_sets, hash, [&](const OvalSet& set) { return set.offsets == offsets; },
        [&](OvalSet& set) { set.offsets = offsets; });
}

void CanvasTables::release(const OvalSet* set) {
    release_in(oval_sets, set);
}

// Each release ignores null, so an item need not hold all three. The pointer is cleared only after
// the accessors have been read, and the item then no longer refers to an entry that may be gone.
void CanvasTables::release_shown(CanvasItem& item) {
    release(item.picture());
    release(item.label());
    release(item.ovals());
    item.shown.picture = nullptr;
}

}  // namespace plovix::platform

/*
 * Turns the turtles' pen marks and figures into SVG text or pixels and hands the finished bytes to
 * a FileSink. export_drawing chooses by the path's extension; both ways take their area from
 * frame_bounds and put every figure above all marks. For a picture, drawing_image limits the
 * scale, render_drawing maps stage coordinates onto an image, and paint_drawing draws the marks
 * and calls paint_turtles. Painting needs only a QPainter, so the same code serves other paint
 * devices. The helpers at the top fix the order of marks and the figure's geometry, which bounds,
 * SVG and painting share.
 */
#include "forms/export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/resources.h"
#include "platform/x11_colors.h"
#include "program/program.h"
#include "project/file_names.h"

namespace plovix {

namespace {

// to_chars writes the shortest text that reads back as the same double, with a point in every
// locale, as SVG requires. It adds no terminating zero, so the string is built from the end
// pointer.
std::string number(double v) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

// SVG gets "#rrggbb" instead of the name, so a viewer need not know the name; HexRgb leaves out
// any alpha.
std::string hex_colour(const std::string& name) {
    return platform::parse_color(name).name(QColor::HexRgb).toStdString();
}

using program::Turtle;

// A stamp stores its colour behind the star: "*red" gives "red", and a line's "red" is returned
// unchanged.
std::string colour_of(const PenStore::Entry& e) {
    return is_stamp(e) ? e.value.substr(1) : e.value;
}

// Marks in the order the stage shows them, bottom first: lines (each new one went beneath
// the ones before), then stamps (each new one on top).
template <class Visit>
void each_mark(const Turtle& turtle, Visit visit) {
    // With entries line A, stamp B, line C, stamp D the visits are C, A, B, D. The first loop
    // tests i before lowering it, so the unsigned index stops at 0 and an empty store is never
    // read.
    const PenStore& store = *turtle.penline;
    for (std::size_t i = store.size(); i-- > 0;) {
        const PenStore::Entry e = store.entry(i);
        if (!is_stamp(e)) visit(e);
    }
    for (std::size_t i = 0; i < store.size(); ++i) {
        const PenStore::Entry e = store.entry(i);
        if (is_stamp(e)) visit(e);
    }
}

// The figure as the stage draws it: the body picture on whole pixels, the head and legs.
QRectF body_rect(const Turtle& t) {
    // Rounding the centre and flooring the half keeps the corner on whole pixels. If the body were
    // 25 wide, a turtle at x 100.4 would start at 100 - 12 = 88.
    const double half = std::floor(program::kBodySize / 2.0);
    return {std::round(t.x) - half, std::round(t.y) - half, double(program::kBodySize),
            double(program::kBodySize)};
}

// The head and legs, numbered 0 to 4 for marker_box. They follow the turtle's exact position and
// direction, unlike the body, whose position is rounded.
std::vector<QRectF> markers(const Turtle& t) {
    std::vector<QRectF> boxes;
    for (int i = 0; i < 5; ++i) {
        const program::Box b = program::marker_box(t.x, t.y, t.direction, i);
        boxes.emplace_back(QPointF(b.x1, b.y1), QPointF(b.x2, b.y2));
    }
    return boxes;
}

template <class Visit>
void each_turtle(const program::Program& program, Visit visit) {
    // The order of program.turtles decides what overlaps: a later turtle's figure covers an
    // earlier one's. Every id in the list must have a turtle, as the pointer is dereferenced
    // directly.
    for (program::Id id : program.turtles)
        visit(*program.turtle(id));
}

}  // namespace

// An empty value counts as a line, and front() is not called on it.
bool is_stamp(const PenStore::Entry& e) {
    return !e.value.empty() && e.value.front() == '*';
}

// Lines run in any direction, so the corners are sorted before the edges are widened. A line from
// (30, 10) to (10, 10) gives x 9 to 31 and y 9 to 11, not a negative width.
QRectF mark_bounds(const PenStore::Entry& mark) {
    const auto& n = mark.numbers;
    return QRectF(QPointF(n[0], n[1]), QPointF(n[2], n[3])).normalized().adjusted(-1, -1, 1, 1);
}

QRectF figure_bounds(const program::Turtle& turtle) {
    QRectF box = body_rect(turtle);
    for (const QRectF& marker : markers(turtle))
        box |= marker;
    return box.adjusted(-1, -1, 1, 1);
}

// Sets the hint, pen and brush for its own mark and leaves them set, so code that paints
// afterwards must choose its own.
void paint_mark(QPainter& painter, const PenStore::Entry& mark) {
    const auto& n = mark.numbers;
    if (is_stamp(mark)) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(platform::parse_color(colour_of(mark)));
        painter.drawEllipse(QRectF(QPointF(n[0], n[1]), QPointF(n[2], n[3])));
    } else {
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The square cap reaches half a unit past each end, and the line is half a unit wide to
        // each side: the 0.5 that drawing_bounds adds around a mark.
        painter.setPen(QPen(platform::parse_color(mark.value), 1, Qt::SolidLine, Qt::SquareCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(QPointF(n[0], n[1]), QPointF(n[2], n[3]));
    }
}

// Unites the marks, bodies and markers of all turtles, then adds the margin. A line from (100, 50)
// to (200, 50) contributes 99.5 to 200.5 by 49.5 to 50.5; alone, with a margin of 10, it would
// give an area of 121 by 21.
QRectF drawing_bounds(const program::Program& program, double margin) {
    QRectF bounds;
    auto unite = [&](const QRectF& r) { bounds = bounds.isNull() ? r : bounds.united(r); };
    each_turtle(program, [&](const Turtle& turtle) {
        for (std::size_t i = 0; i < turtle.penline->size(); ++i) {
            const auto n = turtle.penline->entry(i).numbers;
            unite(
                QRectF(QPointF(n[0], n[1]), QPointF(n[2], n[3])).normalized().adjusted(-0.5, -0.5, 0.5, 0.5));
        }
        unite(body_rect(turtle));
        for (const QRectF& marker : markers(turtle))
            unite(marker);
    });
    // Without turtles nothing was united. The 1 by 1 area keeps width and height above zero even
    // with no margin, and drawing_image divides by both.
    if (bounds.isNull()) bounds = QRectF(0, 0, 1, 1);
    return bounds.adjusted(-margin, -margin, margin, margin);
}

QRectF stage_area() {
    return QRectF(0, 0, 1000, 620);
}

// The margin applies to the cropped drawing only; with Frame::stage, marks beyond the stage are
// cut off by the picture's edge.
QRectF frame_bounds(const program::Program& program, Frame frame) {
    return frame == Frame::stage ? stage_area() : drawing_bounds(program);
}

// The viewBox starts at the area's own corner, so marks and figures are written with their stage
// coordinates and nothing has to be shifted.
std::string drawing_svg(const program::Program& program, Frame frame) {
    const QRectF b = frame_bounds(program, frame);
    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
           number(b.width()) + "\" height=\"" + number(b.height()) + "\" viewBox=\"" + number(b.x()) + " " +
           number(b.y()) + " " + number(b.width()) + " " + number(b.height()) + "\">\n";
    // SVG has no background of its own; this rectangle starts at the viewBox's corner, which may
    // be negative, to cover all of it in white.
    svg += "<rect x=\"" + number(b.x()) + "\" y=\"" + number(b.y()) + "\" width=\"" + number(b.width()) +
           "\" height=\"" + number(b.height()) + "\" fill=\"#ffffff\"/>\n";
    each_turtle(program, [&](const Turtle& turtle) {
        svg += "<g id=\"" + turtle.name + "\">\n";
        each_mark(turtle, [&](const PenStore::Entry& e) {
            const auto& n = e.numbers;
            const std::string colour = hex_colour(colour_of(e));
            if (is_stamp(e)) {
                // The stamp's box becomes a centre and a radius: corners (10, 10) and (20, 20)
                // give centre (15, 15) and radius 5. fabs allows the corners in either order.
                svg += "<circle cx=\"" + number((n[0] + n[2]) / 2) + "\" cy=\"" + number((n[1] + n[3]) / 2) +
                       "\" r=\"" + number(std::fabs(n[2] - n[0]) / 2) + "\" fill=\"" + colour + "\"/>\n";
            } else {
                svg += "<line x1=\"" + number(n[0]) + "\" y1=\"" + number(n[1]) + "\" x2=\"" + number(n[2]) +
                       "\" y2=\"" + number(n[3]) + "\" stroke=\"" + colour +
                       "\" stroke-width=\"1\" stroke-linecap=\"square\"/>\n";
            }
        });
        svg += "</g>\n";
    });
    // The turtles on top: their legs and head, then the body picture.
    each_turtle(program, [&](const Turtle& turtle) {
        svg += "<g id=\"" + turtle.name + "-figure\">\n";
        for (const QRectF& c : markers(turtle))
            svg += "<circle cx=\"" + number(c.center().x()) + "\" cy=\"" + number(c.center().y()) +
                   "\" r=\"" + number(c.width() / 2) + "\" fill=\"" + hex_colour("gray40") + "\"/>\n";
        const QRectF box = body_rect(turtle);
        // The body is embedded as base64 PNG, so the SVG needs no picture file beside it.
        const QImage body = resources::render(resources::turtle_image(turtle.color));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        body.save(&buffer, "PNG");
        svg += "<image x=\"" + number(box.x()) + "\" y=\"" + number(box.y()) + "\" width=\"" +
               number(box.width()) + "\" height=\"" + number(box.height()) +
               "\" xlink:href=\"data:image/png;base64," + png.toBase64().toStdString() + "\"/>\n";
        svg += "</g>\n";
    });
    svg += "</svg>\n";
    return svg;
}

// `fit` is the largest scale within both limits. A drawing of 20000 by 1000 asked for at 4 gets
// the smallest of 0.819, 16.383 and 1.789, so it is drawn at 0.819. The side limit is lowered by
// one because picture_size rounds up. The 1000 by 620 stage could go to about 10, so 4 stays.
QImage drawing_image(const program::Program& program, double scale, Frame frame, bool* scaled_down) {
    const QRectF b = frame_bounds(program, frame);
    // A drawing that wandered far off the stage would need gigabytes at print scale.
    const double fit = std::min({static_cast<double>(kMaxPictureSide - 1) / b.width(),
                                 static_cast<double>(kMaxPictureSide - 1) / b.height(),
                                 std::sqrt(kMaxPicturePixels / (b.width() * b.height()))});
    if (scaled_down) *scaled_down = fit < scale;
    return render_drawing(program, b, std::min(scale, fit));
}

// Rounds up so that a fraction of a pixel at the right or bottom edge is kept: 121.3 becomes 122.
QSize picture_size(const QRectF& bounds, double scale) {
    return QSize(static_cast<int>(std::ceil(bounds.width() * scale)),
                 static_cast<int>(std::ceil(bounds.height() * scale)));
}

QImage render_drawing(const program::Program& program, const QRectF& bounds, double scale) {
    QImage image(picture_size(bounds, scale), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    // The transform set last acts first: a point is moved by the area's corner in stage units,
    // then scaled. With the corner at (90, 40) and scale 2, the point (100, 50) lands on pixel
    // (20, 20).
    painter.scale(scale, scale);
    painter.translate(-bounds.topLeft());
    // When the drawing is shrunk the bodies are still rendered at scale 1, and the painter reduces
    // them.
    paint_drawing(painter, program, {std::max(1.0, scale), false});
    return image;
}

void paint_drawing(QPainter& painter, const program::Program& program, const Bodies& bodies) {
    // Lines go to the painter in runs of one colour, unsmoothed: at print scale a line is
    // `scale` solid pixels wide, and a hundred thousand smoothed wide lines cost seconds.
    std::vector<QLineF> run;
    // Has a meaning only while `run` holds lines.
    std::string run_colour;
    auto flush = [&] {
        if (run.empty()) return;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(platform::parse_color(run_colour), 1, Qt::SolidLine, Qt::SquareCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawLines(run.data(), static_cast<int>(run.size()));
        run.clear();
    };
    each_turtle(program, [&](const Turtle& turtle) {
        each_mark(turtle, [&](const PenStore::Entry& e) {
            if (is_stamp(e)) {
                // Waiting lines must reach the painter before the stamp, or they would be drawn
                // over it.
                flush();
                paint_mark(painter, e);
                return;
            }
            const auto& n = e.numbers;
            // Only neighbouring lines of one colour are joined, which keeps the order: red, red,
            // blue draws the two reds when the blue arrives. A run may continue from one turtle to
            // the next.
            if (!run.empty() && e.value != run_colour) flush();
            run_colour = e.value;
            run.emplace_back(QPointF(n[0], n[1]), QPointF(n[2], n[3]));
        });
    });
    // The last run has no later mark to send it off, and it has to lie beneath the turtles.
    flush();
    paint_turtles(painter, program, bodies);
}

void paint_turtles(QPainter& painter, const program::Program& program, const Bodies& bodies) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    each_turtle(program, [&](const Turtle& turtle) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(platform::parse_color("gray40"));
        for (const QRectF& c : markers(turtle))
            painter.drawEllipse(c);
        const QRectF box = body_rect(turtle);
        const resources::Image image = resources::turtle_image(turtle.color);
        if (bodies.as_shapes) {
            // Saved and restored for each turtle, or the next one would be placed within this
            // one's moved and scaled coordinates.
            painter.save();
            painter.translate(box.topLeft());
            painter.scale(box.width() / resources::image_size(image).width(),
                          box.height() / resources::image_size(image).height());
            resources::paint(painter, image);
            painter.restore();
        } else {
            // Drawn from the picture itself, not the window's pixmap: this may run on any thread.
            const QImage body = resources::render(image, bodies.scale);
            // The whole rendered picture is fitted into the box, so a higher bodies.scale adds
            // detail without changing the figure's size.
            painter.drawImage(box, body, QRectF(body.rect()));
        }
    });
}

project::Status export_drawing(const program::Program& program, const QString& path, int scale, Frame frame,
                               bool* scaled_down, project::FileSink& sink, const project::WriteRules& rules) {
    // Cleared first because the SVG branch has no pixel limit and never sets it.
    if (scaled_down) *scaled_down = false;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        return sink.write(path, drawing_svg(program, frame), rules);
    return save_image(drawing_image(program, scale, frame, scaled_down), path, sink, rules);
}

project::Result<QByteArray> encode_image(const QImage& image, const QString& path) {
    // Only a format the writer knows: the bytes are made whole before anything is written.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return project::fail(project::ErrorCode::unwritable, "cannot write " + project::shown_name(path) +
                                                                 ": no picture format has that extension");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt returns a null image when it cannot allocate one, so a picture too large for memory ends
    // here as an error.
    if (image.isNull() || !image.save(&buffer, format.constData()))
        return project::fail(project::ErrorCode::unwritable,
                             "cannot write " + project::shown_name(path) + ": the picture cannot be encoded");
    return bytes;
}

project::Status save_image(const QImage& image, const QString& path, project::FileSink& sink,
                           const project::WriteRules& rules) {
    const project::Result<QByteArray> encoded = encode_image(image, path);
    // Returning before the sink is called leaves a file already at the path untouched when
    // encoding fails.
    if (!encoded) return encoded.error();
    return sink.write(path, project::view(encoded.value()), rules);
}

}  // namespace plovix

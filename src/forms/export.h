#pragma once

// The turtles' drawing on its own, for printing and web pages: pen lines, stamps and the
// turtles themselves, without tiles, palette or grid, cropped to the drawing and a margin, or
// framed by the stage's area so that every pupil's picture has the same size. Safe on any
// thread: a class's files are drawn side by side.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <string>

#include "program/pen_store.h"
#include "project/file_io.h"

namespace plovix {

namespace program {
class Program;
struct Turtle;
}  // namespace program

/// What a picture shows: the drawing cropped with a margin, or the stage's area at its place.
enum class Frame { drawing, stage };

/// The stage's area: 1000 by 620 from the origin.
QRectF stage_area();
/// The stage area the drawing covers (pen marks and turtles) with `margin` pixels around it;
/// a stage without drawing or turtles gives a small area at the origin.
QRectF drawing_bounds(const program::Program& program, double margin = 10);
/// The area the frame shows.
QRectF frame_bounds(const program::Program& program, Frame frame);
/// The drawing as SVG: one <line> or <circle> for each pen mark, in stage coordinates, then
/// each turtle. Lines stay one unit wide at any print size.
std::string drawing_svg(const program::Program& program, Frame frame = Frame::drawing);

/// How the turtles' bodies are drawn: as the stage's pictures at a number of pixels for each
/// stage pixel (for pictures), or as shapes (for paper and PDF).
struct Bodies {
    double scale = 1;
    bool as_shapes = false;
};
/// Paints the drawing with `painter` in stage coordinates: the pen marks as the stage shows
/// them, then each turtle. The painter's transform places and scales it.
void paint_drawing(QPainter& painter, const program::Program& program, const Bodies& bodies);

/// Paints the turtles' figures alone, as `paint_drawing` puts them on top of the marks.
void paint_turtles(QPainter& painter, const program::Program& program, const Bodies& bodies);
/// Paints one pen mark as the drawing does: a line one unit wide and unsmoothed, or a
/// smoothed disc for a stamp.
void paint_mark(QPainter& painter, const PenStore::Entry& mark);
bool is_stamp(const PenStore::Entry& mark);
/// Where a mark and where a turtle's figure paint, with room for their edges.
QRectF mark_bounds(const PenStore::Entry& mark);
QRectF figure_bounds(const program::Turtle& turtle);

/// Pictures never exceed this on a side, nor kMaxPicturePixels in all: larger drawings are
/// scaled down to fit.
constexpr int kMaxPictureSide = 16384;
constexpr double kMaxPicturePixels = 64e6;
/// The drawing as a picture, `scale` pixels for each stage pixel, or fewer when that would
/// exceed the limits (`scaled_down` says so).
QImage drawing_image(const program::Program& program, double scale, Frame frame = Frame::drawing,
                     bool* scaled_down = nullptr);
/// The picture of `bounds` (stage coordinates) at `scale`, white where nothing is drawn.
QImage render_drawing(const program::Program& program, const QRectF& bounds, double scale);
/// Its size in pixels.
QSize picture_size(const QRectF& bounds, double scale);
/// Writes the drawing to `path` through `sink`: SVG when the name ends in ".svg", otherwise
/// a picture in the format its extension names. On failure nothing is written and the error
/// says why.
project::Status export_drawing(const program::Program& program, const QString& path, int scale,
                               Frame frame = Frame::drawing, bool* scaled_down = nullptr,
                               project::FileSink& sink = project::file_system(),
                               const project::WriteRules& rules = {});
/// The picture in the format that the path's extension names, or why it cannot be.
project::Result<QByteArray> encode_image(const QImage& image, const QString& path);
/// Writes a picture in the format that the path's extension names, whole or not at all.
project::Status save_image(const QImage& image, const QString& path,
                           project::FileSink& sink = project::file_system(),
                           const project::WriteRules& rules = {});

}  // namespace plovix

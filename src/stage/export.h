#pragma once

// The turtles' drawing on its own, for printing and web pages: pen lines, stamps and the
// turtles themselves, without tiles, palette or grid, cropped to the drawing and a margin.

#include <QImage>
#include <QRectF>
#include <QString>
#include <string>

namespace plovix {

namespace program {
class Program;
}

/// The stage area the drawing covers (pen marks and turtles) with `margin` pixels around it;
/// a stage without drawing or turtles gives a small area at the origin.
QRectF drawing_bounds(const program::Program& program, double margin = 10);
/// The drawing as SVG: one <line> or <circle> for each pen mark, in stage coordinates, then
/// each turtle. Lines stay one unit wide at any print size.
std::string drawing_svg(const program::Program& program);
/// The drawing as a picture, `scale` pixels for each stage pixel; a null image when that
/// would exceed 256 million pixels.
QImage drawing_image(const program::Program& program, int scale);
/// Writes the drawing to `path`: SVG when the name ends in ".svg", otherwise a picture in
/// the format its extension names. False when nothing could be written.
bool export_drawing(const program::Program& program, const QString& path, int scale);
/// Writes a picture in the format that the path's extension names, whole or not at all.
bool save_image(const QImage& image, const QString& path);

}  // namespace plovix

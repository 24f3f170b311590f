/*
 * Draws the program's small pictures with QPainter calls instead of loading them. `draw` holds the
 * shapes in logical units; `render` runs it on a fresh transparent image at a given pixel ratio,
 * and `paint` runs it on a painter the caller already has. `pixmap` and `start_buttons` keep
 * rendered results in caches that last as long as the process, each behind its own mutex and keyed
 * by pixel ratio as well. The sizes in `spec` and the coordinates in `draw` belong together:
 * changing one means changing the other.
 */
#include "platform/resources.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <map>
#include <mutex>

namespace plovix::resources {

namespace {

const QColor kGrey(0x60, 0x60, 0x60);
const QColor kLightGrey(0xB0, 0xB0, 0xB0);
const QColor kBlue(0x1E, 0x6F, 0xE0);

// One number is enough for the size, since each picture is a square; it counts logical pixels.
struct Spec {
    const char* name;
    int size;
};

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// one is added. A value outside the enum ends at the last line, with an empty name and size 0.
Spec spec(Image image) {
    switch (image) {
        case Image::file_new:
            return {"IMG_file_new", 25};
        case Image::file_open:
            return {"IMG_file_open", 25};
        case Image::file_save:
            return {"IMG_file_save", 25};
        case Image::file_saveas:
            return {"IMG_file_saveas", 25};
        case Image::file_saveimg:
            return {"IMG_file_saveimg", 25};
        case Image::menu_clear:
            return {"IMG_menu_clear", 25};
        case Image::menu_list_off:
            return {"IMG_menu_list_off", 25};
        case Image::menu_list_on:
            return {"IMG_menu_list_on", 25};
        case Image::menu_play:
            return {"IMG_menu_play", 25};
        case Image::menu_step:
            return {"IMG_menu_step", 25};
        case Image::menu_stop:
            return {"IMG_menu_stop", 25};
        case Image::menu_lang:
            return {"IMG_menu_lang", 25};
        case Image::turtle_blue:
            return {"IMG_turtle_blue", 39};
        case Image::turtle_green:
            return {"IMG_turtle_green", 39};
        case Image::turtle_red:
            return {"IMG_turtle_red", 39};
        case Image::module_minus:
            return {"IMG_module_minus", 15};
        case Image::module_plus:
            return {"IMG_module_plus", 15};
        case Image::menu_grid_off:
            return {"IMG_menu_grid_off", 25};
        case Image::menu_grid_on:
            return {"IMG_menu_grid_on", 25};
        case Image::menu_help:
            return {"IMG_menu_help", 25};
        case Image::menu_para_off:
            return {"IMG_menu_para_off", 25};
        case Image::menu_para_on:
            return {"IMG_menu_para_on", 25};
    }
    return {"", 0};
}

// The width is in the painter's units, so strokes grow with the picture when it is scaled.
QPen outline(const QColor& color, double width = 1.2) {
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Leaves the painter without a pen. The play, step and stop pictures rely on that: they change
// only the brush before they put their symbol on the disc.
void disc(QPainter& p, const QColor& fill, QPointF centre, double radius) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

// A floppy disk filling most of a 25-pixel icon.
void floppy(QPainter& p, const QColor& body) {
    QPainterPath shape;
    shape.moveTo(3, 3);
    shape.lineTo(19, 3);
    shape.lineTo(22, 6);
    shape.lineTo(22, 22);
    shape.lineTo(3, 22);
    shape.closeSubpath();
    p.setPen(outline(body.darker(160), 1.0));
    p.setBrush(body);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 4, 11, 7));  // the label
    p.setBrush(body.darker(170));
    p.drawRect(QRectF(13, 5, 2.5, 5));  // the metal shutter's window
    p.setBrush(QColor(0xEE, 0xEE, 0xEE));
    p.drawRect(QRectF(6.5, 14.5, 12, 7));
}

// A grey pencil lying across the lower right of an icon.
void pencil(QPainter& p) {
    // The pencil is laid along its own x axis around (17, 15). Turning by -45 degrees is
    // counterclockwise on screen, so the tip at x = 9 ends up to the upper right, near (23.4,
    // 8.6). The save and restore keep this turn from later drawing.
    p.save();
    p.translate(17, 15);
    p.rotate(-45);
    p.setPen(outline(QColor(0x40, 0x40, 0x40), 0.8));
    p.setBrush(QColor(0x8C, 0x8C, 0x8C));
    p.drawRect(QRectF(-7, -2, 12, 4));
    QPainterPath tip;
    tip.moveTo(5, -2);
    tip.lineTo(9, 0);
    tip.lineTo(5, 2);
    tip.closeSubpath();
    p.setBrush(QColor(0xD8, 0xC0, 0x90));
    p.drawPath(tip);
    p.restore();
}

void window_frame(QPainter& p) {
    p.setPen(outline(kGrey, 1.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 4.5, 20, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(kGrey);
    p.drawRect(QRectF(3, 5, 19.5, 3));  // title bar
}

// Fills the text's outline as a path, so it scales like the other shapes. The box's height becomes
// the font's pixel size, cut to a whole number; its width only helps to find the centre, and
// nothing is clipped to the box.
void letter(QPainter& p, const QString& text, const QColor& color, QRectF box, int weight) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(box.height()));
    font.setWeight(static_cast<QFont::Weight>(weight));
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // Centre the glyph's outline itself, not its advance box, so it sits in the middle.
    path.translate(box.center() - bounds.center());
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

// Meant for the 25-unit icons, whose side is written into the sum: an inset of 3.5 gives a side of
// 25 - 7 = 18, from 3.5 to 21.5.
void square(QPainter& p, const QColor& fill, const QColor& frame, double inset = 3.5) {
    p.setPen(outline(frame, 1.4));
    p.setBrush(fill);
    p.drawRect(QRectF(inset, inset, 25 - 2 * inset, 25 - 2 * inset));
}

// Expects the origin at the picture's top left and a painter already scaled and set to antialias.
// Pen and brush stay changed afterwards, so each case sets its own and a caller who needs the old
// ones must save them.
void draw(QPainter& p, Image image) {
    switch (image) {
        case Image::file_new: {
            QPainterPath sheet;
            sheet.moveTo(5.5, 2.5);
            sheet.lineTo(15, 2.5);
            sheet.lineTo(20.5, 8);
            sheet.lineTo(20.5, 22.5);
            sheet.lineTo(5.5, 22.5);
            sheet.closeSubpath();
            p.setPen(outline(kGrey));
            p.setBrush(Qt::white);
            p.drawPath(sheet);
            // The path stays open: filling closes it by itself, while the pen strokes just the two
            // creases, the slanted edge being part of the sheet's outline.
            QPainterPath fold;
            fold.moveTo(15, 2.5);
            fold.lineTo(15, 8);
            fold.lineTo(20.5, 8);
            p.setBrush(QColor(0xE4, 0xE4, 0xE4));
            p.drawPath(fold);
            break;
        }
        case Image::file_open: {
            p.setPen(outline(kGrey));
            p.setBrush(QColor(0xF2, 0xC2, 0x30));
            QPainterPath back;
            back.moveTo(2.5, 6);
            back.lineTo(9, 6);
            back.lineTo(11, 8);
            back.lineTo(21.5, 8);
            back.lineTo(21.5, 20.5);
            back.lineTo(2.5, 20.5);
            back.closeSubpath();
            p.drawPath(back);
            QPainterPath front;
            front.moveTo(2.5, 20.5);
            front.lineTo(5.5, 11.5);
            front.lineTo(23.5, 11.5);
            front.lineTo(21.5, 20.5);
            front.closeSubpath();
            p.setBrush(QColor(0xFF, 0xD8, 0x4D));
            p.drawPath(front);
            break;
        }
        case Image::file_save:
            floppy(p, QColor(0x2D, 0x6C, 0xDF));
            break;
        case Image::file_saveas:
            floppy(p, QColor(0x2E, 0xA0, 0x43));
            pencil(p);
            break;
        case Image::file_saveimg:
            floppy(p, QColor(0xF0, 0xC0, 0x20));
            pencil(p);
            break;
        case Image::menu_clear: {
            p.save();
            // The two halves run from -9 to 1 and from 1 to 9, so the whole shape is centred on
            // the point it turns around.
            p.translate(12.5, 13);
            p.rotate(-35);
            p.setPen(outline(QColor(0x1F, 0x4E, 0x9A), 1.0));
            p.setBrush(QColor(0x3A, 0x7B, 0xE0));
            p.drawRoundedRect(QRectF(-9, -4.5, 10, 9), 1.5, 1.5);
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(1, -4.5, 8, 9), 1.5, 1.5);
            p.restore();
            break;
        }
        case Image::menu_list_off:
            window_frame(p);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x50, 0x50, 0x50));
            p.drawRect(QRectF(3, 8, 6, 12));
            break;
        case Image::menu_list_on:
            window_frame(p);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xCF, 0xEF, 0xF5));
            p.drawRect(QRectF(3, 8, 6, 12));
            p.setBrush(kGrey);
            // The rows start at 10, 13.2 and 16.4; the last ends at 18, inside the panel, which
            // ends at 20.
            for (int i = 0; i < 3; ++i)
                p.drawRect(QRectF(4, 10 + 3.2 * i, 4, 1.6));
            break;
        case Image::menu_play: {
            disc(p, QColor(0x35, 0xC7, 0x59), {12.5, 12.5}, 11);
            // The corners average to (12.5, 12.5), the disc's centre, so the triangle looks
            // centred although its box, 9.5 to 18.5 across, lies to the right.
            QPainterPath triangle;
            triangle.moveTo(9.5, 7);
            triangle.lineTo(18.5, 12.5);
            triangle.lineTo(9.5, 18);
            triangle.closeSubpath();
            p.setBrush(QColor(0x4A, 0x4A, 0x4A));
            p.drawPath(triangle);
            break;
        }
        case Image::menu_step:
            disc(p, QColor(0xFF, 0xD2, 0x30), {12.5, 12.5}, 11);
            p.setBrush(QColor(0x4A, 0x4A, 0x4A));
            p.drawRoundedRect(QRectF(11, 5.5, 3, 9), 1.2, 1.2);
            p.drawEllipse(QPointF(12.5, 18), 1.8, 1.8);
            break;
        case Image::menu_stop:
            disc(p, QColor(0xFF, 0x4F, 0x6E), {12.5, 12.5}, 11);
            p.setBrush(QColor(0x4A, 0x4A, 0x4A));
            p.drawRect(QRectF(8.5, 8.5, 8, 8));
            break;
        case Image::menu_lang:
            disc(p, kBlue, {12.5, 12.5}, 7);
            break;
        case Image::turtle_blue:
            // The centre is half of the 39 units `spec` gives the turtles; a radius of 14.5 leaves
            // 5 units free on each side.
            disc(p, QColor(0x00, 0xCC, 0xFF), {19.5, 19.5}, 14.5);
            break;
        case Image::turtle_green:
            disc(p, QColor(0x00, 0xFF, 0x00), {19.5, 19.5}, 14.5);
            break;
        case Image::turtle_red:
            disc(p, QColor(0xFF, 0x33, 0x66), {19.5, 19.5}, 14.5);
            break;
        case Image::module_minus:
        case Image::module_plus:
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            // The one-unit pen on 0.5 and 14.5 covers 0 to 1 and 14 to 15, so the frame reaches
            // the edge of the 15-unit picture.
            p.drawRect(QRectF(0.5, 0.5, 14, 14));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawRect(QRectF(3, 6, 9, 3));  // whole pixels keep the sign sharp
            // The plus is the minus with an upright bar across it; both bars are centred on 7.5.
            if (image == Image::module_plus) p.drawRect(QRectF(6, 3, 3, 9));
            break;
        case Image::menu_grid_off:
            square(p, Qt::white, kLightGrey);
            break;
        case Image::menu_grid_on: {
            square(p, Qt::white, kBlue);
            QPen dashed(kBlue, 1);
            // Dash lengths count in pen widths: at width 1, two units drawn and one and a half
            // left out.
            dashed.setDashPattern({2, 1.5});
            p.setPen(dashed);
            p.drawLine(QPointF(12.5, 4), QPointF(12.5, 21));
            p.drawLine(QPointF(4, 12.5), QPointF(21, 12.5));
            break;
        }
        case Image::menu_help:
            disc(p, kBlue, {12.5, 12.5}, 11);
            letter(p, QStringLiteral("?"), Qt::white, QRectF(6, 5, 13, 15), QFont::Bold);
            break;
        case Image::menu_para_off:
            square(p, Qt::white, kBlue);
            letter(p, QStringLiteral("A"), QColor(0xA8, 0xC4, 0xF0), QRectF(7, 7, 11, 11), QFont::Bold);
            break;
        case Image::menu_para_on:
            square(p, kBlue, kBlue);
            letter(p, QStringLiteral("A"), Qt::white, QRectF(7, 7, 11, 11), QFont::Bold);
            break;
    }
}

}  // namespace

// The result points at a string literal: it stays valid for the program's life and is not to be
// freed.
const char* image_name(Image image) {
    return spec(image).name;
}

QSize image_size(Image image) {
    const int size = spec(image).size;
    return {size, size};
}

QImage render(Image image, qreal dpr) {
    const QSize logical = image_size(image);
    // The pixel size is rounded to whole pixels: 25 logical pixels at a ratio of 1.5 give 37.5, so
    // 38.
    QImage result(logical * dpr, QImage::Format_ARGB32_Premultiplied);
    // Must come before the painter is opened, which takes its scale from the image; that is what
    // lets `draw` keep to logical units.
    result.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels, so the background has to be cleared first.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, image);
    return result;
}

// Draws under the painter's current transform, so the caller moves and scales beforehand; its pen,
// brush and hints are put back afterwards.
void paint(QPainter& painter, Image image) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, image);
    painter.restore();
}

// The lock is held while a missing picture is drawn too: two threads that want the same one make
// it once, and the second waits. `render` must therefore not call back into this function, as the
// mutex cannot be taken twice.
const QPixmap& pixmap(Image image) {
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // A class's programs are printed on several threads at once: the cache is shared. Its
    // entries stay where they are as others join, so what it hands out stays good.
    static std::mutex guard;
    const std::lock_guard lock(guard);
    static std::map<std::pair<int, qreal>, QPixmap> cache;
    // With the ratio in the key, a change of display density makes a new entry beside the old one,
    // which callers may still refer to.
    const auto key = std::make_pair(static_cast<int>(image), dpr);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, QPixmap::fromImage(render(image, dpr))).first;
    return it->second;
}

QPixmap start_buttons(bool running) {
    // One picture for the three: a stage of tens of thousands of start tiles keeps one item
    // for them on each. Each button is its own picture copied in place, pixel for pixel.
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    static std::mutex guard;  // as for `pixmap`
    const std::lock_guard lock(guard);
    static std::map<std::pair<bool, qreal>, QPixmap> cache;
    const auto key = std::make_pair(running, dpr);
    auto it = cache.find(key);
    if (it == cache.end()) {
        // Left to right as on the tile; just the third button depends on `running`, so there are
        // two strips for each pixel ratio.
        const Image buttons[3] = {IMG_menu_clear, IMG_menu_step, running ? IMG_menu_stop : IMG_menu_play};
        const QSize one = image_size(buttons[0]);
        // The last button needs its full width after two steps: 2 * 30 + 25 = 85 logical pixels.
        QImage strip(QSize(2 * kStartButtonStep + one.width(), one.height()) * dpr,
                     QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        QPainter painter(&strip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (int i = 0; i < 3; ++i)
            painter.drawImage(QPoint(qRound(i * kStartButtonStep * dpr), 0), render(buttons[i], dpr));
        painter.end();
        strip.setDevicePixelRatio(dpr);
        it = cache.emplace(key, QPixmap::fromImage(strip)).first;
    }
    return it->second;
}

QImage app_icon(int pixels) {
    QImage result(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shapes below are laid out on a square of 48 units; for an icon of 96 pixels each unit is
    // 2 pixels.
    painter.scale(pixels / 48.0, pixels / 48.0);
    // Head and legs around the body, as the stage draws a turtle facing up.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x66, 0x66, 0x66));
    painter.drawEllipse(QPointF(24, 7), 6, 6);
    // Legs and head come before the body, whose disc covers their inner parts: the head's centre
    // is 19 units from the body's, less than the radii 6 + 15.
    for (QPointF leg : {QPointF(12, 14), QPointF(36, 14), QPointF(15, 38), QPointF(33, 38)})
        painter.drawEllipse(leg, 5, 5);
    painter.setBrush(QColor(0xFF, 0x33, 0x66));
    painter.drawEllipse(QPointF(24, 26), 15, 15);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(QPointF(19, 21), 5, 4);
    return result;
}

// The comparison is exact, so "Blue" or an empty text gives the red body too.
Image turtle_image(const std::string& color) {
    if (color == "blue") return Image::turtle_blue;
    if (color == "green") return Image::turtle_green;
    return Image::turtle_red;
}

}  // namespace plovix::resources

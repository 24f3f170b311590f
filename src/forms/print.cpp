#include "forms/print.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "common/constants.h"
#include "program/chains.h"
#include "program/program.h"
#include "program/spoken.h"

namespace plovix {

namespace {

using program::Id;
using program::Tile;

// Points: the painter is scaled to 72 units an inch on every device, and fonts are sized in
// those units (pixel sizes), so that a printer's resolution changes nothing.
constexpr double kMargin = 36;
constexpr double kHeaderHeight = 28;
constexpr double kFooterHeight = 18;
constexpr double kIndent = 18;

int depth_of(const program::Program& program, const Tile& tile) {
    int depth = 0;
    for (const Tile* t = &tile; t && t->box_in; t = program.tile(t->box_in))
        ++depth;
    return depth;
}

void add_chain(const program::Program& program, Id head, std::vector<PrintedLine>& lines) {
    program::walk(program, head, [&](const Tile& tile) {
        lines.push_back({program::spoken_tile(program, tile), depth_of(program, tile)});
    });
}

QPageLayout layout(QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QRectF full_page(QPageLayout::Orientation orientation) {
    return QRectF(QPointF(0, 0), layout(orientation).fullRect(QPageLayout::Point).size());
}

// What the header and footer leave of a page.
QRectF text_area(const QRectF& page) {
    return page.adjusted(kMargin, kMargin + kHeaderHeight, -kMargin, -kMargin - kFooterHeight);
}

QRectF fitted(const QRectF& area, const QRectF& bounds) {
    const double scale = std::min(area.width() / bounds.width(), area.height() / bounds.height());
    const QSizeF size = bounds.size() * scale;
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// The header (the project's name and the date) and the footer, inside the page's margins;
// the area left between them.
QRectF frame_page(QPainter& painter, const QRectF& page, const PrintJob& job) {
    const QRectF inside = page.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    QFont heading = painter.font();
    heading.setPixelSize(12);
    painter.setFont(heading);
    painter.setPen(Qt::black);
    const QString title =
        job.title.isEmpty() ? QString::fromStdString(vocab::MSG("printUntitled")) : job.title;
    const QRectF top(inside.left(), inside.top(), inside.width(), kHeaderHeight);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignTop, title);
    painter.drawText(top, Qt::AlignRight | Qt::AlignTop, job.date);
    QFont small = heading;
    small.setPixelSize(8);
    painter.setFont(small);
    painter.drawText(QRectF(inside.left(), inside.bottom() - kFooterHeight, inside.width(), kFooterHeight),
                     Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Plovix"));
    return inside.adjusted(0, kHeaderHeight, 0, -kFooterHeight);
}

void drawing_page(QPainter& painter, const QRectF& page, const program::Program& program,
                  const PrintJob& job) {
    const QRectF area = frame_page(painter, page, job);
    const QRectF bounds = frame_bounds(program, job.frame);
    const double scale = std::min(area.width() / bounds.width(), area.height() / bounds.height());
    const QSizeF size = bounds.size() * scale;
    painter.save();
    painter.translate(area.center() - QPointF(size.width() / 2, size.height() / 2));
    painter.scale(scale, scale);
    painter.translate(-bounds.topLeft());
    painter.setClipRect(bounds);
    painter.fillRect(bounds, Qt::white);
    paint_drawing(painter, program, {1, true});
    painter.restore();
}

// The program as text, line after line, page after page.
void program_pages(QPagedPaintDevice& device, QPainter& painter, const QRectF& page,
                   const program::Program& program, const PrintJob& job, bool first_page) {
    QRectF area;
    double y = 0;
    auto next_page = [&] {
        if (!first_page) device.newPage();
        first_page = false;
        area = frame_page(painter, page, job);
        y = area.top();
    };
    next_page();
    QFont text = painter.font();
    text.setPixelSize(11);
    QFont heading = text;
    heading.setBold(true);
    for (const PrintedLine& line : program_lines(program)) {
        painter.setFont(line.depth < 0 ? heading : text);
        const QFontMetricsF metrics(painter.font());
        const double height = metrics.lineSpacing() * (line.depth < 0 ? 1.6 : 1.0);
        if (y + height > area.bottom()) next_page();
        const double left = area.left() + kIndent * std::max(0, line.depth + (line.depth < 0 ? 0 : 1));
        painter.drawText(QPointF(left, y + height - metrics.descent()), QString::fromStdString(line.text));
        y += height;
    }
}

}  // namespace

std::optional<Pages> parse_pages(const QString& name) {
    if (name == QLatin1String("drawing")) return Pages::drawing;
    if (name == QLatin1String("program")) return Pages::program;
    if (name == QLatin1String("both")) return Pages::both;
    return std::nullopt;
}

PrintJob file_print_job(const QString& file, Pages pages, Frame frame) {
    return {pages, frame, QFileInfo(file).completeBaseName(), QDate::currentDate().toString(Qt::ISODate)};
}

QString shown_title(const PrintJob& job) {
    return job.title.isEmpty() ? QString::fromStdString(vocab::MSG("printUntitled")) : job.title;
}

std::vector<PrintedLine> program_lines(const program::Program& program) {
    std::vector<PrintedLine> lines;
    for (const Id id : program.turtles) {
        const program::Turtle* turtle = program.turtle(id);
        if (!turtle || !turtle->sttile) continue;
        lines.push_back({program::spoken_turtle(program, *turtle), -1});
        add_chain(program, turtle->sttile, lines);
    }
    for (const auto& [number, module] : program.modules) {
        lines.push_back({program::fill(vocab::MSG("printModule"), {std::to_string(number)}), -1});
        add_chain(program, module, lines);
    }
    bool loose = false;
    for (const Id id : program.tiles) {
        const Tile* tile = program.tile(id);
        if (!tile || tile->tile_prev || tile->box_in || tile->command == Command::start ||
            tile->command == Command::module)
            continue;
        if (!loose) lines.push_back({vocab::MSG("printLoose"), -1});
        loose = true;
        add_chain(program, id, lines);
    }
    return lines;
}

QRectF drawing_place(const program::Program& program, const PrintJob& job) {
    return fitted(text_area(full_page(QPageLayout::Landscape)), frame_bounds(program, job.frame));
}

void print_pages(QPagedPaintDevice& device, const program::Program& program, const PrintJob& job,
                 bool choose_layout) {
    const bool drawing = job.pages != Pages::program, text = job.pages != Pages::drawing;
    // A4 for a PDF; a printer keeps the paper the child set up. The drawing's page is
    // landscape and the program's portrait on either.
    const auto turn = [&](QPageLayout::Orientation orientation) {
        QPageLayout paper = choose_layout ? layout(orientation) : device.pageLayout();
        paper.setOrientation(orientation);
        device.setPageLayout(paper);
    };
    turn(drawing ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter(&device);
    // Points on every device, whatever its own resolution.
    const double points = device.logicalDpiX() / 72.0;
    painter.scale(points, points);
    const auto page = [&] {
        return QRectF(QPointF(0, 0), device.pageLayout().fullRect(QPageLayout::Point).size());
    };
    if (drawing) drawing_page(painter, page(), program, job);
    if (text) {
        if (drawing) {
            turn(QPageLayout::Portrait);
            device.newPage();
        }
        program_pages(device, painter, page(), program, job, true);
    }
}

QByteArray pdf_bytes(const program::Program& program, const PrintJob& job) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("Plovix"));
        writer.setTitle(job.title.isEmpty() ? QString::fromStdString(vocab::MSG("printUntitled"))
                                            : job.title);
        print_pages(writer, program, job);
    }
    return bytes;
}

project::Status export_pdf(const program::Program& program, const QString& path, const PrintJob& job,
                           project::FileSink& sink, const project::WriteRules& rules) {
    const QByteArray bytes = pdf_bytes(program, job);
    return sink.write(path, project::view(bytes), rules);
}

}  // namespace plovix

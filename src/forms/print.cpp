/*
 * Lays the project out on pages and paints them on a printer or a PDF writer. print_pages turns
 * the paper, scales the painter to points and paints the drawing's page, then the program's. For
 * the program, sections gives the reading order, ProgramLayout turns it into PaperPieces with page
 * numbers and rectangles, and program_pages paints those in order, framing each page as it is
 * reached. Layout and painting must agree on the text area and the fonts, which is why they share
 * the constants, text_font and line_height. pdf_bytes runs the same path into memory, and
 * export_pdf passes the bytes to a sink.
 */
#include "forms/print.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "common/constants.h"
#include "forms/chain_pictures.h"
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

// Counts the steps outwards through box_in: 0 for a tile in no box, 2 for one in a box within a
// box.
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

// The margins are zero because the code insets by kMargin itself, measuring from the paper's edge.
QPageLayout layout(QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QRectF full_page(QPageLayout::Orientation orientation) {
    return QRectF(QPointF(0, 0), layout(orientation).fullRect(QPageLayout::Point).size());
}

// What the header and footer leave of a page.
QRectF text_area(const QRectF& page) {
    // Must stay equal to what frame_page returns, since pieces are placed by this rectangle and
    // painted on pages framed by that one. A4 portrait, 595 by 842 points, leaves 523 by 724.
    return page.adjusted(kMargin, kMargin + kHeaderHeight, -kMargin, -kMargin - kFooterHeight);
}

// The largest rectangle of the bounds' proportions that fits, centred. Bounds of 1400 by 400 in an
// area of 700 by 400 get the scale min(0.5, 1) = 0.5, so 700 by 200 with 100 free above and below.
// Both sides of bounds are divisors and must not be 0.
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
    const QRectF top(inside.left(), inside.top(), inside.width(), kHeaderHeight);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignTop, shown_title(job));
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
    const QRectF bounds = frame_bounds(program, job.frame);
    const QRectF place = fitted(frame_page(painter, page, job), bounds);
    // One scale serves both directions because fitted kept the proportions.
    const double scale = place.width() / bounds.width();
    painter.save();
    // Read from the last call to the first: the frame's corner moves to the origin, is scaled,
    // then moves to its place on the page.
    painter.translate(place.topLeft());
    painter.scale(scale, scale);
    painter.translate(-bounds.topLeft());
    // Keeps whatever lies outside the frame from spilling over the header, the footer and the
    // margins.
    painter.setClipRect(bounds);
    painter.fillRect(bounds, Qt::white);
    paint_drawing(painter, program, {1, true});
    painter.restore();
}

constexpr double kTextSize = 11;
constexpr double kMarkSize = 9;
constexpr double kGap = 6;

QFont text_font(bool bold, double size = kTextSize) {
    QFont font;
    font.setPixelSize(static_cast<int>(size));
    font.setBold(bold);
    return font;
}

// The height a piece takes on the page. It is measured with the fonts paint_piece uses, so a
// change of font there must be made here too.
double line_height(PaperPiece::Kind kind) {
    switch (kind) {
        case PaperPiece::Kind::heading:
            // The extra 0.6 of a line ends up above the heading, because paint_piece sets text on
            // the bottom of its rectangle.
            return QFontMetricsF(text_font(true)).lineSpacing() * 1.6;
        case PaperPiece::Kind::continued:
            return QFontMetricsF(text_font(false, kMarkSize)).lineSpacing();
        default:
            return QFontMetricsF(text_font(false)).lineSpacing();
    }
}

// The parts of the program, in reading order: each with its heading and its chains' heads.
struct Section {
    std::string heading;
    std::vector<Id> heads;
};

// The one source of reading order, for both program_lines and program_pieces, so the text and the
// printed pages list the same parts.
std::vector<Section> sections(const program::Program& program) {
    std::vector<Section> parts;
    for (const Id id : program.turtles) {
        const program::Turtle* turtle = program.turtle(id);
        // A turtle without a start tile has no program to show and gets no heading.
        if (turtle && turtle->sttile)
            parts.push_back({program::spoken_turtle(program, *turtle), {turtle->sttile}});
    }
    for (const auto& [number, module] : program.modules)
        parts.push_back({program::fill(vocab::MSG("printModule"), {std::to_string(number)}), {module}});
    Section loose{vocab::MSG("printLoose"), {}};
    for (const Id id : program.tiles) {
        const Tile* tile = program.tile(id);
        // A chain is listed by its first outermost tile; tiles after it or in its boxes are
        // reached by walking from there. Start and module tiles are left out because they head the
        // parts above.
        if (tile && !tile->tile_prev && !tile->box_in && tile->command != Command::start &&
            tile->command != Command::module)
            loose.heads.push_back(id);
    }
    if (!loose.heads.empty()) parts.push_back(std::move(loose));
    return parts;
}

// Places the program's pieces one under the other, page after page.
class ProgramLayout {
public:
    ProgramLayout(ChainPictures& pictures, const QRectF& area) : m_pictures(pictures), m_area(area) {
        m_y = area.top();
    }

    void heading(const std::string& text) {
        // Kept so that picture can repeat it at the top of a page where a chain goes on.
        m_heading = QString::fromStdString(text);
        // A heading stays with what it heads: it never ends a page.
        const double height = line_height(PaperPiece::Kind::heading);
        // Room is asked for the heading and three lines of text; with less, the heading moves to
        // the next page.
        if (m_y + height + 3 * line_height(PaperPiece::Kind::line) > m_area.bottom()) new_page();
        add(PaperPiece::Kind::heading, m_heading, height);
    }

    void line(const PrintedLine& line) {
        const double height = line_height(PaperPiece::Kind::line);
        if (m_y + height > m_area.bottom()) new_page();
        add(PaperPiece::Kind::line, QString::fromStdString(line.text), height, line.depth);
    }

    // Stops at the bottom of the area, so a gap neither starts a page nor carries over to the next
    // one.
    void gap() { m_y = std::min(m_area.bottom(), m_y + kGap); }

    // The chain's picture, in as many parts as pages need, each ending at a cut.
    void picture(Id head) {
        // Drawn before its bounds and cuts are asked for. paint_piece later paints from the same
        // ChainPictures, which it may not change.
        m_pictures.draw(head);
        const QRectF bounds = m_pictures.bounds(head);
        // Nothing to show, and the width is a divisor below.
        if (bounds.isEmpty()) return;
        const double caption = ChainPictures::caption_height();
        // Fits the page's width unless that makes captions smaller than 9 points or larger than
        // 11. With a caption height of 12, say, the scale stays within 0.75 and 0.917: on 523
        // points, a chain 600 wide gets 0.872, and one 1000 wide gets 0.75 rather than 0.523.
        const double scale =
            std::clamp(m_area.width() / bounds.width(), kMinCaption / caption, kMaxCaption / caption);
        const std::vector<double> cuts = m_pictures.cuts(head);
        const double mark = line_height(PaperPiece::Kind::continued);
        double top = bounds.top();
        while (true) {
            // Compared in the picture's own units. The last part needs no mark under it, so it may
            // use the full height left.
            if (bounds.bottom() - top <= (m_area.bottom() - m_y) / scale) {
                slice(head, bounds, top, bounds.bottom(), scale);
                return;
            }
            // The height left once the mark below the slice has its place. It can be negative near
            // the foot of a page, and then no cut qualifies.
            const double room = (m_area.bottom() - m_y - mark) / scale;
            // Finds the last cut that fits; the cuts must be in ascending order. With top = 0,
            // room = 100 and cuts at 40, 80 and 120, this points at 120 and the one before it, 80,
            // is taken.
            auto after = std::upper_bound(cuts.begin(), cuts.end(), top + room);
            double cut = 0;
            // A cut at top itself, where the last slice ended, would give an empty slice and no
            // progress; the 0.5 also absorbs rounding.
            if (after != cuts.begin() && *std::prev(after) > top + 0.5) {
                cut = *std::prev(after);
            } else if (!fresh()) {
                new_page();  // not one row fits below what the page holds already
                continue;
            } else {
                // At least one unit is taken, so the loop moves on even when the page has no room.
                cut = top + std::max(room, 1.0);  // a row higher than a page: it ends where the page does
            }
            slice(head, bounds, top, cut, scale);
            // One mark closes this page and another, with the heading, opens the next, so each
            // page makes sense by itself.
            add(PaperPiece::Kind::continued, QString::fromStdString(vocab::MSG("printContinued")), mark);
            new_page();
            add(PaperPiece::Kind::continued,
                m_heading + QLatin1Char(' ') + QString::fromStdString(vocab::MSG("printContinued")), mark);
            // The next slice begins exactly where this one ended: nothing is repeated or lost.
            top = cut;
        }
    }

    std::vector<PaperPiece> pieces;

private:
    static constexpr double kMinCaption = 9;   // points: a caption is never smaller on paper
    static constexpr double kMaxCaption = 11;  // nor larger than reading needs

    // A page that holds just the mark at its top still counts as fresh. Otherwise a row higher
    // than a page would be pushed on once more and leave a page with nothing but the mark.
    bool fresh() const { return m_y <= m_area.top() + line_height(PaperPiece::Kind::continued) + 0.5; }

    void new_page() {
        ++m_page;
        m_y = m_area.top();
    }

    // Places a piece across the full width and moves down by its height. It does not check for
    // room: the callers do that first.
    void add(PaperPiece::Kind kind, const QString& text, double height, int depth = 0) {
        PaperPiece piece;
        piece.kind = kind;
        piece.page = m_page;
        piece.at = QRectF(m_area.left(), m_y, m_area.width(), height);
        piece.text = text;
        piece.depth = depth;
        pieces.push_back(std::move(piece));
        m_y += height;
    }

    void slice(Id head, const QRectF& bounds, double top, double bottom, double scale) {
        // Wider than the page even at the smallest caption: the right of it is left off.
        const double width = std::min(bounds.width(), m_area.width() / scale);
        PaperPiece piece;
        piece.kind = PaperPiece::Kind::picture;
        piece.page = m_page;
        piece.head = head;
        piece.slice = QRectF(bounds.left(), top, width, bottom - top);
        // The slice times the scale, from which paint_piece works the scale out again.
        piece.at = QRectF(m_area.left(), m_y, width * scale, (bottom - top) * scale);
        pieces.push_back(piece);
        m_y += piece.at.height();
    }

    ChainPictures& m_pictures;
    QRectF m_area;
    QString m_heading;
    int m_page = 0;
    // Where the next piece goes, in points from the page's top, not from the top of the area.
    double m_y = 0;
};

void paint_piece(QPainter& painter, const PaperPiece& piece, const ChainPictures& pictures) {
    using Kind = PaperPiece::Kind;
    if (piece.kind == Kind::picture) {
        painter.save();
        painter.translate(piece.at.topLeft());
        // at and slice have the same proportions, so the widths alone give back the layout's
        // scale.
        const double scale = piece.at.width() / piece.slice.width();
        painter.scale(scale, scale);
        painter.translate(-piece.slice.topLeft());
        pictures.paint(painter, piece.head, piece.slice);
        painter.restore();
        return;
    }
    const QFont font =
        piece.kind == Kind::continued ? text_font(false, kMarkSize) : text_font(piece.kind == Kind::heading);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font);
    // Text stands on the bottom of its rectangle, with room for the descenders.
    const double baseline = piece.at.bottom() - metrics.descent();
    if (piece.kind == Kind::continued) {
        painter.drawText(piece.at, Qt::AlignRight | Qt::AlignVCenter, piece.text);
        return;
    }
    // Lines stand one step in from their heading and one more for each box: depth 0 gives 18
    // points, depth 2 gives 54.
    const double left = piece.at.left() + (piece.kind == Kind::line ? kIndent * (piece.depth + 1) : 0);
    painter.drawText(QPointF(left, baseline), piece.text);
}

// The program's pages: each part's heading, the picture of each of its chains and, under
// each, the chain as a screen reader says it.
// The device stands on a new page of its own already.
void program_pages(QPagedPaintDevice& device, QPainter& painter, const QRectF& page,
                   const program::Program& program, const PrintJob& job) {
    ChainPictures pictures(program);
    // The last page framed. It starts at -1 so that page 0 is framed without newPage, as the
    // device already stands on it.
    int shown = -1;
    for (const PaperPiece& piece : program_pieces(program, pictures, page.size())) {
        // A loop rather than a single step, so that shown keeps pace with the layout's page
        // numbers even if one of them held no piece.
        while (shown < piece.page) {
            if (shown >= 0) device.newPage();
            frame_page(painter, page, job);
            ++shown;
        }
        paint_piece(painter, piece, pictures);
    }
    if (shown < 0) frame_page(painter, page, job);  // a program with no tiles: one page that says whose
}

}  // namespace

// The match is exact, capitals included; any other name gives nothing, and the caller decides what
// that means.
std::optional<Pages> parse_pages(const QString& name) {
    if (name == QLatin1String("drawing")) return Pages::drawing;
    if (name == QLatin1String("program")) return Pages::program;
    if (name == QLatin1String("both")) return Pages::both;
    return std::nullopt;
}

PrintJob file_print_job(const QString& file, Pages pages, Frame frame) {
    // completeBaseName drops just the last suffix, so a name with dots in it keeps the rest.
    return {pages, frame, QFileInfo(file).completeBaseName(), QDate::currentDate().toString(Qt::ISODate)};
}

QString shown_title(const PrintJob& job) {
    return job.title.isEmpty() ? QString::fromStdString(vocab::MSG("printUntitled")) : job.title;
}

std::vector<PrintedLine> program_lines(const program::Program& program) {
    std::vector<PrintedLine> lines;
    for (const Section& section : sections(program)) {
        lines.push_back({section.heading, -1});
        for (const Id head : section.heads)
            add_chain(program, head, lines);
    }
    return lines;
}

// Pages count from 0 at the program's first page, whether or not a drawing's page comes before it.
// Each chain's lines follow its picture, with a gap after each.
std::vector<PaperPiece> program_pieces(const program::Program& program, ChainPictures& pictures,
                                       const QSizeF& page) {
    ProgramLayout layout(pictures, text_area(QRectF(QPointF(0, 0), page)));
    for (const Section& section : sections(program)) {
        layout.heading(section.heading);
        for (const Id head : section.heads) {
            layout.picture(head);
            layout.gap();
            std::vector<PrintedLine> lines;
            add_chain(program, head, lines);
            for (const PrintedLine& line : lines)
                layout.line(line);
            layout.gap();
        }
    }
    // pieces is a member, not a local, so without the move the whole list would be copied.
    return std::move(layout.pieces);
}

QRectF drawing_place(const program::Program& program, const PrintJob& job) {
    // Worked out for A4 landscape; drawing_page fits the drawing to the page the device really
    // has.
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
    // Set before the painter begins, so that the first page already has its orientation.
    turn(drawing ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter(&device);
    // Points on every device, whatever its own resolution.
    const double points = device.logicalDpiX() / 72.0;
    painter.scale(points, points);
    // Asked anew for each part, because the page's width and height change places when the paper
    // is turned.
    const auto page = [&] {
        return QRectF(QPointF(0, 0), device.pageLayout().fullRect(QPageLayout::Point).size());
    };
    if (drawing) drawing_page(painter, page(), program, job);
    if (text) {
        if (drawing) {
            // The paper is turned before newPage, so that the new page begins as portrait;
            // program_pages then counts on standing on it.
            turn(QPageLayout::Portrait);
            device.newPage();
        }
        program_pages(device, painter, page(), program, job);
    }
}

QByteArray pdf_bytes(const program::Program& program, const PrintJob& job) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block, so it is gone before the bytes are returned.
        QPdfWriter writer(&buffer);
        // At 72 dots an inch one device unit is one point, so print_pages scales by 1.
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("Plovix"));
        writer.setTitle(shown_title(job));
        print_pages(writer, program, job);
    }
    return bytes;
}

project::Status export_pdf(const program::Program& program, const QString& path, const PrintJob& job,
                           project::FileSink& sink, const project::WriteRules& rules) {
    // The PDF is complete in memory before the sink is called, and goes to it in a single write.
    const QByteArray bytes = pdf_bytes(program, job);
    return sink.write(path, project::view(bytes), rules);
}

}  // namespace plovix

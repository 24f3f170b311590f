#pragma once

// The project on paper: a page of the drawing, then pages of the program, each chain drawn as
// the stage draws it with its text under it (what a screen reader says), which a child can
// read and a teacher can search, for a printer or a PDF file. Needs no window: a class's
// files are printed from the command line as from the File menu.

#include <QByteArray>
#include <QPagedPaintDevice>
#include <QRectF>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "forms/export.h"
#include "platform/dialogs.h"
#include "program/tile.h"
#include "project/file_io.h"

namespace plovix {

namespace program {
class Program;
}
class ChainPictures;

using platform::Pages;

struct PrintJob {
    Pages pages = Pages::both;
    Frame frame = Frame::drawing;
    QString title;  // the project's name; empty for one never saved
    QString date;   // as the header shows it
};

/// The pages a command line's `--pages` names ("drawing", "program", "both"), if any.
std::optional<Pages> parse_pages(const QString& name);
/// The job for a project file on the command line: its name in the header, dated today.
PrintJob file_print_job(const QString& file, Pages pages, Frame frame);
/// The name the header shows: the job's title, or "Untitled" in the child's language.
QString shown_title(const PrintJob& job);

/// The program as lines of text, as a screen reader says each tile, in reading order: each
/// turtle's program from its start tile, then the modules by number, then the chains joined
/// to neither. `depth` is how many boxes hold the tile; a heading line has depth -1.
struct PrintedLine {
    std::string text;
    int depth = 0;
};
std::vector<PrintedLine> program_lines(const program::Program& program);

/// One thing placed on a program page: a part's heading, a slice of a chain's picture, a
/// line of its text, or the mark that a picture goes on over the page.
struct PaperPiece {
    enum class Kind { heading, picture, line, continued };
    Kind kind = Kind::line;
    int page = 0;          // from the program's first page
    QRectF at;             // points from the page's top left
    QString text;          // all but a picture
    int depth = 0;         // a line's
    program::Id head = 0;  // a picture's chain, and the part of it shown (stage coordinates)
    QRectF slice;
};
/// The program's pages laid out on portrait pages of `page` (points): each part under its
/// heading, each chain's picture (drawn by `pictures`) with its captions at least 9 points
/// high, cut between pages only where `pictures` allows, and under it the chain's lines.
std::vector<PaperPiece> program_pieces(const program::Program& program, ChainPictures& pictures,
                                       const QSizeF& page);

/// Where the drawing stands on its page, in points from the page's top left: the frame fitted
/// inside the margins, the header and the footer, its proportions kept, centred.
QRectF drawing_place(const program::Program& program, const PrintJob& job);

/// Lays the job's pages out on `device` (a printer or a PDF writer), from its first page, the
/// drawing's page landscape and the program's portrait: on A4, or, when `choose_layout` is
/// false, on the paper the device was set to (a printer the child set up).
void print_pages(QPagedPaintDevice& device, const program::Program& program, const PrintJob& job,
                 bool choose_layout = true);
/// The job as the bytes of a PDF file.
QByteArray pdf_bytes(const program::Program& program, const PrintJob& job);
/// Writes the job as a PDF file through `sink`, whole or not at all.
project::Status export_pdf(const program::Program& program, const QString& path, const PrintJob& job,
                           project::FileSink& sink = project::file_system(),
                           const project::WriteRules& rules = {});

}  // namespace plovix

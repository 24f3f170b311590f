// The project on paper: PDF pages read back with poppler's tools, as a teacher's reader
// would show them.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/constants.h"
#include "forms/chain_pictures.h"
#include "forms/export.h"
#include "forms/print.h"
#include "menus/main_menu.h"
#include "program/chains.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

// Builds small projects, writes them to PDF and reads the pages back with pdfinfo, pdftotext and
// pdftoppm, which must be installed where the tests run. The checks go from page sizes through
// pixels and the order of the text lines to the layout pieces that are computed before anything is
// written. The last test goes through the menu, with the fixture's dialogs filled beforehand with
// the choices and file names the menu will ask for. Everything is written below a temporary
// directory that goes away with the fixture.
struct Print : StageFixture {
    QTemporaryDir dir;

    /// A turtle that draws a square with a stamp at each corner, and a module it calls.
    Id square() {
        const Id t = turtle(400, 300);
        const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"4"});
        // The innermost add puts move inside the repeat and the other two follow it there. Four
        // turns of 90 degrees make 360, which closes the square of side 40.
        add(add(add(box, Command::move, {"40"}, true), Command::stamp, {"blue"}), Command::right, {"90"});
        return t;
    }
    QString pdf(const PrintJob& job) {
        // The name is the same for each call, so a test must read one PDF before it asks for the
        // next.
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        EXPECT_TRUE(export_pdf(program(), path, job));
        return path;
    }
    static QString tool(const QString& name, const QStringList& args) {
        QProcess process;
        process.start(name, args);
        // Fails both when the tool cannot be started and when it takes longer than 30 seconds; the
        // caller then works with whatever output there is.
        EXPECT_TRUE(process.waitForFinished(30000)) << name.toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    /// Each page's width and height in points.
    static std::vector<QSize> pages(const QString& path) {
        std::vector<QSize> sizes;
        // With a page range pdfinfo prints a numbered size line for each page, the form the
        // pattern below looks for.
        const QString info = tool(QStringLiteral("pdfinfo"), {"-f", "1", "-l", "999", path});
        static const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"));
        for (auto it = size.globalMatch(info); it.hasNext();) {
            const auto match = it.next();
            // Rounded to whole points to match the constants: A4 is about 595.28 by 841.89 and
            // becomes 595 by 842.
            sizes.emplace_back(qRound(match.captured(1).toDouble()), qRound(match.captured(2).toDouble()));
        }
        return sizes;
    }
    /// The text of the PDF's pages, line by line, without blank lines.
    static QStringList text(const QString& path) {
        QStringList lines = tool(QStringLiteral("pdftotext"), {path, "-"}).split('\n');
        // Trimming comes before the removal so that lines of mere spaces count as blank. It also
        // takes off the form feed pdftotext puts between pages, which would otherwise stick to a
        // page's first line and spoil exact matches.
        for (QString& line : lines)
            line = line.trimmed();
        lines.removeAll(QString());
        return lines;
    }
};

// A4 in whole points, lying and standing.
const QSize kLandscape(842, 595), kPortrait(595, 842);

}  // namespace

TEST_F(Print, ThePagesHoldWhatWasChosen) {
    // The turtle has to run first, or there would be no drawing for the pages that show it.
    run(square());
    struct Case {
        Pages pages;
        std::vector<QSize> sizes;
    };
    for (const Case& c : {Case{Pages::both, {kLandscape, kPortrait}}, Case{Pages::drawing, {kLandscape}},
                          Case{Pages::program, {kPortrait}}}) {
        const QString path =
            pdf({c.pages, Frame::drawing, QStringLiteral("square"), QStringLiteral("2026-12-18")});
        EXPECT_EQ(pages(path), c.sizes) << static_cast<int>(c.pages);
        const QStringList lines = text(path);
        // The header on every page; the text is text, not a picture of it.
        EXPECT_EQ(lines.count(QStringLiteral("Plovix")), static_cast<int>(c.sizes.size()));
        // The name may share a line with other words, so it is searched for within the joined
        // text; the count above needs whole lines.
        EXPECT_TRUE(lines.join(' ').contains(QStringLiteral("square"))) << lines.join('|').toStdString();
    }
}

TEST_F(Print, TheDrawingPageIsTheExportedPicture) {
    run(square());
    for (const Frame frame : {Frame::drawing, Frame::stage}) {
        const PrintJob job{Pages::drawing, frame, {}, {}};
        const QString path = pdf(job);
        // Rendered back at 2 pixels a point, the drawing's place beside the PNG export
        // scaled to the same size.
        tool(QStringLiteral("pdftoppm"), {"-r", "144", "-png", "-singlefile", path, dir.filePath("page")});
        const QImage page = QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(page.isNull());
        const QRectF place = drawing_place(program(), job);
        // A point is 1/72 inch, so at 144 dpi each point is 2 pixels: a place 36 points from the
        // left starts at pixel 72.
        const QRect target(qRound(place.x() * 2), qRound(place.y() * 2), qRound(place.width() * 2),
                           qRound(place.height() * 2));
        const QImage printed = page.copy(target);
        // Exported at scale 4 and then reduced to exactly the target's size, even if rounding
        // bends the proportions a little, so that both pictures can be read at the same x and y.
        const QImage exported = drawing_image(program(), 4, frame)
                                    .convertToFormat(QImage::Format_RGB32)
                                    .scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Both sums run over the three colour channels, from 0 to 765 a pixel. Ink is the distance
        // from white: a white pixel adds 0, a black one 765, a pure red one 510.
        double difference = 0, ink = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                const QRgb a = printed.pixel(x, y), b = exported.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b));
                ink += 765 - qRed(b) - qGreen(b) - qBlue(b);
            }
        // Edges smoothed one way or the other, nothing more: far less than the ink itself.
        EXPECT_LT(difference, 0.25 * ink) << static_cast<int>(frame);
        EXPECT_GT(ink, 0);
    }
}

TEST_F(Print, TheProgramPagesReadAsAScreenReaderSpeaks) {
    square();
    // A free chain long enough for a second page.
    Id loose = add(0, Command::move, {"1"}, false, 700, 40);
    // Each tile has its own number, so a line lost or out of place cannot be mistaken for its
    // neighbour.
    for (int i = 2; i <= 70; ++i)
        loose = add(loose, Command::move, {std::to_string(i)});
    for (const char* language : {"en", "jp"}) {
        vocab::switch_language(language);
        // Computed after the switch, because the lines are in the current language.
        const std::vector<PrintedLine> expected = program_lines(program());
        ASSERT_GT(expected.size(), 70u);
        EXPECT_EQ(expected.front().depth, -1);
        const QString path = pdf({Pages::program, Frame::drawing, {}, {}});
        const std::size_t count = pages(path).size();
        EXPECT_GE(count, 2u);
        // Every line in order, each once, the header's name on every page.
        const QStringList lines = text(path);
        // The search starts just after the last match, which enforces the order and makes a
        // repeated text turn up once for each time it is expected. A missing line gives -1, which
        // is below at and fails as well.
        int at = 0;
        for (const PrintedLine& line : expected) {
            const int found = lines.indexOf(QString::fromStdString(line.text), at);
            ASSERT_GE(found, at) << language << ": " << line.text;
            at = found + 1;
        }
        // The job has no name, so the header falls back to this text, once on each page.
        EXPECT_EQ(lines.count(QString::fromStdString(vocab::MSG("printUntitled"))), static_cast<int>(count));
    }
    // The language is shared by the whole program, so it is set back for the tests that follow.
    vocab::switch_language("en");
}

TEST_F(Print, AChainLongerThanAPageGoesOnAtATileBoundary) {
    // Thirty tiles, a box of forty (taller than a page on its own), thirty more.
    const Id t = turtle(400, 300);
    Id last = start_of(t);
    for (int i = 0; i < 30; ++i)
        last = add(last, Command::move, {"10"});
    const Id box = add(last, Command::repeat, {"2"});
    Id inner = add(box, Command::right, {"1"}, true);
    for (int i = 0; i < 39; ++i)
        inner = add(inner, Command::right, {"1"});
    // Back to the box itself, so that the next tiles follow it instead of going on inside it.
    last = box;
    for (int i = 0; i < 30; ++i)
        last = add(last, Command::move, {"10"});
    const Id head = start_of(t);
    ChainPictures pictures(program());
    const QSizeF a4(595, 842);
    // Only the layout is computed here; the PDF is written at the end of the test.
    const std::vector<PaperPiece> pieces = program_pieces(program(), pictures, a4);
    std::vector<PaperPiece> slices;
    int continued = 0;
    for (const PaperPiece& piece : pieces) {
        if (piece.kind == PaperPiece::Kind::picture && piece.head == head) slices.push_back(piece);
        // The comparison adds 1 for a piece of this kind and 0 for others. Each break needs two of
        // them, so three slices have two breaks and four such pieces.
        continued += piece.kind == PaperPiece::Kind::continued;
        EXPECT_GE(piece.at.top(), 36) << "below the margin";
        // 36 is the margin and 18 the footer's height: on a page of 842 points nothing may reach
        // below 788. The tiny allowance absorbs rounding.
        EXPECT_LE(piece.at.bottom(), a4.height() - 36 - 18 + 1e-9) << "above the footer";
    }
    // Stops the test here if there are too few slices, since the lines below read the first and
    // the last.
    ASSERT_GE(slices.size(), 3u);
    EXPECT_EQ(continued, 2 * static_cast<int>(slices.size() - 1));
    const std::vector<double> cuts = pictures.cuts(head);
    const QRectF whole = pictures.bounds(head);
    // Together with the check that each slice starts where the one before ends, the two outer
    // edges prove that no part of the chain is lost or printed twice.
    EXPECT_DOUBLE_EQ(slices.front().slice.top(), whole.top());
    EXPECT_DOUBLE_EQ(slices.back().slice.bottom(), whole.bottom());
    for (std::size_t i = 0; i < slices.size(); ++i) {
        // In a piece, slice is the part of the chain's picture and at is its place on the paper.
        // The ratio of their heights is the print scale: 1000 units placed 500 points high are
        // halved.
        const PaperPiece& s = slices[i];
        EXPECT_EQ(s.page, slices.front().page + static_cast<int>(i)) << "one part on each page";
        // The captions are at least 9 points high.
        EXPECT_GE(s.at.height() / s.slice.height() * ChainPictures::caption_height(), 9 - 1e-9);
        // The last slice has no successor to compare with.
        if (i + 1 == slices.size()) break;
        const double cut = s.slice.bottom();
        EXPECT_DOUBLE_EQ(slices[i + 1].slice.top(), cut);
        // Compared exactly, so the layout has to use a value from cuts() as it is, not one
        // computed anew.
        EXPECT_TRUE(std::find(cuts.begin(), cuts.end(), cut) != cuts.end()) << cut;
        // At a tile's top, through no tile but the box's side bar.
        bool at_top = false;
        for (const Id id : program::make_movelist(program(), head)) {
            const program::Tile& tile = *program().tile(id);
            at_top = at_top || tile.y == cut;
            if (id != box) {
                // Strict on both sides, so a cut along an edge is allowed: for a tile at 100 with
                // height 20, 100 and 120 pass and 110 fails. The box is exempt because it is
                // taller than a page.
                EXPECT_FALSE(tile.y < cut && cut < tile.y + tile.height) << "tile " << id << " cut";
            }
        }
        EXPECT_TRUE(at_top) << cut;
    }
    const program::Tile& b = *program().tile(box);
    // The first slice is left out because it starts at the chain's top; one of the others has to
    // start strictly inside the box.
    EXPECT_TRUE(std::any_of(slices.begin() + 1, slices.end(), [&](const PaperPiece& s) {
        return b.y < s.slice.top() && s.slice.top() < b.y + b.height;
    })) << "the box itself goes on over a page";
    EXPECT_TRUE(text(pdf({Pages::program, Frame::drawing, {}, {}})).contains(QStringLiteral("(continued)")));
}

TEST_F(Print, TheFileMenuPrintsPreviewsAndWritesAPdfInBothLanguages) {
    run(square());
    for (const char* language : {"en", "jp"}) {
        // changeLang switches to the other language, so it is called only when the wanted one is
        // not current.
        if (vocab::current_language() != language) menu().changeLang();
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        dialogs.printer_file = printed;
        // Cancelled at the choice, then at the print dialog: nothing printed.
        menu().print_file();
        dialogs.papers.push_back(platform::PaperChoice{Pages::both, false});
        menu().print_file();
        EXPECT_FALSE(QFile::exists(printed));
        ASSERT_GE(dialogs.asked.size(), 2u);
        EXPECT_EQ(dialogs.asked.back(), vocab::MSG("printTitle") + "|" + vocab::MSG("paperDrawing") + "|" +
                                            vocab::MSG("paperProgram") + "|" + vocab::MSG("paperBoth"));
        // No printer: the child is told so, and may stop there or go on to save a file.
        dialogs.print = true;
        dialogs.printers = false;
        dialogs.papers.push_back(platform::PaperChoice{Pages::both, true});
        menu().print_file();
        EXPECT_EQ(dialogs.asked.back(), vocab::MSG("printTitle") + "|" + vocab::MSG("printNone"));
        // No answer was queued for the question, and nothing is printed. With the yes pushed
        // below, the same call goes on.
        EXPECT_FALSE(QFile::exists(printed));
        // Printed: the drawing's page and the program's.
        dialogs.answers.push_back(platform::Answer::yes);
        dialogs.papers.push_back(platform::PaperChoice{Pages::both, true});
        menu().print_file();
        // Set back only now: the print above had to run with no printer, on the strength of the
        // yes.
        dialogs.printers = true;
        const std::vector<QSize> sizes = pages(printed);
        ASSERT_EQ(sizes.size(), 2u);
        EXPECT_GT(sizes[0].width(), sizes[0].height()) << "the drawing's page is landscape";
        EXPECT_LT(sizes[1].width(), sizes[1].height()) << "the program's is portrait";
        // Removed so that the preview's page count cannot come from this file, and so that the
        // next language starts without one.
        QFile::remove(printed);
        // In the next language the print dialog has to be cancelled again before it is accepted.
        dialogs.print = false;
        // The preview lays out what was chosen.
        dialogs.papers.push_back(platform::PaperChoice{Pages::program, false});
        menu().print_preview();
        // The counter runs on through both languages: 1 after English, 2 after Japanese.
        EXPECT_EQ(dialogs.previews, language == std::string("en") ? 1 : 2);
        EXPECT_EQ(pages(printed).size(), 1u);
        QFile::remove(printed);
        // A PDF where the child says, ".pdf" added; one that cannot be written says why.
        dialogs.papers.push_back(platform::PaperChoice{Pages::drawing, false});
        dialogs.files.push_back(dir.filePath(QStringLiteral("mine")).toStdString());
        menu().export_pdf_file();
        EXPECT_EQ(pages(dir.filePath(QStringLiteral("mine.pdf"))).size(), 1u);
        plovix::testing::FailingSink full;
        menu().files = &full;
        dialogs.papers.push_back(platform::PaperChoice{Pages::both, false});
        dialogs.files.push_back(dir.filePath(QStringLiteral("full.pdf")).toStdString());
        menu().export_pdf_file();
        // The menu holds a pointer to full, which ends with this round, so the real file system
        // must be put back before then.
        menu().files = &project::file_system();
        EXPECT_EQ(dialogs.asked.back(), vocab::MSG("exportPdfTitle") + "|" + vocab::MSG("pdfErr1"));
        EXPECT_NE(dialogs.details.back().find("full.pdf"), std::string::npos) << dialogs.details.back();
        EXPECT_EQ(menu().entry_text(9), vocab::MSG("printMenu") + "\tCtrl+P");
    }
    // The loop ends in Japanese; this goes back to English for the next test.
    menu().changeLang();
}

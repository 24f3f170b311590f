// The help that comes with the program and the examples to start from: every page's links
// and pictures resolve in both languages, F1 finds the page of the tile under the pointer,
// and every example opens, runs to its end and draws.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <set>

#include "forms/catalogue.h"
#include "forms/headless_run.h"
#include "menus/help_window.h"
#include "program/document.h"
#include "project/project_file.h"
#include "stage/tile_pictures.h"
#include "stage_fixture.h"
#include "views/font_measure.h"
#include "views/tile_view.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

// Pages and examples are read from the resources built into the program, under :/help and
// :/examples, so these tests see what the program itself would open.
struct Help : StageFixture {
    // Gives bare file names in sorted order: a directory walk promises no order, and the lists of
    // the two languages are compared as they come.
    static QStringList pages(const char* language) {
        QStringList names;
        QDirIterator it(QStringLiteral(":/help/%1").arg(QLatin1String(language)));
        while (it.hasNext())
            names << QFileInfo(it.next()).fileName();
        names.sort();
        return names;
    }
    // A file that cannot be opened reads as an empty string, so a caller notices it only through a
    // check on the content.
    static QString text(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Dereferences the window without a check, so the help must have been opened before this or
    // shown_page() is called.
    HelpWindow& window_shown() { return *menu().help_window; }
    QString shown_page() { return window_shown().browser->source().toString(); }
};

}  // namespace

TEST_F(Help, EveryLinkAndPictureResolvesAndEveryTileHasItsPageInBothLanguages) {
    const QStringList english = pages("en"), japanese = pages("ja");
    EXPECT_EQ(english, japanese) << "the same pages in both languages";
    EXPECT_TRUE(english.contains("index.html"));
    EXPECT_TRUE(english.contains("getting-started.html"));
    // The start tile is added to the palette's commands so that its page is checked along with
    // theirs.
    std::vector<Command> kinds = palette_commands();
    kinds.push_back(Command::start);
    // Captures what stands between the double quotes of a link or a picture; a reference in single
    // quotes would go unchecked.
    static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    for (const char* language : {"en", "ja"}) {
        for (Command kind : kinds) {
            const QString page = HelpWindow::tile_page(std::string(command_row(kind).name));
            EXPECT_TRUE(english.contains(page)) << language << " " << page.toStdString();
        }
        for (const QString& page : pages(language)) {
            SCOPED_TRACE(page.toStdString() + " (" + language + ")");
            const QString html = text(QStringLiteral(":/help/%1/%2").arg(QLatin1String(language), page));
            EXPECT_TRUE(html.contains("More on the web site") || html.contains("Webサイトでもっと見る"));
            for (auto match = reference.globalMatch(html); match.hasNext();) {
                // The scheme decides how a reference is checked. A plain http link matches none of
                // the named schemes, so the last branch would look for its path among the help
                // files. Only the path is looked up there, so the part after a # is not checked.
                const QUrl url(match.next().captured(1));
                if (url.scheme() == "https") {
                    EXPECT_TRUE(url.host().endsWith("plovix.org")) << url.toString().toStdString();
                } else if (url.scheme() == "tile") {
                    const auto command = command_named(url.path().toStdString());
                    // Ends the test on an unknown name, because the next line dereferences the
                    // command.
                    ASSERT_TRUE(command) << url.toString().toStdString();
                    EXPECT_FALSE(tile_picture(*command).isNull()) << url.toString().toStdString();
                } else if (url.scheme() == "example") {
                    EXPECT_TRUE(QFile::exists(":/examples/" + url.path() + ".plvx"))
                        << url.toString().toStdString();
                } else {
                    // Looked up in the page's own language folder, so a Japanese page needs its
                    // pages and pictures there even if the English folder has them.
                    EXPECT_TRUE(
                        QFile::exists(QStringLiteral(":/help/%1/").arg(QLatin1String(language)) + url.path()))
                        << url.toString().toStdString();
                }
            }
        }
    }
    // The tile's picture is the palette's own drawing: as wide as the template, in colour.
    const QImage forward = tile_picture(Command::move);
    EXPECT_EQ(forward.width(), 172);
    EXPECT_EQ(forward.pixelColor(150, 15), QColor("#9437FF"));
    // The start tile's picture holds its turtle and the whole tile, buttons and all: nothing
    // of the tile reaches its right edge.
    const QImage start = tile_picture(Command::start);
    EXPECT_GE(start.width(), 20 + 180);
    // Scans the whole last column: a tile cut off by the picture's edge would leave its own colour
    // in some row there.
    for (int y = 0; y < start.height(); ++y)
        EXPECT_NE(start.pixelColor(start.width() - 1, y), QColor("#FF6347")) << "cut at row " << y;
}

TEST_F(Help, F1OpensTheHelpInTheLanguageAndOverATileItsPage) {
    EXPECT_EQ(menu().about_menu->actions().front(), menu().help_action.data()) << "first in the Help menu";
    EXPECT_EQ(menu().help_action->shortcut(), QKeySequence(Qt::Key_F1));
    menu().help_action->trigger();  // the pointer is nowhere near the stage
    ASSERT_TRUE(menu().help_window);
    EXPECT_TRUE(window_shown().isVisible());
    EXPECT_EQ(window_shown().windowTitle(), "Plovix Help");
    EXPECT_EQ(shown_page(), "qrc:/help/en/index.html");

    // The templates in the palette answer too, not just the tiles placed on the stage.
    const program::Tile& forward = tile(template_of(Command::move));
    EXPECT_EQ(menu().help_page_at(forward.x + 5, forward.y + 5), "tile-move.html");
    const Id t = turtle(400, 300);
    // The repeat hangs under the start tile, so the two points below lie in one chain and must
    // still give two different pages.
    const Id box = add(start_of(t), Command::repeat, {"4"});
    EXPECT_EQ(menu().help_page_at(tile(box).x + 100, tile(box).y + 10), "tile-repeat.html");
    EXPECT_EQ(menu().help_page_at(tile(start_of(t)).x + 20, tile(start_of(t)).y + 10), "tile-start.html");
    EXPECT_EQ(menu().help_page_at(800, 500), "index.html") << "the empty stage";

    // Switches the program to Japanese. The title and the page must both follow when the help is
    // shown again.
    bar().menu_b8->press();
    menu().show_help(menu().help_page_at(tile(box).x + 100, tile(box).y + 10));
    EXPECT_EQ(window_shown().windowTitle(), "Plovixヘルプ");
    EXPECT_EQ(shown_page(), "qrc:/help/ja/tile-repeat.html");
    EXPECT_TRUE(window_shown().browser->toPlainText().contains("くりかえし"));
    // Switches back to English while the Japanese page stays open. The relative index.html below
    // then resolves to qrc:/help/ja/index.html: a link follows the folder of the page it is on,
    // not the language chosen now.
    bar().menu_b8->press();

    // Pages lead to each other; only the web site's link leaves, through the desktop's browser.
    window_shown().browser->anchorClicked(QUrl("index.html"));
    EXPECT_EQ(shown_page(), "qrc:/help/ja/index.html");
    // Checked before the web link is clicked, so that the single entry expected afterwards can
    // come only from that click.
    EXPECT_TRUE(browser.opened.empty());
    window_shown().browser->anchorClicked(QUrl("https://www.plovix.org/"));
    EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://www.plovix.org/"}));
}

TEST_F(Help, EveryExampleOpensRunsToItsEndAndDraws) {
    // The test triggers the eighth menu entry further down, so fewer than eight examples must end
    // it here.
    ASSERT_GE(MainMenu::examples().size(), 8u);
    ASSERT_EQ(menu().examples_menu->actions().size(), static_cast<int>(MainMenu::examples().size()));
    for (const auto& [name, key] : MainMenu::examples()) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral(":/examples/%1.plvx").arg(QLatin1String(name));
        const QString bytes = text(path);
        // Parsed from bytes and run without the window, in a program of its own, so that one
        // example cannot affect the next.
        const auto document = project::read_project_bytes(bytes.toStdString(), stage_catalogue());
        ASSERT_TRUE(document.ok()) << document.error().reason;
        FontMeasure measure;
        program::Program run(measure);
        program::rebuild(run, document.value());
        int errors = 0;
        // A run that hits the pass limit comes back as capped, so an example that loops without
        // end fails here instead of hanging the test. The callback counts each error a turtle
        // reports.
        EXPECT_FALSE(run_to_end(run, kDefaultMaxPasses, [&](const program::Turtle&, const std::string&) {
                         ++errors;
                     }).capped);
        EXPECT_EQ(errors, 0);
        std::size_t marks = 0;
        // Summed over all turtles, since an example may leave the drawing to one of several.
        for (program::Id id : run.turtles)
            marks += run.turtle(id)->penline->size();
        EXPECT_GE(marks, 20u);
        // The same file is the one installed beside the program.
        EXPECT_EQ(bytes,
                  text(QStringLiteral(PLOVIX_SOURCE_DIR "/examples/%1.plvx").arg(QLatin1String(name))));
    }
    // Opened from the menu: a new project, never saved, with no name.
    program().updateflg = false;
    // Index 7 exists because the two size checks at the top stop the test otherwise. The flag was
    // cleared just before, so finding it set below shows that opening an example marks the project
    // as changed.
    menu().examples_menu->actions().at(7)->trigger();
    EXPECT_FALSE(menu().filename);
    EXPECT_TRUE(program().updateflg);
    EXPECT_EQ(window.shown_title(), "*Plovix") << "unsaved";
    EXPECT_GT(program().tiles.size(), 5u);
    EXPECT_EQ(menu().examples_menu->actions().at(0)->text(), "A square");
    // The menu must change its title as soon as the language does. The second press restores
    // English.
    bar().menu_b8->press();
    EXPECT_EQ(menu().examples_menu->title(), "サンプル");
    bar().menu_b8->press();
}

TEST_F(Help, TheEnglishHelpSpellsColorAsTheTilesDo) {
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the label begins with these words.
    EXPECT_EQ(vocab::TILENAME.at("en").at("pendown").first.rfind("pen color", 0), 0u);
    for (const QString& page : pages("en"))
        EXPECT_FALSE(text(":/help/en/" + page).contains("colour", Qt::CaseInsensitive)) << page.toStdString();
}

TEST_F(Help, EveryExampleShowsItsWholeProgramAndDrawingOnTheStage) {
    // The stage of the window at its first size, right of the palette.
    const QRectF stage(201, 0, 1000 - 201, 620);
    for (const auto& [name, key] : MainMenu::examples()) {
        SCOPED_TRACE(name);
        // Opening the example before this one set the flag, so it is cleared to let each open
        // start with no unsaved changes.
        program().updateflg = false;
        menu().open_example(QString::fromLatin1(name));
        // Each chain as the stage draws it, with its boxes, captions, strips and caps.
        std::vector<QRectF> chains;
        for (Id id : program().tiles) {
            const program::Tile& t = tile(id);
            // Only the head of a chain passes. A tile with one before it, or the first one in a
            // box, is reached through its head and would otherwise be measured as a second chain
            // over the same place.
            if (t.tile_prev || t.box_in) continue;
            QRectF chain;
            for (Id member : program::make_movelist(program(), id)) {
                const platform::Box b = *canvas().bounding_box(view(member).tag());
                // United with an empty rectangle, the first tile's box comes out unchanged, so the
                // chain needs no special start.
                chain = chain.united(QRectF(QPointF(b.x1, b.y1), QPointF(b.x2, b.y2)));
            }
            EXPECT_TRUE(stage.contains(chain)) << "a chain at " << chain.x() << ", " << chain.y() << " to "
                                               << chain.right() << ", " << chain.bottom();
            // Only chains already measured are compared, so each pair is tested once and no chain
            // against itself.
            for (const QRectF& other : chains)
                EXPECT_FALSE(other.intersects(chain))
                    << "two chains overlap at " << chain.x() << ", " << chain.y();
            chains.push_back(chain);
        }
        // Run as Start All runs: the drawing stays on the stage and off the program.
        bar().all_start();
        // The pen stores are complete only when the run is over, so nothing may be read before
        // this returns.
        wait_for_run();
        QRectF drawing;
        for (Id id : program().turtles) {
            const PenStore& pen = *turtle_of(id).penline;
            for (std::size_t i = 0; i < pen.size(); ++i) {
                const auto n = pen.entry(i).numbers;
                // A line drawn leftwards or upwards gives a negative width or height. From (440,
                // 270) to (400, 300) the width is -40; normalized, the rectangle starts at x 400
                // and is 40 wide.
                drawing = drawing.united(QRectF(QPointF(n[0], n[1]), QPointF(n[2], n[3])).normalized());
            }
        }
        EXPECT_TRUE(stage.contains(drawing)) << "the drawing reaches " << drawing.x() << ", " << drawing.y()
                                             << " to " << drawing.right() << ", " << drawing.bottom();
        // Compares the drawing with the chains as they were measured before the run.
        for (const QRectF& chain : chains)
            EXPECT_FALSE(chain.intersects(drawing))
                << "the drawing covers the chain at " << chain.x() << ", " << chain.y();
    }
}

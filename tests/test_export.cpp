/*
 * Checks what leaves the program as a file: screenshots of the stage, the drawing as SVG or PNG,
 * and projects run without a window. A test builds a program on the stage, runs it where marks are
 * needed, and reads the written result back to compare it with the turtles' pen stores. File names
 * are queued in `dialogs.files` before the command that asks for them, and the messages shown are
 * collected in `dialogs.asked`. Files that tests write go to the fixture's temporary folder.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sstream>

#include "common/constants.h"
#include "forms/catalogue.h"
#include "forms/command_line.h"
#include "forms/export.h"
#include "menus/main_menu.h"
#include "menus/menu_bar.h"
#include "pads/pads.h"
#include "platform/x11_colors.h"
#include "project/project_file.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

struct Export : StageFixture {
    QTemporaryDir dir;
    QString path(const char* name) { return dir.filePath(name); }
    /// A turtle that draws a square with a stamp at each corner.
    Id square() {
        const Id t = turtle(400, 300);
        // add returns the new tile's id, so nested calls build a chain from the inside out:
        // pendown goes below the start tile, and repeat below pendown.
        const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"4"});
        // The `true` puts the move inside the repeat instead of below it; stamp and right then
        // follow the move in there. Four passes of 40 forward and a turn of 90 close the square.
        add(add(add(box, Command::move, {"40"}, true), Command::stamp, {"blue"}), Command::right, {"90"});
        return t;
    }
    // The marks of all turtles, in the program's turtle order and then in drawing order, as four
    // numbers and a value. The value of a line is its colour; that of a stamp starts with '*'.
    std::vector<std::pair<std::array<double, 4>, std::string>> marks() {
        std::vector<std::pair<std::array<double, 4>, std::string>> all;
        for (Id id : program().turtles) {
            const PenStore& pen = *turtle_of(id).penline;
            for (std::size_t i = 0; i < pen.size(); ++i)
                all.push_back({pen.entry(i).numbers, pen.entry(i).value});
        }
        return all;
    }
};

}  // namespace

TEST_F(Export, TheScreenshotProposesANameThatIsFree) {
    // A fixed clock makes the name predictable: 14 March 2026, 15:30:00 becomes 260314_153000.
    menu().clock = [] { return QDateTime(QDate(2026, 3, 14), QTime(15, 30, 0)); };
    qputenv("COMPUTERNAME", "PC01");
    EXPECT_EQ(menu().proposed_picture(),
              QDir::current().filePath("img_PC01_260314_153000.png").toStdString());
    // The environment belongs to the whole process, so the variable is removed again and cannot
    // colour the names of later tests.
    qunsetenv("COMPUTERNAME");
    // Once the project has a file name, the proposal is built from it: same folder, "img_" in
    // front, the space turned into an underscore, and no computer name or time.
    menu().filename = path("my drawing.plvx").toStdString();
    EXPECT_EQ(menu().proposed_picture(), path("img_my_drawing.png").toStdString());
    // An empty file is enough to make the name taken. The proposal then tries _1, and with that
    // taken too, _2.
    QFile(path("img_my_drawing.png")).open(QIODevice::WriteOnly);
    EXPECT_EQ(menu().proposed_picture(), path("img_my_drawing_1.png").toStdString());
    QFile(path("img_my_drawing_1.png")).open(QIODevice::WriteOnly);
    EXPECT_EQ(menu().proposed_picture(), path("img_my_drawing_2.png").toStdString());
    // The picture's own extension counts when looking for a free name: the .png files made above
    // do not stand in the way of an .svg.
    EXPECT_EQ(menu().proposed_picture("svg"), path("img_my_drawing.svg").toStdString());
}

TEST_F(Export, APictureIsWrittenWithItsExtensionOrAWarningSaysWhyNot) {
    square();
    struct Case {
        void (MainMenu::*command)();
        std::string chosen;   // typed in the dialog
        std::string written;  // the file that must exist afterwards, or "" for a warning
    };
    menu().filename = path("my.drawing.plvx").toStdString();
    // A dot in a name does not make an extension: ".drawing" and ".14 turtle" name no picture
    // type, so .png or .svg is appended. A known type such as .jpg is kept, and export_file also
    // accepts .png. A folder that does not exist leads to the warning.
    for (const Case& c : {Case{&MainMenu::screenshot, "img_my.drawing", "img_my.drawing.png"},
                          Case{&MainMenu::screenshot, "shot.jpg", "shot.jpg"},
                          Case{&MainMenu::export_file, "2026.03.14 turtle", "2026.03.14 turtle.svg"},
                          Case{&MainMenu::export_file, "print.png", "print.png"},
                          Case{&MainMenu::screenshot, "no/such/folder/shot.png", ""},
                          Case{&MainMenu::export_file, "no/such/folder/print.svg", ""}}) {
        // Messages add up over the commands, so they are cleared to let each case be judged by its
        // own.
        dialogs.asked.clear();
        dialogs.files = {path(c.chosen.c_str()).toStdString()};
        (menu().*c.command)();
        if (c.written.empty()) {
            ASSERT_EQ(dialogs.asked.size(), 1u) << c.chosen;
            EXPECT_NE(dialogs.asked[0].find(vocab::MSG("imageErr1")), std::string::npos) << dialogs.asked[0];
        } else {
            EXPECT_TRUE(QFile::exists(path(c.written.c_str()))) << c.chosen;
            EXPECT_TRUE(dialogs.asked.empty()) << c.chosen;
        }
    }
    EXPECT_EQ(dialogs.requests.front().name, "img_my.drawing.png") << "proposed with its extension";
}

TEST_F(Export, TheScreenshotIsTheStageAsShownWithoutThePalette) {
    window.show();
    turtle(600, 300);
    canvas().process_events();
    // Images are measured in device pixels and the stage in logical ones, so expected sizes and
    // positions are multiplied by this ratio.
    const qreal ratio = window.devicePixelRatioF();
    for (bool scripts : {true, false}) {
        // showbutton is a toggle, so it is pressed just when the flag differs from what this pass
        // wants.
        if (program().flags.scriptshow != scripts) bar().showbutton();
        const QImage picture = menu().stage_picture();
        // The palette's border line ends at 200, so with scripts shown the picture starts at 201
        // and is 1000 - 201 = 799 wide. With scripts hidden it has the full 1000.
        const int left = scripts ? 201 : 0;
        EXPECT_EQ(picture.size(), QSize(qRound((1000 - left) * ratio), qRound(620 * ratio))) << scripts;
        // Neither the palette nor its border: the first column is the stage's white.
        EXPECT_EQ(picture.pixel(0, qRound(600 * ratio)), qRgb(255, 255, 255)) << scripts;
    }
    // The loop ended with scripts hidden; this press shows them again, as the pad is opened by
    // clicking a tile.
    bar().showbutton();
    // An open pad is part of the picture; the insertion pointer is not.
    const Id pen = add(start_of(program().turtles.back()), Command::pendown, {"red"});
    click_item(view(pen).optionbox_id);
    // The insertion pointer is made visible on purpose, so that finding it hidden afterwards
    // proves that stage_picture took it away.
    canvas().configure_item(canvas().tilepointer, platform::Opt().set_hidden(false));
    const QImage picture = menu().stage_picture();
    EXPECT_TRUE(canvas().is_hidden(canvas().tilepointer));
    // The pad's centre is in window coordinates. Subtracting the window position of canvas point
    // (201, 0), the picture's corner, gives the place to look at in the picture.
    const QPoint pad =
        canvas().PadColor->panel->geometry().center() - canvas().widget()->mapTo(&window, QPoint(201, 0));
    EXPECT_NE(picture.pixel(qRound(pad.x() * ratio), qRound(pad.y() * ratio)), qRgb(255, 255, 255));

    // A cancelled dialog writes nothing; a chosen path gets the picture.
    dialogs.files = {std::nullopt, path("shot.png").toStdString(), path("shot.xyz").toStdString()};
    menu().screenshot();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    menu().screenshot();
    EXPECT_EQ(QImage(path("shot.png")).size(), picture.size());
    menu().screenshot();
    EXPECT_FALSE(QFile::exists(path("shot.xyz"))) << "no format of that name: nothing written";
    EXPECT_EQ(dialogs.requests.back().default_suffix, "png");
}

TEST_F(Export, TheDrawingAsSvgHoldsOneElementPerPenMark) {
    run(square());
    // Taken after the run, since the pen stores are what the SVG is compared with.
    const auto expected = marks();
    ASSERT_EQ(expected.size(), 8u + 1u);  // four lines, four stamps and the stop's dot
    const std::string svg = drawing_svg(program());
    QXmlStreamReader xml(QString::fromStdString(svg));
    std::vector<std::pair<std::array<double, 4>, std::string>> found;
    bool in_marks = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // Groups whose id ends in "-figure" hold no pen marks. The flag is set anew at the start
        // of every group and holds until the next one begins.
        if (xml.isStartElement() && xml.name() == QStringLiteral("g"))
            in_marks = !xml.attributes().value("id").endsWith(QStringLiteral("-figure"));
        if (!xml.isStartElement() || !in_marks) continue;
        const auto a = xml.attributes();
        auto num = [&](const char* name) { return a.value(name).toDouble(); };
        if (xml.name() == QStringLiteral("line")) {
            found.push_back(
                {{num("x1"), num("y1"), num("x2"), num("y2")}, a.value("stroke").toString().toStdString()});
        } else if (xml.name() == QStringLiteral("circle")) {
            // A stamp is stored as its bounding box but written as a circle, so the box is
            // rebuilt: centre 10 and radius 3 give 7 to 13.
            const double cx = num("cx"), cy = num("cy"), r = num("r");
            found.push_back(
                {{cx - r, cy - r, cx + r, cy + r}, "*" + a.value("fill").toString().toStdString()});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Together with the count of one for every expected mark below, equal sizes mean that the SVG
    // has no missing, doubled or extra mark.
    ASSERT_EQ(found.size(), expected.size());
    for (const auto& [numbers, value] : expected) {
        const bool stamp = value.front() == '*';
        const std::string colour =
            (stamp ? "*" : "") + platform::parse_color(value.substr(stamp ? 1 : 0)).name().toStdString();
        // The pen store holds colour names and the SVG hexadecimal ones, so "*red" is looked up as
        // "*#ff0000". The numbers must match exactly, without a tolerance.
        EXPECT_EQ(std::count(found.begin(), found.end(), std::make_pair(numbers, colour)), 1) << value;
    }
}

TEST_F(Export, TheDrawingAsPngAtScaleFourHasItsLines) {
    const Id t = turtle(400, 300);
    add(add(start_of(t), Command::pendown, {"blue"}), Command::move, {"100"});
    run(t);
    const QRectF bounds = drawing_bounds(program());
    const QImage image = drawing_image(program(), 4);
    // A fraction of a pixel is rounded up, so the edge of the drawing is not cut off.
    EXPECT_EQ(image.size(), QSize(qCeil(bounds.width() * 4), qCeil(bounds.height() * 4)));
    // The line from (400, 300) up to (400, 200): blue in its middle, white beside it.
    const QPoint middle((400 - bounds.x()) * 4, (250 - bounds.y()) * 4);
    EXPECT_EQ(image.pixelColor(middle).blue(), 255);
    // Some red is allowed, because smoothing may blend the line with the white around it.
    EXPECT_LT(image.pixelColor(middle).red(), 60);
    // 12 pixels at scale 4 are 3 units to the right of the line, already clear of it.
    EXPECT_EQ(image.pixel(middle + QPoint(12, 0)), qRgb(255, 255, 255));
    ASSERT_TRUE(export_drawing(program(), path("d.png"), 4));
    EXPECT_EQ(QImage(path("d.png")).size(), image.size());
}

TEST_F(Export, RunningWithoutAWindowDrawsWhatStartAllDraws) {
    struct Case {
        const char* what;
        std::function<void(Export&)> build;
    };
    for (const Case& c :
         {Case{"a square in a repeat", [](Export& e) { e.square(); }},
          Case{"a module called with arguments",
               [](Export& e) {
                   // varb_plus gives the module its parameter A, which move and right then use.
                   // The first call passes 25, so the turtle moves 25 and turns 25 + 30 = 55. The
                   // second keeps the argument's default.
                   const Id m = e.add(0, Command::module, {}, false, 600, 100);
                   program::varb_plus(e.program(), m);
                   const Id pen = e.add(m, Command::pendown, {"green"});
                   e.add(e.add(pen, Command::move, {"A"}), Command::right, {"A", "+", "30"});
                   const Id call = e.add(e.start_of(e.turtle(500, 300)), Command::call, {"1"});
                   program::write_argument(e.program(), call, 0, {"25"});
                   e.add(call, Command::call, {"1"});
               }},
          Case{"an if on a loop variable",
               [](Export& e) {
                   const Id pen = e.add(e.start_of(e.turtle(300, 300)), Command::pendown, {"blue"});
                   const Id box = e.add(pen, Command::repeat, {"6"});
                   // D > 3 holds in some of the six passes but not in all, so the stamp inside the
                   // if is both drawn and skipped.
                   const Id iff = e.add(box, Command::if_, {"D", ">", "3"}, true);
                   e.add(iff, Command::stamp, {"red"}, true);
                   e.add(iff, Command::move, {"15"});
               }},
          Case{"two turtles", [](Export& e) {
                   e.square();
                   const Id pen = e.add(e.start_of(e.turtle(700, 300)), Command::pendown, {"blue"});
                   e.add(e.add(pen, Command::move, {"30"}), Command::left, {"45"});
               }}}) {
        SCOPED_TRACE(c.what);
        menu().new_file();
        c.build(*this);
        dialogs.files = {path("in.plvx").toStdString()};
        // Saved before the run on the stage, so that the run without a window starts from the same
        // undrawn project.
        ASSERT_TRUE(menu().save_as());
        bar().all_start();
        wait_for_run();
        // Copied now, once the run has finished, for comparison with the marks in the file the
        // other run writes.
        const auto on_stage = marks();
        std::ostringstream err;
        EXPECT_EQ(run_headless({"--run", path("in.plvx"), path("out.plvx")}, err), 0) << err.str();
        const auto ran = project::read_project_file(path("out.plvx"), stage_catalogue());
        ASSERT_TRUE(ran);
        std::vector<std::pair<std::array<double, 4>, std::string>> headless;
        for (const auto& turtle : ran.value().turtles)
            for (const auto& mark : turtle.penline)
                headless.push_back({mark.numbers, mark.value});
        // Order, numbers and colours must all agree exactly, not just the number of marks.
        EXPECT_EQ(headless, on_stage);
        // Without this, two runs that both drew nothing would pass as equal.
        EXPECT_GT(on_stage.size(), 1u);
    }
}

TEST_F(Export, ARunThatNeverEndsStopsAtTheCap) {
    // A thousand million passes take far longer than the cap allows, so the run can be ended by
    // --max-passes alone.
    const Id box = add(start_of(turtle(400, 300)), Command::repeat, {"1000000000"});
    add(box, Command::right, {"1"}, true);
    add(0, Command::move, {"Z"}, false, 700, 100);  // a loose tile: no part of any program
    dialogs.files = {path("forever.plvx").toStdString()};
    ASSERT_TRUE(menu().save_as());
    std::ostringstream err;
    // Exit code 3 tells a caller that the cap ended the run. The file is written all the same,
    // with what was reached by then, and the same holds for an export that runs first.
    EXPECT_EQ(run_headless({"--run", path("forever.plvx"), path("out.plvx"), "--max-passes", "500"}, err), 3);
    EXPECT_TRUE(QFile::exists(path("out.plvx")));
    EXPECT_EQ(
        run_headless({"--export", path("forever.plvx"), path("out.svg"), "--run", "--max-passes", "50"}, err),
        3);
    EXPECT_TRUE(QFile::exists(path("out.svg")));
    // Code 2 is for a command line that is not accepted, here the scale 3; code 1 below is for a
    // file that cannot be read.
    EXPECT_EQ(run_headless({"--export", path("forever.plvx"), path("out.png"), "--scale", "3"}, err), 2);
    EXPECT_EQ(run_headless({"--run", path("missing.plvx"), path("x.plvx")}, err), 1);

    // A run error ends that turtle only and is told with its name, as the window says it.
    menu().new_file();
    const Id bad = turtle(400, 300);
    add(start_of(bad), Command::move, {"Z"});
    dialogs.files = {path("bad.plvx").toStdString()};
    ASSERT_TRUE(menu().save_as());
    std::ostringstream told;
    // The error is reported in the text, yet the exit code is 0, because the run itself came to
    // its end and wrote its file.
    EXPECT_EQ(run_headless({"--run", path("bad.plvx"), path("out2.plvx")}, told), 0);
    EXPECT_NE(told.str().find("turtle 1: " + vocab::MSG("paraErr1")), std::string::npos) << told.str();
}

// The forms for a whole class: many files in one command, one line each in the order given,
// and the exit code that tells a script what happened.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <sstream>

#include "forms/classroom.h"
#include "forms/export.h"
#include "program/document.h"
#include "program/interpreter.h"
#include "project/file_names.h"
#include "project/project_file.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

// Every test gets its own temporary folder and four inputs that differ in how they end. The first
// is valid but its run ends in an error, one cannot be read at all, one is valid but outlasts the
// pass limits used here, and one simply draws. The constructor builds the endless one in the
// program inherited from StageFixture, so that turtle is still there when a test body begins.
struct Classroom : StageFixture {
    QTemporaryDir dir;
    QString good, refused, endless, drawing;

    Classroom() {
        good = fixture("kinds");  // one turtle ends with a run error: "A" outside a module
        drawing = fixture("five");
        refused = path("refused.plvx");
        QFile bad(refused);
        bad.open(QIODevice::WriteOnly);
        // The object is never closed, so the file exists and can be opened but is not valid JSON.
        bad.write("{\"format\":\"plvx-json\"");
        bad.close();
        // A turtle that turns for ever.
        const Id box = add(start_of(turtle(400, 300)), Command::repeat, {"1000000000"});
        add(box, Command::right, {"1"}, true);
        endless = path("endless.plvx");
        save_to(endless);
    }
    static QString fixture(const char* name) {
        return QStringLiteral(PLOVIX_TEST_DATA "/golden/%1.plvx").arg(QLatin1String(name));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Writes whatever the fixture's program holds at the time of the call. ASSERT_TRUE needs a
    // function returning void, so the constructor can only use it through this helper; a failure
    // leaves save_to but not its caller.
    void save_to(const QString& file) {
        ASSERT_TRUE(
            project::file_system().write(file, project::write_document(program::snapshot(program()))).ok());
    }

    struct Ran {
        int code;
        std::string out, err;
    };
    // Both streams are captured, so tests can check which one a message went to. An empty result
    // becomes -1, which no row below expects as an exit code.
    Ran run(const QStringList& args) {
        std::ostringstream out, err;
        const auto code = run_classroom(args, out, err);
        return {code.value_or(-1), out.str(), err.str()};
    }
    // getline gives no extra entry for a final line break, and empty text gives no lines at all,
    // which is what the malformed rows expect.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> all;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    }
};

}  // namespace

// The worst code is not the largest number: endless alone gives 3, but with a refused file beside
// it the command gives 1. A run error, as in the first project, leaves the code at 0.
TEST_F(Classroom, EveryFormTellsEachFileInOrderAndEndsWithTheWorstCode) {
    const std::string bad = refused.toStdString() + ": ";
    struct Row {
        QStringList args;
        int code;
        // Empty for a malformed command, which must print nothing on the normal output.
        std::vector<std::string> starts;  // what each line begins with, in order
    };
    const QString csv = path("class.csv"), pictures = path("pictures");
    const Row rows[] = {
        {{"--check", good, drawing}, 0, {good.toStdString() + ": ok", drawing.toStdString() + ": ok"}},
        {{"--check", refused, good}, 1, {bad, good.toStdString() + ": ok"}},
        {{"--summary", csv, "--run", "--max-passes", "500", good, endless},
         3,
         {good.toStdString() + ": ok", endless.toStdString() + ": ok, stopped after 500 passes"}},
        {{"--summary", csv, "--run", "--max-passes", "500", endless, refused, good},
         1,
         {endless.toStdString() + ": ok, stopped", bad, good.toStdString() + ": ok"}},
        {{"--export-dir", pictures, "--run", "--max-passes", "100", good}, 0, {good.toStdString() + ": ok"}},
        {{"--sheet", path("sheet.png"), refused, drawing}, 1, {bad, drawing.toStdString() + ": ok"}},
        // Malformed: no file, a scale or format no one draws, a sheet of no known kind.
        {{"--summary", csv}, 2, {}},
        {{"--export-dir", pictures, "--scale", "3", good}, 2, {}},
        {{"--export-dir", pictures, "--format", "jpeg", good}, 2, {}},
        {{"--export-dir", pictures, "--format", "gif", "--run", good}, 2, {}},
        {{"--export-dir", pictures, "--format", "gif", "--scale", "4", good}, 2, {}},
        {{"--sheet", path("sheet.txt"), good}, 2, {}},
        {{"--check", "--run", good}, 2, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.join(' ').toStdString());
        const Ran ran = run(row.args);
        EXPECT_EQ(ran.code, row.code) << ran.err;
        const std::vector<std::string> got = lines(ran.out);
        // Equal sizes must be certain before the loop indexes both vectors with the same i.
        ASSERT_EQ(got.size(), row.starts.size()) << ran.out;
        // rfind with position 0 can match only at the very start, so a result of 0 means "begins
        // with" and the wording after the prefix stays free.
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].rfind(row.starts[i], 0), 0u) << got[i];
        if (row.code == 2) {
            EXPECT_NE(ran.err.find("Usage"), std::string::npos);
        }
    }
    EXPECT_FALSE(run({"--help"}).code == 0) << "not a form for many files";
}

TEST_F(Classroom, TheSummaryCountsEachProjectAndWhatItsRunDrew) {
    // A name with a comma and a quote, as RFC 4180 quotes it.
    const QString odd = path("Ann, \"the best\".plvx");
    // A copy of the five turtles, so its row must hold that project's counts under the awkward
    // name.
    ASSERT_TRUE(QFile::copy(drawing, odd));
    const Ran ran = run({"--summary", path("class.csv"), "--run", good, refused, odd});
    EXPECT_EQ(ran.code, 1);
    // The run error is told on the error stream and does not set the exit code; the 1 above comes
    // from the refused file.
    EXPECT_NE(ran.err.find(": turtle 1: "), std::string::npos)
        << "the run error is told as the window names the turtle: " << ran.err;
    QFile file(path("class.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Rows end in \r\n, so splitting at \n leaves the \r on each row, as the header comparison
    // shows, and an empty piece after the last one.
    const QList<QByteArray> csv = file.readAll().split('\n');
    ASSERT_EQ(csv.size(), 5);  // the header, three rows, and the end
    EXPECT_EQ(
        csv[0].toStdString(),
        "file,valid,reason,turtles,tiles,modules,repeats,ifs,calls,marks_before,marks_after,passes,exit,"
        "errors,seconds\r");
    // Trimming drops the \r. Splitting at each comma is right only for rows without quoted commas,
    // so the row with the odd name is compared as raw text instead.
    auto fields = [](const QByteArray& line) { return QString::fromUtf8(line).trimmed().split(','); };
    // kinds: one turtle, 22 tiles of every kind; its run draws 8 marks in 14 passes, and ends
    // with an error.
    QStringList kinds = fields(csv[1]);
    ASSERT_EQ(kinds.size(), 15);
    // Read against the header: valid 1, no reason, 1 turtle, 22 tiles, one each of modules,
    // repeats, ifs and calls, marks from 0 to 8, 14 passes, exit 0 and 1 error. The exit column
    // stays 0 although the run had an error.
    EXPECT_EQ(kinds.mid(0, 14),
              (QStringList{good, "1", "", "1", "22", "1", "1", "1", "1", "0", "8", "14", "0", "1"}));
    // The time differs from run to run, so it is left out of the exact comparison.
    EXPECT_GT(kinds[14].toDouble(), 0.0);
    const QStringList bad = fields(csv[2]);
    EXPECT_EQ(bad.mid(0, 2), (QStringList{refused, "0"}));
    EXPECT_FALSE(bad[2].isEmpty()) << "the reason";
    // The last field is taken from the end, which holds even if the reason itself contains commas.
    EXPECT_TRUE(bad.back().isEmpty()) << "no time for a refused file";
    // five turtles draw 55 marks; the name comes back whole from its quotes.
    const std::string five = csv[3].toStdString();
    // Quotes inside the name are doubled and the whole field is quoted. The prefix stops after
    // marks_after, so passes and the columns behind it are not fixed here.
    const std::string quoted =
        "\"" + QString(odd).replace("\"", "\"\"").toStdString() + "\",1,,5,30,0,5,0,0,0,55,";
    EXPECT_EQ(five.rfind(quoted, 0), 0u) << five;
}

// Two inputs share the base name five, so the second in the order given becomes five-2.png instead
// of replacing the first.
TEST_F(Classroom, PicturesForAFolderTakeTheirNamesAndFrames) {
    const QString copy = path("other/five.plvx");
    QDir().mkpath(path("other"));
    ASSERT_TRUE(QFile::copy(drawing, copy));
    // None of these nested folders exists yet, so the command has to make them all.
    const QString out = path("made/for/the class");
    EXPECT_EQ(run({"--export-dir", out, "--scale", "1", "--frame", "stage", drawing, copy, good}).code, 0);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"five-2.png", "five.png", "kinds.png"}));
    EXPECT_EQ(QImage(QDir(out).filePath("five.png")).size(), QSize(1000, 620)) << "the stage's area";
    EXPECT_EQ(run({"--export-dir", out, "--format", "svg", drawing}).code, 0);
    EXPECT_TRUE(QFile::exists(QDir(out).filePath("five.svg")));
    // The drawing's own frame by default, as --export gives it.
    EXPECT_EQ(run({"--export-dir", path("cropped"), "--scale", "1", drawing}).code, 0);
    EXPECT_LT(QImage(path("cropped/five.png")).width(), 1000);
}

TEST_F(Classroom, ADrawingTooLargeIsScaledDownToFitWithOneLine) {
    // The constructor left the endless turtle in the program; it is already saved, so clearing it
    // loses nothing.
    program().clear();
    const Id t = turtle(400, 300);
    // The mark is put straight into the pen, so there is something to draw without --run. Its
    // 40000 is well past the 16384 limit.
    turtle_of(t).pen().add(PenStore::key(0, 0, 40000, 10), "blue");
    save_to(path("wide.plvx"));
    const Ran ran = run({"--export-dir", path("wide"), path("wide.plvx")});
    EXPECT_EQ(ran.code, 0);
    EXPECT_NE(ran.out.find("scaled down to fit 16384 pixels on a side"), std::string::npos) << ran.out;
    const QImage picture(path("wide/wide.png"));
    // The two bounds work together: the picture must fit the limit, yet not be shrunk to less than
    // about half of it.
    EXPECT_LE(picture.width(), kMaxPictureSide);
    EXPECT_GT(picture.width(), 8000) << "as large as it may be";
}

TEST_F(Classroom, TheSheetShowsEveryFileWithItsName) {
    const Ran ran = run({"--sheet", path("sheet.png"), "--run", drawing, refused, good});
    EXPECT_EQ(ran.code, 1);
    const QImage sheet(path("sheet.png"));
    // Three cells in a grid of two columns and two rows: 250 by 155, two lines beneath for the
    // name and a run's error, gaps of 10.
    EXPECT_EQ(sheet.size(), QSize(2 * 260 + 10, 2 * (155 + 40 + 10) + 10));
    // The third file's run ended in an error: its cell has a red frame.
    const QColor frame = sheet.pixelColor(11, 10 + 205 + 60);
    EXPECT_GT(frame.red(), 150);
    EXPECT_LT(frame.green(), 60);
    EXPECT_EQ(sheet.pixelColor(11, 10 + 60), QColor(Qt::white)) << "the first's has none";
    int drawn = 0;  // in the first cell's picture
    for (int y = 10; y < 10 + 155; ++y)
        for (int x = 10; x < 10 + 250; ++x)
            drawn += sheet.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(drawn, 50) << "the five turtles and their drawings in the first cell";

    // The extension chooses the kind of sheet. A page keeps its pictures in a folder beside it,
    // class_files for class.html.
    EXPECT_EQ(run({"--sheet", path("class.html"), "--run", drawing, refused, good}).code, 1);
    QFile page(path("class.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    for (const char* name : {"five.plvx", "refused.plvx", "kinds.plvx"})
        EXPECT_TRUE(html.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(html.contains("refused: "));
    EXPECT_TRUE(html.contains("src=\"class_files/five.png\""));
    // The refused file shows its reason but does not count as a run error, so only kinds has this
    // class.
    EXPECT_EQ(html.count("<figure class=\"error\">"), 1) << "the run that ended in an error";
    EXPECT_TRUE(html.contains("kinds.plvx<br><span class=\"error\">error</span>"));
    EXPECT_EQ(QImage(path("class_files/kinds.png")).size(), QSize(1000, 620))
        << "the stage's frame for a sheet";
}

TEST_F(Classroom, ATeachersSlipNeverOverwritesAPupilsProject) {
    const QString ann = path("ann.plvx"), bob = path("bob.plvx");
    ASSERT_TRUE(QFile::copy(drawing, ann));
    ASSERT_TRUE(QFile::copy(drawing, bob));
    // A copy keeps the permissions of its source. With writing allowed, unchanged bytes show that
    // the command held back, not that the file system stopped it.
    QFile::setPermissions(ann, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(bob, QFile::ReadOwner | QFile::WriteOwner);
    const auto bytes = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes(ann);
    // Both links lead to bob while the commands name only ann, so comparing the output with the
    // inputs would not reveal the project behind them.
    ASSERT_TRUE(QFile::link(bob, path("linked.csv")));
    ASSERT_TRUE(QFile::link(bob, path("linked.png")));
    struct Row {
        const char* what;
        QStringList args;
        int code;
    };
    // An output named like a project is a malformed command, code 2, even when that project is not
    // among the inputs. The other clashes are told as failures, code 1.
    for (const Row& row : {
             Row{"--summary with OUT forgotten", {"--summary", ann, bob}, 2},
             Row{"--sheet with OUT forgotten", {"--sheet", ann, bob}, 2},
             Row{"--summary named after a project", {"--summary", path("ann.plvx"), good}, 2},
             Row{"a sheet that is an input", {"--sheet", path("x.html"), path("x.html"), ann}, 1},
             Row{"a picture that is an input",
                 {"--export-dir", dir.path(), "--format", "svg", path("ann.svg")},
                 1},
             Row{"a planted link to a project", {"--summary", path("linked.csv"), ann}, 1},
             Row{"a planted link for a sheet", {"--sheet", path("linked.png"), ann}, 1},
         }) {
        SCOPED_TRACE(row.what);
        // These two are projects under an output's extension, made just before the row that needs
        // them. Exporting ann.svg as svg into its own folder would land on the input itself.
        if (row.args.contains(path("x.html"))) QFile::copy(drawing, path("x.html"));
        if (row.args.contains(path("ann.svg"))) QFile::copy(drawing, path("ann.svg"));
        const Ran ran = run(row.args);
        EXPECT_EQ(ran.code, row.code) << ran.out << ran.err;
        EXPECT_EQ(bytes(ann), before);
        EXPECT_EQ(bytes(bob), before);
        if (row.code == 1) {
            EXPECT_EQ(lines(ran.err).size(), 1u) << "one line says why: " << ran.err;
        }
    }
    // Both are copies of the same drawing as ann, so ann's bytes serve for comparison.
    EXPECT_EQ(bytes(path("x.html")), before);
    EXPECT_EQ(bytes(path("ann.svg")), before);
    // The link must also survive as a link, not be replaced by an ordinary file.
    EXPECT_TRUE(QFileInfo(path("linked.csv")).isSymLink());
}

TEST_F(Classroom, NamesThatAreFormulasOrBreakLinesStayText) {
    QStringList files;
    // The first four begin with characters a spreadsheet takes for the start of a formula. The
    // last would print a false "lines: ok" line if its break were written as it is.
    for (const char* name : {"=1+2.plvx", "@SUM(A1).plvx", "+cmd.plvx", "-2.plvx", "two\nlines: ok.plvx"}) {
        files << path(name);
        ASSERT_TRUE(QFile::copy(drawing, files.back()));
    }
    // These are full paths, so no cell begins with the risky character; the second run, with bare
    // names, covers that.
    const Ran ran = run(QStringList{"--summary", path("class.csv")} + files);
    ASSERT_EQ(ran.code, 0) << ran.err;
    const std::vector<std::string> printed = lines(ran.out);
    ASSERT_EQ(printed.size(), 5u) << "a line break in a name makes no line of its own";
    EXPECT_EQ(printed[4], project::shown_name(files[4]) + ": ok");
    EXPECT_NE(printed[4].find("two\\nlines: ok.plvx: ok"), std::string::npos) << printed[4];
    // Named as a teacher types them in the pupils' folder, each name is the cell's beginning.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const Ran bare = run({"--summary", "bare.csv", "=1+2.plvx", "@SUM(A1).plvx", "+cmd.plvx", "-2.plvx"});
    // The current folder belongs to the whole process, so it is put back before an ASSERT can
    // leave the test early.
    QDir::setCurrent(before);
    ASSERT_EQ(bare.code, 0) << bare.err;
    QFile csv(path("bare.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> cells = csv.readAll().split('\n');
    // Row 0 is the header. The leading apostrophe makes the cell text, and the 1 after the name
    // marks the project as valid.
    EXPECT_TRUE(cells[1].startsWith("'=1+2.plvx,1,")) << cells[1].toStdString();
    EXPECT_TRUE(cells[2].startsWith("'@SUM(A1).plvx,1,")) << cells[2].toStdString();
    EXPECT_TRUE(cells[3].startsWith("'+cmd.plvx,1,")) << cells[3].toStdString();
    EXPECT_TRUE(cells[4].startsWith("'-2.plvx,1,")) << cells[4].toStdString();
}

TEST_F(Classroom, AFolderStandsForItsProjectsAndSharedNamesSayWhereTheirPicturesWent) {
    const QString folder = path("class"), other = path("other");
    QDir().mkpath(folder);
    QDir().mkpath(other);
    // Made out of order and with one extension in capitals, so the listing below shows both the
    // sorting and that case does not matter.
    for (const char* name : {"b.plvx", "a.plvx", "c.PLVX"})
        ASSERT_TRUE(QFile::copy(drawing, QDir(folder).filePath(name)));
    ASSERT_TRUE(QFile::copy(drawing, QDir(other).filePath("a.plvx")));
    // Opening for writing creates an empty file, which the folder form must pass over.
    QFile(QDir(folder).filePath("notes.txt")).open(QIODevice::WriteOnly);
    const Ran checked = run({"--check", folder});
    EXPECT_EQ(checked.code, 0);
    EXPECT_EQ(lines(checked.out),
              (std::vector<std::string>{QDir(folder).filePath("a.plvx").toStdString() + ": ok",
                                        QDir(folder).filePath("b.plvx").toStdString() + ": ok",
                                        QDir(folder).filePath("c.PLVX").toStdString() + ": ok"}))
        << "the project files in it, by name";
    const Ran pictures = run({"--export-dir", path("pictures"), folder, QDir(other).filePath("a.plvx")});
    ASSERT_EQ(pictures.code, 0) << pictures.err;
    const std::vector<std::string> said = lines(pictures.out);
    // Three projects from the folder and one named directly, in the order of the arguments.
    ASSERT_EQ(said.size(), 4u);
    EXPECT_EQ(said[0], QDir(folder).filePath("a.plvx").toStdString() + ": ok");
    // Only the second a.plvx says where its picture went, since a.png was already taken; the first
    // line ends at ": ok".
    EXPECT_EQ(said[3], QDir(other).filePath("a.plvx").toStdString() + ": ok -> a-2.png");
    EXPECT_TRUE(QFile::exists(path("pictures/a-2.png")));
}

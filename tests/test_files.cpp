/*
 * Checks the life of a project file: saving, opening, refusing, quitting, converting older files
 * and the command line's forms for teachers. Most tests build a stage, save it through the menu
 * with a file name queued in `dialogs.files`, and then look at the file's text, the window title
 * and the program's `updateflg`, which together say whether work is unsaved. Answers to questions
 * are queued in `dialogs.answers`, and the questions asked are kept in `dialogs.asked`. Queues and
 * settings are shared state, so tests clear or refill them between steps.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <sstream>

#include "common/constants.h"
#include "common/settings.h"
#include "forms/command_line.h"
#include "menus/menu_bar.h"
#include "menus/toolbar_button.h"
#include "project/project_file.h"
#include "stage_fixture.h"

using namespace plovix;
using platform::Answer;
using plovix::testing::FailingSink;
using plovix::testing::StageFixture;
using Json = project::Json;

namespace {

// An unreadable file gives an empty string, the same as an empty file, so a test that cares about
// the difference has to check that the file exists.
std::string read_text(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

void write_text(const QString& path, const std::string& text) {
    QFile file(path);
    // A failed ASSERT in a helper returns from the helper alone: the failure is recorded, but the
    // calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

/// A document with every id replaced by its record's place, so that two saves of the same
/// stage compare equal however the canvas numbered its items.
Json renumbered(Json doc) {
    // Tiles and turtles are numbered separately, each from 1. Tiles with rect_id 40 and 57 become
    // 1 and 2, and a tile_next of 57 becomes 2. Both maps must be complete before any value is
    // replaced, since a link may point to a later record.
    std::map<std::int64_t, std::int64_t> tile, turtle;
    for (std::size_t i = 0; i < doc["tiles"].size(); ++i)
        tile[doc["tiles"][i]["rect_id"].get<std::int64_t>()] = static_cast<std::int64_t>(i + 1);
    for (std::size_t i = 0; i < doc["turtles"].size(); ++i)
        turtle[doc["turtles"][i]["id"].get<std::int64_t>()] = static_cast<std::int64_t>(i + 1);
    // Null means no link and stays null. at() throws for an id that has no record, so a dangling
    // link fails the test instead of passing unnoticed.
    auto map = [](Json& value, const std::map<std::int64_t, std::int64_t>& ids) {
        if (!value.is_null()) value = ids.at(value.get<std::int64_t>());
    };
    for (Json& t : doc["turtles"]) {
        map(t["id"], turtle);
        map(t["start_tile"], tile);
    }
    for (Json& t : doc["tiles"]) {
        for (const char* link : {"rect_id", "tile_next", "tile_prev", "box_in", "box_next"})
            map(t[link], tile);
        map(t["turtle"], turtle);
    }
    // The variables of repeats and modules name their tile by its rect_id, so they go through the
    // tile map too.
    for (Json& v : doc["rep_variables"])
        map(v["rect_id"], tile);
    for (Json& v : doc["mod_variables"])
        map(v["rect_id"], tile);
    return doc;
}

struct Files : StageFixture {
    QTemporaryDir dir;
    QString path(const char* name) { return dir.filePath(name); }
    /// Saves through Save as, choosing `file` in the dialog.
    bool save_as(const QString& file) {
        // The list is replaced, not extended, so an answer left over from an earlier step cannot
        // be taken for this one.
        dialogs.files = {file.toStdString()};
        return menu().save_as();
    }
    /// A stage with a turtle, its program, a drawing, a module with a parameter and its call.
    Id build() {
        const Id t = turtle(400, 300);
        const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"2"});
        // The move lies inside the repeat and uses its loop variable D, so the file has to hold a
        // box, an expression and a repeat variable.
        add(box, Command::move, {"10", "×", "D"}, true);
        const Id module = add(0, Command::module, {}, false, 600, 100);
        program::varb_plus(program(), module);
        add(module, Command::right, {"A"});
        add(box, Command::call, {"1"});
        run(t);
        program::b_clear(program(), start_of(t));
        // After the run the turtle is given a state of its own: pen down, a colour written in
        // hexadecimal, one short line of 5, and a direction with a fraction. A save has to carry
        // all of this.
        program::Turtle& me = turtle_of(t);
        me.pendown = true;
        me.pencolor = "#00ff00";
        program::move(program(), me, 5);
        program::turn(program(), me, 22.5);
        return t;
    }
};

}  // namespace

TEST_F(Files, SaveOpenSaveGivesTheSameDocumentWithModulesFirst) {
    build();
    ASSERT_TRUE(save_as(path("first.plvx")));
    EXPECT_EQ(window.shown_title(), "first.plvx - Plovix");
    EXPECT_FALSE(program().updateflg);
    const std::string first = read_text(path("first.plvx"));
    // The document is written as a single line without a line break.
    ASSERT_EQ(first.find('\n'), std::string::npos);

    // Opens by path, without the file dialog that open_file would show.
    menu().open_file_sub(path("first.plvx"));
    EXPECT_EQ(*menu().filename, path("first.plvx").toStdString());
    EXPECT_FALSE(program().updateflg);
    ASSERT_EQ(program().turtles.size(), 1u);
    const Json saved = Json::parse(first);
    // The turtle is named after the id in the file, not after the id it receives on the new stage.
    EXPECT_EQ(turtle_of(program().turtles[0]).name,
              "turtle" + std::to_string(saved["turtles"][0]["id"].get<int>()));
    ASSERT_TRUE(menu().save());
    const std::string second = read_text(path("first.plvx"));

    // The same document, but the module tile and then the others in the order of the first file.
    Json expected = saved;
    Json& tiles = expected["tiles"];
    // Opening puts the module tiles first, and the second save shows it. stable_partition keeps
    // the order within both groups: start, move, module, right becomes module, start, move, right.
    std::stable_partition(tiles.begin(), tiles.end(), [](const Json& t) { return t["command"] == "module"; });
    // The canvas gives new ids when a file is opened, so both documents are renumbered before they
    // are compared.
    EXPECT_EQ(renumbered(Json::parse(second)), renumbered(expected));
    EXPECT_EQ(Json::parse(second)["tiles"][0]["command"], "module");
    EXPECT_EQ(saved["turtles"][0]["penline"], Json::parse(second)["turtles"][0]["penline"]);
    // The turtle began at -90, which points up, and build turned it by 22.5: -90 + 22.5 = -67.5.
    EXPECT_EQ(Json::parse(second)["turtles"][0]["direction"], -67.5);
    // The call option keeps its integer; "×" is written raw.
    EXPECT_NE(second.find(R"("option":[1,["0"],["0"],["0"]])"), std::string::npos);
    EXPECT_NE(second.find("\"×\""), std::string::npos);
}

TEST_F(Files, SavingFlashesTheStageAndAFailedWriteKeepsTheOldFile) {
    build();
    ASSERT_TRUE(save_as(path("p.plvx")));
    const std::string before = read_text(path("p.plvx"));
    // Set by hand, so that there is something to save although nothing was edited.
    program().updateflg = true;
    ASSERT_TRUE(menu().save());
    EXPECT_EQ(canvas().background(), "light blue");
    // The colour returns through a delayed event. The wait lets its time pass, and it takes effect
    // when the events are processed.
    QThread::msleep(150);
    canvas().process_events();
    EXPECT_EQ(canvas().background(), "white");

    FailingSink full;
    // The menu keeps a pointer to this local object, so the real file system must be put back
    // before the test ends; that happens below, ahead of the last save.
    menu().files = &full;
    turtle(700, 300);  // an edit
    program().modified();
    ASSERT_TRUE(program().updateflg);
    dialogs.asked.clear();
    EXPECT_FALSE(menu().save());
    // The first version's words, and under Details which file and why.
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"Save|Could not save the file."}));
    EXPECT_EQ(dialogs.details.back(), "the disk is full: " + path("p.plvx").toStdString());
    // Still marked as unsaved, and the file on disk still holds the earlier save: a failed write
    // must lose neither version.
    EXPECT_TRUE(program().updateflg);
    EXPECT_EQ(read_text(path("p.plvx")), before);
    // Save as to a new name fails the same way and keeps the title, which shows the work
    // unsaved as desktop programs do.
    EXPECT_FALSE(save_as(path("q.plvx")));
    EXPECT_EQ(window.shown_title(), "*p.plvx - Plovix");
    EXPECT_FALSE(QFile::exists(path("q.plvx")));
    menu().files = &project::file_system();
    ASSERT_TRUE(save_as(path("p.plvx")));
    EXPECT_EQ(window.shown_title(), "p.plvx - Plovix");
    // A tile taken from the palette marks it, and undoing back to the saved project clears
    // the mark.
    const program::Tile& move = tile(template_of(Command::move));
    gesture(move.x + 5, move.y + 5, 600, 400);
    EXPECT_EQ(window.shown_title(), "*p.plvx - Plovix");
    // The undo has to remove the tile and also notice that the program is again what was saved;
    // otherwise the star would stay in the title.
    menu().undo();
    EXPECT_EQ(window.shown_title(), "p.plvx - Plovix");
}

TEST_F(Files, SaveAsProposesTheComputersNameAndTheTime) {
    struct Case {
        const char* computer;
        const char* name;
    };
    menu().clock = [] { return QDateTime(QDate(2026, 3, 14), QTime(15, 30, 0)); };
    // With a remembered folder the dialog would start there instead of in the current folder,
    // which is expected below.
    user_settings()->remove("files/last_folder");  // a first Save as
    // Without a COMPUTERNAME, "pc" takes its place in the proposed name.
    for (const Case& c :
         {Case{"PC01", "turtle_PC01_260314_153000"}, Case{nullptr, "turtle_pc_260314_153000"}}) {
        if (c.computer) {
            qputenv("COMPUTERNAME", c.computer);
        } else {
            qunsetenv("COMPUTERNAME");
        }
        dialogs.requests.clear();
        // No file name is queued, so the dialog counts as cancelled and save_as returns false.
        EXPECT_FALSE(menu().save_as());  // cancelled: nothing changes
        ASSERT_EQ(dialogs.requests.size(), 1u);
        const platform::FileRequest& r = dialogs.requests.front();
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.folder, QDir::currentPath().toStdString());
        EXPECT_EQ(r.default_suffix, "plvx");
        EXPECT_EQ(r.types, (std::vector<std::pair<std::string, std::string>>{{"Plovix files", "*.plvx"},
                                                                             {"All Files", "*.*"}}));
    }
    qunsetenv("COMPUTERNAME");
    EXPECT_EQ(window.shown_title(), "Plovix");
    // In Japanese, the file types too.
    bar().changeLang();
    dialogs.requests.clear();
    menu().save_as();
    menu().open_file();
    bar().changeLang();
    // One request came from Save as and one from Open, in that order; each lists its file types in
    // the current language.
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[0].types.front().first, "Plovixのファイル");
    EXPECT_EQ(dialogs.requests[1].types.back().first, "すべてのファイル");
}

TEST_F(Files, OpenAndSaveAsLookFirstWhereTheChildWasLast) {
    QTemporaryDir first, second, school;
    const QString a = QDir(first.path()).filePath("a.plvx"), b = QDir(second.path()).filePath("b.plvx");
    build();
    ASSERT_TRUE(save_as(a));
    // The requests of the save above are dropped, so index 0 is the Save as below and index 1 the
    // Open. Both are cancelled, but the folder they would start in is recorded.
    dialogs.requests.clear();
    menu().save_as();
    menu().open_file();
    ASSERT_EQ(dialogs.requests.size(), 2u);
    // Compared as QDir, because the same folder may be spelled in more than one way as text.
    EXPECT_EQ(QDir(QString::fromStdString(dialogs.requests[0].folder)), QDir(first.path())) << "Save as";
    EXPECT_EQ(QDir(QString::fromStdString(dialogs.requests[1].folder)), QDir(first.path())) << "Open";
    // Opened from another folder, the next Save as starts there.
    ASSERT_TRUE(project::file_system().write(b, read_text(a)));
    dialogs.files = {b.toStdString()};
    menu().open_file();
    dialogs.requests.clear();
    menu().save_as();
    EXPECT_EQ(QDir(QString::fromStdString(dialogs.requests.at(0).folder)), QDir(second.path()));
    // A school's projects folder wins.
    user_settings()->setValue("projects_folder", school.path());
    dialogs.requests.clear();
    menu().save_as();
    EXPECT_EQ(QDir(QString::fromStdString(dialogs.requests.at(0).folder)), QDir(school.path()));
    // Removed again, so that the setting does not steer the dialogs of other tests.
    user_settings()->remove("projects_folder");
}

TEST_F(Files, ARefusedFileChangesNothingAndAsksNoSaveQuestion) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    build();
    // Title and file name are set by hand to values that no case uses, so any change made by a
    // refused file shows in the checks below.
    window.setWindowTitle("mine.plvx - Plovix");
    menu().filename = "mine.plvx";
    // A real PNG made in memory stands for a file of a wholly different kind that was given the
    // project's extension.
    const QByteArray picture = [] {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(40, 40, QImage::Format_RGB32).save(&buffer, "PNG");
        return png;
    }();
    // Broken text, a record without its fields and foreign bytes count as damaged. Valid JSON that
    // is not this format, such as a list or another format name, counts as old. A legacy name is
    // recognised in capitals too. The missing file is never written and cannot be read.
    for (const Case& c : {
             // The child's words for what happened and what to do.
             Case{"broken.plvx", R"({"format":"plvx-json","turtles":[{"id":1}]})", "cantOpenDamaged"},
             Case{"cut.plvx", R"({"format":"plvx-json","turtles":[)", "cantOpenDamaged"},
             Case{"picture.plvx", picture.toStdString(), "cantOpenDamaged"},
             Case{"array.plvx", "[1]", "cantOpenOld"},
             Case{"other.plvx", R"({"format":"another-program"})", "cantOpenOld"},
             Case{"legacy.PLVS", "not a stream", "cantOpenLegacy"},
             Case{"missing.plvx", "", "cantOpenRead"},
         }) {
        if (std::string(c.name) != "missing.plvx") write_text(path(c.name), c.text);
        // The work is marked as unsaved, so a save question would be due if the file could be
        // opened. The exact list of questions below shows that none is asked.
        program().updateflg = true;
        const auto turtles = program().turtles.size(), tiles = program().tiles.size();
        dialogs.asked.clear();
        dialogs.details.clear();
        dialogs.answers = {Answer::yes};  // OK to the legacy question
        menu().open_file_sub(path(c.name));
        const std::string open = vocab::MSG("open");
        std::vector<std::string> asked;
        // For a legacy name the warning comes before the file is read, so two messages are
        // expected there and one for the others.
        if (project::is_legacy_name(c.name)) asked.push_back(open + "|" + vocab::MSG("legacyOpenWarn"));
        asked.push_back(open + "|" + vocab::MSG(c.message));
        EXPECT_EQ(dialogs.asked, asked) << c.name;
        // The reader's reason, for whoever helps, in one line under Details.
        ASSERT_FALSE(dialogs.details.empty());
        EXPECT_FALSE(dialogs.details.back().empty()) << c.name;
        EXPECT_EQ(dialogs.details.back().find('\n'), std::string::npos) << dialogs.details.back();
        // The sizes were taken before the attempt: a file must be read and accepted in full before
        // anything on the stage is replaced.
        EXPECT_EQ(program().turtles.size(), turtles);
        EXPECT_EQ(program().tiles.size(), tiles);
        EXPECT_EQ(*menu().filename, "mine.plvx");
        EXPECT_EQ(window.shown_title(), "mine.plvx - Plovix");
        EXPECT_TRUE(program().updateflg);
    }
    // Cancel at the legacy question ends it silently.
    dialogs.asked.clear();
    dialogs.answers = {Answer::cancel};
    menu().open_file_sub(path("legacy.PLVS"));
    // The warning alone: after Cancel the file is not read, so no second message follows.
    EXPECT_EQ(dialogs.asked.size(), 1u);
}

TEST_F(Files, TheProjectDecidesTheParameterView) {
    struct Case {
        const char* what;
        std::function<void(Files&)> build;
        bool on;
    };
    for (const Case& c : {
             Case{"digits only", [](Files& f) { f.add(f.start_of(f.turtle()), Command::move, {"5"}); },
                  false},
             Case{"an if with A",
                  [](Files& f) {
                      f.add(f.start_of(f.turtle()), Command::if_, {"A", ">", "0"});
                  },
                  true},
             Case{"a module with two parameters",
                  [](Files& f) {
                      const Id m = f.add(0, Command::module, {}, false, 600, 100);
                      program::varb_plus(f.program(), m);
                      program::varb_plus(f.program(), m);
                      f.add(f.start_of(f.turtle()), Command::call, {"1"});
                  },
                  true},
         }) {
        menu().new_file();
        c.build(*this);
        ASSERT_TRUE(save_as(path("v.plvx")));
        // The view is switched off before opening, so if it is on afterwards, the project turned
        // it on.
        if (program().flags.parashow) bar().parabutton();
        menu().open_file_sub(path("v.plvx"));
        EXPECT_EQ(program().flags.parashow, c.on) << c.what;
        // The caption names what the next press does, so it reads "Parameter OFF" while the view
        // is on.
        EXPECT_EQ(bar().menu_b7->caption(), c.on ? "Parameter OFF" : "Parameter") << c.what;
        for (Id id : program().tiles)
            if (tile(id).command == Command::call) {
                // The module has two parameters, so its call needs boxes 1 and 2. Cases without a
                // call tile pass through this loop unchecked.
                EXPECT_TRUE(strip(id, TileView::StripPart::value_box, 2)) << "the second argument box";
                EXPECT_FALSE(strip(id, TileView::StripPart::value_box, 3)) << "no third";
            }
    }
}

TEST_F(Files, QuitYesOnANeverSavedProjectStaysOpenWhenTheDialogIsCancelled) {
    build();
    window.show();
    // Yes answers the question whether to save. No file name is queued, so the Save as dialog that
    // follows is cancelled, and closing must be given up or the work would be lost.
    dialogs.answers = {Answer::yes};
    window.close();
    EXPECT_TRUE(window.isVisible());
    // The project has no file name yet, so saving it had to ask for one, and it asked once.
    EXPECT_EQ(dialogs.requests.size(), 1u);
    // Yes with a file chosen saves and closes.
    dialogs.answers = {Answer::yes};
    dialogs.files = {path("quit.plvx").toStdString()};
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(QFile::exists(path("quit.plvx")));
}

TEST_F(Files, TheCommandLineOpensAFileOrLeavesTheStageEmpty) {
    build();
    ASSERT_TRUE(save_as(path("c.plvx")));
    write_text(path("bad.plvx"), "{}");
    for (const auto& [file, turtles] :
         std::vector<std::pair<QString, std::size_t>>{{path("c.plvx"), 1}, {path("bad.plvx"), 0}}) {
        MainWindow w;
        Plovix s(w);
        // Set before start, which already opens the file: the message about the bad one then goes
        // to the test's dialogs instead of opening a window that waits for a click.
        s.mainmenu->dialogs = &dialogs;
        s.start({file});
        EXPECT_EQ(s.program().turtles.size(), turtles) << file.toStdString();
        // Opening a file, or failing to, is not an edit, so closing this window would have nothing
        // to save.
        EXPECT_FALSE(s.program().updateflg);
    }
}

TEST_F(Files, TheTeacherFormsCheckAndConvertWithoutAWindow) {
    build();
    ASSERT_TRUE(save_as(path("ok.plvx")));
    // The document is well formed, but tile 1 names itself as its next and previous tile.
    // Following such links would never end, so the check has to report them.
    write_text(path("loop.plvx"),
               R"({"format":"plvx-json","tiles":[{"rect_id":1,"coords":[0,0],"command":"move",)"
               R"("option":["1"],"tile_next":1,"tile_prev":1,"box_in":null,"box_next":null,)"
               R"("turtle":null,"module_id":null}]})");
    struct Case {
        QStringList args;
        int code;
        const char* err;  // what the output must hold: --check's lines, or standard error
    };
    // none.plvx and old.plvs are never written, so they stand for files that cannot be read. In
    // the cases that succeed the expected text is empty; every output contains that, so there the
    // exit code is what counts.
    for (const Case& c : {Case{{"--check", path("ok.plvx")}, 0, ""},
                          Case{{"--check", path("loop.plvx")}, 1, "tile 1 links to itself"},
                          Case{{"--check", path("none.plvx")}, 1, "cannot read"},
                          Case{{"--check", path("old.plvs")}, 1, "cannot read"},
                          Case{{"--convert", path("old.plvs"), path("new.plvx")}, 1, "cannot read"},
                          Case{{"--convert", path("ok.plvx"), path("copy.plvx")}, 0, ""},
                          // A name no reader would open, or the very file being read.
                          Case{{"--convert", path("ok.plvx"), path("out.PLVS")}, 1, "never as .plvs"},
                          Case{{"--convert", path("ok.plvx"), path("ok.plvx")}, 1, "is the file being read"},
                          Case{{"--check"}, 2, "Usage"}, Case{{"--help"}, 0, ""}}) {
        std::ostringstream out, err;
        EXPECT_EQ(run_command_line(c.args, out, err), c.code) << c.args.join(' ').toStdString();
        // --check prints its findings to the normal output, while a wrong command line (code 2)
        // and the other forms write to the error output.
        const std::string said = c.args.front() == "--check" && c.code != 2 ? out.str() : err.str();
        EXPECT_NE(said.find(c.err), std::string::npos) << said;
        // A failure is told in exactly one line, ending with its line break.
        if (c.code == 1) {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line: " << said;
        }
    }
    // A conversion that is refused or fails must not leave a file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(path("new.plvx")));
    EXPECT_FALSE(QFile::exists(path("out.PLVS")));
    // Converting a file that is already in the new format reproduces its text exactly.
    EXPECT_EQ(read_text(path("copy.plvx")), read_text(path("ok.plvx")));
    const std::string kept = read_text(path("ok.plvx"));
    // --run refuses the same two outputs as --convert: a legacy name, and the file it is reading,
    // which would be overwritten.
    for (const QString& output : {path("run.plvs"), path("ok.plvx")}) {
        std::ostringstream said;
        EXPECT_EQ(run_headless({"--run", path("ok.plvx"), output}, said), 1) << output.toStdString();
        const std::string line = said.str();
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
    EXPECT_FALSE(QFile::exists(path("run.plvs")));
    // The input was refused as an output, so its text must be what it was before.
    EXPECT_EQ(read_text(path("ok.plvx")), kept);
    std::ostringstream out, err;
    // No value means that the arguments are not one of the forms handled here, so the caller goes
    // on to open the window with them.
    EXPECT_FALSE(run_command_line({path("ok.plvx")}, out, err).has_value()) << "a file opens the window";
}

TEST_F(Files, ALegacyFileOpensAndIsSavedBesideItself) {
    const QString legacy = path("drawing.PLVS");
    // Works on a copy, so the test data stays as it is, and gives it a name in capitals to show
    // that the extension is recognised either way.
    ASSERT_TRUE(QFile::copy(QString(PLOVIX_TEST_DATA) + "/legacy/layout5.p4.plvs", legacy));
    const std::string before = read_text(legacy);
    dialogs.answers = {Answer::yes};  // OK to the legacy question
    menu().open_file_sub(legacy);
    ASSERT_EQ(program().turtles.size(), 1u);
    EXPECT_EQ(turtle_of(program().turtles[0]).name, "turtle3");
    EXPECT_EQ(program().tiles.size(), 7u);
    // As with the current format, the module tile comes first after opening.
    EXPECT_EQ(tile(program().tiles[0]).command, Command::module);
    EXPECT_TRUE(program().flags.parashow);
    // The title already shows the new extension although nothing has been written. The save below
    // uses that name without asking, so the legacy file is left alone.
    EXPECT_EQ(window.shown_title(), "drawing.plvx - Plovix");
    EXPECT_FALSE(program().updateflg);
    ASSERT_TRUE(menu().save());
    EXPECT_TRUE(QFile::exists(path("drawing.plvx")));
    // Opening and saving must not have changed the legacy file by a single byte.
    EXPECT_EQ(read_text(legacy), before);

    std::ostringstream out, err;
    // The same file goes through the command line: converted, its result checked, and then the
    // legacy file itself, which --check can read too.
    EXPECT_EQ(run_command_line({"--convert", legacy, path("converted.plvx")}, out, err), 0) << err.str();
    EXPECT_EQ(run_command_line({"--check", path("converted.plvx")}, out, err), 0) << err.str();
    EXPECT_EQ(run_command_line({"--check", legacy}, out, err), 0) << err.str();
}

TEST_F(Files, OpeningAndSavingChangeNoNumberOfTheDrawing) {
    // Pen marks as another program may have written them: not whole hundredths, -0.0, tiny.
    const std::string penline =
        R"([[[600.004,500.0,610.0,500.0],"blue"],[[-0.0,1e-09,12.5,400.125],"*red"],[[600.0,500.0,610.0,500.0],"red"]])";
    write_text(path("exact.plvx"),
               R"({"format":"plvx-json","version":"2.0","turtles":[{"id":1,"coords":[400.0,300.0],)"
               R"("direction":-90,"start_tile":2,"penline":)" +
                   penline +
                   R"(,"color":"red"}],"tiles":[{"rect_id":2,"coords":[420.0,320.0,600.0,349.0],)"
                   R"("command":"start","option":[],"tile_next":null,"tile_prev":null,"box_in":null,)"
                   R"("box_next":null,"turtle":1,"module_id":null}],"rep_variables":[],"mod_variables":[]})");
    menu().open_file_sub(path("exact.plvx"));
    ASSERT_EQ(program().turtles.size(), 1u);
    ASSERT_TRUE(save_as(path("again.plvx")));
    // Compared as text, because as numbers -0.0 equals 0.0 and a lost sign would go unnoticed.
    const std::string saved = read_text(path("again.plvx"));
    EXPECT_NE(saved.find(R"("penline":)" + penline), std::string::npos) << saved;
}

TEST_F(Files, SaveAsNeverWritesALegacyName) {
    turtle();
    ASSERT_TRUE(save_as(path("mine.plvs")));
    // The extension is appended, not exchanged: mine.plvs becomes mine.plvs.plvx, so a file in the
    // new format never carries the old extension.
    EXPECT_TRUE(QFile::exists(path("mine.plvs.plvx")));
    EXPECT_FALSE(QFile::exists(path("mine.plvs")));
    EXPECT_EQ(window.shown_title(), "mine.plvs.plvx - Plovix");
}

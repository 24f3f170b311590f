// A palette for the lesson: the kinds of tile and the sample turtles a teacher chose.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sstream>

#include "common/constants.h"
#include "common/settings.h"
#include "menus/main_menu.h"
#include "menus/view_menu.h"
#include "program/document.h"
#include "program/spoken.h"
#include "project/project_file.h"
#include "school_policy.h"
#include "stage/flap.h"
#include "stage/lesson.h"
#include "stage_fixture.h"
#include "views/sample_turtle.h"
#include "views/tile_view.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

// Sets the palette through the user's setting, an override or a school policy and reads the
// outcome back from the canvas, so a test sees what is drawn and not just what was parsed.
struct LessonPalette : StageFixture {
    plovix::testing::SchoolPolicy school;
    ~LessonPalette() override {
        // All three sources of a lesson are emptied before the last load_lesson, so that reload
        // finds nothing left by the test. This body runs before the members and StageFixture are
        // destroyed, which is why menu() still works here.
        school.restore();
        user_settings()->remove(key());
        menu().view->lesson_override.reset();
        menu().view->load_lesson();
    }
    void show(const QString& value) {
        user_settings()->setValue(key(), value);
        menu().view->load_lesson();
    }
    Flap& flap() { return stage().flap(); }
    static QString key() { return QString::fromLatin1(ViewMenu::kLessonKey); }
    bool template_shown(Command command) {
        const TileView* v = canvas().views->tile(flap().template_of(command));
        return v && !canvas().is_hidden(platform::Target(v->rect_id));
    }
    /// The palette's commands whose templates show, in order, each with its top.
    std::vector<std::pair<Command, double>> shown_templates() {
        std::vector<std::pair<Command, double>> shown;
        // The order is that of flap_tile, not of height, so a caller can check both the sequence
        // and the tops. Each id there must name a tile of the program, as the result is
        // dereferenced at once.
        for (const Id id : flap().flap_tile) {
            const program::Tile& t = *program().tile(id);
            if (template_shown(t.command)) shown.emplace_back(t.command, t.y);
        }
        return shown;
    }
    /// What a screen reader finds on the stage.
    std::vector<std::string> spoken() {
        std::vector<std::string> names;
        for (const platform::SurfaceObject& o : canvas().objects())
            names.push_back(o.name.toStdString());
        return names;
    }
};

}  // namespace

TEST_F(LessonPalette, TheTemplatesShownCloseUpInTheirOrder) {
    struct Row {
        QString value;
        std::vector<Command> commands;  // shown, with the parameter view off
        std::vector<std::string> turtles;
        int ignored;  // lines about unknown names
    };
    // The third row mixes blanks, capitals and an order of its own, and still has to give the
    // kinds that tidy input would. The fourth names no known turtle, so all three are hidden, and
    // zigzag and purple give one line each, hence 2.
    const std::vector<Row> rows = {
        {"", {}, {"red", "green", "blue"}, 0},
        {"move,right,red", {Command::move, Command::right}, {"red"}, 0},
        {" repeat , pendown,BLUE,green", {Command::repeat, Command::pendown}, {"green", "blue"}, 0},
        {"move,zigzag,purple", {Command::move}, {}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value.toStdString());
        std::ostringstream err;
        const auto lesson = parse_lesson(row.value, err);
        const std::string said = err.str();
        EXPECT_EQ(static_cast<int>(std::count(said.begin(), said.end(), '\n')), row.ignored);
        show(row.value);
        std::vector<Command> expected = row.commands;
        if (row.value.isEmpty())
            for (const Command c : palette_commands())
                if (c != Command::if_) expected.push_back(c);  // offered with the parameter view
        const auto shown = shown_templates();
        ASSERT_EQ(shown.size(), expected.size());
        double y = 60;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].first, expected[i]);
            EXPECT_EQ(shown[i].second, y) << "one under the other, with no gap";
            // A template takes 40 and a box 25 more: after a first one at 60 the next is due at
            // 125 if the first is a box, else at 100.
            y += 40 + (command_row(expected[i]).shape == TileShape::box ? 25 : 0);
        }
        for (const auto& sample : {flap().topturtle1, flap().topturtle2, flap().topturtle3}) {
            const bool wanted =
                std::find(row.turtles.begin(), row.turtles.end(), sample->color) != row.turtles.end();
            // The figure and the spoken name are checked against the same flag, so a turtle that
            // is hidden but still announced fails, as does one that is drawn but silent.
            EXPECT_EQ(!canvas().is_hidden(platform::Target(sample->figure().tag)), wanted) << sample->color;
            const auto names = spoken();
            EXPECT_EQ(
                std::find(names.begin(), names.end(), program::spoken_sample(sample->color)) != names.end(),
                wanted)
                << "the screen reader finds what the palette shows";
        }
    }
}

TEST_F(LessonPalette, AHiddenKindStillOpensRunsAndSavesAndTheCommandLineAndPolicyChooseIt) {
    // A project with a repeat, opened under a lesson without repeats.
    const Id t = turtle(500, 300);
    const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"3"});
    add(box, Command::move, {"20"}, true);
    QTemporaryDir dir;
    const QString file = dir.filePath("loops.plvx");
    dialogs.files.push_back(file.toStdString());
    ASSERT_TRUE(menu().save_as());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    show("move,right");
    EXPECT_FALSE(template_shown(Command::repeat));
    menu().open_file_sub(file);
    const Id opened = program().turtles.front();
    run(opened);
    EXPECT_GE(program().turtle(opened)->penline->size(), 3u) << "it runs";
    dialogs.answers.push_back(platform::Answer::no);  // the run's drawing is not kept
    menu().open_file_sub(file);
    // The file was opened again after the run, so the snapshot holds none of its strokes and must
    // match the saved bytes exactly, repeat included.
    EXPECT_EQ(project::write_document(program::snapshot(program())), before.toStdString());
    // For one start from the command line, over the user's setting.
    menu().view->lesson_override = QStringLiteral("stamp,blue");
    menu().view->load_lesson();
    // Of the two names only stamp is a command; blue picks a sample turtle, so one template is
    // left.
    EXPECT_EQ(shown_templates().size(), 1u);
    EXPECT_TRUE(template_shown(Command::stamp));
    menu().view->lesson_override.reset();
    // A school's policy wins, and the entry cannot change it.
    school.write("[palette]\nshow=\"left,right\"\n");
    menu().view->load_lesson();
    EXPECT_FALSE(menu().view->lesson_action->isEnabled());
    ASSERT_EQ(shown_templates().size(), 2u);
    // The user's setting still says move,right, which would also show two templates. The first one
    // tells them apart: the policy gives right and left in palette order, while the setting would
    // start with move.
    EXPECT_EQ(shown_templates()[0].first, Command::right);
}

TEST_F(LessonPalette, TheTeacherTicksThePaletteInBothLanguages) {
    for (const char* language : {"en", "jp"}) {
        if (vocab::current_language() != language) menu().changeLang();
        EXPECT_EQ(menu().view->lesson_action->text().toStdString(), vocab::MSG("lessonPalette"));
        // Cancelled: nothing changes.
        menu().view->choose_lesson();
        EXPECT_EQ(dialogs.asked.back(), vocab::MSG("lessonTitle"));
        // The three sample turtles come first and the commands follow in palette order, so the
        // command at index i of palette_commands() has its tick at 3 + i.
        ASSERT_EQ(dialogs.ticks_shown.size(), 3 + palette_commands().size());
        EXPECT_EQ(dialogs.ticks_shown.front(), program::spoken_sample("red") + ":1");
        EXPECT_FALSE(user_settings()->contains(key()));
        // The red turtle, forward and right only.
        std::vector<bool> ticks(dialogs.ticks_shown.size(), false);
        ticks[0] = true;
        const auto& palette = palette_commands();
        ticks[3 + (std::find(palette.begin(), palette.end(), Command::move) - palette.begin())] = true;
        ticks[3 + (std::find(palette.begin(), palette.end(), Command::right) - palette.begin())] = true;
        dialogs.tick_answers.push_back(ticks);
        menu().view->choose_lesson();
        EXPECT_EQ(user_settings()->value(key()).toString(), "red,move,right");
        EXPECT_EQ(shown_templates().size(), 2u);
        // Everything ticked again: no lesson, the setting goes.
        dialogs.tick_answers.push_back(std::vector<bool>(ticks.size(), true));
        menu().view->choose_lesson();
        // Ticking everything is stored as no setting at all, which also gives the second language
        // the empty start that the contains check above relies on.
        EXPECT_FALSE(user_settings()->contains(key()));
        EXPECT_FALSE(flap().lesson().has_value());
    }
    menu().changeLang();
}

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <random>
#include <sstream>

#include "forms/catalogue.h"
#include "pads/pads.h"
#include "program/document.h"
#include "project/project_file.h"
#include "stage/history.h"
#include "stage_fixture.h"

using namespace plovix;
using namespace plovix::testing;
using program::Change;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(PLOVIX_TEST_DATA "/golden/%1.plvx").arg(QLatin1String(name));
}

struct Undo : StageFixture {
    History& history() { return stage().history(); }

    /// The project as Save would write it.
    std::string document() { return project::write_document(program::snapshot(program())); }

    /// What a child sees of the stage but a message: every visible item with its place, text and colours,
    /// the pen marks, and how the tiles and turtles stand above one another. (The palette
    /// never meets a stage tile, so where it stands among them shows nowhere.)
    std::string picture() {
        std::vector<std::string> items;
        const Workspace& ws = canvas();
        for (platform::ItemId item : canvas().stacking_order()) {
            // A message goes at the next click, and undo's own first step takes it away.
            if (canvas().is_hidden(item) || item == ws.msgtx || item == ws.msgbox1 || item == ws.msgbox2)
                continue;
            std::ostringstream out;
            for (double c : canvas().get_coords(item))
                out << c << ',';
            out << canvas().item_option(item, "text") << '|' << canvas().item_option(item, "fill") << '|'
                << canvas().item_option(item, "outline");
            items.push_back(out.str());
        }
        std::sort(items.begin(), items.end());
        std::ostringstream out;
        for (const std::string& item : items)
            out << item << '\n';
        for (program::Id id : program().turtles)
            out << "marks " << canvas().mark_count(turtle_view(id).pen_tag) << '\n';
        for (const ViewRef& view : canvas().views->stacking())
            out << (view.turtle ? "turtle " : "tile ") << view.id << '\n';
        return out.str();
    }

    void open(const char* name) {
        program().updateflg = false;  // no save question between two fixtures
        menu().open_file_sub(fixture(name));
        ASSERT_FALSE(program().updateflg);
    }
    void random_sequences(std::uint32_t first, std::uint32_t last);
    QAction& undo_action() { return *menu().undo_action; }
    QAction& redo_action() { return *menu().redo_action; }
};

// The lines where two pictures part, for a failure to show.
std::string difference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string l, r, out;
    for (int line = 1; x || y; ++line) {
        l.clear();
        r.clear();
        std::getline(x, l);
        std::getline(y, r);
        if (l != r) out += "line " + std::to_string(line) + ": " + l + "  <>  " + r + "\n";
    }
    return out;
}

// One of the edits a child can make, chosen at random: the pointer on tiles, templates and
// turtles, and the pads' and buttons' changes.
class RandomEdits {
public:
    RandomEdits(Undo& t, std::uint32_t seed) : m_t(t), m_random(seed) {}

    /// Makes one edit and says which.
    std::string edit() {
        const int kind = pick(9);
        static const char* names[] = {"drag",      "drag",   "snap",  "template",   "pad",
                                      "parameter", "turtle", "clear", "drag turtle"};
        m_detail.clear();
        switch (kind) {
            case 0:
            case 1:
                drag_tile();
                break;
            case 2:
                snap_tile();
                break;
            case 3:
                from_template();
                break;
            case 4:
                pad();
                break;
            case 5:
                parameter();
                break;
            case 6:
                turtle();
                break;
            case 7:
                clear();
                break;
            default:
                drag_turtle();
                break;
        }
        return names[kind] + m_detail;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    double between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_random); }
    program::Program& program() { return m_t.program(); }

    std::vector<program::Id> stage_tiles(bool (*wanted)(const program::Tile&)) {
        std::vector<program::Id> ids;
        for (program::Id id : program().tiles)
            if (wanted(*program().tile(id))) ids.push_back(id);
        return ids;
    }
    program::Id any(const std::vector<program::Id>& ids) {
        const program::Id id = ids.empty() ? 0 : ids[pick(int(ids.size()))];
        m_detail += " " + std::to_string(id);
        return id;
    }
    program::Id any_tile() {
        return any(stage_tiles([](const program::Tile&) { return true; }));
    }

    void drag_tile() {
        const program::Id id = any_tile();
        if (!id) return;
        // Now and then over the trash, which takes what is not in use.
        m_t.drop(id, pick(5) == 0 ? between(20, 150) : between(210, 800), between(10, 550));
    }
    void snap_tile() {
        const program::Id id = any_tile(), target = any_tile();
        if (!id || !target || id == target) return;
        const program::Tile& t = *program().tile(target);
        m_t.drop(id, t.x + (t.is_box() ? 20 : 0), t.y + (t.is_box() ? 30 : t.height));
    }
    void from_template() {
        static constexpr Command kinds[] = {Command::move,    Command::right, Command::repeat,
                                            Command::pendown, Command::stamp, Command::module,
                                            Command::call,    Command::if_};
        const program::Id id = m_t.template_of(kinds[pick(8)]);
        const program::Tile& t = *program().tile(id);
        m_t.gesture(t.x + 3, t.y + 3, between(pick(6) == 0 ? 20 : 220, 800), between(10, 550));
    }
    // A pad opened on the tile and answered as a child answers it.
    void pad() {
        const program::Id id = any_tile();
        if (!id) return;
        Workspace& c = m_t.canvas();
        const program::Tile& t = *program().tile(id);
        const bool argument = t.command == Command::call && pick(2);
        c.open_pad(id, argument ? 1 + pick(3) : 0);
        if (c.PadNum->pad_open || c.PadNumIf->pad_open) {
            PadNum& pad = c.PadNum->pad_open ? *c.PadNum : *c.PadNumIf;
            for (int key = pick(4); key >= 0; --key)
                pad.on_click_keys(std::to_string(pick(10)));
            pad.on_click_ok();
        } else if (c.PadColor->pad_open) {
            c.PadColor->on_click_ok(pick(2) ? "blue" : "green");
        } else if (c.PadModule->pad_open) {
            if (c.PadModule->mlist->count() > 0)
                c.PadModule->mlist->setCurrentRow(pick(c.PadModule->mlist->count()));
            c.PadModule->on_click_ok();
        }
    }
    void parameter() {
        const program::Id id =
            any(stage_tiles([](const program::Tile& t) { return t.command == Command::module; }));
        if (!id) return;
        if (pick(2))
            program::varb_plus(program(), id);
        else
            program::varb_minus(program(), id);
    }
    void turtle() {
        const program::Point from = m_t.sample(pick(3));
        m_t.gesture(from.x, from.y, between(220, 700), between(20, 500));
    }
    void drag_turtle() {
        const program::Id id = any(program().turtles);
        if (!id) return;
        const program::Point p = m_t.turtle_of(id).position();
        const double x = pick(5) == 0 ? between(20, 150) : between(220, 780);
        m_t.gesture(p.x, p.y, x, between(20, 560));
    }
    void clear() {
        if (pick(3) == 0) {
            program::clear_all(program());
            return;
        }
        if (const program::Id id = any(program().turtles)) program::b_clear(program(), m_t.start_of(id));
    }

    Undo& m_t;
    std::mt19937 m_random;
    std::string m_detail;  // the tile or turtle the edit took
};

// One step of the history as the test saw it: the project and the stage on both sides.
struct Seen {
    std::string before, after;
    std::string picture_before, picture_after;
};

}  // namespace

// Sequences of random edits, undos and redos, one for each seed from `first` to `last`, on
// the fixture projects in turn: after every undo the project is byte for byte and the stage
// item for item as before the edit, after every redo as after it; every project that an edit
// makes passes the checks that opening makes.
void Undo::random_sequences(std::uint32_t first, std::uint32_t last) {
    static const char* fixtures[] = {"kinds", "nested", "modules", "five", "drawing", "free_chains"};
    const project::Catalogue catalogue = stage_catalogue();
    int undone = 0, redone = 0;
    for (std::uint32_t seed = first; seed <= last; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 choose(seed);
        open(fixtures[seed % 6]);
        RandomEdits edits(*this, seed);
        std::vector<Seen> steps;  // steps[k] made the history's index k + 1
        std::string log;          // what was done, for a failure to tell
        std::string doc = document(), pic = picture();
        for (int action = 0; action < 10; ++action) {
            SCOPED_TRACE(log);
            const int index = history().stack.index();
            const int what = std::uniform_int_distribution<int>(0, 9)(choose);
            if (what < 6) {
                log += edits.edit() + ", ";
                const std::string now = document();
                if (history().stack.index() == index) {
                    ASSERT_EQ(now, doc) << "no step: nothing that Save writes changed";
                    pic = picture();  // a tile may have risen, a message come
                    continue;
                }
                ASSERT_EQ(history().stack.index(), index + 1) << "one edit, one step";
                ASSERT_NE(now, doc);
                ASSERT_TRUE(program().updateflg);
                const auto checked = project::read_project_bytes(now, catalogue);
                ASSERT_TRUE(checked.ok()) << checked.error().reason << "\n" << now;
                steps.resize(static_cast<std::size_t>(index));
                steps.push_back({doc, now, pic, picture()});
                doc = now;
                pic = steps.back().picture_after;
            } else if (what < 8 && index > 0) {
                ASSERT_TRUE(undo_action().isEnabled());
                menu().undo();
                log += "undo, ";
                ++undone;
                const Seen& step = steps[static_cast<std::size_t>(index - 1)];
                ASSERT_EQ(history().stack.index(), index - 1);
                doc = document();
                pic = picture();
                ASSERT_EQ(doc, step.before) << "undo gives back the project before the edit";
                ASSERT_EQ(difference(pic, step.picture_before), "") << "and the stage as it was";
                // Opened and never changed: back there, nothing is unsaved.
                ASSERT_EQ(program().updateflg, index - 1 != 0);
            } else if (index < history().stack.count()) {
                ASSERT_TRUE(redo_action().isEnabled());
                menu().redo();
                log += "redo, ";
                ++redone;
                const Seen& step = steps[static_cast<std::size_t>(index)];
                doc = document();
                pic = picture();
                ASSERT_EQ(doc, step.after) << "redo gives back the project after the edit";
                ASSERT_EQ(difference(pic, step.picture_after), "");
                ASSERT_TRUE(program().updateflg);
            }
        }
    }
    // Enough of each for the seeds to mean something.
    const auto count = static_cast<int>(last - first + 1);
    EXPECT_GT(undone, count);
    EXPECT_GT(redone, count / 3);
}

// A thousand sequences in four runs, which the test runner can share between processors.
TEST_F(Undo, RandomSequences1To250) {
    random_sequences(1, 250);
}
TEST_F(Undo, RandomSequences251To500) {
    random_sequences(251, 500);
}
TEST_F(Undo, RandomSequences501To750) {
    random_sequences(501, 750);
}
TEST_F(Undo, RandomSequences751To1000) {
    random_sequences(751, 1000);
}

TEST_F(Undo, TheEditMenuNamesTheStepItWouldTakeInBothLanguages) {
    QStringList titles;
    for (QAction* menu : menu().menutop->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"File", "Edit", "Run", "View", "Help"}));
    EXPECT_EQ(undo_action().shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(redo_action().shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Shift+Ctrl+Z")),
                                                              QKeySequence(QStringLiteral("Ctrl+Y"))}));
    EXPECT_FALSE(undo_action().isEnabled());
    EXPECT_FALSE(redo_action().isEnabled());
    EXPECT_EQ(undo_action().text(), "Undo\tCtrl+Z");

    const program::Tile& forward = tile(template_of(Command::move));
    gesture(forward.x + 3, forward.y + 3, 400, 200);
    EXPECT_TRUE(undo_action().isEnabled());
    EXPECT_EQ(undo_action().text(), "Undo: drop forward\tCtrl+Z");
    EXPECT_FALSE(redo_action().isEnabled());

    bar().menu_b8->press();  // the language switch is no step
    EXPECT_EQ(menu().menutop->actions()[1]->text(), "編集");
    EXPECT_EQ(undo_action().text(), "元に戻す：すすむをおく\tCtrl+Z");
    undo_action().trigger();
    EXPECT_EQ(redo_action().text(), "やり直す：すすむをおく\tShift+Ctrl+Z");
    EXPECT_FALSE(undo_action().isEnabled());
    bar().menu_b8->press();
    EXPECT_EQ(redo_action().text(), "Redo: drop forward\tShift+Ctrl+Z");
    EXPECT_EQ(program().tiles.size(), 0u);
    redo_action().trigger();
    EXPECT_EQ(program().tiles.size(), 1u);
}

TEST_F(Undo, BackToTheSavedStateIsSavedAndANewProjectForgetsTheSteps) {
    QTemporaryDir dir;
    const Id t = turtle(400, 300);
    add(add(start_of(t), Command::pendown, {"red"}), Command::move, {"50"});
    dialogs.files.push_back(dir.filePath("square.plvx").toStdString());
    ASSERT_TRUE(menu().save());
    const program::Tile& right = tile(template_of(Command::right));
    const auto drop_right = [&](double x, double y) { gesture(right.x + 3, right.y + 3, x, y); };
    drop_right(500, 200);
    drop_right(500, 300);
    menu().undo();
    EXPECT_TRUE(program().updateflg);
    menu().undo();
    EXPECT_FALSE(program().updateflg) << "back where Save left it";
    menu().redo();
    EXPECT_TRUE(program().updateflg) << "and away again";
    menu().undo();
    EXPECT_FALSE(program().updateflg);

    // A run draws what Save would write, though it is no step: back at the saved step the
    // project is not as saved.
    run(t);
    menu().redo();
    menu().undo();
    EXPECT_TRUE(program().updateflg);

    // At least a hundred steps are kept.
    for (int i = 0; i < 120; ++i)
        drop_right(300 + i, 450);
    EXPECT_GE(history().stack.count(), History::kSteps);
    const std::size_t tiles = program().tiles.size();
    for (int i = 0; i < History::kSteps; ++i)
        menu().undo();
    EXPECT_EQ(program().tiles.size(), tiles - History::kSteps);

    dialogs.answers.push_back(platform::Answer::no);  // "Save this project?"
    menu().new_file();
    EXPECT_FALSE(undo_action().isEnabled());
    EXPECT_FALSE(redo_action().isEnabled());
    EXPECT_EQ(history().stack.count(), 0);
}

TEST_F(Undo, RunsAreStoppedAndWhatTheyDrewStaysButAClearComesBack) {
    const Id t = turtle(400, 300);
    const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"300"});
    add(add(box, Command::move, {"1"}, true), Command::right, {"1"});
    const program::Tile& left = tile(template_of(Command::left));
    gesture(left.x + 3, left.y + 3, 600, 500);  // a step before the run
    run(t);
    const std::size_t drawn = turtle_of(t).penline->size();
    const program::Point there = turtle_of(t).position();
    ASSERT_GT(drawn, 100u);

    menu().undo();
    EXPECT_EQ(turtle_of(t).penline->size(), drawn) << "what a run draws is not undone";
    EXPECT_EQ(turtle_of(t).position(), there);
    EXPECT_EQ(canvas().mark_count(turtle_view(t).pen_tag), drawn);

    // The start tile's clear is a step: the drawing and the heading come back.
    const double heading = turtle_of(t).direction;
    click_button(start_of(t), 2);
    ASSERT_EQ(turtle_of(t).penline->size(), 0u);
    EXPECT_EQ(undo_action().text(), "Undo: clear\tCtrl+Z");
    menu().undo();
    EXPECT_EQ(turtle_of(t).penline->size(), drawn);
    EXPECT_EQ(turtle_of(t).direction, heading);
    EXPECT_EQ(canvas().mark_count(turtle_view(t).pen_tag), drawn);
    menu().redo();
    EXPECT_EQ(canvas().mark_count(turtle_view(t).pen_tag), 0u);

    // Undo in the middle of a run ends it, as any edit does.
    gesture(left.x + 3, left.y + 3, 600, 500);
    click_button(start_of(t), 0);
    ASSERT_TRUE(runner().running());
    after_passes(20, [this] { menu().undo(); });
    wait_for_run();
    EXPECT_LT(turtle_of(t).penline->size(), 100u);
    EXPECT_EQ(tile(start_of(t)).runflg, program::RunFlag::waiting);
}

TEST_F(Undo, NothingIsUndoneWhileATileIsHeld) {
    const program::Tile& forward = tile(template_of(Command::move));
    gesture(forward.x + 3, forward.y + 3, 400, 200);
    const Id made = program().tiles.back();
    const program::Point dropped{tile(made).x, tile(made).y};
    canvas().press(dropped.x + 3, dropped.y + 3, global(dropped.x + 3, dropped.y + 3));
    canvas().drag(500, 300, global(500, 300));
    menu().undo();  // Ctrl+Z with the tile in hand
    canvas().release(500, 300, global(500, 300));
    ASSERT_NE(program().tile(made), nullptr);
    EXPECT_EQ(tile(made).x, 497);
    EXPECT_EQ(history().stack.index(), 2) << "the drop and the move";
    menu().undo();
    EXPECT_EQ((program::Point{tile(made).x, tile(made).y}), dropped);
}

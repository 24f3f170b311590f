/*
 * Drives the menus, the toolbar and the shortcut keys of a whole main window and checks what they
 * leave in the program's flags, on the canvas and in the captions. Questions and file requests are
 * answered from queues in dialogs, which a test fills before the action; asked and requests record
 * what was wanted. To act in the middle of a run, a test first hands a callback to after_passes
 * and then starts the run, since run() and wait_for_run() come back only when it has ended. The
 * interface language outlives a single test, so it is put back at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "common/constants.h"
#include "menus/help_window.h"
#include "menus/menu_bar.h"
#include "menus/toolbar_button.h"
#include "pads/pads.h"
#include "stage/flap.h"
#include "stage_fixture.h"

using namespace plovix;
using platform::Answer;
using plovix::testing::StageFixture;

namespace {

// The destructor body runs before StageFixture is torn down, so bar() can still be used there.
// changeLang is a toggle, which is why it is called only when the language is Japanese.
struct Menus : StageFixture {
    ~Menus() override {
        // Every test leaves the interface in English, as the program starts.
        if (vocab::current_language() == "jp") bar().changeLang();
    }
    // Gives the one coordinate that places each line, in the order of gridline(): x for vertical
    // lines, y for horizontal ones despite the name. A line is vertical when both its ends share
    // an x, so with false a line starting at (200, 50) gives 50.
    std::vector<double> grid_xs(bool vertical) {
        std::vector<double> xs;
        for (platform::ItemId id : canvas().gridline()) {
            const auto c = canvas().get_coords(id);
            if ((c[0] == c[2]) == vertical) xs.push_back(vertical ? c[0] : c[1]);
        }
        return xs;
    }
    // The left ends of the horizontal lines, which show where the grid begins beside the palette.
    std::vector<double> horizontal_starts() {
        std::vector<double> starts;
        for (platform::ItemId id : canvas().gridline()) {
            const auto c = canvas().get_coords(id);
            if (c[1] == c[3]) starts.push_back(c[0]);
        }
        return starts;
    }
    /// A repeat under a new turtle, running a thousand moves with the pen down.
    Id busy_turtle(double x = 400) {
        const Id t = turtle(x, 300);
        const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"1000"});
        add(box, Command::move, {"1"}, true);
        add(box, Command::left, {"1"});
        return t;
    }
    /// Runs `action` once the run loop has made a few passes.
};

}  // namespace

TEST_F(Menus, TheToolbarReadsFromTheLeftWithHelpAndLanguageAtTheRight) {
    window.show();
    // The layout has to be carried out before the buttons' x positions below mean anything.
    canvas().process_events();
    std::vector<ToolbarButton*> row = {bar().menu_save, bar().menu_b5, bar().menu_b4,
                                       bar().menu_b7,   bar().menu_b6, bar().menu_b3,
                                       bar().menu_b1,   bar().menu_b8, bar().menu_help};
    std::vector<std::string> captions;
    for (ToolbarButton* b : row)
        captions.push_back(b->caption());
    EXPECT_EQ(captions, (std::vector<std::string>{"Save", "Screenshot", "Menu OFF", "Parameter", "Grid",
                                                  "Clear All", "Start All", "日本語  ", "  "}));
    for (std::size_t i = 0; i + 1 < row.size(); ++i)
        EXPECT_LT(row[i]->x(), row[i + 1]->x()) << captions[i];
    // QRect::right() is x + width - 1, so in a bar 1000 wide a button that touches the edge ends
    // at 999.
    EXPECT_EQ(bar().menu_help->geometry().right(), bar().menu1->width() - 1);
    EXPECT_EQ(bar().menu_b8->font(), (Font{"Verdana", 8}));
    // QPixmap has no comparison of its own. Copies of one pixmap share a cacheKey, so equal keys
    // mean the very same icon.
    EXPECT_EQ(bar().menu_b4->image().cacheKey(), bar().ICON_LIST_OFF.cacheKey());

    // The pointer over a button lightens it.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // sendEvent runs the handler before it returns, so the colour can be read on the next line and
    // the real pointer plays no part.
    QApplication::sendEvent(bar().menu_b3, &enter);
    EXPECT_STREQ(bar().menu_b3->background(), "LightCyan1");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar().menu_b3, &leave);
    EXPECT_STREQ(bar().menu_b3->background(), "LightCyan2");
}

TEST_F(Menus, TwoStateButtonsShowTheActionAClickWillTake) {
    struct Case {
        ToolbarButton* button;
        QPixmap before_image;
        const char* before;
        QPixmap after_image;
        const char* after;
        // A pointer and not a copy, so the value is read afresh after each press.
        bool* flag;
    };
    MenuBar& b = bar();
    for (const Case& c :
         {Case{b.menu_b4, b.ICON_LIST_OFF, "Menu OFF", b.ICON_LIST_ON, "Menu", &program().flags.scriptshow},
          Case{b.menu_b7, b.ICON_PARA_ON, "Parameter", b.ICON_PARA_OFF, "Parameter OFF",
               &program().flags.parashow},
          Case{b.menu_b6, b.ICON_GRID_ON, "Grid", b.ICON_GRID_OFF, "Grid OFF", &program().flags.gridshow}}) {
        // Read and not assumed, because the three flags do not start alike: "Menu OFF" goes with a
        // script view that is on, "Grid" with a grid that is off. What is tested is that a press
        // flips the flag.
        const bool start = *c.flag;
        EXPECT_EQ(c.button->caption(), c.before);
        c.button->press();
        EXPECT_EQ(*c.flag, !start) << c.before;
        EXPECT_EQ(c.button->caption(), c.after);
        EXPECT_EQ(c.button->image().cacheKey(), c.after_image.cacheKey()) << c.after;
        // The second press also hands the next case an unchanged stage, which matters because the
        // parameter button depends on the script view.
        c.button->press();
        EXPECT_EQ(*c.flag, start);
        EXPECT_EQ(c.button->caption(), c.before);
        EXPECT_EQ(c.button->image().cacheKey(), c.before_image.cacheKey()) << c.before;
    }
}

TEST_F(Menus, TheParameterViewShowsTheIfTemplateAndLoopVariablesOnlyWithTheScriptView) {
    const Id t = turtle();
    const Id box = add(start_of(t), Command::repeat, {"2"});
    const TileView& if_template = view(template_of(Command::if_));
    EXPECT_TRUE(canvas().is_hidden(if_template.text_id));
    bar().parabutton();
    EXPECT_FALSE(canvas().is_hidden(if_template.text_id));
    EXPECT_TRUE(strip(box, TileView::StripPart::label));
    bar().parabutton();

    // With the script view off the toggle changes nothing.
    bar().showbutton();
    // The two presses above took parashow to true and back to false. This third one would make it
    // true again if the script view were on.
    bar().parabutton();
    EXPECT_FALSE(program().flags.parashow);
    EXPECT_EQ(bar().menu_b7->caption(), "Parameter");
    EXPECT_TRUE(canvas().is_hidden(view(start_of(t)).text_id));
    EXPECT_TRUE(canvas().is_hidden(view(box).text_id));
    EXPECT_TRUE(canvas().is_hidden(turtle_view(t).line));
    bar().showbutton();
    EXPECT_FALSE(canvas().is_hidden(view(box).text_id));
    EXPECT_FALSE(canvas().is_hidden(turtle_view(t).line));
}

TEST_F(Menus, TheScriptsToggleClosesAnOpenPadWithoutChangingItsTile) {
    const Id iff = add(start_of(turtle()), Command::if_, {"A", ">", "0"});
    click_item(view(iff).optionbox_id);
    ASSERT_TRUE(canvas().PadNumIf->panel->isVisible());
    // The 9 is typed but not confirmed, so it exists only in the pad. Closing the pad has to drop
    // it, and the tile keeps its 0.
    canvas().PadNumIf->on_click_keys("9");
    bar().showbutton();
    EXPECT_FALSE(canvas().PadNumIf->panel->isVisible());
    EXPECT_EQ(tile(iff).option, (Option{"A", ">", "0"}));
}

TEST_F(Menus, TheGridFollowsTheScriptView) {
    // The expected lines below are worked out for exactly this size, so another size ends the test
    // here.
    ASSERT_EQ(canvas().width(), 1000);
    ASSERT_EQ(canvas().height(), 620);
    bar().gridbutton();
    std::vector<double> vertical, horizontal;
    // With the palette shown the stage starts at 200 and the first line lies one step of 50 inside
    // it, at 250. The last is at 950, as the next would fall on the right edge at 1000. Down the
    // stage the lines run from 50 to 600 in a height of 620.
    for (double x = 250; x <= 950; x += 50)
        vertical.push_back(x);
    for (double y = 50; y <= 600; y += 50)
        horizontal.push_back(y);
    EXPECT_EQ(grid_xs(true), vertical);
    EXPECT_EQ(grid_xs(false), horizontal);
    for (double start : horizontal_starts())
        EXPECT_EQ(start, 200);
    bar().showbutton();  // the grid is redrawn from the stage's left edge
    // Without the palette the left edge is 0, so the first line moves from 250 to 50.
    EXPECT_EQ(grid_xs(true).front(), 50);
    for (double start : horizontal_starts())
        EXPECT_EQ(start, 0);
    bar().showbutton();
    EXPECT_EQ(grid_xs(true).front(), 250);
    bar().gridbutton();
    EXPECT_TRUE(canvas().gridline().empty());
}

TEST_F(Menus, NewProjectAsksOnlyWithUnsavedChangesAndStopsOnCancel) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        bool unsaved;
        std::deque<Answer> answers;
        // One entry for each save dialog; nullopt stands for a dialog that was cancelled.
        std::deque<std::optional<std::string>> files;
        bool cleared;
    };
    for (const Case& c :
         {Case{"nothing unsaved", false, {}, {}, true},
          Case{"No: the work is thrown away", true, {Answer::no}, {}, true},
          Case{"Cancel", true, {Answer::cancel}, {}, false},
          Case{"Yes, the save dialog cancelled", true, {Answer::yes}, {std::nullopt}, false},
          Case{"Yes, saved", true, {Answer::yes}, {dir.filePath("n.plvx").toStdString()}, true}}) {
        SCOPED_TRACE(c.what);
        // Without a name, Yes has to go through the save dialog, which is where the two Yes cases
        // differ.
        menu().filename.reset();
        turtle();
        bar().gridbutton();
        // This has to come before showbutton: once the script view is off the parameter button
        // does nothing, and parashow would never be on for new_file to reset.
        bar().parabutton();
        bar().showbutton();
        window.setWindowTitle("Plovix");
        // Set after the stage is built, so that the case alone decides whether there are unsaved
        // changes, whatever the steps above did to the flag.
        program().updateflg = c.unsaved;
        dialogs.asked.clear();
        dialogs.answers = c.answers;
        dialogs.files = c.files;
        menu().new_file();
        EXPECT_EQ(dialogs.asked, c.unsaved ? std::vector<std::string>{"Save|Save this project?"}
                                           : std::vector<std::string>{});
        EXPECT_EQ(program().turtles.empty(), c.cleared);
        EXPECT_EQ(program().updateflg, c.unsaved && !c.cleared);
        // A stage that was kept is checked and then cleared with the flag down, so no question is
        // asked. The checks after this block then hold for every case, and the next one starts
        // empty.
        if (!c.cleared) {
            EXPECT_FALSE(program().flags.scriptshow) << "the stage is kept as it was";
            menu().filename.reset();
            program().updateflg = false;
            menu().new_file();
        }
        EXPECT_TRUE(program().tiles.empty());
        EXPECT_TRUE(program().modules.empty());
        EXPECT_TRUE(program().variables.empty());
        EXPECT_TRUE(program().flags.scriptshow);
        EXPECT_FALSE(program().flags.gridshow);
        EXPECT_FALSE(program().flags.parashow);
        EXPECT_TRUE(canvas().gridline().empty());
        EXPECT_FALSE(program().updateflg);
        EXPECT_FALSE(menu().filename.has_value());
        EXPECT_EQ(window.shown_title(), "Plovix");
        EXPECT_EQ(bar().menu_b4->caption(), "Menu OFF");
    }
    // Written by the last case. dir is declared outside the loop because its folder is deleted
    // when it goes out of scope.
    EXPECT_TRUE(QFile::exists(dir.filePath("n.plvx")));
}

TEST_F(Menus, QuitClosesAtOnceOrAsksAndHonoursTheAnswer) {
    struct Case {
        bool unsaved;
        std::deque<Answer> answers;
        bool closed;
    };
    // Yes on a never-saved project opens the save dialog, which the script cancels: stays open.
    for (const Case& c : {Case{false, {}, true}, Case{true, {Answer::cancel}, false},
                          Case{true, {Answer::yes}, false}, Case{true, {Answer::no}, true}}) {
        // Each case closes a window of its own, so the fixture's window stays open and a closed
        // one is never used again.
        MainWindow w;
        Plovix s(w);
        // The scripted answers have to be in place before close(), or the question would not reach
        // them.
        s.mainmenu->dialogs = &dialogs;
        s.start({QString()});
        s.program().updateflg = c.unsaved;
        dialogs.answers = c.answers;
        dialogs.asked.clear();
        // close() sends the window a close event. If that is refused the window stays visible,
        // which is what the next check reads.
        w.close();  // the title bar's close button
        EXPECT_EQ(w.isVisible(), !c.closed) << c.unsaved << " " << c.answers.size();
        EXPECT_EQ(dialogs.asked.size(), c.unsaved ? 1u : 0u);
    }
}

TEST_F(Menus, TheMenusInBothLanguages) {
    EXPECT_EQ(menu().file_menu->title().toStdString(), "File");
    EXPECT_EQ(menu().entry_text(0), "&New Project\tCtrl+N");
    EXPECT_EQ(menu().entry_text(3), "&Save as\tShift+Ctrl+S");
    EXPECT_EQ(menu().entry_text(4), "Quit Plovix\tAlt+F4");
    EXPECT_EQ(menu().entry_text(8), "Export drawing...");
    // The number given to entry_text is not a position in the menu: entry 8 is the action at index
    // 6.
    EXPECT_EQ(menu().file_menu->actions()[6]->text().toStdString(), "Export drawing...")
        << "right after Save as";
    EXPECT_EQ(menu().file_menu->actions()[3]->menu(), menu().examples_menu.data())
        << "Examples after Open Recent";
    EXPECT_EQ(menu().file_menu->actions()[2]->menu(), menu().recent_menu.data())
        << "Open Recent after Open...";
    EXPECT_EQ(menu().recent_menu->title().toStdString(), "Open Recent");

    bar().changeLang();
    std::vector<std::string> texts;
    for (int i = 0; i < 8; ++i) {
        std::string text = menu().entry_text(i);
        // Drops a leading mnemonic mark and, on the next line, the shortcut after the tab: "&New
        // Project\tCtrl+N" becomes "New Project". A text without a tab is kept whole, because find
        // then gives npos. front() needs a text that is not empty.
        text = text.substr(text.front() == '&' ? 1 : 0);
        texts.push_back(text.substr(0, text.find('\t')));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"新しい作品", "ファイルを開く", "保存", "名前を付けて保存",
                                               "Plovixを終了", "フィードバックを送る", "Webサイトを開く",
                                               "Plovixについて"}));
    EXPECT_EQ(menu().entry_text(8), "絵を書き出す...");
    EXPECT_EQ(menu().file_menu->title().toStdString(), "ファイル");
    EXPECT_EQ(menu().about_menu->title().toStdString(), "ヘルプ");
    EXPECT_EQ(menu().file_menu->font().family(), "Meiryo");
}

TEST_F(Menus, TheLanguageSwitchRelabelsToolbarPaletteAndTiles) {
    const Id t = turtle();
    add(0, Command::module, {}, false, 600, 100);
    const Id two = add(0, Command::module, {}, false, 600, 200);
    ASSERT_EQ(tile(two).module_id, 2);
    const Id call = add(start_of(t), Command::call, {"2"});
    const Id right = add(call, Command::right, {"90"});
    bar().showbutton();  // the switch turns the script view on again
    bar().changeLang();
    EXPECT_TRUE(program().flags.scriptshow);
    EXPECT_EQ(bar().menu_b4->caption(), "メニュー OFF");
    EXPECT_EQ(bar().menu_save->caption(), "保存");
    EXPECT_EQ(bar().menu_b1->caption(), "すべて実行");
    // The button names the language a click would switch to, not the one in use.
    EXPECT_EQ(bar().menu_b8->caption(), "English  ");
    EXPECT_EQ(bar().menu_b8->font(), (Font{"Verdana", 8}));  // the font of the language left
    EXPECT_EQ(bar().menu_b3->font(), (Font{"Meiryo", 8}));
    EXPECT_EQ(canvas().item_option(view(two).text_id, "text"), "モジュール2");
    EXPECT_EQ(canvas().item_option(view(call).option_id, "text"), "2");
    EXPECT_EQ(canvas().item_option(view(call).optionunit_id, "text"), "をつかう");
    EXPECT_EQ(canvas().item_option(view(start_of(t)).text_id, "text"), "コード");
    EXPECT_EQ(canvas().item_option(view(right).optionunit_id, "text"), "度");
    // The option box follows the new caption's width.
    const auto caption = *canvas().bounding_box(view(right).text_id);
    // The box starts 10 to the right of the caption, so a caption ending at 260 puts it at 270.
    // Had it kept its old place, a caption of another width would break this.
    EXPECT_EQ(canvas().get_coords(view(right).option_id)[0], caption.x2 + 10);
    bar().changeLang();
    EXPECT_EQ(bar().menu_b8->caption(), "日本語  ");
    EXPECT_EQ(bar().menu_b8->font(), (Font{"Meiryo", 8}));
    EXPECT_EQ(canvas().item_option(view(two).text_id, "text"), "module2");
}

TEST_F(Menus, TheKeysTheMenuShowsDoWhatTheEntriesDo) {
    QTemporaryDir dir;
    window.show();
    window.activateWindow();
    // Qt gives shortcuts to the active window only; without this wait the key presses below could
    // go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(&window, key, modifiers);
        canvas().process_events();
    };
    // Ctrl+N asks as New Project does and clears the stage.
    turtle();
    program().modified();
    dialogs.answers = {Answer::no};
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"Save|Save this project?"}));
    EXPECT_TRUE(program().turtles.empty());
    // Ctrl+S on a project without a name and Shift+Ctrl+S ask for a name; Ctrl+O for a file.
    turtle();
    // One path for three requests: the first save takes it, and the other two are checked only for
    // what they asked.
    dialogs.files = {dir.filePath("keys.plvx").toStdString()};
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(dir.filePath("keys.plvx")));
    EXPECT_EQ(window.shown_title(), "keys.plvx - Plovix");
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.requests.size(), 3u);
    EXPECT_EQ(dialogs.requests[1].default_suffix, "plvx") << "Save as";
    EXPECT_EQ(dialogs.requests[2].types.front().second, "*.plvx *.plvs") << "Open";

    // While a question box is open, the keys are the box's.
    QDialog question(&window);
    question.setModal(true);
    question.show();
    question.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&question));
    program().modified();
    dialogs.asked.clear();
    QTest::keyClick(&question, Qt::Key_N, Qt::ControlModifier);
    canvas().process_events();
    EXPECT_TRUE(dialogs.asked.empty());
    // The turtle made before Ctrl+S is still there, so Ctrl+N neither asked nor cleared the stage.
    EXPECT_EQ(program().turtles.size(), 1u);
}

TEST_F(Menus, QuestionBoxesSpeakTheInterfacesLanguage) {
    auto yes = [] {
        // A new box for every call, so its captions are made under the language in force at that
        // moment.
        QMessageBox box(QMessageBox::Question, "", "",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return box.button(QMessageBox::Yes)->text().toStdString() + "|" +
               box.button(QMessageBox::No)->text().toStdString() + "|" +
               box.button(QMessageBox::Cancel)->text().toStdString();
    };
    EXPECT_EQ(yes(), "&Yes|&No|Cancel");
    bar().changeLang();
    const std::string japanese = yes();
    // Only the word is looked for, since a translated caption may carry a mnemonic mark as well.
    EXPECT_NE(japanese.find("はい"), std::string::npos) << japanese;
    EXPECT_NE(japanese.find("いいえ"), std::string::npos) << japanese;
    EXPECT_NE(japanese.find("キャンセル"), std::string::npos) << japanese;
    bar().changeLang();
    EXPECT_EQ(yes(), "&Yes|&No|Cancel");
}

TEST_F(Menus, AButtonLosesItsHighlightWhenAMenuClosesOverIt) {
    window.show();
    ToolbarButton* button = bar().menu_b6;
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(button, &enter);
    EXPECT_STREQ(button->background(), "LightCyan1");
    // The menu opens over the button; the pointer leaves with it and the button never hears.
    QCursor::setPos(window.mapToGlobal(QPoint(900, 600)));
    QMenu* file = menu().file_menu;
    // popup() returns at once, where exec() would wait for a choice, so the test itself can hide
    // the menu again. No Leave event is sent to the button at any point.
    file->popup(button->mapToGlobal(QPoint(0, 0)));
    QCoreApplication::processEvents();
    file->hide();
    QCoreApplication::processEvents();
    EXPECT_STREQ(button->background(), "LightCyan2");
}

TEST_F(Menus, RunAllStartsStopsAndComesBackWhenTheRunEnds) {
    // With no turtle the button reads "Stop All" for one pass only.
    bar().all_start();
    wait_for_run();
    EXPECT_EQ(bar().menu_b1->caption(), "Start All");
    EXPECT_FALSE(runner().all_running());

    add(start_of(turtle(300)), Command::move, {"10"});
    add(start_of(turtle(600)), Command::move, {"20"});
    bar().all_start();
    // Read before wait_for_run, so the caption has to change as part of the click and not at the
    // first pass.
    EXPECT_EQ(bar().menu_b1->caption(), "Stop All");
    wait_for_run();
    EXPECT_EQ(trace, (std::vector<std::string>{"1:move", "2:move"}));
    EXPECT_EQ(bar().menu_b1->caption(), "Start All");
    EXPECT_EQ(bar().menu_b1->image().cacheKey(), bar().ICON_PLAY.cacheKey());
    EXPECT_FALSE(program().loopstatus);
}

TEST_F(Menus, RunAllJoinsARunningLoopAndStopAllEndsIt) {
    const Id first = busy_turtle(300);
    const Id second = busy_turtle(600);
    std::string caption_during_run;
    // Set up before run(first), which returns only when the run is over. The variables it captures
    // by reference live until then.
    after_passes(5, [&] {
        // The first turtle runs from its own button: Start All joins that run.
        bar().all_start();
        EXPECT_EQ(tile(start_of(second)).runflg, program::RunFlag::running);
        // A language switch while it runs relabels the button in the new language.
        bar().changeLang();
        caption_during_run = bar().menu_b1->caption();
        bar().changeLang();
        // Stop All once the joined turtle has made passes of its own, however slow the machine.
        after_passes(10, [&] { bar().all_start(); });
    });
    run(first);
    EXPECT_EQ(caption_during_run, "すべてストップ");
    // One move of the second turtle proves that it joined; fewer than 1000 of the first prove that
    // the loop was cut short and did not simply finish.
    EXPECT_GT(std::count(trace.begin(), trace.end(), "2:move"), 0);
    EXPECT_LT(std::count(trace.begin(), trace.end(), "1:move"), 1000) << "Stop All ended the run";
    EXPECT_EQ(tile(start_of(first)).runflg, program::RunFlag::waiting);
    EXPECT_EQ(tile(start_of(second)).runflg, program::RunFlag::waiting);
    EXPECT_EQ(bar().menu_b1->caption(), "Start All");
    EXPECT_FALSE(runner().all_running());
}

TEST_F(Menus, ClearAllDuringARunStopsEveryTurtleWhereItStands) {
    const Id t = busy_turtle();
    program::Point where;
    // The place is noted straight after the clear, inside the run, so any step a turtle still made
    // afterwards would show as a difference below.
    after_passes(5, [&] {
        bar().all_clear();
        where = turtle_of(t).position();
    });
    run(t);
    const program::Turtle& me = turtle_of(t);
    EXPECT_EQ(me.position(), where);
    EXPECT_EQ(me.direction, -90);
    // Only the dot that a stopped turtle with its pen down leaves where it stands.
    ASSERT_EQ(me.penline->size(), 1u);
    // A dot is a stroke whose two ends are the same point: a turtle at (400, 300) gives 400, 300,
    // 400, 300.
    EXPECT_EQ(me.penline->entry(0).numbers, (std::array<double, 4>{where.x, where.y, where.x, where.y}));
    EXPECT_EQ(canvas().mark_count(me.pen_tag()), 1u);
    EXPECT_EQ(tile(start_of(t)).runflg, program::RunFlag::waiting);
}

// Each entry point below deletes or changes the stage between two passes of a run.
TEST_F(Menus, EntryPointsDuringARunLeaveNothingDangling) {
    struct Case {
        const char* what;
        // Takes the fixture as an argument, because the lambdas in the table capture nothing; the
        // loop passes *this.
        std::function<void(Menus&)> action;
    };
    for (const Case& c :
         {Case{"New Project", [](Menus& m) { m.menu().new_file(); }},
          Case{"New Project from the menu", [](Menus& m) { m.menu().file_menu->actions()[0]->trigger(); }},
          Case{"Clear All", [](Menus& m) { m.bar().menu_b3->press(); }},
          Case{"Stop All",
               [](Menus& m) {
                   m.bar().menu_b1->press();
                   m.bar().menu_b1->press();
               }},
          Case{"a language switch", [](Menus& m) { m.bar().menu_b8->press(); }},
          Case{"the scripts toggle", [](Menus& m) { m.bar().menu_b4->press(); }},
          Case{"Quit", [](Menus& m) {
                   m.dialogs.answers = {Answer::no};
                   m.menu().file_menu->actions().back()->trigger();
               }}}) {
        SCOPED_TRACE(c.what);
        window.show();
        busy_turtle(300);
        busy_turtle(600);
        bar().all_start();
        // c is held by reference, which is sound because wait_for_run below ends the run within
        // the same turn of the loop.
        after_passes(5, [this, &c] { c.action(*this); });
        const auto before = passes();
        wait_for_run();
        EXPECT_FALSE(program().loopstatus);
        EXPECT_LT(passes() - before, 1500u) << "the run ended early";
        // Whatever the case left, the stage is whole again for the next one.
        if (!program().flags.scriptshow) bar().showbutton();
        // Both repairs are toggles, so each is made only if the case left that state changed; an
        // unconditional call would undo a good one.
        if (vocab::current_language() == "jp") bar().changeLang();
        dialogs.answers.clear();
        menu().new_file();
    }
}

TEST_F(Menus, TheAboutWindowIsModalCentredAndSizedForItsLanguage) {
    for (const char* language : {"en", "jp"}) {
        if (vocab::current_language() != language) bar().changeLang();
        QSize size;
        QPoint at;
        bool modal = false;
        QString texts;
        // about() does not return while its window is open, so the look at the window is queued
        // first and runs from the window's own event loop. The values are copied out because they
        // are compared only after it has closed.
        QTimer::singleShot(0, [&] {
            QDialog* about = menu().about_window;
            ASSERT_NE(about, nullptr);
            for (const QLabel* label : about->findChildren<QLabel*>())
                texts += label->text();
            size = about->size();
            at = about->pos();
            modal = about->isModal();
            // Ends the modal window; without it about() would never come back.
            about->accept();
        });
        menu().about();
        const QRect screen = window.screen()->geometry();
        // With room beneath for what the update check sends and how to switch it off.
        const int height = (std::string(language) == "jp" ? 300 : 280) + MainMenu::kAboutNetworkHeight;
        EXPECT_EQ(size, QSize(420, height)) << language;
        EXPECT_TRUE(texts.contains(QString::fromStdString(vocab::MSG("aboutNetwork"))));
        EXPECT_TRUE(texts.contains("update_check=false")) << language;
        // 210 is half of the width of 420, so on a screen 1920 wide the window starts at 960 - 210
        // = 750.
        EXPECT_EQ(at, QPoint(screen.width() / 2 - 210, screen.height() / 2 - height / 2));
        EXPECT_TRUE(modal);
    }
}

TEST_F(Menus, WebLinksOpenInTheBrowserAndTheHelpButtonNeedsNone) {
    // After Plovix Help and a separator.
    menu().about_menu->actions()[2]->trigger();
    menu().about_menu->actions()[3]->trigger();
    EXPECT_EQ(browser.opened,
              (std::vector<std::string>{vocab::web_address("/feedback/"), vocab::web_address("/")}));
    // The toolbar's "?" opens the help that comes with the program, in the window's language.
    for (const char* language : {"en", "ja"}) {
        // The help folders are named en and ja, while vocab calls Japanese "jp", so the loop uses
        // the folder names and switches once, at the second.
        if (std::string(language) == "ja") bar().changeLang();
        bar().menu_help->press();
        ASSERT_TRUE(menu().help_window);
        EXPECT_TRUE(menu().help_window->isVisible()) << language;
        const QString shown = menu().help_window->browser->source().toString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("%1/index.html").arg(language))) << shown.toStdString();
        // Closed so that the next press has to show the window again, now with the other
        // language's page.
        menu().help_window->close();
    }
    bar().changeLang();
    EXPECT_EQ(browser.opened.size(), 2u) << "no browser for the help";
}

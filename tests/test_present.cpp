// Presenting on a projector: the stage alone on the whole screen, and back as it was.

#include <gtest/gtest.h>

#include <QFrame>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "common/constants.h"
#include "menus/main_menu.h"
#include "menus/menu_bar.h"
#include "menus/presenter.h"
#include "menus/view_menu.h"
#include "stage/runner.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

struct Present : StageFixture {
    Present() {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The zoom is kept in the user's settings: the next test starts at 100 % again.
    ~Present() override { menu().view->set_zoom(100); }
    Presenter& presenter() { return *menu().presenter; }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&window, key, modifiers);
        canvas().process_events();
    }
    QSize surface() { return {canvas().surface_width(), canvas().surface_height()}; }
    bool toolbar_shown() { return plovix.menubar->menuroot->isVisible(); }
};

}  // namespace

TEST_F(Present, F11AndEscComeBackToTheWindowExactlyAsItWas) {
    const Id t = turtle(500, 300);
    add(start_of(t), Command::move, {"30"});
    struct Row {
        int zoom;
        bool scripts;
        Qt::Key leave;
    };
    for (const Row row : {Row{100, true, Qt::Key_Escape}, Row{150, true, Qt::Key_F11},
                          Row{100, false, Qt::Key_F11}, Row{125, false, Qt::Key_Escape}}) {
        SCOPED_TRACE(std::to_string(row.zoom) + (row.scripts ? " scripts" : " no scripts"));
        menu().view->set_zoom(row.zoom);
        if (program().flags.scriptshow != row.scripts) plovix.menubar->showbutton();
        canvas().process_events();
        const QSize stage = surface();
        const QRect frame = window.geometry();
        press(Qt::Key_F11);
        ASSERT_TRUE(presenter().presenting());
        EXPECT_TRUE(window.windowState() & Qt::WindowFullScreen);
        EXPECT_FALSE(window.menuBar()->isVisible());
        EXPECT_FALSE(toolbar_shown());
        EXPECT_FALSE(program().flags.scriptshow) << "the tiles and the palette are hidden";
        EXPECT_DOUBLE_EQ(canvas().zoom(), presenter().fit());
        EXPECT_EQ(surface(), stage) << "the stage keeps its own coordinates";
        press(row.leave);
        ASSERT_FALSE(presenter().presenting());
        EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
        EXPECT_TRUE(window.menuBar()->isVisible());
        EXPECT_TRUE(toolbar_shown());
        EXPECT_EQ(program().flags.scriptshow, row.scripts);
        EXPECT_DOUBLE_EQ(canvas().zoom(), row.zoom / 100.0);
        EXPECT_EQ(menu().view->zoom(), row.zoom);
        EXPECT_EQ(surface(), stage);
        EXPECT_EQ(window.geometry().size(), frame.size());
    }
    // Esc in the window is not the presenter's.
    press(Qt::Key_Escape);
    EXPECT_FALSE(presenter().presenting());
}

TEST_F(Present, TheStageFillsTheScreenWithItsProportions) {
    // Run on screens of 1920 x 1080 and 1280 x 1024 by ctest (the offscreen platform's
    // configuration), and on the default one.
    const QSize screen = window.screen()->geometry().size();
    const QSize stage = surface();
    press(Qt::Key_F11);
    const double zoom =
        std::min(screen.width() / double(stage.width()), screen.height() / double(stage.height()));
    EXPECT_DOUBLE_EQ(presenter().fit(), zoom);
    const QSize shown = canvas().widget()->size();
    EXPECT_EQ(shown, QSize(int(std::ceil(stage.width() * zoom)), int(std::ceil(stage.height() * zoom))));
    // One side fills the screen, the other fits in it; the proportions are the stage's.
    EXPECT_TRUE(std::abs(shown.width() - screen.width()) <= 1 ||
                std::abs(shown.height() - screen.height()) <= 1);
    EXPECT_LE(shown.width(), screen.width() + 1);
    EXPECT_LE(shown.height(), screen.height() + 1);
    EXPECT_NEAR(shown.width() / double(shown.height()), stage.width() / double(stage.height()), 0.01);
    press(Qt::Key_Escape);
}

TEST_F(Present, TheRunsKeysAndATurtlesFigureWorkWhilePresenting) {
    const Id t = turtle(500, 300);
    const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"1000"});
    add(add(box, Command::move, {"1"}, true), Command::right, {"1"});
    plovix.menubar->showbutton();  // the window's picture without the palette, as presenting shows
    canvas().process_events();
    const QImage in_window = menu().stage_picture();
    plovix.menubar->showbutton();
    press(Qt::Key_F11);
    const QImage presenting = menu().stage_picture();
    EXPECT_EQ(presenting, in_window) << "a screenshot takes the same picture";
    if (presenting != in_window) {
        presenting.save("/tmp/x/presenting.png");
        in_window.save("/tmp/x/in_window.png");
    }
    // A click on the figure starts its turtle; the stage itself is not edited.
    const program::Turtle& turtle = *program().turtle(t);
    const QPoint figure = (QPointF(turtle.x, turtle.y) * canvas().zoom()).toPoint();
    QTest::mouseClick(canvas().widget(), Qt::LeftButton, Qt::NoModifier, figure);
    canvas().process_events();
    EXPECT_TRUE(runner().running());
    EXPECT_EQ(program().turtle(t)->x, turtle.x);
    // F6 pauses and resumes, F5 starts every turtle, Shift+F5 stops them.
    press(Qt::Key_F6);
    EXPECT_TRUE(runner().paused());
    press(Qt::Key_F6);
    EXPECT_FALSE(runner().paused());
    press(Qt::Key_F5);
    EXPECT_TRUE(runner().all_running());
    press(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !runner().running(); }, 5000))
        << "the run ends at its next pass";
    EXPECT_EQ(program().tile(start_of(t))->runflg, program::RunFlag::waiting);
    press(Qt::Key_F11);
    EXPECT_FALSE(presenter().presenting());
    // In both languages.
    for (const char* language : {"en", "jp"}) {
        if (vocab::current_language() != language) menu().changeLang();
        EXPECT_EQ(menu().view->present_action->text().toStdString(), vocab::MSG("present") + "\tF11");
    }
    menu().changeLang();
}

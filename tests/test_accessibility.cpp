// What assistive technology finds: in the toolbar, push buttons named by their captions (the
// help button in words), each saying what it does, the toggles checkable; on the stage, the
// palette, the turtles and the tiles named as a child would say them; in both languages.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <map>

#include "pads/pads.h"

#include "stage/keyboard.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::add_tile;
using plovix::testing::StageFixture;

namespace {

// Adds a shorthand from a toolbar button to its accessible interface. Qt creates and caches that
// interface, so a test must not delete the pointer it gets.
struct Accessibility : StageFixture {
    static QAccessibleInterface* of(ToolbarButton* button) {
        return QAccessible::queryAccessibleInterface(button);
    }
};

}  // namespace

// Goes over the whole bar once in each language. The table is written for a bar that starts in
// English with the grid off.
TEST_F(Accessibility, EveryToolbarButtonIsANamedPushButtonWithItsTooltip) {
    struct Row {
        ToolbarButton* button;
        const char* english;
        // A null Japanese caption means that no exact wording is demanded: the name must then just
        // hold something other than blanks.
        const char* japanese;
        bool toggle;
    };
    const Row rows[] = {
        {bar().menu_save, "Save", "保存", false},
        {bar().menu_b5, "Screenshot", nullptr, false},
        {bar().menu_b4, "Menu OFF", nullptr, true},
        {bar().menu_b7, "Parameter", nullptr, true},
        {bar().menu_b6, "Grid", nullptr, true},
        {bar().menu_b3, "Clear All", "すべてクリア", false},
        {bar().menu_b1, "Start All", "すべて実行", false},
        {bar().menu_help, "Help", "ヘルプ", false},
    };
    // The loop's language picks the expected caption but does not set it. The bar itself is
    // switched at the end of each pass, so the order here must follow the bar's: English first.
    for (const char* language : {"en", "jp"}) {
        for (const Row& row : rows) {
            QAccessibleInterface* button = of(row.button);
            ASSERT_NE(button, nullptr);
            // Puts the button's spoken name into each failure message, as the rows share the same
            // check lines.
            SCOPED_TRACE(button->text(QAccessible::Name).toStdString());
            EXPECT_EQ(button->role(), QAccessible::Button);
            EXPECT_EQ(button->childCount(), 0) << "its picture and caption are not parts of its own";
            const char* name = std::string(language) == "en" ? row.english : row.japanese;
            if (name)
                EXPECT_EQ(button->text(QAccessible::Name), QString::fromUtf8(name));
            else
                EXPECT_FALSE(button->text(QAccessible::Name).trimmed().isEmpty());
            EXPECT_FALSE(button->text(QAccessible::Description).isEmpty());
            EXPECT_EQ(row.button->toolTip(), button->text(QAccessible::Description));
            EXPECT_EQ(button->state().checkable, row.toggle);
        }
        // Called at the end of both passes: English to Japanese, then back again. The grid checks
        // below therefore meet English captions.
        bar().changeLang();
    }
    // A toggle says whether it is on; pressing through the interface presses the button.
    QAccessibleInterface* grid = of(bar().menu_b6);
    EXPECT_FALSE(grid->state().checked);
    // The press goes through the accessible action, and the program's own flag is read afterwards,
    // so a change of the spoken state alone would not pass. The caption then names the next press:
    // Grid while off, Grid OFF while on.
    grid->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(program().flags.gridshow);
    EXPECT_TRUE(grid->state().checked);
    EXPECT_EQ(grid->text(QAccessible::Name), "Grid OFF");
}

// Asks for tooltips by stage position, since these buttons are drawn on the canvas and have no
// widget of their own to carry one.
TEST_F(Accessibility, TheStartTilesButtonsSayWhatTheyDo) {
    const Id t = turtle(400, 300);
    const TileView& start = view(start_of(t));
    const char* english[3] = {"Start this turtle, or stop it", "One step of this turtle",
                              "Clear this turtle's drawing"};
    for (int i = 0; i < 3; ++i) {
        // The middle of the box is used: a button from 10 to 30 is asked at 20, well away from its
        // edges.
        const platform::Box b = *start.button_box(i);
        EXPECT_EQ(canvas().tooltip_at((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2), QString::fromUtf8(english[i]));
    }
    EXPECT_TRUE(canvas().tooltip_at(tile(start_of(t)).x + 10, tile(start_of(t)).y + 10).isEmpty())
        << "the tile itself has none";
    // Two units past the right edge, at the button's mid height, the tooltip must be gone, so its
    // area may not reach far beyond the drawn box.
    const platform::Box clear = *start.button_box(2);
    EXPECT_TRUE(canvas().tooltip_at(clear.x2 + 2, (clear.y1 + clear.y2) / 2).isEmpty())
        << "nor between buttons";
    bar().changeLang();
    // The box is fetched again after the switch, so the check does not rest on both languages
    // laying the tile out alike.
    const platform::Box b = *start.button_box(1);
    EXPECT_EQ(canvas().tooltip_at((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2),
              "このタートルを1ステップだけ動かします");
    bar().changeLang();
}

// Builds one program with a loop, a condition, a call, a module and a loose tile, then reads it
// back as a flat list of children. Names are compared in both languages, and descriptions, roles
// and focus in English.
TEST_F(Accessibility, TilesAndTurtlesAreNamedAsAChildWouldSayThem) {
    bar().parabutton();  // the parameter view: loop variables, parameters and arguments
    // Parent 0 leaves the tile free at the given position. The module is made before the turtle
    // yet is expected after the turtle's program, which shows that the list does not follow
    // creation order.
    const Id module = add_tile(program(), 0, Command::module, {}, false, 650, 60);
    // Each call gives the module one more parameter, so two calls make the A and B that the names
    // below speak of.
    program::varb_plus(program(), module);
    program::varb_plus(program(), module);
    add_tile(program(), module, Command::move, {"A"});
    const Id t = turtle(400, 300);
    const Id repeat = add_tile(program(), start_of(t), Command::repeat, {"4"});
    // The true puts the tile inside the repeat. The call further down is added to the same repeat
    // without it and so comes after the loop.
    const Id forward = add_tile(program(), repeat, Command::move, {"50"}, true);
    const Id cond = add_tile(program(), forward, Command::if_, {tile(repeat).varname, "<", "3"});
    const Id call = add_tile(program(), repeat, Command::call, {"1"});
    // Three values are stored but the module has two parameters, so the spoken call ends at 10, 20
    // and the last value is not heard. The record is written directly, hence the refresh that
    // follows.
    tile(call).args = {Option{"10"}, Option{"20"}, Option{"0"}};
    program::refresh_all(program(), call);
    add_tile(program(), 0, Command::pendown, {"red"}, false, 650, 450);
    // Read from the record because the program picks the loop variable's name; the expected texts
    // are put together with it.
    const std::string d = tile(repeat).varname;

    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(canvas().widget());
    ASSERT_NE(surface, nullptr);
    // Asks for count and names afresh at each call, so the same helper serves before and after the
    // language changes.
    auto names = [&] {
        std::vector<std::string> all;
        for (int i = 0; i < surface->childCount(); ++i)
            all.push_back(surface->child(i)->text(QAccessible::Name).toStdString());
        return all;
    };
    // Searches from the last child backwards because the palette comes first and has a forward 50
    // of its own. Gives null when no child has the name.
    auto find = [&](const std::string& name) -> QAccessibleInterface* {  // the stage's, not the palette's
        for (int i = surface->childCount() - 1; i >= 0; --i)
            if (surface->child(i)->text(QAccessible::Name).toStdString() == name) return surface->child(i);
        return nullptr;
    };
    const std::vector<std::string> english = names();
    // The palette first, then the turtle's program in chain order, the module, the free tile.
    EXPECT_EQ(english.front(), "new red turtle");
    // Looks at the first sixteen names alone, to find the palette's forward tile and not the one
    // in the turtle's program.
    EXPECT_NE(std::find(english.begin(), english.begin() + 16, "forward 50"), english.begin() + 16);
    const std::vector<std::string> expected = {
        "turtle 1, red, at 400, 300, heading up",
        "code of turtle 1",
        "repeat 4 times, loop variable " + d,
        "inside of repeat 4 times, loop variable " + d,
        "forward 50",
        "if " + d + " < 3",
        "inside of if " + d + " < 3",
        "call module 1 with 10, 20",
        "A 10",
        "B 20",
        "module 1 with parameters A, B",
        "forward A",
        "pen color red",
    };
    // Compares the last thirteen names, so the length of the palette does not matter. An empty
    // block still has its inside entry, as the if shows.
    EXPECT_EQ(std::vector<std::string>(english.end() - 13, english.end()), expected);

    QAccessibleInterface* inner = find("forward 50");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->role(), QAccessible::ListItem);
    // The description tells where the tile stands: the turtle whose program it is in, then the
    // loop around it.
    EXPECT_EQ(inner->text(QAccessible::Description).toStdString(),
              "in the program of turtle 1, inside repeat 4 times, loop variable " + d);
    EXPECT_EQ(find("forward A")->text(QAccessible::Description), "in module 1");
    EXPECT_EQ(find("pen color red")->text(QAccessible::Description), "not joined to a program");
    EXPECT_EQ(find("turtle 1, red, at 400, 300, heading up")->role(), QAccessible::Graphic);
    // An entry of the palette is a list item even when it stands for a turtle, while a turtle on
    // the stage is a graphic.
    EXPECT_EQ(surface->child(0)->role(), QAccessible::ListItem);
    EXPECT_FALSE(inner->state().busy);

    // The same object while it lives; it says so when it leaves.
    EXPECT_EQ(find("forward 50"), inner);
    // Setting the keyboard's spot is enough for the surface to report that tile as its focused
    // child; no key event is sent.
    stage().keyboard().set_focus({Keyboard::Kind::tile, cond, 0, {}});
    EXPECT_EQ(surface->focusChild(), find("if " + d + " < 3"));

    bar().changeLang();
    const std::vector<std::string> japanese = names();
    EXPECT_EQ(std::vector<std::string>(japanese.end() - 13, japanese.end()),
              (std::vector<std::string>{
                  "タートル 1、あか、400, 300、うえむき",
                  "タートル 1 のコード",
                  "くりかえし 4 回、ループ変数 " + d,
                  "くりかえし 4 回、ループ変数 " + d + "の中",
                  "すすむ 50",
                  "もし " + d + " < 3",
                  "もし " + d + " < 3の中",
                  "モジュール 1 をつかう（10、20）",
                  "A 10",
                  "B 20",
                  "モジュール 1（パラメータ A、B）",
                  "すすむ A",
                  "ペンのいろ あか",
              }));
    EXPECT_EQ(surface->text(QAccessible::Name), "ステージ");
    bar().changeLang();

    // The pointer taken earlier is used once more after its tile is gone. The interface must still
    // be there to answer that it is no longer valid.
    program::key_trash_tile(program(), canvas().gesture(), forward);
    EXPECT_FALSE(inner->isValid());
}

// A message shows up as the last child while it is displayed, with its words in the description.
// Once hidden, the last child is something else again.
TEST_F(Accessibility, MessagesArePartOfTheStage) {
    canvas().msgtile(300, 50, vocab::MSG("turtleErr1"));
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(canvas().widget());
    QAccessibleInterface* last = surface->child(surface->childCount() - 1);
    EXPECT_EQ(last->role(), QAccessible::AlertMessage);
    EXPECT_EQ(last->text(QAccessible::Description).toStdString(), vocab::MSG("turtleErr1"));
    canvas().hide_message();
    EXPECT_NE(surface->child(surface->childCount() - 1)->role(), QAccessible::AlertMessage);
}

TEST_F(Accessibility, ThePadsKeysAreNamedButtonsAndTheValueIsThePads) {
    // Focus is checked near the end, and Qt reports a focus widget just for the active window, so
    // the window is shown and activated first.
    window.show();
    QApplication::setActiveWindow(&window);
    const Id t = turtle(400, 300);
    const Id move = add_tile(program(), start_of(t), Command::move, {"50"});
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window);
    // Counts the window's direct children with the dialog role; each comparison adds 0 or 1.
    auto pads_in_tree = [&] {
        int count = 0;
        for (int i = 0; i < top->childCount(); ++i)
            count += top->child(i)->role() == QAccessible::Dialog;
        return count;
    };
    EXPECT_EQ(pads_in_tree(), 0) << "closed pads are not there";

    // Opened with the pointer, as a child does.
    click_item(view(move).optionbox_id);
    PadNum& pad = stage().padnum();
    ASSERT_TRUE(pad.panel->isVisible());
    EXPECT_EQ(pads_in_tree(), 1);
    for (const char* language : {"en", "jp"}) {
        // Filled anew in each pass, as the keys' names change with the language.
        std::map<QString, QAccessibleInterface*> keys;
        for (KeyLabel* k : pad.key) {
            QAccessibleInterface* key = QAccessible::queryAccessibleInterface(k);
            EXPECT_EQ(key->role(), QAccessible::Button);
            keys[key->text(QAccessible::Name)] = key;
        }
        const bool en = std::string(language) == "en";
        for (const char* name :
             {"7", "0", en ? "clear" : "クリア", en ? "times" : "かける", en ? "plus" : "たす"})
            EXPECT_TRUE(keys.count(QString::fromUtf8(name))) << name;
        // Pressing through the interface presses the key; the value is the pad's, and said.
        keys[QStringLiteral("7")]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The second pass expects 7 as well, not 77, so a pad opened again must not go on from
        // what was typed before.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(pad.panel)->text(QAccessible::Value), "7");
        EXPECT_EQ(QAccessible::queryAccessibleInterface(pad.ok)->text(QAccessible::Name), "OK");
        // Done in the first pass alone: the pad is closed and opened again in Japanese, and after
        // the second pass it stays open for the OK below.
        if (en) {
            bar().changeLang();
            pad.hide();
            click_item(view(move).optionbox_id);
        }
    }
    // OK: the keys go back to the tile, not to the toolbar's Save, so Enter saves nothing.
    dialogs.files.clear();
    pad.on_click_ok();
    EXPECT_EQ(QApplication::focusWidget(), canvas().widget());
    EXPECT_EQ(stage().keyboard().focus(), (Keyboard::Spot{Keyboard::Kind::tile, move, 0, {}}));
    // Emptied after OK, so that whatever is in the list later was asked for by the Enter key.
    dialogs.requests.clear();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent to whichever widget has the focus, as a real key press would be. With the focus on
    // Save, it could open the dialog.
    QApplication::sendEvent(QApplication::focusWidget(), &enter);
    EXPECT_TRUE(dialogs.requests.empty()) << "no Save dialog";
    // The language button is named by its word alone.
    EXPECT_EQ(of(bar().menu_b8)->text(QAccessible::Name), "English");
    bar().changeLang();
    EXPECT_EQ(of(bar().menu_b8)->text(QAccessible::Name), "日本語");
}

// The first turtle does nothing but take number 1, so the failing one is turtle 2 and the number
// in the message can be checked.
TEST_F(Accessibility, ARunErrorSaysWhichTurtle) {
    turtle(300, 300);
    const Id second = turtle(600, 300);
    add_tile(program(), start_of(second), Command::repeat, {"2"});  // a repeat with nothing in it
    run(second);
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(canvas().widget());
    QAccessibleInterface* last = surface->child(surface->childCount() - 1);
    ASSERT_EQ(last->role(), QAccessible::AlertMessage);
    EXPECT_EQ(last->text(QAccessible::Description).toStdString(), "turtle 2: " + vocab::MSG("repeatErr1"));
}

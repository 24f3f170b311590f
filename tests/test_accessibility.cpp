// What assistive technology finds in the toolbar: push buttons named by their captions (the
// help button in words), each saying what it does, the toggles checkable, in both languages.

#include <gtest/gtest.h>

#include <QAccessible>

#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

struct Accessibility : StageFixture {
    static QAccessibleInterface* of(ToolbarButton* button) {
        return QAccessible::queryAccessibleInterface(button);
    }
};

}  // namespace

TEST_F(Accessibility, EveryToolbarButtonIsANamedPushButtonWithItsTooltip) {
    struct Row {
        ToolbarButton* button;
        const char* english;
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
    for (const char* language : {"en", "jp"}) {
        for (const Row& row : rows) {
            QAccessibleInterface* button = of(row.button);
            ASSERT_NE(button, nullptr);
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
        bar().changeLang();
    }
    // A toggle says whether it is on; pressing through the interface presses the button.
    QAccessibleInterface* grid = of(bar().menu_b6);
    EXPECT_FALSE(grid->state().checked);
    grid->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(program().flags.gridshow);
    EXPECT_TRUE(grid->state().checked);
    EXPECT_EQ(grid->text(QAccessible::Name), "Grid OFF");
}

TEST_F(Accessibility, TheStartTilesButtonsSayWhatTheyDo) {
    const Id t = turtle(400, 300);
    const TileView& start = view(start_of(t));
    const char* english[3] = {"Start this turtle, or stop it", "One step of this turtle",
                              "Clear this turtle's drawing"};
    for (int i = 0; i < 3; ++i) {
        const platform::Box b = *canvas().bounding_box(start.buttons[static_cast<std::size_t>(i)]);
        EXPECT_EQ(canvas().tooltip_at((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2), QString::fromUtf8(english[i]));
    }
    EXPECT_TRUE(canvas().tooltip_at(tile(start_of(t)).x + 10, tile(start_of(t)).y + 10).isEmpty())
        << "the tile itself has none";
    bar().changeLang();
    const platform::Box b = *canvas().bounding_box(start.buttons[1]);
    EXPECT_EQ(canvas().tooltip_at((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2),
              "このタートルを1ステップだけ動かします");
    bar().changeLang();
}

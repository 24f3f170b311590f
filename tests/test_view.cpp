// The View menu: high contrast from the colour table, and zoom, which scales the window but
// never the stage's coordinates.

#include <gtest/gtest.h>

#include <QColor>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <cmath>
#include <tuple>

#include "common/look.h"
#include "common/settings.h"
#include "menus/view_menu.h"
#include "pads/pads.h"
#include "platform/fonts.h"
#include "platform/x11_colors.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::add_tile;
using plovix::testing::StageFixture;

namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear, by division near black
// and by a power curve above, then weighted by how bright the eye finds it. The weights sum to 1,
// so black gives 0 and white gives 1.
double luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The lighter colour always goes on top, so the order of the arguments doesn't matter. Equal
// colours give 1, and black against white gives 1.05 / 0.05 = 21. The 0.05 also keeps the division
// defined for pure black.
double contrast(const std::string& a, const std::string& b) {
    const double la = luminance(platform::parse_color(a)), lb = luminance(platform::parse_color(b));
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct View : StageFixture {
    ViewMenu& view_menu() { return *menu().view; }
    // Zoom and contrast are both written to the user settings, so each test puts them back. This
    // body runs before the base fixture is destroyed, while the menu it calls still exists.
    ~View() override {
        view_menu().set_zoom(100);
        view_menu().set_high_contrast(false);
    }
    /// The point size of the Start All button's caption.
    double caption_size() {
        // Labels without text are passed over, since their font says nothing about the caption.
        for (const QLabel* label : bar().menu_b1->findChildren<QLabel*>())
            if (!label->text().isEmpty()) return label->font().pointSizeF();
        return 0;
    }
    /// A press, drag and release of the real pointer on the canvas, given in stage coordinates.
    void pointer_gesture(QPointF from, QPointF to) {
        QWidget* surface = canvas().widget();
        const double zoom = canvas().zoom();
        auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            // Mouse events carry widget pixels: at zoom 2, stage point (400, 300) is sent as (800,
            // 600).
            const QPointF px = at * zoom;
            QMouseEvent event(type, px, surface->mapToGlobal(px), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(surface, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Four moves at a quarter, a half, three quarters and the whole of the way, so the drag
        // has already reached the end point when the button is released.
        for (int i = 1; i <= 4; ++i)
            send(QEvent::MouseMove, from + (to - from) * (i / 4.0), Qt::LeftButton);
        // Qt's button state is the one after the event, hence no button here.
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

}  // namespace

TEST(Look, HighContrastCaptionsReachFourAndAHalfToOneInHueWithAnEdgePerFamily) {
    std::vector<std::vector<double>> patterns;
    for (const auto& [command, colour] : vocab::TCOLOR) {
        SCOPED_TRACE(command);
        const std::string plain = look::body_colour(command, false), high = look::body_colour(command, true);
        // The first look is the first version's; captions on it are reported, not required.
        std::printf("%-10s caption %.2f:1 -> %.2f:1 in high contrast\n", command.c_str(),
                    contrast(look::kCaptionColour, plain), contrast(look::kCaptionColour, high));
        EXPECT_GE(contrast(look::kCaptionColour, high), 4.5);
        EXPECT_GE(contrast(look::kOptionColour, look::kOptionBox), 4.5);
        const QColor a = platform::parse_color(colour), b = platform::parse_color(high);
        // A nearly grey colour has no meaningful hue, so only clearly coloured kinds are compared.
        if (a.hsvSaturationF() > 0.2) {
            const int turn = std::abs(a.hsvHue() - b.hsvHue());
            // Hue is an angle, so the shorter way round counts: 350 and 10 differ by 340, which is
            // really a turn of 20 and just passes.
            EXPECT_LE(std::min(turn, 360 - turn), 20) << "the kind keeps its hue";
        }
        EXPECT_EQ(look::edge(command, false), look::Edge{}) << "the first look has no edges";
        const look::Edge edge = look::edge(command, true);
        EXPECT_GE(contrast(edge.colour, "white"), 4.5) << "the edge shows against the stage";
        // Only the dash pattern tells families apart here, not the edge colour. Commands that
        // share a pattern add it once, so the final size is the number of distinct patterns.
        if (std::find(patterns.begin(), patterns.end(), edge.dash) == patterns.end())
            patterns.push_back(edge.dash);
    }
    EXPECT_EQ(patterns.size(), 6u) << "start, motions, turns, boxes, the pen and modules each have their own";
    // The variable labels and the argument fields, in both looks.
    EXPECT_GE(contrast("white", "#9437FF"), 4.5);
    EXPECT_GE(contrast("#9437FF", "white"), 4.5);
    EXPECT_GE(contrast("white", "gray25"), 4.5);
}

TEST_F(View, HighContrastRestylesEveryTileAndIsRemembered) {
    const Id t = turtle(400, 300);
    const Id repeat = add_tile(program(), start_of(t), Command::repeat, {"4"});
    view_menu().set_high_contrast(true);
    EXPECT_TRUE(view_menu().contrast_action->isChecked());
    EXPECT_EQ(canvas().item_option(view(repeat).rect_id, "fill"), "#9A5800");
    EXPECT_EQ(canvas().item_option(view(repeat).rect_id, "outline"), "black");
    // The palette's templates must change along with the tiles on the stage.
    EXPECT_EQ(canvas().item_option(view(template_of(Command::repeat)).rect_id, "fill"), "#9A5800");
    EXPECT_EQ(user_settings()->value(ViewMenu::kContrastKey).toString(), "true");
    // A tile made now takes the look too.
    const Id stamp = add_tile(program(), repeat, Command::stamp, {"red"}, true);
    EXPECT_EQ(canvas().item_option(view(stamp).rect_id, "fill"), "#006B00");
    // Switching back has to remove the edge as well as restore the fill, hence the empty outline
    // below.
    view_menu().set_high_contrast(false);
    EXPECT_EQ(canvas().item_option(view(repeat).rect_id, "fill"), "#FF9300");
    EXPECT_EQ(canvas().item_option(view(repeat).rect_id, "outline"), "");
}

TEST_F(View, ZoomScalesTheWindowButNotTheStage) {
    // Sizes at 100 % are taken first, as the later checks are all relative to them.
    const int width = canvas().surface_width(), height = canvas().surface_height();
    const double caption = caption_size();
    const QSize picture = menu().stage_picture().size();
    view_menu().zoom_in();
    view_menu().zoom_in();
    view_menu().zoom_in();
    EXPECT_EQ(view_menu().zoom(), 200);
    view_menu().zoom_in();
    EXPECT_EQ(view_menu().zoom(), 200) << "200 % is the most";
    // Lets Qt deliver pending layout and resize events before the widget's size is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas().zoom(), 2.0);
    // The surface is measured in stage units and stays put, while the widget showing it grows to
    // at least twice that many pixels.
    EXPECT_EQ(canvas().surface_width(), width);
    EXPECT_EQ(canvas().surface_height(), height);
    EXPECT_GE(canvas().widget()->width(), 2 * width);
    EXPECT_NEAR(caption_size(), 2 * caption, 0.01);
    EXPECT_EQ(user_settings()->value(ViewMenu::kZoomKey).toString(), "200");
    EXPECT_EQ(menu().stage_picture().size(), picture) << "the screenshot is the stage's, whatever the zoom";
    // A language switch gives the toolbar new fonts: they are zoomed again, not twice.
    bar().changeLang();
    // The second switch returns to the first language, so the caption can be compared with the
    // size measured at the start. Scaling an already zoomed font would give 4 times that size or
    // more instead of 2.
    bar().changeLang();
    EXPECT_NEAR(caption_size(), 2 * caption, 0.01);
    // The expected size comes from the configured font, not from an earlier reading of the menu.
    EXPECT_NEAR(menu().menutop->font().pointSizeF(),
                2 * platform::to_qfont(vocab::CFG.font("menufont")).pointSizeF(), 0.01)
        << "the menus' new fonts are zoomed too";
    view_menu().zoom_out();
    EXPECT_EQ(view_menu().zoom(), 150);
    view_menu().set_zoom(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas().widget()->minimumWidth(), 0);
    EXPECT_NEAR(caption_size(), caption, 0.01);
}

TEST_F(View, DraggingAndSnappingAreExactAtEveryZoom) {
    // Runs the same gesture on a fresh project at the given zoom and returns where the tile ended.
    // It reports whether the tile hangs under the start tile rather than an id, as ids may differ
    // from one project to the next.
    auto drag_at = [&](int percent) {
        view_menu().set_zoom(percent);
        QCoreApplication::processEvents();
        program().updateflg = false;  // nothing to ask
        menu().new_file();
        const Id t = turtle(400, 300);
        const Id loose = add_tile(program(), 0, Command::move, {"10"}, false, 600, 120);
        const program::Tile& start = tile(start_of(t));
        // Picked up 7, 9 inside its body, let go with its corner 12, 8 pixels into the start tile.
        const QPointF from(tile(loose).x + 7, tile(loose).y + 9);
        // The grip offset is added to the target because the tile keeps its place under the
        // pointer: its corner lands at start.x + 12, start.y + 8.
        const QPointF to(start.x + 12 + 7, start.y + 8 + 9);
        pointer_gesture(from, to);
        const program::Tile& after = tile(loose);
        return std::tuple{after.x, after.y, after.tile_prev == start_of(t)};
    };
    const auto at100 = drag_at(100);
    for (int percent : {125, 150, 200}) {
        SCOPED_TRACE(percent);
        EXPECT_EQ(drag_at(percent), at100);
    }
    // Without this, the runs could agree merely because the tile snapped at no zoom at all.
    EXPECT_TRUE(std::get<2>(at100)) << "it snapped under the start tile";
}

TEST_F(View, PadsOpenAtTheirTileWhenZoomed) {
    const Id t = turtle(300, 200);
    const Id move = add_tile(program(), start_of(t), Command::move, {"50"});
    view_menu().set_zoom(150);
    QCoreApplication::processEvents();
    canvas().open_pad(move, 0);
    PadNum& pad = stage().padnum();
    ASSERT_TRUE(pad.panel->isVisible());
    const auto box = view(move).option_box();
    // Stops the test before an empty box is dereferenced below.
    ASSERT_TRUE(box.has_value());
    // The box is in stage units, so it is scaled by 1.5 and then mapped from the canvas to the
    // window, where the panel's position is compared. Cutting to whole pixels is why 2 pixels of
    // slack are allowed.
    const QPoint corner = canvas().widget()->mapTo(&window, QPoint(int(box->x1 * 1.5), int(box->y1 * 1.5)));
    EXPECT_NEAR(pad.panel->x(), corner.x(), 2);
    EXPECT_NEAR(pad.panel->y(), corner.y(), 2);
    canvas().close_pads();
}

TEST_F(View, TheViewMenuStandsBeforeHelpWithItsKeysInBothLanguages) {
    QStringList entries;
    for (QAction* a : view_menu().menu->actions())
        entries << a->text();
    // Separators appear as empty strings, and the part after the tab is the key shown beside the
    // entry. Order counts too.
    EXPECT_EQ(entries, (QStringList{"High contrast", "", "Zoom in\tCtrl++", "Zoom out\tCtrl+-",
                                    "Actual size (100 %)\tCtrl+0", "", "Present\tF11",
                                    "Palette for This Lesson...", "", "Language"}));
    // On many keyboards plus is Shift with the equals key, so Ctrl+= zooms in without Shift.
    EXPECT_EQ(
        view_menu().zoom_in_action->shortcuts(),
        (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}));
    EXPECT_EQ(view_menu().actual_size_action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    bar().changeLang();
    // Index 3 is the View menu, after File, Edit and Run.
    EXPECT_EQ(menu().menutop->actions()[3]->text(), "表示");
    EXPECT_EQ(view_menu().contrast_action->text(), "ハイコントラスト");
    EXPECT_EQ(view_menu().present_action->text(), "発表する\tF11");
    bar().changeLang();
}

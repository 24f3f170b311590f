#pragma once

// The whole window as a child sees it, started on an empty stage, with helpers to build
// programs through the program and to read what the views drew.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <string>
#include <vector>

#include "common/constants.h"
#include "fake_desktop.h"
#include "menus/main_menu.h"
#include "menus/menu_bar.h"
#include "menus/plovix.h"
#include "menus/toolbar_button.h"
#include "program/chains.h"
#include "program/editing.h"
#include "program/interpreter.h"
#include "program/layout.h"
#include "program_builder.h"
#include "stage/flap.h"
#include "stage/main_window.h"
#include "stage/runner.h"
#include "stage/stage.h"
#include "stage/workspace.h"
#include "views/program_view.h"
#include "views/sample_turtle.h"

namespace plovix::testing {

struct StageFixture : ::testing::Test {
    using Id = program::Id;
    using Command = plovix::Command;
    using Option = program::Option;

    MainWindow window;
    Plovix plovix{window};
    ScriptedDialogs dialogs;
    RecordingBrowser browser;
    std::vector<std::string> trace;  // "number:command" for every tile a turtle carries out

    StageFixture() {
        // No test ever waits for a real question box or starts a browser.
        plovix.mainmenu->dialogs = &dialogs;
        plovix.mainmenu->browser = &browser;
        plovix.start({QString()});  // an empty first argument: an empty stage
        program().observer = [this](const program::Turtle& t, const program::Tile& tile) {
            trace.push_back(number_of(t.id) + ":" + std::string(tile.name()));
        };
    }

    Stage& stage() { return *plovix.stage; }
    Workspace& canvas() { return plovix.canvas(); }
    program::Program& program() { return plovix.program(); }
    MainMenu& menu() { return *plovix.mainmenu; }
    MenuBar& bar() { return *plovix.menubar; }
    Runner& runner() { return stage().runner(); }

    program::Tile& tile(Id id) { return *program().tile(id); }
    program::Turtle& turtle_of(Id id) { return *program().turtle(id); }
    TileView& view(Id tile) { return *canvas().views->tile(tile); }
    TurtleView& turtle_view(Id turtle) { return *canvas().views->turtle(turtle); }
    /// The turtle's place in the turtles, from 1, as the trace names it.
    std::string number_of(Id turtle) {
        const auto& all = program().turtles;
        return std::to_string(std::find(all.begin(), all.end(), turtle) - all.begin() + 1);
    }

    Id turtle(double x = 400, double y = 300) { return program::new_turtle(program(), x, y, "red").id; }
    Id start_of(Id turtle) { return turtle_of(turtle).sttile; }
    /// A tile made as a drop from the palette would make it, linked after `after` or, with
    /// `into_box`, first into the box `after`; free at (x, y) without `after`.
    Id add(Id after, Command command, Option option = {}, bool into_box = false, double x = 300,
           double y = 100) {
        return add_tile(program(), after, command, std::move(option), into_box, x, y);
    }
    Id template_of(Command command) { return stage().flap().template_of(command); }
    /// The middle of the palette's sample turtle i (0 red, 1 green, 2 blue).
    program::Point sample(int i) {
        Flap& flap = stage().flap();
        const auto& s = i == 0 ? flap.topturtle1 : i == 1 ? flap.topturtle2 : flap.topturtle3;
        const platform::Box b = *canvas().bounding_box(s->figure().tag);
        return {(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2};
    }

    /// Presses the turtle's start button and lets the stage's timer make its passes until
    /// no turtle runs; events between passes are handled as the program would handle them.
    void run(Id turtle) {
        click_button(start_of(turtle), 0);
        wait_for_run();
    }
    /// A click in the middle of a canvas item, as the pointer makes it.
    void click_item(platform::ItemId item) { click_in(*canvas().bounding_box(item)); }
    /// A part of the tile's strip of variables as it is drawn now; nothing while it is not.
    std::optional<platform::SketchPart> strip(Id tile, TileView::StripPart kind, int field = 0) {
        return view(tile).strip_part(kind, field);
    }
    /// A click on a start tile's button: 0 start/stop, 1 step, 2 clear.
    void click_button(Id start_tile, int button) { click_in(*view(start_tile).button_box(button)); }
    void click_in(const platform::Box& b) {
        const double x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
        canvas().press(x, y, global(x, y));
        canvas().release(x, y, global(x, y));
    }
    void wait_for_run() {
        while (runner().running())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    std::uint64_t passes() { return runner().passes; }
    /// Runs `action` from the event loop, between two passes, once the run has made `count`
    /// more passes (or has ended).
    void after_passes(std::uint64_t count, std::function<void()> action) {
        const std::uint64_t at = passes() + count;
        auto* watch = new QTimer(&window);
        QObject::connect(watch, &QTimer::timeout, watch, [this, at, action, watch] {
            if (passes() < at && runner().running()) return;
            watch->stop();
            watch->deleteLater();
            canvas().schedule(0, action);
        });
        watch->start(1);
    }
    /// The message tile's text, "" while it is hidden.
    std::string message() {
        return canvas().is_hidden(canvas().msgtx) ? "" : canvas().item_option(canvas().msgtx, "text");
    }
    static std::string shown(const char* key) { return "\n " + vocab::MSG(key) + " \n"; }
    QPoint global(double x, double y) { return canvas().surface_origin() + QPoint(int(x), int(y)); }
    /// A gesture as the pointer makes it: press, a step on the way, the last step, release.
    void gesture(double x0, double y0, double x1, double y1) {
        canvas().press(x0, y0, global(x0, y0));
        canvas().drag((x0 + x1) / 2, (y0 + y1) / 2, global((x0 + x1) / 2, (y0 + y1) / 2));
        canvas().drag(x1, y1, global(x1, y1));
        canvas().release(x1, y1, global(x1, y1));
    }
    /// Drags a stage tile by the pointer so that its body's top-left corner lands on (x, y).
    void drop(Id id, double x, double y) { gesture(tile(id).x + 3, tile(id).y + 3, x + 3, y + 3); }
};

}  // namespace plovix::testing

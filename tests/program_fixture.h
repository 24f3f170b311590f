#pragma once

// A started stage with helpers to build programs under turtles' start tiles and run them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_desktop.h"
#include "menus/main_menu.h"
#include "stage/main_window.h"
#include "stage/stage.h"
#include "stage/workspace.h"
#include "tiles/box_tiles.h"
#include "tiles/module_tiles.h"
#include "tiles/start_tile.h"
#include "tiles/tile_utils.h"
#include "turtles/turtle.h"

namespace plovix::testing {

struct ProgramFixture : ::testing::Test {
    MainWindow window;
    Stage stage{window};
    ScriptedDialogs dialogs;
    RecordingBrowser browser;
    std::vector<std::string> trace;  // "name:command" for every tile carried out

    ProgramFixture() {
        // No test ever waits for a real question box or starts a browser.
        stage.mainmenu->dialogs = &dialogs;
        stage.mainmenu->browser = &browser;
        stage.start({QString()});
    }
    Workspace& canvas() { return *stage.canvas; }

    MainTurtle* turtle(double x = 400, double y = 300, const std::string& label = "") {
        auto t = new_turtle(canvas(), x, y, "red");
        canvas().turtles.push_back(t);
        const std::string name = label.empty() ? std::to_string(canvas().turtles.size()) : label;
        t->observer = [this, name](const MainTurtle&, const Tile& tile) {
            trace.push_back(name + ":" + tile.command);
        };
        return t.get();
    }

    /// A tile made as a drop from the palette would make it, linked after `after` or, with
    /// `into_box`, first into the box `after`.
    Tile* add(Tile* after, const std::string& command, Option option = {}, bool into_box = false) {
        std::shared_ptr<Tile> tile;
        const double x = after ? after->body()[0] : 300, y = after ? after->body()[3] + 1 : 100;
        if (command == "repeat") {
            tile = Tile::create<RepTile>(x, y, canvas(), command, std::move(option));
        } else if (command == "if") {
            tile = Tile::create<IfTile>(x, y, canvas(), command, std::move(option));
        } else if (command == "call") {
            tile = Tile::create<CallTile>(x, y, canvas(), command, std::move(option));
        } else if (command == "module") {
            tile = Tile::create<ModuleTile>(x, y, canvas(), command, std::move(option));
        } else {
            tile = Tile::create<Tile>(x, y, canvas(), command, std::move(option));
        }
        canvas().tiles.push_back(tile);
        tile->draw_var();
        if (after) Tile::move_alltiles(make_movelist(tile.get()), after, into_box);
        tile->refresh_all();
        return tile.get();
    }
    /// Runs the turtle's program with its start button; returns when every turtle stopped.
    void run(MainTurtle* t) { t->sttile->b_start({}); }
    std::size_t passes() const { return stage.mainmenu->passes; }
    std::string message() {
        return canvas().is_hidden(canvas().msgtx) ? "" : canvas().item_option(canvas().msgtx, "text");
    }
};

}  // namespace plovix::testing

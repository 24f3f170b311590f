#pragma once

// What the stage draws, for readers tested or fuzzed without the stage: every kind of tile
// and a few colours, so that the checks get past the catalogue and into the structure.

#include <set>
#include <string>
#include <string_view>

#include "project/project_file.h"

inline plovix::project::Catalogue plain_catalogue() {
    static const std::set<std::string, std::less<>> commands = {
        "start", "move",     "back",   "right", "left",  "repeat", "if",    "pendown", "stamp",
        "mark",  "gotomark", "module", "call",  "reset", "penup",  "clear", "gomark",  "gotostart"};
    static const std::set<std::string, std::less<>> colours = {"blue", "red", "green", "white", "#00ff00"};
    return {[](std::string_view c) { return commands.count(c) > 0; },
            [](std::string_view c) { return colours.count(c) > 0; }};
}

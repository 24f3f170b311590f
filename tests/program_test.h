#pragma once

// A program without a window: records made as the palette and the pointer would make them,
// runs made pass by pass, and every notice kept for the test to read.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "program/chains.h"
#include "program/editing.h"
#include "program/interpreter.h"
#include "program/layout.h"
#include "program/program.h"
#include "program_builder.h"

namespace plovix::testing {

/// Texts measured by their length: 7 pixels a character, 16 a line. Where a test depends on
/// a real font, it belongs with the views.
class FixedMeasure : public program::Measure {
public:
    program::Size text(std::string_view text, const Font&) const override {
        double widest = 0, line = 0, lines = 1;
        for (unsigned char c : text) {
            if (c == '\n') {
                ++lines;
                line = 0;
            } else if ((c & 0xC0) != 0x80) {  // one step per character, not per byte
                widest = std::max(widest, line += 7);
            }
        }
        return {widest, 16 * lines};
    }
};

struct ProgramTest : ::testing::Test {
    using Id = program::Id;
    using Command = plovix::Command;
    using Option = program::Option;

    FixedMeasure measure;
    program::Program program{measure};
    std::vector<program::Notice> notices;
    std::vector<std::string> trace;  // "label:command" for every tile a turtle carries out
    std::map<Id, std::string> labels;
    std::size_t passes = 0;

    ProgramTest() {
        program.listen([this](const program::Notice& n) { notices.push_back(n); });
        program.observer = [this](const program::Turtle& t, const program::Tile& tile) {
            trace.push_back(labels[t.id] + ":" + std::string(tile.name()));
        };
    }

    program::Tile& tile(Id id) { return *program.tile(id); }
    program::Turtle& turtle_of(Id id) { return *program.turtle(id); }

    /// A turtle with its start tile, labelled in the trace by `label` or its number.
    Id turtle(double x = 400, double y = 300, const std::string& label = "") {
        const Id id = program::new_turtle(program, x, y, "red").id;
        labels[id] = label.empty() ? std::to_string(program.turtles.size()) : label;
        return id;
    }
    Id start_of(Id turtle) { return turtle_of(turtle).sttile; }

    /// A tile made as a drop from the palette would make it, linked after `after` or, with
    /// `into_box`, first into the box `after`; free at (x, y) without `after`.
    Id add(Id after, Command command, Option option = {}, bool into_box = false, double x = 300,
           double y = 100) {
        return add_tile(program, after, command, std::move(option), into_box, x, y);
    }
    Id free_tile(Command command, Option option, double x, double y) {
        return add(0, command, std::move(option), false, x, y);
    }
    /// Links `group_head` (and what follows it) after `after`, or first into the box; `link`
    /// lays the result out as a drop would.
    void link_only(Id after, Id group_head, bool into_box = false) {
        program::move_alltiles(program, program::make_movelist(program, group_head), after, into_box);
    }
    void link(Id after, Id group_head, bool into_box = false) {
        link_only(after, group_head, into_box);
        program::refresh_all(program, group_head);
    }

    /// The start button pressed, then the passes back to back as the stage's timer makes
    /// them, until no turtle runs (a pass that finds none counts, as the timer's does).
    void run(Id turtle) {
        if (!program::b_start(program, start_of(turtle))) return;
        run_passes();
    }
    void run_passes() {
        program.loopstatus = true;
        while (program.loopstatus) {
            ++passes;
            if (!program::run_pass(program)) program.loopstatus = false;
        }
    }

    /// The text of the last message shown since the test began, "" for none.
    std::string message() const {
        for (auto it = notices.rbegin(); it != notices.rend(); ++it)
            if (it->change == program::Change::message) return it->text;
        return "";
    }
    const program::Notice* last(program::Change change) const {
        for (auto it = notices.rbegin(); it != notices.rend(); ++it)
            if (it->change == change) return &*it;
        return nullptr;
    }

    /// The chain from `head` as commands, boxes' contents in brackets.
    std::string chain(Id head) {
        std::string out;
        for (const program::Tile* t = program.tile(head); t; t = program.tile(t->tile_next)) {
            if (!out.empty()) out += " ";
            out += t->name();
            if (t->is_box()) out += "[" + chain(t->box_next) + "]";
        }
        return out;
    }
    program::Point corner(Id id) {
        const program::Tile& t = tile(id);
        return {t.x, t.y};
    }

    /// A tile's gesture as the pointer makes it: press at (x0, y0), a step on the way, the last
    /// step, release; over the trash when the release's x says so.
    void gesture(Id id, double x0, double y0, double x1, double y1) {
        program::Drag drag;
        const bool is_template = tile(id).is_template;
        if (is_template) {
            program::template_press(program, drag, id, x0, y0);
            program::template_drag(program, drag, (x0 + x1) / 2, (y0 + y1) / 2);
            program::template_drag(program, drag, x1, y1);
            program::template_release(program, drag, program::trash_tile(program, x1));
        } else {
            program::on_click_tile(program, drag, id, x0, y0);
            program::on_drag_tile(program, drag, (x0 + x1) / 2, (y0 + y1) / 2);
            program::on_drag_tile(program, drag, x1, y1);
            program::on_release_tile(program, drag, program::trash_tile(program, x1));
        }
    }
    /// Drags a stage tile so that its body's top-left corner lands on (x, y).
    void drop(Id id, double x, double y) {
        const program::Point c = corner(id);
        gesture(id, c.x + 3, c.y + 3, x + 3, y + 3);
    }
    /// A turtle's gesture: pressed at its centre, let go at (x, y).
    void drop_turtle_at(Id id, double x, double y) {
        program::Drag drag;
        const program::Point p = turtle_of(id).position();
        program::on_click_turtle(program, drag, id, p.x, p.y);
        program::on_drag_turtle(program, id, x, y);
        program::on_release_turtle(program, drag, id, x, y, program::trash_turtle(program, x));
    }
};

}  // namespace plovix::testing

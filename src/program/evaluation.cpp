#include "program/evaluation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/constants.h"
#include "program/chains.h"
#include "program/interpreter.h"
#include "program/layout.h"

namespace plovix::program {

namespace {

bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Number whole_number(std::string_view digits) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc() && end == digits.data() + digits.size()) return Number(value);
    // More digits than a whole number holds: carry on with the nearest fraction, which is
    // infinite past about 309 digits; the caller refuses a value that is not finite.
    return Number::fraction(std::strtod(std::string(digits).c_str(), nullptr));
}

/// An operand's value, or none when it is bad. `sign` allows a leading "-" (command tiles
/// and call arguments; if conditions have no sign).
std::optional<Number> operand(const std::string& text, const std::vector<std::string>& names,
                              const Turtle& turtle, bool sign) {
    auto variable = [&](const std::string& name) -> std::optional<Number> {
        if (std::find(names.begin(), names.end(), name) == names.end()) return std::nullopt;
        auto it = turtle.var.find(name);
        // A parameter added to a module while a turtle runs inside it has no value yet.
        return it == turtle.var.end() ? Number(0) : it->second;
    };
    if (all_digits(text)) return whole_number(text);
    if (sign && text.size() > 1 && text.front() == '-' && all_digits(std::string_view(text).substr(1)))
        return -whole_number(std::string_view(text).substr(1));
    if (auto value = variable(text)) return value;
    if (sign && text.size() > 1 && text.front() == '-') {
        if (auto value = variable(text.substr(1))) return -*value;
    }
    return std::nullopt;
}

void mark_box(const Program& program, Id tile, int part, bool red) {
    Notice notice{Change::option_marked};
    notice.tile = tile;
    notice.part = part;
    notice.flag = red;
    program.announce(notice);
}

}  // namespace

void report_bad_operand(Program& program, Turtle& turtle, const Tile& tile, int part) {
    mark_box(program, tile.id, part, true);
    turtle.errorflg = true;
    // At the box's lower-right corner: the option box is the program's own; an argument's
    // box is drawn by the stage, which knows it by the tile and the part.
    const TileGeometry g = geometry(program, tile);
    const Point corner =
        part == 0 && g.option ? Point{g.option_box.x2, g.option_box.y2} : Point{g.body.x2, g.body.y2};
    Notice notice{Change::message};
    notice.tile = tile.id;
    notice.part = part;
    notice.flag = true;
    notice.at = corner;
    notice.turtle = turtle.id;
    notice.text = vocab::MSG("paraErr1");
    program.announce(notice);
}

Number calc_num(Program& program, Turtle& turtle, const Tile& tile, int p) {
    mark_box(program, tile.id, p, false);
    const std::vector<std::string> names = scope(program, tile.id);
    const Option& value = p >= 1 && p <= 3 && tile.command == Command::call ? tile.args[p - 1] : tile.option;
    auto evaluate = [&](std::size_t index) {
        if (index < value.size()) {
            if (auto result = operand(value[index], names, turtle, true)) return *result;
        }
        report_bad_operand(program, turtle, tile, p);
        return Number(0);
    };
    if (value.empty()) {
        report_bad_operand(program, turtle, tile, p);
        return Number(0);
    }
    // A value no turtle can use (an operand or a result too large for any number) is a bad
    // operand like any other: an infinite move or turn would lose the turtle for good.
    auto finite = [&](const Number& result) {
        if (std::isfinite(result.value())) return result;
        report_bad_operand(program, turtle, tile, p);
        return Number(0);
    };
    const Number left = evaluate(0);
    if (value.size() == 1) return finite(left);
    const Number right = evaluate(2);
    const std::string& op = value[1];
    if (op == "÷") return finite(left / right);
    if (op == "×") return finite(left * right);
    if (op == "+") return finite(left + right);
    if (op == "-") return finite(left - right);
    // An operator no pad writes can only come from a hand-made file: the tile cannot use it.
    report_bad_operand(program, turtle, tile, p);
    return finite(left);
}

bool condition_holds(Program& program, Turtle& turtle, const Tile& tile) {
    mark_box(program, tile.id, 0, false);
    const std::vector<std::string> names = scope(program, tile.id);
    const Option& option = tile.option;
    auto evaluate = [&](std::size_t index) {
        if (index < option.size()) {
            if (auto result = operand(option[index], names, turtle, false)) return *result;
        }
        report_bad_operand(program, turtle, tile, 0);
        return Number(0);
    };
    const Number left = evaluate(0);
    Number right(0);
    if (option.size() > 2) {
        right = evaluate(2);
    } else {
        turtle.errorflg = true;  // no comparison: the turtle stops after this step, silently
    }
    if (turtle.errorflg) return false;
    const std::string& op = option[1];
    const double a = left.value(), b = right.value();
    if (op == "=") return a == b;
    if (op == ">") return a > b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    return false;
}

}  // namespace plovix::program

// Evaluation of tile options: one operand, or two joined by an operator. Nothing is parsed
// in advance; a tile evaluates its option each time a turtle runs it.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/constants.h"
#include "stage/workspace.h"
#include "tiles/box_tiles.h"
#include "turtles/turtle.h"

namespace plovix {

using platform::Opt;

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
std::optional<Number> operand(const std::string& text, const std::vector<std::string>& scope,
                              const MainTurtle& turtle, bool sign) {
    auto variable = [&](const std::string& name) -> std::optional<Number> {
        if (std::find(scope.begin(), scope.end(), name) == scope.end()) return std::nullopt;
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

}  // namespace

std::vector<std::string> Tile::scope() const {
    std::vector<std::string> names = find_var_module().value_or(std::vector<std::string>{});
    for (std::string& name : find_var())
        names.push_back(std::move(name));
    return names;
}

void Tile::report_bad_operand(MainTurtle& turtle, platform::ItemId box) {
    canvas.configure_item(box, Opt().set_fill("red"));
    turtle.errorflg = true;
    canvas.msgdisp = true;
    auto corner = canvas.get_coords(box);
    if (corner.size() < 4) {
        // Without a box (an argument whose field is not drawn) the tile's own corner serves.
        const auto b = body();
        corner = {b[0], b[1], b[2], b[3]};
    }
    canvas.msgtile(corner[2], corner[3], vocab::MSG("paraErr1"));
}

Number Tile::calc_num(MainTurtle& turtle, int p) {
    const platform::ItemId box = argument_box(p);
    canvas.configure_item(box, Opt().set_fill("white"));
    const std::vector<std::string> names = scope();
    const Option& value = operand_option(p);
    auto evaluate = [&](std::size_t index) {
        if (index < value.size()) {
            if (auto result = operand(value[index], names, turtle, true)) return *result;
        }
        report_bad_operand(turtle, box);
        return Number(0);
    };
    if (value.empty()) {
        report_bad_operand(turtle, box);
        return Number(0);
    }
    // A value no turtle can use (an operand or a result too large for any number) is a bad
    // operand like any other: an infinite move or turn would lose the turtle for good.
    auto finite = [&](const Number& result) {
        if (std::isfinite(result.value())) return result;
        report_bad_operand(turtle, box);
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
    report_bad_operand(turtle, box);
    return finite(left);
}

bool IfTile::condition_holds(MainTurtle& turtle) {
    canvas.configure_item(optionbox_id, Opt().set_fill("white"));
    const std::vector<std::string> names = scope();
    auto evaluate = [&](std::size_t index) {
        if (index < option.size()) {
            if (auto result = operand(option[index], names, turtle, false)) return *result;
        }
        report_bad_operand(turtle, optionbox_id);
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

}  // namespace plovix

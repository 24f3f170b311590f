#pragma once

// The number pad's entry rule: how each key changes the text being built. The pads show
// the entry; the rule is here so that it can be tested, and followed by the keyboard, alone.

#include <string>
#include <utility>
#include <vector>

namespace plovix::program {

/// The text a number or condition pad is building.
struct PadEntry {
    std::string text = "0";
    /// False from the pad's opening until the first digit, minus or variable key: until
    /// then such a key replaces the whole entry, and operators do nothing.
    bool firstinput = false;
};

/// The entry after a key: " C ", a digit, "-", an operator ("+", "÷", "×", "<", ">", "="),
/// or a variable's name. An empty key changes nothing; the entry is never left empty and an
/// operator never begins it.
PadEntry press_key(PadEntry entry, const std::string& key);

/// What OK stores for the entry: one operand, or (left, operator, right) when there is a
/// right operand other than a lone "-".
std::pair<std::vector<std::string>, std::string> pad_value(const std::string& entry);

}  // namespace plovix::program

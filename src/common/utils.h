#pragma once

// Small functions shared across the program.

#include <string>
#include <vector>

namespace plovix {

/// Where a resource is looked up when the program has no resource folder of its own.
enum class ResourceFallback {
    program_dir,  // the folder of the program's start-up file (the main window's icon)
    working_dir,  // the current working directory (everything else)
};

/// `name` joined to the program's resource folder: the folder "resources" beside the
/// program, or the fallback when there is none.
std::string resource_path(const std::string& name, ResourceFallback fallback = ResourceFallback::working_dir);

}  // namespace plovix

namespace plovix {

/// The parts of a pad's entry: (left, operator, right), any of them possibly empty.
struct Split {
    std::string left, op, right;
    bool operator==(const Split&) const = default;
};

/// Splits the text that a number pad built into left operand, operator and right operand:
/// 12×4 gives (12, ×, 4), -6+2 gives (-6, +, 2), 7- gives (7, -, ), -8 gives (-8, , ).
Split splitnum(const std::string& text);

}  // namespace plovix

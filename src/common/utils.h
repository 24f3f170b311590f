#pragma once

// Small functions shared across the program.

#include <string>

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

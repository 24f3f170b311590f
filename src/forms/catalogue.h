#pragma once

// What the stage can draw, for the checks of project files: the commands with a caption and
// a colour, and the colours the canvas parses.

#include "project/project_file.h"

namespace plovix {

project::Catalogue stage_catalogue();

}  // namespace plovix

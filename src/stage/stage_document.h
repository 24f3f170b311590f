#pragma once

// The one place where the stage and the project document meet: the stage as a document
// for saving, and a checked document rebuilt as the stage for opening.

#include "project/document.h"
#include "project/project_file.h"

namespace plovix {

class Workspace;

/// What the stage can draw, for the checks of project files: the commands with a caption
/// and a colour, and the colours the canvas parses.
project::Catalogue stage_catalogue();

/// The stage as a document: turtles, tiles, loop variables and module parameters in the
/// order of their registries, ids as the canvas holds them now.
project::Document snapshot(const Workspace& canvas);

/// Builds the document's turtles, tiles, loop variables and parameter counts on an empty
/// stage and lays out every chain. The caller has cleared the stage; the document has passed
/// every check. Returns whether the project needs the parameter view.
bool rebuild(Workspace& canvas, const project::Document& document);

}  // namespace plovix

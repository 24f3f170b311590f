#pragma once

// Files are copies of records: the program as a project document for saving, and a checked
// document as the program's records for opening. Nothing is replayed; ids are the program's
// own, and a file's ids are renumbered in the order the records are made.

#include "program/program.h"
#include "project/document.h"

namespace plovix::program {

/// The program as a document: turtles, tiles, loop variables and module parameters in the
/// order of their registries.
project::Document snapshot(const Records& program);

/// Makes the document's turtles, tiles, loop variables and parameter counts in an empty
/// program and lays out every chain: module tiles first, then the others in file order;
/// each turtle is named "turtle" and the id it had in the file. The document has passed
/// every check. Returns whether the project needs the parameter view. Says `everything`.
bool rebuild(Program& program, const project::Document& document);
/// The same, letting the document go before the views are made.
bool rebuild(Program& program, project::Document&& document);

/// Whether an option holds a letter (a variable's name).
bool option_has_alpha(const Option& option);

}  // namespace plovix::program

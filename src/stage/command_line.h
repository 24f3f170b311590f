#pragma once

// The command line's forms for teachers and scripts: they open no window, need no display
// and ask no question.
//
//   plovix --check FILE        reads and checks FILE as opening does
//   plovix --convert IN OUT    writes IN (a legacy file) as a project file, unchecked
//   plovix --help              lists the forms

#include <QStringList>
#include <optional>
#include <ostream>

namespace plovix {

/// Runs the form that `args` (without the program's name) names and returns its exit code;
/// none when `args` names no such form and the window should open.
std::optional<int> run_command_line(const QStringList& args, std::ostream& out, std::ostream& err);

}  // namespace plovix

#pragma once

// The command line's forms for teachers and scripts: they open no window, need no display
// and ask no question.
//
//   plovix --check FILE        reads and checks FILE as opening does
//   plovix --convert IN OUT    writes IN (a legacy file) as a project file, unchecked
//   plovix --help              lists the forms
//   plovix --run FILE OUT [--max-passes N]
//                              runs every turtle of FILE as Start All would, without waiting
//                              between passes, and saves the stage to OUT
//   plovix --export FILE OUT.svg|OUT.png [--scale N] [--run] [--max-passes N]
//                              writes FILE's drawing (after the run, with --run)

#include <QStringList>
#include <optional>
#include <ostream>

namespace plovix {

/// Runs the form that `args` (without the program's name) names and returns its exit code;
/// none when `args` names no such form and the window should open.
std::optional<int> run_command_line(const QStringList& args, std::ostream& out, std::ostream& err);

/// Whether `args` name a form that runs a project without a window (--run, --export): those
/// need a GUI application on the offscreen platform, made by the caller.
bool is_headless_form(const QStringList& args);
/// Runs --run or --export and returns the exit code: 0 when every turtle stopped by itself,
/// 3 when the cap of passes stopped them (the output is written all the same), 1 when the
/// file is refused or the output cannot be written, 2 for a malformed command line.
int run_headless(const QStringList& args, std::ostream& err);

}  // namespace plovix

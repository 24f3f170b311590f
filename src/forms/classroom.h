#pragma once

// The command line's forms for a whole class: many project files in one command, each file on
// its own, side by side on every processor, the results in the order the files were given.
//
//   plovix --check FILE...
//   plovix --export-dir DIR [--format png|svg|pdf] [--scale 1|2|4] [--frame stage|drawing]
//          [--run] [--max-passes N] [--pages drawing|program|both] FILE...
//   plovix --export-dir DIR --format gif [--scale 0.5|1] [--frame stage|drawing] [--every N]
//          [--max-frames N] [--max-passes N] FILE...
//   plovix --summary OUT.csv [--run] [--max-passes N] FILE...
//   plovix --sheet OUT.png|OUT.html|OUT.pdf [--frame stage|drawing] [--run] [--max-passes N] FILE...
//
// Every form prints one line per file ("FILE: ok", or "FILE: " and why it was refused), never
// stops at a bad file, and ends with 1 when a file was refused or an output could not be
// written, 3 when some run reached its cap, 2 for a malformed command line, 0 otherwise.

#include <QStringList>
#include <optional>
#include <ostream>

namespace plovix {

/// Whether `args` name one of the forms for many files (those after --check need fonts: the
/// caller makes a GUI application on the offscreen platform for them).
bool is_classroom_form(const QStringList& args);
/// Runs the form and returns its exit code; none when `args` name no such form.
std::optional<int> run_classroom(const QStringList& args, std::ostream& out, std::ostream& err);

}  // namespace plovix

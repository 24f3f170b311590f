/*
 * Answers the command-line forms that work without a window and turns each outcome into an exit
 * code: 0 for success, 1 for a refused file, 2 for wrong arguments, 3 for a run stopped at its
 * pass cap. Help, checking and converting go through run_command_line. Running and exporting go
 * through run_headless, which reads the document, rebuilds a program from it, steps the turtles if
 * asked and writes the result. A caller has to test is_headless_form first, since run_command_line
 * answers --run and --export with the usage text and 2.
 */
#include "stage/command_line.h"

#include <QApplication>
#include <QFileInfo>
#include <map>

#include "program/document.h"
#include "program/interpreter.h"
#include "project/legacy_reader.h"
#include "project/project_file.h"
#include "stage/catalogue.h"
#include "stage/export.h"
#include "views/font_measure.h"

namespace plovix {

namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  plovix [--no-update-check] [FILE]\n"
    "                             start Plovix, opening FILE when given; without asking the web\n"
    "                             site for a newer version with --no-update-check\n"
    "  plovix --check FILE        check that FILE would open; the reason on standard error if not\n"
    "  plovix --convert IN OUT    write the project IN (a legacy .plvs file) as the project file OUT\n"
    "  plovix --run FILE OUT [--max-passes N]\n"
    "                             run every turtle of FILE without a window (at most N passes,\n"
    "                             1000000 unless given) and save the stage to OUT; exit 3 at the cap\n"
    "  plovix --export FILE OUT.svg|OUT.png [--scale N] [--run] [--max-passes N]\n"
    "                             write FILE's drawing as SVG, or as PNG at scale 1, 2 or 4 (4)\n"
    "  plovix --help              show this text\n";

// One line on standard error, "FILE: reason", and the exit code of a refusal.
int refused(std::ostream& err, const QString& file, const std::string& reason) {
    err << file.toStdString() << ": " << reason << "\n";
    return 1;
}

// Why a project may not be written to `out` from `in`, or none: a legacy name would make a
// file that no reader opens, and writing over the input would lose it.
std::optional<std::string> bad_output(const QString& in, const QString& out) {
    if (project::is_legacy_name(out)) return "a project is written as .plvx, never as .plvs";
    const QFileInfo input(in), output(out);
    // Canonical paths resolve links and relative parts, so a.plvx and ./a.plvx count as one file.
    // Both must exist first: a missing file has an empty canonical path, and two empty ones would
    // compare equal.
    if (output.exists() && input.exists() && output.canonicalFilePath() == input.canonicalFilePath())
        return "is the file being read; choose another output";
    return std::nullopt;
}

int check(const QString& path, std::ostream& err) {
    // A legacy file counts as answered OK to the question that opening asks.
    const project::Result<project::Document> document = project::read_project(path, stage_catalogue());
    if (document) return 0;
    return refused(err, path, document.error().reason);
}

int convert(const QString& in, const QString& out, std::ostream& err) {
    if (const auto reason = bad_output(in, out)) return refused(err, out, *reason);
    std::string text;
    // A legacy file arrives as finished project text and is written as it stands; other input is
    // read against the catalogue and written out again from the document.
    if (project::is_legacy_name(in)) {
        project::Result<std::string> converted = project::read_legacy_file(in);
        if (!converted) {
            return refused(err, in, converted.error().reason);
        }
        text = std::move(converted.value());
    } else {
        const project::Result<project::Document> read = project::read_project_file(in, stage_catalogue());
        if (!read) {
            return refused(err, in, read.error().reason);
        }
        text = project::write_document(read.value());
    }
    // Written through a temporary file: a failure leaves no OUT behind.
    const project::Status written = project::file_system().write(out, text);
    if (!written) {
        return refused(err, out, written.error().reason);
    }
    return 0;
}

}  // namespace

// Looks at the first argument alone, so --run given later, as an option of --export, does not
// change the form.
bool is_headless_form(const QStringList& args) {
    return !args.isEmpty() &&
           (args.front() == QStringLiteral("--run") || args.front() == QStringLiteral("--export"));
}

namespace {

struct Headless {
    QString form, file, out;
    bool run = false;
    long long max_passes = 1'000'000;
    int scale = 4;
};

// Options and the two file names may come in any order after the form. An unknown option, a bad
// number or any count of names but two gives none. For example, --export a.plvx b.png --scale 2
// gives file a.plvx, out b.png and scale 2, with run still false.
std::optional<Headless> parse_headless(const QStringList& args) {
    Headless h;
    h.form = args.value(0);
    h.run = h.form == QStringLiteral("--run");
    QStringList rest = args.mid(1);
    QStringList positional;
    for (int i = 0; i < rest.size(); ++i) {
        const QString& a = rest[i];
        bool ok = true;
        if (a == QStringLiteral("--run")) {
            h.run = true;
        } else if (a == QStringLiteral("--max-passes") && i + 1 < rest.size()) {
            // The ++i takes the value along with its option. An option in last place has no value,
            // fails the size test above and is refused by the -- branch below.
            h.max_passes = rest[++i].toLongLong(&ok);
            ok = ok && h.max_passes > 0;
        } else if (a == QStringLiteral("--scale") && i + 1 < rest.size()) {
            h.scale = rest[++i].toInt(&ok);
            ok = ok && (h.scale == 1 || h.scale == 2 || h.scale == 4);
        } else if (a.startsWith(QStringLiteral("--"))) {
            ok = false;
        } else {
            positional << a;
        }
        if (!ok) return std::nullopt;
    }
    if (positional.size() != 2) return std::nullopt;
    h.file = positional[0];
    h.out = positional[1];
    return h;
}

// The message tile's text as one line: "\n text \n" becomes "text".
std::string one_line(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    const auto first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    // Text of blanks alone has no first character to keep, and substr would throw on npos, hence
    // the empty string.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

int run_headless(const QStringList& args, std::ostream& err) {
    const std::optional<Headless> h = parse_headless(args);
    if (!h) {
        err << kUsage;
        return 2;
    }
    // Checked before any reading or running, so a bad OUT costs no work. Only this form writes a
    // project; --export writes a drawing.
    if (h->form == QStringLiteral("--run"))
        if (const auto reason = bad_output(h->file, h->out)) return refused(err, h->out, *reason);
    const project::Result<project::Document> document = project::read_project(h->file, stage_catalogue());
    if (!document) {
        return refused(err, h->file, document.error().reason);
    }
    // The program alone, measured with the fonts the stage would draw with: no window.
    FontMeasure measure;
    program::Program program(measure);
    program::rebuild(program, document.value());
    int code = 0;
    if (h->run) {
        // The last message a turtle's error showed, for its one line.
        std::string said;
        const int listening = program.listen([&said](const program::Notice& notice) {
            if (notice.change == program::Change::message) said = notice.text;
        });
        program::start_all(program);  // as Start All starts them; then the passes back to back
        std::map<program::Id, bool> reported;
        long long passes = 0;
        bool ran = true;
        // Ends at the first pass that returns false, or at the cap. With --max-passes 5, a fifth
        // pass that still returns true leaves ran set and gives exit code 3.
        while (ran && passes < h->max_passes) {
            ran = program::run_pass(program);
            ++passes;
            for (program::Id id : program.turtles) {
                const program::Turtle& turtle = *program.turtle(id);
                // A turtle's errorflg can stay set over many passes; reported limits each turtle
                // to one line.
                if (!turtle.errorflg || reported[id]) continue;
                reported[id] = true;
                err << turtle.name << ": " << one_line(said) << "\n";
            }
        }
        // The listener holds a reference to said, which ends with this block while program lives
        // on, so it is removed here.
        program.unlisten(listening);
        if (ran) code = 3;
    }
    // The form, not h->run, picks the output: --export with --run saves the drawing as it is after
    // the run. A capped run is saved too, but a failed write returns 1 in place of 3.
    const bool written =
        h->form == QStringLiteral("--run")
            ? project::file_system().write(h->out, project::write_document(program::snapshot(program))).ok()
            : export_drawing(program, h->out, h->scale);
    if (!written) {
        return refused(err, h->out, "cannot be written");
    }
    return code;
}

std::optional<int> run_command_line(const QStringList& args, std::ostream& out, std::ostream& err) {
    if (args.isEmpty() || !args.front().startsWith(QStringLiteral("--")) ||
        args.front() == QStringLiteral("--no-update-check"))
        return std::nullopt;
    const QString& form = args.front();
    if (form == QStringLiteral("--help")) {
        out << kUsage;
        return 0;
    }
    // The exact count matters: --check without FILE, or with a second one, falls through to the
    // usage text and 2.
    if (form == QStringLiteral("--check") && args.size() == 2) return check(args[1], err);
    if (form == QStringLiteral("--convert") && args.size() == 3) return convert(args[1], args[2], err);
    err << kUsage;
    return 2;
}

}  // namespace plovix

/*
 * Turns an argument list into a windowless form, carries it out and gives back the process's exit
 * code. Control enters at two places: run_command_line answers help, conversion and, through
 * run_classroom, the forms for many files, while run_headless serves --run, --export and --gif.
 * For these three, parse_headless first settles all options in a Headless, then the project is
 * read into a Program, run when asked, and written once at the end. is_headless_form tells the
 * caller which forms need fonts, and so a GUI application made beforehand. Refusals and failed
 * writes share the helpers that print one line and return 1.
 */
#include "forms/command_line.h"

#include <QApplication>
#include <QFileInfo>

#include "forms/animation.h"
#include "forms/catalogue.h"
#include "forms/classroom.h"
#include "forms/export.h"
#include "forms/headless_run.h"
#include "forms/print.h"
#include "program/document.h"
#include "program/interpreter.h"
#include "project/file_names.h"
#include "project/legacy_reader.h"
#include "project/project_file.h"
#include "views/font_measure.h"

namespace plovix {

namespace {

// Printed on the output stream for --help and on the error stream for a malformed command line.
// The defaults in the text are typed by hand, so a change to Headless::scale or kDefaultMaxPasses
// has to be repeated here.
constexpr const char* kUsage =
    "Usage:\n"
    "  plovix [--no-update-check] [--palette KIND,...] [--language LANG] [FILE]\n"
    "                             start Plovix, opening FILE when given; without asking the web\n"
    "                             site for a newer version with --no-update-check; with a palette\n"
    "                             of those tiles and sample turtles only (move,right,red,...);\n"
    "                             speaking LANG (en, ja, ja-hira, ...; pseudo for testing)\n"
    "  plovix --check FILE...     check that each FILE would open: \"FILE: ok\" or why not\n"
    "  plovix --convert IN OUT    write the project IN (a legacy .plvs file) as the project file OUT\n"
    "  plovix --run FILE OUT [--max-passes N]\n"
    "                             run every turtle of FILE without a window (at most N passes,\n"
    "                             1000000 unless given) and save the stage to OUT; exit 3 at the cap\n"
    "  plovix --export FILE OUT.svg|OUT.png|OUT.pdf [--scale N] [--frame stage|drawing] [--run]\n"
    "         [--max-passes N] [--pages drawing|program|both]\n"
    "                             write FILE's drawing as SVG, as PNG at scale 1, 2 or 4 (4), or\n"
    "                             as a PDF of the drawing, the program or both (both),\n"
    "                             cropped to the drawing or framed by the 1000 x 620 stage\n"
    "  plovix --gif FILE OUT.gif [--frame stage|drawing] [--scale 0.5|1] [--every N]\n"
    "         [--max-frames N] [--max-passes N]\n"
    "                             write FILE's run as an animated GIF: a frame every N passes (1),\n"
    "                             at most 3000 frames; exit 3 when a limit cut the run\n"
    "  plovix --export-dir DIR [--format png|svg|pdf|gif] [--scale N] [--frame stage|drawing] [--run]\n"
    "         [--max-passes N] [--pages drawing|program|both] [--every N] [--max-frames N] FILE...\n"
    "                             write each FILE's drawing into DIR as NAME.png, NAME.svg or\n"
    "                             NAME.pdf, or its run as NAME.gif\n"
    "  plovix --summary OUT.csv [--run] [--max-passes N] FILE...\n"
    "                             one CSV row of counts (and the run's marks and passes) per FILE\n"
    "  plovix --sheet OUT.png|OUT.html|OUT.pdf [--frame stage|drawing] [--run] [--max-passes N] FILE...\n"
    "                             one contact sheet of every FILE's drawing with its name (a PDF:\n"
    "                             on A4 pages)\n"
    "                             The forms for many files work on every processor, print one line\n"
    "                             per FILE and end with 1 if one was refused, 3 if a run reached\n"
    "                             its cap\n"
    "  plovix --help              show this text\n";

// One line on standard error, "FILE: reason", and the exit code of a refusal.
int refused(std::ostream& err, const QString& file, const std::string& reason) {
    err << project::shown_name(file) << ": " << reason << "\n";
    return 1;
}

// A write that failed: its reason names the file. The exit code of a refusal.
int unwritten(std::ostream& err, const project::Status& written) {
    err << written.error().reason << "\n";
    return 1;
}

// Why a project may not be written to `out` from `in`, or none: a legacy name would make a
// file that no reader opens, and writing over the input would lose it.
std::optional<std::string> bad_output(const QString& in, const QString& out) {
    // Both texts continue a line that begins with the output's name, as in "OUT: is the file being
    // read; ...", which is why they have no subject.
    if (project::is_legacy_name(out)) return "a project is written as .plvx, never as .plvs";
    if (project::is_same_file(in, out)) return "is the file being read; choose another output";
    return std::nullopt;
}

// The output's name is checked before the input is read, so a refused name costs no work and
// touches no file. A legacy input becomes project text directly in read_legacy_file; any other
// input is read into a Document and written out again by write_document.
int convert(const QString& in, const QString& out, std::ostream& err) {
    if (const auto reason = bad_output(in, out)) return refused(err, out, *reason);
    std::string text;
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
    const project::Status written = project::file_system().write(out, text, project::kCommandLineOutput);
    return written ? 0 : unwritten(err, written);
}

}  // namespace

// For --run, --export and --gif the first argument alone decides, so a --run further on, as in
// "--export A.plvx B.svg --run", plays no part. The empty list is answered first because front()
// needs an element.
bool is_headless_form(const QStringList& args) {
    if (args.isEmpty()) return false;
    // Every form that lays out or draws a project measures with the fonts: all but --check.
    return args.front() == QStringLiteral("--run") || args.front() == QStringLiteral("--export") ||
           args.front() == QStringLiteral("--gif") ||
           (is_classroom_form(args) && args.front() != QStringLiteral("--check"));
}

namespace {

// Used both to accept --pages and to choose the PDF writer, so the two agree on names such as
// "Map.PDF".
bool is_pdf(const QString& path) {
    return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

// What parse_headless found, with defaults for the options that were not given.
struct Headless {
    QString form, file, out;
    bool run = false;
    long long max_passes = kDefaultMaxPasses;
    // Pixels for each stage pixel in a picture; --gif keeps its own scale in `animation`.
    int scale = 4;
    Frame frame = Frame::drawing;
    // Stays empty unless --pages was given, which lets the parser refuse the option for an output
    // that is no PDF; run_headless fills in both.
    std::optional<Pages> pages;  // what a PDF holds
    AnimationOptions animation;  // --gif's
};

// Reads the words from left to right; an option with a value takes the next word by advancing i.
// An option given twice keeps its last value: "--scale 2 --scale 4" exports at 4. Any bad word
// makes the whole result empty, and the caller then prints the usage text.
std::optional<Headless> parse_headless(const QStringList& args) {
    Headless h;
    h.form = args.value(0);
    h.run = h.form == QStringLiteral("--run");
    const bool gif = h.form == QStringLiteral("--gif");
    QStringList rest = args.mid(1);
    QStringList positional;
    for (int i = 0; i < rest.size(); ++i) {
        const QString& a = rest[i];
        bool ok = true;
        if (a == QStringLiteral("--run") && !gif) {
            h.run = true;
        } else if (a == QStringLiteral("--max-passes") && i + 1 < rest.size()) {
            // Text that is no number, or too large for 64 bits, clears ok; 0 and negative numbers
            // parse but are refused by the second test.
            h.max_passes = rest[++i].toLongLong(&ok);
            ok = ok && h.max_passes > 0;
        } else if (a == QStringLiteral("--scale") && i + 1 < rest.size() && gif) {
            // Handled ahead of the general --scale branch, whose toInt would refuse "0.5". The
            // fallback of 1 is never used, since a missing value clears ok and ends the parse.
            const auto scale = animation_scale(rest[++i]);
            ok = scale.has_value();
            h.animation.scale = scale.value_or(1);
        } else if (a == QStringLiteral("--scale") && i + 1 < rest.size()) {
            // "1.5" fails in toInt, while "3" parses and is refused by the list of sizes.
            h.scale = rest[++i].toInt(&ok);
            ok = ok && (h.scale == 1 || h.scale == 2 || h.scale == 4);
        } else if (gif && i + 1 < rest.size() && is_animation_option(a)) {
            ok = read_animation_option(a, rest[++i], h.animation);
        } else if (a == QStringLiteral("--frame") && i + 1 < rest.size() &&
                   (h.form == QStringLiteral("--export") || gif)) {
            const QString frame = rest[++i];
            ok = frame == QStringLiteral("stage") || frame == QStringLiteral("drawing");
            h.frame = frame == QStringLiteral("stage") ? Frame::stage : Frame::drawing;
        } else if (a == QStringLiteral("--pages") && i + 1 < rest.size() &&
                   h.form == QStringLiteral("--export")) {
            h.pages = parse_pages(rest[++i]);
            ok = h.pages.has_value();
        } else if (a.startsWith(QStringLiteral("--"))) {
            // Reached by unknown options, by options of another form and by an option whose value
            // is missing at the end of the line, since the branches above require a next word. A
            // file whose name starts with "--" has to be given with a path, such as "./--a.plvx".
            ok = false;
        } else {
            // Options may stand between the names: "A.plvx --scale 2 B.png" still gives A.plvx as
            // the input and B.png as the output.
            positional << a;
        }
        if (!ok) return std::nullopt;
    }
    if (positional.size() != 2) return std::nullopt;
    h.file = positional[0];
    h.out = positional[1];
    // Pages are a PDF's: a picture has one.
    if (h.pages && !is_pdf(h.out)) return std::nullopt;
    // An animation goes to a .gif: a forgotten OUT must not put one over a project.
    if (gif && !h.out.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive)) return std::nullopt;
    // Copied only after the loop, because --frame and --max-passes may come anywhere on the line
    // and are kept in the shared fields until then.
    h.animation.frame = h.frame;
    h.animation.max_passes = h.max_passes;
    return h;
}

}  // namespace

int run_headless(const QStringList& args, std::ostream& err) {
    const std::optional<Headless> h = parse_headless(args);
    if (!h) {
        err << kUsage;
        return 2;
    }
    // --run writes a project, so its output must also not bear a legacy name; the other forms
    // write pictures or pages and only have to spare their input.
    if (h->form == QStringLiteral("--run")) {
        if (const auto reason = bad_output(h->file, h->out)) return refused(err, h->out, *reason);
    } else if (project::is_same_file(h->file, h->out)) {
        return refused(err, h->out, "is the file being read; choose another output");
    }
    const project::Result<project::Document> document = project::read_project(h->file, stage_catalogue());
    if (!document) {
        return refused(err, h->file, document.error().reason);
    }
    // The program alone, measured with the fonts the stage would draw with: no window.
    FontMeasure measure;
    // `measure` is declared before the program built with it, so it is destroyed after it.
    program::Program program(measure);
    // The variables shown as the window shows them on opening: the printed chains look alike.
    program.flags.parashow = program::rebuild(program, document.value());
    // The animation carries its own cap of passes and gets the program freshly rebuilt, so this
    // form returns before the run below.
    if (h->form == QStringLiteral("--gif")) {
        const std::optional<Animation> made = make_animation(program, h->animation);
        const project::Status written =
            write_animation(*made, h->out, project::file_system(), project::kCommandLineOutput);
        if (!written) return unwritten(err, written);
        // 3 here still means that the GIF was written; a failed write has already returned 1.
        return made->cut ? 3 : 0;
    }
    int code = 0;
    if (h->run) {
        // Each message from a turtle goes to the error stream behind that turtle's name, as "NAME:
        // text".
        const RunOutcome ran =
            run_to_end(program, h->max_passes, [&](const program::Turtle& t, const std::string& said) {
                err << turtle_name(program, t.id) << ": " << said << "\n";
            });
        // Kept rather than returned, because the stage reached at the cap is still written. If
        // that write fails, 1 is returned instead of 3.
        if (ran.capped) code = 3;
    }
    // Only export_drawing can set this, so a saved project or a PDF never prints the notice below.
    bool scaled_down = false;
    // The form is tested before the output's extension: --run writes the stage as a project
    // whatever the name, while --export takes "B.PDF" to export_pdf and "B.svg" or "B.png" to
    // export_drawing. Only the chosen writer is evaluated.
    const project::Status written =
        h->form == QStringLiteral("--run")
            ? project::file_system().write(h->out, project::write_document(program::snapshot(program)),
                                           project::kCommandLineOutput)
        : is_pdf(h->out)
            ? export_pdf(program, h->out, file_print_job(h->file, h->pages.value_or(Pages::both), h->frame),
                         project::file_system(), project::kCommandLineOutput)
            : export_drawing(program, h->out, h->scale, h->frame, &scaled_down, project::file_system(),
                             project::kCommandLineOutput);
    if (!written) return unwritten(err, written);
    // A notice, not a refusal: the exit code stays as it was.
    if (scaled_down)
        err << project::shown_name(h->out) << ": scaled down to fit " << kMaxPictureSide
            << " pixels on a side\n";
    return code;
}

// No result means that the window should open: for no arguments, for a first word without "--",
// and for the three options that belong to the window. Everything else ends here with a code.
// --run, --export and --gif have no branch of their own, so the caller must send them to
// run_headless.
std::optional<int> run_command_line(const QStringList& args, std::ostream& out, std::ostream& err) {
    if (args.isEmpty() || !args.front().startsWith(QStringLiteral("--")) ||
        args.front() == QStringLiteral("--no-update-check") || args.front() == QStringLiteral("--palette") ||
        args.front() == QStringLiteral("--language"))
        return std::nullopt;
    const QString& form = args.front();
    if (form == QStringLiteral("--help")) {
        out << kUsage;
        return 0;
    }
    // This tests whether a code is present, not its value: a 0 from run_classroom is returned too.
    if (const auto code = run_classroom(args, out, err)) return code;
    // Three words are the form, IN and OUT; with any other count --convert falls through to the
    // usage text and 2.
    if (form == QStringLiteral("--convert") && args.size() == 3) return convert(args[1], args[2], err);
    err << kUsage;
    return 2;
}

}  // namespace plovix

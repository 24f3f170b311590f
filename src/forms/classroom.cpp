#include "forms/classroom.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "forms/animation.h"
#include "forms/catalogue.h"
#include "forms/export.h"
#include "forms/headless_run.h"
#include "forms/print.h"
#include "program/document.h"
#include "program/interpreter.h"
#include "project/file_names.h"
#include "project/project_file.h"
#include "views/font_measure.h"

namespace plovix {

namespace {

constexpr const char* kUsage =
    "Usage (for many files; see plovix --help):\n"
    "  plovix --check FILE...\n"
    "  plovix --export-dir DIR [--format png|svg|pdf] [--scale 1|2|4] [--frame stage|drawing] [--run]\n"
    "         [--max-passes N] [--pages drawing|program|both] FILE...\n"
    "  plovix --export-dir DIR --format gif [--scale 0.5|1] [--frame stage|drawing] [--every N]\n"
    "         [--max-frames N] [--max-passes N] FILE...\n"
    "  plovix --summary OUT.csv [--run] [--max-passes N] FILE...\n"
    "  plovix --sheet OUT.png|OUT.html|OUT.pdf [--frame stage|drawing] [--run] [--max-passes N] FILE...\n";

constexpr const char* kSummaryHeader =
    "file,valid,reason,turtles,tiles,modules,repeats,ifs,calls,marks_before,marks_after,passes,exit,errors,"
    "seconds";

const QColor kErrorRed(0xb0, 0x00, 0x20);

// A sheet's cell: the picture fitted into kCellW by kCellH, the file's name beneath it.
// The label holds two lines: the name, and "error" under it when a run ended in an error.
constexpr int kCellW = 250, kCellH = 155, kLabelH = 40, kGap = 10;

struct Options {
    QString form;  // "--check", "--export-dir", "--summary", "--sheet"
    QString out;   // the folder, the CSV file or the sheet
    QString format = QStringLiteral("png");
    int scale = 4;
    QString scale_text;          // as given: a GIF's scale is 0.5 or 1
    AnimationOptions animation;  // a GIF's
    bool animations_asked = false;
    Frame frame = Frame::drawing;
    std::optional<Pages> pages;  // what a PDF holds
    bool run = false;
    long long max_passes = kDefaultMaxPasses;
    QStringList files;
    QStringList outputs;  // --export-dir and an HTML sheet: each file's picture
};

// What one file gave: small enough that a class's results can wait together for their turn.
struct Result {
    bool valid = false;
    std::string reason;
    std::map<std::string, long long> counts;  // turtles, tiles, modules, repeats, ifs, calls
    std::size_t marks_before = 0, marks_after = 0;
    long long passes = 0;
    std::optional<int> exit;  // the run's: 0, or 3 at the cap
    int errors = 0;
    double seconds = 0;
    bool scaled_down = false;
    std::string unwritten;                // why the file's picture was not written
    std::vector<std::string> run_errors;  // "turtle1: Too many modules"
    QImage thumbnail;                     // a PNG sheet's cell picture
};

bool is_form(const QString& a) {
    return a == QLatin1String("--check") || a == QLatin1String("--export-dir") ||
           a == QLatin1String("--summary") || a == QLatin1String("--sheet");
}

// The files given, a folder standing for the project files in it, sorted by name: a teacher
// names the class's folder rather than thirty files.
QStringList with_folders_opened(const QStringList& given) {
    QStringList files;
    for (const QString& file : given) {
        if (QFileInfo(file).isDir()) {
            files << project::files_in(file, {QStringLiteral(".plvx"), QStringLiteral(".plvs")});
        } else {
            files << file;
        }
    }
    return files;
}

std::optional<Options> parse(const QStringList& args) {
    Options o;
    o.form = args.value(0);
    int i = 1;
    if (o.form != QLatin1String("--check")) {
        o.out = args.value(1);
        if (o.out.isEmpty() || o.out.startsWith(QLatin1String("--"))) return std::nullopt;
        i = 2;
    }
    if (o.form == QLatin1String("--sheet")) o.frame = Frame::stage;
    const bool pictures = o.form == QLatin1String("--export-dir") || o.form == QLatin1String("--sheet");
    for (; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool has_value = i + 1 < args.size();
        bool ok = o.form != QLatin1String("--check") || !a.startsWith(QLatin1String("--"));
        if (!a.startsWith(QLatin1String("--"))) {
            o.files << a;
        } else if (a == QLatin1String("--run")) {
            o.run = true;
        } else if (a == QLatin1String("--max-passes") && has_value) {
            o.max_passes = args[++i].toLongLong(&ok);
            ok = ok && o.max_passes > 0;
        } else if (a == QLatin1String("--scale") && has_value && o.form == QLatin1String("--export-dir")) {
            o.scale_text = args[++i];
        } else if (is_animation_option(a) && has_value && o.form == QLatin1String("--export-dir")) {
            o.animations_asked = true;
            ok = read_animation_option(a, args[++i], o.animation);
        } else if (a == QLatin1String("--format") && has_value && o.form == QLatin1String("--export-dir")) {
            o.format = args[++i];
            ok = o.format == QLatin1String("png") || o.format == QLatin1String("svg") ||
                 o.format == QLatin1String("pdf") || o.format == QLatin1String("gif");
        } else if (a == QLatin1String("--pages") && has_value && o.form == QLatin1String("--export-dir")) {
            o.pages = parse_pages(args[++i]);
            ok = o.pages.has_value();
        } else if (a == QLatin1String("--frame") && has_value && pictures) {
            const QString frame = args[++i];
            ok = frame == QLatin1String("stage") || frame == QLatin1String("drawing");
            o.frame = frame == QLatin1String("stage") ? Frame::stage : Frame::drawing;
        } else {
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    o.files = with_folders_opened(o.files);
    if (o.files.isEmpty()) return std::nullopt;
    // Pages are a PDF's: a picture has one.
    if (o.pages && o.format != QLatin1String("pdf")) return std::nullopt;
    // An animation is the run itself, at its own scales; its options are an animation's.
    const bool gif = o.format == QLatin1String("gif");
    if (gif && o.run) return std::nullopt;
    if (!gif && o.animations_asked) return std::nullopt;
    if (!o.scale_text.isEmpty()) {
        bool ok = true;
        if (gif) {
            const auto scale = animation_scale(o.scale_text);
            ok = scale.has_value();
            o.animation.scale = scale.value_or(1);
        } else {
            o.scale = o.scale_text.toInt(&ok);
            ok = ok && (o.scale == 1 || o.scale == 2 || o.scale == 4);
        }
        if (!ok) return std::nullopt;
    }
    o.animation.frame = o.frame;
    o.animation.max_passes = o.max_passes;
    // An output of the kind the form writes: a teacher who forgets OUT names a pupil's
    // project in its place, and that must never be overwritten.
    const auto ends = [&o](const char* suffix) {
        return o.out.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    if (o.form == QLatin1String("--summary") && !ends(".csv")) return std::nullopt;
    if (o.form == QLatin1String("--sheet") && !ends(".png") && !ends(".html") && !ends(".pdf"))
        return std::nullopt;
    return o;
}

// A file's name without its extension, as a name any system can write: a character that is
// no text (a byte that is not UTF-8, a line break) becomes "_".
QString plain_stem(const QString& file) {
    QString stem = QFileInfo(file).completeBaseName();
    for (QChar& c : stem)
        if (c.isSurrogate() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char('_');
    return stem;
}

// A file's name without its folders, printable: control characters and bytes that are not
// UTF-8 escaped.
QString shown_file_name(const QString& file) {
    return QString::fromStdString(project::shown_name(QFileInfo(file).fileName()));
}

// Each file's picture in `dir`: its name without the extension, "-2", "-3" for the same
// stem again, in the order the files were given.
QStringList output_names(const QStringList& files, const QString& dir, const QString& suffix) {
    QStringList names;
    std::set<QString> taken;
    for (const QString& file : files) {
        const QString stem = plain_stem(file);
        QString name = stem;
        for (int n = 2; taken.count(name.toLower()); ++n)
            name = stem + '-' + QString::number(n);
        taken.insert(name.toLower());
        names << QDir(dir).filePath(name + '.' + suffix);
    }
    return names;
}

QImage thumbnail(const program::Program& program, Frame frame) {
    const QRectF b = frame_bounds(program, frame);
    const double scale = std::min(kCellW / b.width(), kCellH / b.height());
    return drawing_image(program, scale, frame);
}

Result work_on(const Options& o, int index) {
    const auto started = std::chrono::steady_clock::now();
    Result r;
    const QString& file = o.files[index];
    const project::Result<project::Document> document = project::read_project(file, stage_catalogue());
    if (!document) {
        r.reason = document.error().reason;
        return r;
    }
    r.valid = true;
    const project::Document& doc = document.value();
    r.counts["turtles"] = static_cast<long long>(doc.turtles.size());
    r.counts["tiles"] = static_cast<long long>(doc.tiles.size());
    for (const char* kind : {"module", "repeat", "if", "call"}) {
        r.counts[kind] = 0;
        for (const project::TileRecord& tile : doc.tiles)
            r.counts[kind] += tile.command == kind;
    }
    if (o.form == QLatin1String("--check")) return r;

    FontMeasure measure;
    program::Program program(measure);
    // The variables shown as the window shows them on opening: the printed chains look alike.
    program.flags.parashow = program::rebuild(program, doc);
    auto marks = [&program] {
        std::size_t n = 0;
        for (program::Id id : program.turtles)
            n += program.turtle(id)->penline->size();
        return n;
    };
    r.marks_before = r.marks_after = marks();
    if (o.run) {
        const RunOutcome ran = run_to_end(
            program, o.max_passes, [&r, &program](const program::Turtle& t, const std::string& said) {
                r.run_errors.push_back(turtle_name(program, t.id) + ": " + said);
            });
        r.passes = ran.passes;
        r.exit = ran.capped ? 3 : 0;
        r.errors = static_cast<int>(r.run_errors.size());
        r.marks_after = marks();
    }
    if (o.form == QLatin1String("--export-dir") && o.format == QLatin1String("gif")) {
        const std::optional<Animation> made = make_animation(program, o.animation);
        r.passes = made->passes;
        r.exit = made->cut ? 3 : 0;
        const project::Status written =
            write_animation(*made, o.outputs[index], project::file_system(), project::kCommandLineOutput);
        if (!written) r.unwritten = written.error().reason;
    } else if (o.form == QLatin1String("--export-dir") ||
               (o.form == QLatin1String("--sheet") &&
                o.out.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))) {
        const bool sheet = o.form == QLatin1String("--sheet");
        const project::Status written =
            !sheet && o.format == QLatin1String("pdf")
                ? export_pdf(program, o.outputs[index],
                             file_print_job(o.files[index], o.pages.value_or(Pages::both), o.frame),
                             project::file_system(), project::kCommandLineOutput)
                : export_drawing(program, o.outputs[index], sheet ? 1 : o.scale, o.frame, &r.scaled_down,
                                 project::file_system(), project::kCommandLineOutput);
        if (!written) r.unwritten = written.error().reason;
    }
    if (o.form == QLatin1String("--sheet") && !o.out.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        r.thumbnail = thumbnail(program, o.frame);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return r;
}

// Calls `work` for every index on every processor, and `done` for each index in order as soon
// as it and all before it are done; a result is let go after `done`, so that the memory is
// that of the files in hand.
void for_each_file(int count, const std::function<Result(int)>& work,
                   const std::function<void(int, Result&)>& done) {
    std::vector<std::optional<Result>> results(static_cast<std::size_t>(count));
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<int> next{0};
    const int workers = std::max(1, std::min(count, QThread::idealThreadCount()));
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                Result r = work(i);
                const std::lock_guard lock(mutex);
                results[static_cast<std::size_t>(i)] = std::move(r);
                ready.notify_all();
            }
        });
    for (int i = 0; i < count; ++i) {
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return results[static_cast<std::size_t>(i)].has_value(); });
        Result r = std::move(*results[static_cast<std::size_t>(i)]);
        results[static_cast<std::size_t>(i)].reset();
        lock.unlock();
        done(i, r);
    }
    for (std::thread& t : threads)
        t.join();
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled. A
// text that a spreadsheet would take for a formula (a pupil's "=1+2.plvx") begins with "'",
// so that it stays text.
std::string csv_field(std::string text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        text.insert(0, 1, '\'');
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string summary_row(const QString& file, const Result& r) {
    std::ostringstream row;
    row << csv_field(project::shown_name(file)) << ',' << (r.valid ? 1 : 0) << ',' << csv_field(r.reason);
    for (const char* count : {"turtles", "tiles", "module", "repeat", "if", "call"}) {
        row << ',';
        if (r.valid) row << r.counts.at(count);
    }
    row << ',';
    if (r.valid)
        row << r.marks_before << ',' << r.marks_after << ',' << r.passes;
    else
        row << ",,";
    row << ',';
    if (r.exit) row << *r.exit;
    row << ',';
    if (r.valid) row << r.errors;
    row << ',';
    if (r.valid) row << r.seconds;
    return row.str();
}

// A sheet's cell at `at`: the picture, or the reason the file was refused, with the file's
// name; a run that ended in an error has a red frame and says so under the name.
void draw_cell(QPainter& painter, QPointF at, const QString& file, const QImage& picture,
               const std::string& refusal, bool failed) {
    const double x = at.x(), y = at.y();
    const QRectF box(x, y, kCellW, kCellH);
    painter.fillRect(box, Qt::white);
    if (!picture.isNull()) {
        QSizeF size = picture.size();
        size.scale(box.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), picture);
    } else {
        painter.setPen(kErrorRed);
        painter.drawText(box.adjusted(8, 8, -8, -8), Qt::TextWordWrap | Qt::AlignCenter,
                         QStringLiteral("refused: ") + QString::fromStdString(refusal));
    }
    painter.setPen(Qt::black);
    const QFontMetrics metrics(painter.font());
    const double line = kLabelH / 2.0;
    painter.drawText(QRectF(x, y + kCellH, kCellW, line), Qt::AlignCenter,
                     metrics.elidedText(shown_file_name(file), Qt::ElideMiddle, kCellW));
    if (!failed) return;
    painter.setPen(QPen(kErrorRed, 3));
    painter.drawRect(box.adjusted(1.5, 1.5, -1.5, -1.5));
    painter.drawText(QRectF(x, y + kCellH + line, kCellW, line), Qt::AlignCenter, QStringLiteral("error"));
}

constexpr int kCellStepW = kCellW + kGap, kCellStepH = kCellH + kLabelH + kGap;

// The PNG sheet: a grid of cells, as square as the count allows. Each file's picture is
// drawn into its cell as soon as it is ready and let go, so that a class of thousands costs
// the sheet and the pictures in hand, not every picture at once.
class PngSheet {
public:
    explicit PngSheet(int count) {
        m_columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
        const int rows = (count + m_columns - 1) / m_columns;
        const double full_w = m_columns * kCellStepW + kGap, full_h = rows * kCellStepH + kGap;
        // Held to the limits of every picture: a school's thousands of cells would otherwise
        // need gigabytes.
        const double fit = std::min({1.0, (kMaxPictureSide - 1) / full_w, (kMaxPictureSide - 1) / full_h,
                                     std::sqrt(kMaxPicturePixels / (full_w * full_h))});
        scaled_down = fit < 1.0;
        m_sheet = QImage(static_cast<int>(std::ceil(full_w * fit)), static_cast<int>(std::ceil(full_h * fit)),
                         QImage::Format_RGB32);
        m_sheet.fill(QColor(0xee, 0xee, 0xee));
        m_painter.begin(&m_sheet);
        m_painter.scale(fit, fit);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QFont font = m_painter.font();
        font.setPixelSize(13);
        m_painter.setFont(font);
    }

    /// Cell `i`, as draw_cell() paints it.
    void draw(int i, const QString& file, const QImage& picture, const std::string& refusal, bool failed) {
        draw_cell(m_painter,
                  QPointF(kGap + (i % m_columns) * kCellStepW, kGap + (i / m_columns) * kCellStepH), file,
                  picture, refusal, failed);
    }

    /// The finished sheet.
    const QImage& image() {
        if (m_painter.isActive()) m_painter.end();
        return m_sheet;
    }

    bool scaled_down = false;

private:
    int m_columns = 1;
    QImage m_sheet;
    QPainter m_painter;
};

// The PDF sheet: the same cells, three to a row on A4 pages, as many pages as the class
// needs; the names are text a reader can search. Cells come in order, so a page is finished
// when the next begins.
class PdfSheet {
public:
    PdfSheet() : m_writer(&m_buffer) {
        m_buffer.open(QIODevice::WriteOnly);
        m_writer.setResolution(72);
        m_writer.setCreator(QStringLiteral("Plovix"));
        m_writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        const QSizeF page = m_writer.pageLayout().fullRect(QPageLayout::Point).size();
        m_scale = (page.width() - 2 * kMargin) / (kColumns * kCellStepW + kGap);
        m_rows = std::max(1, static_cast<int>((page.height() - 2 * kMargin) / m_scale - kGap) / kCellStepH);
        m_painter.begin(&m_writer);
        QFont font = m_painter.font();
        font.setPixelSize(13);
        m_painter.setFont(font);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }

    void draw(int i, const QString& file, const QImage& picture, const std::string& refusal, bool failed) {
        const int per_page = kColumns * m_rows, on_page = i % per_page;
        if (i > 0 && on_page == 0) m_writer.newPage();
        m_painter.save();
        m_painter.translate(kMargin, kMargin);
        m_painter.scale(m_scale, m_scale);
        draw_cell(m_painter,
                  QPointF(kGap + (on_page % kColumns) * kCellStepW, kGap + (on_page / kColumns) * kCellStepH),
                  file, picture, refusal, failed);
        m_painter.restore();
    }

    /// The finished file's bytes.
    const QByteArray& bytes() {
        if (m_painter.isActive()) m_painter.end();
        return m_bytes;
    }

private:
    static constexpr int kColumns = 3;
    static constexpr double kMargin = 36;
    QByteArray m_bytes;
    QBuffer m_buffer{&m_bytes};
    QPdfWriter m_writer;
    QPainter m_painter;
    double m_scale = 1;
    int m_rows = 1;
};

std::string html_sheet(const Options& o, const std::vector<std::string>& refusals,
                       const std::vector<bool>& failed) {
    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Plovix</title>\n"
        "<style>body{font-family:sans-serif;background:#eee}figure{display:inline-block;margin:8px;"
        "background:#fff;padding:6px;vertical-align:top}img{width:250px;border:1px solid #ccc}"
        ".refused{width:250px;color:#b00020}.error img{border:3px solid #b00020}"
        "figcaption .error{color:#b00020}</style></head><body>\n";
    for (int i = 0; i < o.files.size(); ++i) {
        const QString name = shown_file_name(o.files[i]).toHtmlEscaped();
        const bool error = failed[static_cast<std::size_t>(i)];
        page += error ? "<figure class=\"error\">" : "<figure>";
        if (refusals[static_cast<std::size_t>(i)].empty()) {
            const QString picture = QDir(QFileInfo(o.out).completeBaseName() + QStringLiteral("_files"))
                                        .filePath(QFileInfo(o.outputs[i]).fileName());
            page += "<img src=\"" + QString::fromLatin1(QUrl::toPercentEncoding(picture, "/")).toStdString() +
                    "\" alt=\"" + name.toStdString() + "\">";
        } else {
            page +=
                "<div class=\"refused\">refused: " +
                QString::fromStdString(refusals[static_cast<std::size_t>(i)]).toHtmlEscaped().toStdString() +
                "</div>";
        }
        page += "<figcaption>" + name.toStdString() +
                (error ? "<br><span class=\"error\">error</span>" : "") + "</figcaption></figure>\n";
    }
    return page + "</body></html>\n";
}

// Makes the folders the outputs go to and names each file's picture; refuses, with its exit
// code, an output that is one of the files being read.
std::optional<int> prepare_outputs(Options& o, std::ostream& err) {
    if (o.form == QLatin1String("--export-dir")) {
        if (!QDir().mkpath(o.out)) {
            err << project::shown_name(o.out) << ": the folder cannot be made\n";
            return 1;
        }
        o.outputs = output_names(o.files, o.out, o.format);
    } else if (o.form == QLatin1String("--sheet") &&
               o.out.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)) {
        const QFileInfo sheet(o.out);
        const QString folder = sheet.dir().filePath(sheet.completeBaseName() + QStringLiteral("_files"));
        if (!QDir().mkpath(folder)) {
            err << project::shown_name(folder) << ": the folder cannot be made\n";
            return 1;
        }
        o.outputs = output_names(o.files, folder, QStringLiteral("png"));
    }
    QStringList outputs = o.outputs;
    if (o.form != QLatin1String("--check") && o.form != QLatin1String("--export-dir")) outputs << o.out;
    for (const QString& output : outputs)
        for (const QString& file : o.files)
            if (project::is_same_file(output, file)) {
                err << project::shown_name(output)
                    << ": is one of the files being read; choose another output\n";
                return 1;
            }
    return std::nullopt;
}

}  // namespace

bool is_classroom_form(const QStringList& args) {
    return !args.isEmpty() && is_form(args.front());
}

std::optional<int> run_classroom(const QStringList& args, std::ostream& out, std::ostream& err) {
    if (args.isEmpty() || !is_form(args.front())) return std::nullopt;
    std::optional<Options> parsed = parse(args);
    if (!parsed) {
        err << kUsage;
        return 2;
    }
    Options& o = *parsed;
    if (const auto code = prepare_outputs(o, err)) return *code;

    const bool png_sheet =
        o.form == QLatin1String("--sheet") && o.out.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    const bool pdf_sheet =
        o.form == QLatin1String("--sheet") && o.out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    std::optional<PngSheet> sheet;
    if (png_sheet) sheet.emplace(static_cast<int>(o.files.size()));
    std::optional<PdfSheet> pages;
    if (pdf_sheet) pages.emplace();
    bool refused = false, capped = false;
    std::string rows = std::string(kSummaryHeader) + "\r\n";
    std::vector<std::string> refusals(static_cast<std::size_t>(o.files.size()));
    std::vector<bool> failed(static_cast<std::size_t>(o.files.size()));  // runs that ended in an error
    for_each_file(
        static_cast<int>(o.files.size()), [&o](int i) { return work_on(o, i); },
        [&](int i, Result& r) {
            const std::string name = project::shown_name(o.files[i]);
            for (const std::string& line : r.run_errors)
                err << name << ": " << line << "\n";
            std::string line = name + ": " + (r.valid ? "ok" : r.reason);
            if (r.valid && !r.unwritten.empty()) line = name + ": " + r.unwritten;
            // Where two files share a name, which picture is whose.
            if (r.valid && r.unwritten.empty() && !o.outputs.isEmpty() &&
                QFileInfo(o.outputs[i]).completeBaseName() != plain_stem(o.files[i]))
                line += " -> " + project::shown_name(QFileInfo(o.outputs[i]).fileName());
            if (r.exit == 3) line += ", stopped after " + std::to_string(r.passes) + " passes";
            if (r.scaled_down)
                line += ", scaled down to fit " + std::to_string(kMaxPictureSide) + " pixels on a side";
            out << line << "\n" << std::flush;
            refused = refused || !r.valid || !r.unwritten.empty();
            capped = capped || r.exit == 3;
            if (o.form == QLatin1String("--summary")) rows += summary_row(o.files[i], r) + "\r\n";
            if (!r.valid) refusals[static_cast<std::size_t>(i)] = r.reason;
            failed[static_cast<std::size_t>(i)] = r.errors > 0;
            if (sheet) sheet->draw(i, o.files[i], r.thumbnail, r.reason, r.errors > 0);
            if (pages) pages->draw(i, o.files[i], r.thumbnail, r.reason, r.errors > 0);
        });

    project::Status written = project::Done{};
    if (o.form == QLatin1String("--summary")) {
        written = project::file_system().write(o.out, rows, project::kCommandLineOutput);
    } else if (png_sheet) {
        written = save_image(sheet->image(), o.out, project::file_system(), project::kCommandLineOutput);
        if (written && sheet->scaled_down)
            out << project::shown_name(o.out) << ": scaled down to fit " << kMaxPictureSide
                << " pixels on a side\n";
    } else if (pdf_sheet) {
        written =
            project::file_system().write(o.out, project::view(pages->bytes()), project::kCommandLineOutput);
    } else if (o.form == QLatin1String("--sheet")) {
        written =
            project::file_system().write(o.out, html_sheet(o, refusals, failed), project::kCommandLineOutput);
    }
    if (!written) {
        err << written.error().reason << "\n";
        return 1;
    }
    return refused ? 1 : capped ? 3 : 0;
}

}  // namespace plovix

#include "stage/command_line.h"

#include "project/legacy_reader.h"
#include "project/project_file.h"
#include "stage/stage_document.h"

namespace plovix {

namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  plovix [FILE]              start Plovix, opening FILE when given\n"
    "  plovix --check FILE        check that FILE would open; the reason on standard error if not\n"
    "  plovix --convert IN OUT    write the project IN (a legacy .plvs file) as the project file OUT\n"
    "  plovix --help              show this text\n";

int check(const QString& path, std::ostream& err) {
    // A legacy file counts as answered OK to the question that opening asks.
    const project::Result<project::Document> document = project::read_project(path, stage_catalogue());
    if (document) return 0;
    err << path.toStdString() << ": " << document.error().reason << "\n";
    return 1;
}

int convert(const QString& in, const QString& out, std::ostream& err) {
    std::string text;
    if (project::is_legacy_name(in)) {
        project::Result<std::string> converted = project::read_legacy_file(in);
        if (!converted) {
            err << in.toStdString() << ": " << converted.error().reason << "\n";
            return 1;
        }
        text = std::move(converted.value());
    } else {
        const project::Result<project::Document> read = project::read_project_file(in, stage_catalogue());
        if (!read) {
            err << in.toStdString() << ": " << read.error().reason << "\n";
            return 1;
        }
        text = project::write_document(read.value());
    }
    // Written through a temporary file: a failure leaves no OUT behind.
    const project::Status written = project::file_system().write(out, text);
    if (!written) {
        err << out.toStdString() << ": " << written.error().reason << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

std::optional<int> run_command_line(const QStringList& args, std::ostream& out, std::ostream& err) {
    if (args.isEmpty() || !args.front().startsWith(QStringLiteral("--"))) return std::nullopt;
    const QString& form = args.front();
    if (form == QStringLiteral("--help")) {
        out << kUsage;
        return 0;
    }
    if (form == QStringLiteral("--check") && args.size() == 2) return check(args[1], err);
    if (form == QStringLiteral("--convert") && args.size() == 3) return convert(args[1], args[2], err);
    err << kUsage;
    return 2;
}

}  // namespace plovix

/*
 * Locates resources near the running program and takes apart number pad text, two jobs that share
 * no state. resource_path looks at the disk on each call and needs a QCoreApplication, which
 * supplies the program's folder. splitnum chooses one operator, then lets split_all cut the text
 * there.
 */
#include "common/utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <string>
#include <string_view>
#include <vector>

namespace plovix {

std::string resource_path(const std::string& name, ResourceFallback fallback) {
    const QString program_dir = QCoreApplication::applicationDirPath();
    const QDir resources(program_dir + QStringLiteral("/resources"));
    QString base;
    const QDir installed(program_dir + QStringLiteral("/../share/plovix"));  // cmake --install
    // Only the folders are tested, not the named file, so a missing file still yields a path.
    if (resources.exists()) {
        base = resources.path();
    } else if (installed.exists()) {
        base = installed.path();
    } else if (fallback == ResourceFallback::program_dir) {
        base = program_dir;
    } else {
        base = QDir::currentPath();
    }
    return QDir(base).filePath(QString::fromStdString(name)).toStdString();
}

}  // namespace plovix

namespace plovix {

namespace {

// Gives one piece more than there are separators, so "7-" cut at "-" gives "7" and "". `separator`
// must not be empty, or the search would never advance.
std::vector<std::string> split_all(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size())
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

Split splitnum(const std::string& text) {
    // The operator names a literal until the end (GCC 12 warns falsely about assigning
    // one-character literals to a string here).
    std::string_view op;
    std::vector<std::string> pieces;
    // These come before plus and minus, so signs stay with their operands: -6×-2 gives (-6, ×,
    // -2).
    for (std::string_view candidate : {"×", "÷", ">", "<", "="}) {
        if (text.find(candidate) != std::string::npos) {
            op = candidate;
            pieces = split_all(text, std::string(op));
            break;
        }
    }
    if (op.empty() && !text.empty() && text.front() == '-') {
        // A leading minus belongs to the first operand.
        op = text.find('+') != std::string::npos ? "+" : "-";
        // The sign is taken off before the cut and put back after: -8-3 is cut as 8-3 and gives
        // (-8, -, 3).
        pieces = split_all(text.substr(1), std::string(op));
        pieces.front().insert(0, 1, '-');
    } else if (op.empty()) {
        if (text.find('+') != std::string::npos) {
            op = "+";
        } else if (text.find('-') != std::string::npos) {
            op = "-";
        }
        if (!op.empty()) pieces = split_all(text, std::string(op));
    }
    if (op.empty()) return {text, "", ""};
    // Reached by a lone negative number: "-8" chose "-" as operator, but "8" holds none.
    if (pieces.size() == 1) return {pieces.front(), "", ""};
    return {pieces[0], std::string(op), pieces[1]};
}

}  // namespace plovix

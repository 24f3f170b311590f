#include "menus/hand_in.h"

#include <QDir>
#include <QFileInfo>

namespace plovix {

namespace {

// Long enough for a name; short enough that three parts and a folder stay under the limits
// of every system.
constexpr int kMaxPart = 60;

}  // namespace

QString safe_name_part(const QString& text) {
    QString safe;
    for (const QChar c : text) {
        const bool refused = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                             c.isSurrogate() || QStringLiteral("<>:\"/\\|?*").contains(c);
        safe += refused ? QChar(u'_') : c;
    }
    safe = safe.left(kMaxPart);
    // Windows drops blanks and dots at a name's end; a leading dot hides a file.
    while (!safe.isEmpty() && (safe.back() == u'.' || safe.back().isSpace()))
        safe.chop(1);
    while (!safe.isEmpty() && (safe.front() == u'.' || safe.front().isSpace()))
        safe.remove(0, 1);
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

QString hand_in_stem(const QString& folder, const QString& name, const QString& project,
                     const QDateTime& when) {
    const QString base = safe_name_part(name) + QStringLiteral(" - ") + safe_name_part(project) +
                         QStringLiteral(" - ") + when.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    const QDir dir(folder);
    QString stem = base;
    for (int n = 2; QFileInfo::exists(dir.filePath(stem + QStringLiteral(".plvx"))) ||
                    QFileInfo::exists(dir.filePath(stem + QStringLiteral(".png")));
         ++n)
        stem = base + QStringLiteral(" (%1)").arg(n);
    return dir.filePath(stem);
}

}  // namespace plovix

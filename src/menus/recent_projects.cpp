/*
 * Keeps a list of project paths in the user's settings, the last added first, and reads it afresh
 * for each change.
 */
#include "menus/recent_projects.h"

#include <QFileInfo>

#include "common/settings.h"

namespace plovix {

namespace {

const char* const kKey = "recent/projects";

}  // namespace

QStringList RecentProjects::list() const {
    QStringList paths = user_settings()->value(kKey).toStringList();
    if (paths.size() > kMost) paths.erase(paths.begin() + kMost, paths.end());
    return paths;
}

void RecentProjects::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = list();
    // Taken out before it goes to the front, so a path added again moves up instead of standing
    // twice.
    paths.removeAll(absolute);
    paths.prepend(absolute);
    store(paths);
}

void RecentProjects::clear() {
    store({});
}

void RecentProjects::store(const QStringList& paths) {
    const auto s = user_settings();
    s->setValue(kKey, paths.mid(0, kMost));
    s->sync();
}

}  // namespace plovix

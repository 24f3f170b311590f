#include "menus/recent_projects.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace plovix {

namespace {

const char* const kKey = "recent/projects";

QSettings settings() {
    // An INI file named as on every system: $XDG_CONFIG_HOME/Plovix/Plovix.conf here.
    return QSettings(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Plovix/Plovix.conf",
        QSettings::IniFormat);
}

}  // namespace

QStringList RecentProjects::list() const {
    QStringList paths = settings().value(kKey).toStringList();
    if (paths.size() > kMost) paths.erase(paths.begin() + kMost, paths.end());
    return paths;
}

void RecentProjects::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = list();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    store(paths);
}

void RecentProjects::clear() {
    store({});
}

void RecentProjects::store(const QStringList& paths) {
    QSettings s = settings();
    s.setValue(kKey, paths.mid(0, kMost));
    s.sync();
}

}  // namespace plovix

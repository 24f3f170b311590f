#include "common/utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace plovix {

std::string resource_path(const std::string& name, ResourceFallback fallback) {
    const QString program_dir = QCoreApplication::applicationDirPath();
    const QDir resources(program_dir + QStringLiteral("/resources"));
    QString base;
    if (resources.exists()) {
        base = resources.path();
    } else if (fallback == ResourceFallback::program_dir) {
        base = program_dir;
    } else {
        base = QDir::currentPath();
    }
    return QDir(base).filePath(QString::fromStdString(name)).toStdString();
}

}  // namespace plovix

#include "common/settings.h"

#include <QStandardPaths>

namespace plovix {

std::unique_ptr<QSettings> user_settings() {
    // An explicit path: Qt would name a user INI file "Plovix.ini".
    return std::make_unique<QSettings>(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Plovix/Plovix.conf",
        QSettings::IniFormat);
}

}  // namespace plovix

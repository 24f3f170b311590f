#pragma once

// The user's settings: one INI file named as on every system,
// $XDG_CONFIG_HOME/Plovix/Plovix.conf here (~/.config/Plovix/Plovix.conf when unset), shared
// by every Plovix of the user.

#include <QSettings>
#include <memory>

namespace plovix {

std::unique_ptr<QSettings> user_settings();

}  // namespace plovix

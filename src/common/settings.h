#pragma once

// Settings: the user's, in one INI file named as on every system ($XDG_CONFIG_HOME/Plovix/
// Plovix.conf here, ~/.config/Plovix/Plovix.conf when unset), and a school's policy, an INI
// file of the same name under the system's configuration folders ($XDG_CONFIG_DIRS, on Debian
// /etc/xdg/Plovix/Plovix.conf). A key the policy sets wins over the user's, and its entry in
// the window is disabled. A missing or unreadable policy changes nothing.

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace plovix {

std::unique_ptr<QSettings> user_settings();

class Settings {
public:
    /// The policy's file, empty when there is none.
    static QString policy_path();
    /// Whether the policy sets `key`.
    static bool fixed(const QString& key);
    /// The policy's value of `key` when it sets it, else the user's; invalid when neither.
    static QVariant value(const QString& key);
    /// The value when it is one of `allowed`; an unknown value is ignored with one line on
    /// standard error, naming where it was found.
    static std::optional<QString> choice(const QString& key, const QStringList& allowed);
    /// Whether any of the policy and the user's settings switches `key` (true/false) off.
    static bool switched_off(const QString& key);
};

}  // namespace plovix

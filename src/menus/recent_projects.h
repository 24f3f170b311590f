#pragma once

// The projects opened or saved most recently, newest first, kept in the user's settings
// ($XDG_CONFIG_HOME/Plovix/Plovix.conf, ~/.config/Plovix/Plovix.conf when unset), so that
// every Plovix of the user shares them.

#include <QString>
#include <QStringList>

namespace plovix {

class RecentProjects {
public:
    static constexpr int kMost = 10;

    /// Newest first, at most kMost.
    QStringList list() const;
    /// `path` becomes the newest; an older entry of the same file goes.
    void add(const QString& path);
    void clear();

private:
    void store(const QStringList& paths);
};

}  // namespace plovix

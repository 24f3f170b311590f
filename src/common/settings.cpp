/*
 * Answers questions about settings from two INI files, the policy's and the user's. The parsed
 * policy is shared between calls until its file changes, while the user's file gets a new
 * QSettings object for each lookup. Single-value lookups ask the policy first and turn to the
 * user's file only when the policy lacks the key; the on/off check consults both.
 */
#include "common/settings.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStandardPaths>
#include <iostream>
#include <mutex>

#include "project/limits.h"

namespace plovix {

namespace {

const QString kFile = QStringLiteral("Plovix/Plovix.conf");

// The policy, parsed once for as long as its file stays the same: every menu asks whether
// its setting is fixed, and parsing the file for each question made a large policy delay
// the start by seconds. Only a regular file of a settings file's size is read at all.
std::shared_ptr<QSettings> policy() {
    struct Parsed {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        std::shared_ptr<QSettings> settings;
    };
    static std::mutex mutex;
    // Shared by all callers, so it is compared and replaced only under the mutex. Callers get a
    // shared_ptr, which keeps their settings alive if a later call replaces the entry.
    static Parsed parsed;
    const QString path = Settings::policy_path();
    if (path.isEmpty()) return nullptr;
    const QFileInfo info(path);
    // An oversized file counts as no policy at all, so the user's settings then apply.
    if (!info.isFile() || info.size() > project::kMaxSettingsBytes) return nullptr;
    const std::lock_guard lock(mutex);
    // A file that fails to parse is remembered as null under the same path, size and time, so it
    // is not parsed again until one of these changes.
    if (parsed.path != path || parsed.size != info.size() || parsed.modified != info.lastModified()) {
        auto settings = std::make_shared<QSettings>(path, QSettings::IniFormat);
        parsed = {path, info.size(), info.lastModified(),
                  settings->status() == QSettings::NoError ? settings : nullptr};
    }
    return parsed.settings;
}

void unknown(const QString& key, const QString& value, const QString& where) {
    std::cerr << "plovix: unknown " << key.toStdString() << " \"" << value.toStdString() << "\" in "
              << where.toStdString() << "; ignored\n";
}

}  // namespace

std::unique_ptr<QSettings> user_settings() {
    // An explicit path: Qt would name a user INI file "Plovix.ini".
    return std::make_unique<QSettings>(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + kFile,
        QSettings::IniFormat);
}

QString Settings::policy_path() {
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        // The standard locations include the user's own folder, whose file must not count as
        // policy. The first readable file in the remaining folders wins; the files are not merged.
        if (folder == user) continue;
        const QString path = folder + '/' + kFile;
        if (QFileInfo(path).isReadable()) return path;
    }
    return {};
}

bool Settings::fixed(const QString& key) {
    const auto p = policy();
    return p && p->contains(key);
}

QVariant Settings::value(const QString& key) {
    if (const auto p = policy(); p && p->contains(key)) return p->value(key);
    return user_settings()->value(key);
}

// The stored text is trimmed and lower-cased before the comparison, so `allowed` must hold
// lower-case entries: " Dark " matches "dark". An unknown policy value gives nullopt and does not
// fall back to the user's value.
std::optional<QString> Settings::choice(const QString& key, const QStringList& allowed) {
    const auto p = policy();
    const bool from_policy = p && p->contains(key);
    const QVariant stored = from_policy ? p->value(key) : user_settings()->value(key);
    if (!stored.isValid()) return std::nullopt;
    const QString value = stored.toString().trimmed().toLower();
    if (allowed.contains(value)) return value;
    unknown(key, stored.toString(), from_policy ? policy_path() : QStringLiteral("the user's settings"));
    return std::nullopt;
}

bool Settings::switched_off(const QString& key) {
    const QStringList allowed = {QStringLiteral("true"), QStringLiteral("false")};
    bool off = false;
    const auto p = policy();
    const auto user = user_settings();
    // Either file can switch the key off: a policy "true" does not override the user's "false".
    // Without a policy the first pointer is null and is skipped; `p` and `user` own the objects
    // throughout the loop.
    for (QSettings* s : {p.get(), user.get()}) {
        if (!s || !s->contains(key)) continue;
        const QString value = s->value(key).toString().trimmed().toLower();
        if (value == QLatin1String("false"))
            off = true;
        else if (!allowed.contains(value))
            unknown(key, value, s->fileName());
    }
    return off;
}

}  // namespace plovix

#include "stage/recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>

#include "program/document.h"
#include "project/project_file.h"

namespace plovix {

namespace {

// A side record holds a file name and a time: anything larger was not written by Plovix.
constexpr long long kMaxSideBytes = 64 * 1024;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerOnly | QFileDevice::ExeOwner;

QString beside(const QString& copy, const char* extension) {
    return copy.left(copy.size() - 5) + extension;
}

QString side_of(const QString& copy) {
    return beside(copy, ".json");
}

QString lock_of(const QString& copy) {
    return beside(copy, ".lock");
}

QString tried_of(const QString& copy) {
    return beside(copy, ".tried");
}

std::unique_ptr<QLockFile> make_lock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // A lock is stale only when its program is gone: a child may keep Plovix open for days.
    lock->setStaleLockTime(0);
    return lock;
}

// A folder of the user's alone: a child's unsaved work is not for other users.
bool make_private_folder(const QString& folder) {
    return QDir().mkpath(folder) && QFile::setPermissions(folder, kOwnerFolder);
}

// Whether a path is absent or a plain file: a lock that is a pipe or a link to a device
// would hold start-up when it is read.
bool plain_or_absent(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) return false;
    return !info.exists() || info.isFile();
}

// The side record's name and time, when it is a small regular file that says them.
void read_side(Recovery::Left& left) {
    const project::Result<QByteArray> bytes = project::read_file(side_of(left.copy), kMaxSideBytes);
    if (!bytes) return;
    const QJsonObject record = QJsonDocument::fromJson(bytes.value()).object();
    if (record.value("file").isString()) left.file = record.value("file").toString().toStdString();
    const QDateTime time = QDateTime::fromString(record.value("time").toString(), Qt::ISODateWithMs);
    if (time.isValid()) left.time = time;
}

int read_tries(const QString& copy) {
    const project::Result<QByteArray> bytes = project::read_file(tried_of(copy), 16);
    return bytes ? std::max(1, bytes.value().trimmed().toInt()) : 0;
}

}  // namespace

QString Recovery::default_folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Plovix/recovery";
}

Recovery::Recovery(program::Program& program, const QString& folder)
    : files(&project::file_system()),
      m_program(program),
      m_folder(folder.isEmpty() ? default_folder() : folder) {
    // The time, the process and a count: names never meet, even for two stages of one process.
    static std::atomic<int> made{0};
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    m_base = QDir(m_folder).filePath(
        QStringLiteral("recovery-%1-%2-%3").arg(stamp).arg(QCoreApplication::applicationPid()).arg(++made));
    if (make_private_folder(m_folder)) {
        m_lock = make_lock(m_base + ".lock");
        m_active = m_lock->tryLock(0);
        if (m_active) QFile::setPermissions(m_base + ".lock", kOwnerOnly);
    }
    m_quiet.setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, [this] { take_copy(); });
    m_listening = m_program.listen([this](const program::Notice& notice) { on_notice(notice); });
    m_writer = std::thread([this] { run_writer(); });
}

Recovery::~Recovery() {
    m_program.unlisten(m_listening);
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_writer.join();
}

QString Recovery::declined_folder() const {
    return QFileInfo(m_folder).dir().filePath(QStringLiteral("declined"));
}

void Recovery::on_notice(const program::Notice& notice) {
    if (notice.change != program::Change::modified) return;
    if (!m_active) {
        report("the folder " + m_folder.toStdString() + " cannot be made or written");
        return;
    }
    // The first change after a copy sets when the next copy is taken; later changes ride
    // along, so that none waits longer than quiet_ms however busy the child is.
    if (!m_quiet.isActive()) m_quiet.start(quiet_ms);
}

void Recovery::report(const std::string& reason) {
    if (m_reported || !unwritable) return;
    m_reported = true;
    unwritable(reason);
}

void Recovery::copy_now() {
    take_copy();
}

void Recovery::take_copy() {
    m_quiet.stop();
    if (!m_active || !m_program.updateflg) return;
    // The window's whole share of a copy: the records, with every pen store shared.
    Job job;
    job.records = std::make_shared<const program::Records>(static_cast<const program::Records&>(m_program));
    job.file = project_file ? project_file() : std::nullopt;
    job.time = QDateTime::currentDateTime();
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        job.generation = m_generation;
        m_pending = std::move(job);  // an older copy not yet begun is of no use now
    }
    m_changed.notify_all();
}

void Recovery::run_writer() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_stop || m_pending; });
        if (m_stop) return;
        Job job = std::move(*m_pending);
        m_pending.reset();
        m_busy = true;
        lock.unlock();
        write(job);
        lock.lock();
        m_busy = false;
        // Saved or discarded while it was being written: the copy must not outlive that.
        if (job.generation != m_generation) remove_files();
        m_changed.notify_all();
        // The records go back to the window's thread: only that thread counts the references
        // of the pen stores, whose owners draw into them when no copy shares them.
        QMetaObject::invokeMethod(
            this, [records = std::move(job.records)]() mutable { records.reset(); }, Qt::QueuedConnection);
    }
}

void Recovery::write(const Job& job) {
    const std::string text = project::write_document(program::snapshot(*job.records));
    const project::WriteRules owner_only{false, true};
    project::Status written = files->write(copy_path(), text, owner_only);
    if (written) {
        QJsonObject side;
        side.insert(QStringLiteral("file"),
                    job.file ? QJsonValue(QString::fromStdString(*job.file)) : QJsonValue());
        side.insert(QStringLiteral("time"), job.time.toString(Qt::ISODateWithMs));
        written = files->write(side_path(), QJsonDocument(side).toJson(QJsonDocument::Compact).toStdString(),
                               owner_only);
    }
    if (!written)
        QMetaObject::invokeMethod(
            this, [this, reason = written.error().reason] { report(reason); }, Qt::QueuedConnection);
}

void Recovery::remove_files() {
    QFile::remove(copy_path());
    QFile::remove(side_path());
}

void Recovery::discard() {
    m_quiet.stop();
    std::lock_guard<std::mutex> guard(m_mutex);
    ++m_generation;
    m_pending.reset();
    remove_files();
}

void Recovery::wait_until_written() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_pending && !m_busy; });
}

std::vector<Recovery::Left> Recovery::left_copies() const {
    // Locks of programs that ended before they made a copy hold nothing: they go.
    for (const QFileInfo& info :
         QDir(m_folder).entryInfoList({QStringLiteral("recovery-*.lock")}, QDir::Files)) {
        const QString copy = info.absolutePath() + "/" + info.completeBaseName() + ".plvx";
        if (QFileInfo::exists(copy) || !plain_or_absent(info.absoluteFilePath())) continue;
        std::unique_ptr<QLockFile> lock = make_lock(info.absoluteFilePath());
        if (lock->tryLock(0)) lock->unlock();
    }
    std::vector<Left> found;
    const QFileInfoList copies =
        QDir(m_folder).entryInfoList({QStringLiteral("recovery-*.plvx")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : copies) {
        const QString copy = info.absoluteFilePath();
        if (copy == QFileInfo(copy_path()).absoluteFilePath() || !plain_or_absent(lock_of(copy))) continue;
        std::shared_ptr<QLockFile> lock = make_lock(lock_of(copy));
        if (!lock->tryLock(0)) continue;  // its program still runs
        Left left{copy, std::nullopt, info.lastModified(), read_tries(copy), lock};
        read_side(left);
        found.push_back(std::move(left));
    }
    // Names begin with the program's start time: they settle copies made at one moment.
    std::sort(found.begin(), found.end(), [](const Left& a, const Left& b) {
        return a.time != b.time ? a.time > b.time : a.copy > b.copy;
    });
    return found;
}

void Recovery::begin_restore(Left& left) const {
    ++left.tries;
    files->write(tried_of(left.copy), std::to_string(left.tries), project::WriteRules{false, true});
}

void Recovery::end_restore(Left& left) const {
    if (--left.tries > 0) {
        files->write(tried_of(left.copy), std::to_string(left.tries), project::WriteRules{false, true});
    } else {
        QFile::remove(tried_of(left.copy));
    }
}

void Recovery::remove(Left& left) {
    QFile::remove(left.copy);
    QFile::remove(side_of(left.copy));
    QFile::remove(tried_of(left.copy));
    if (left.lock) left.lock->unlock();  // removes the lock file
    left.lock.reset();
}

namespace {

// `name` in `folder`, or with "2-", "3-" before it when that is taken.
QString free_name(const QDir& folder, const QString& prefix, const QString& name) {
    QString path = folder.filePath(prefix + name);
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = folder.filePath(prefix + QString::number(n) + "-" + name);
    return path;
}

// Moves the copy to `to` and lets its side records and lock go with the copy's place.
void move_copy(Recovery::Left& left, const QString& to) {
    QFile::rename(left.copy, to);
    QFile::remove(side_of(left.copy));
    QFile::remove(tried_of(left.copy));
    if (left.lock) left.lock->unlock();
    left.lock.reset();
}

}  // namespace

QString Recovery::keep_aside(Left& left, const QString& prefix) {
    // Renamed out of the pattern that start-up looks for, never deleted: someone may still
    // want what it holds.
    const QFileInfo info(left.copy);
    const QString aside = free_name(info.dir(), prefix, info.fileName());
    move_copy(left, aside);
    return aside;
}

QString Recovery::decline(Left& left) const {
    // A "No" by accident must not lose the work for ever: it waits a week where the help
    // says, and its time is the day it was declined.
    if (!make_private_folder(declined_folder())) return {};
    const QString declined = free_name(QDir(declined_folder()), {}, QFileInfo(left.copy).fileName());
    move_copy(left, declined);
    QFile moved(declined);
    if (moved.open(QIODevice::ReadWrite))
        moved.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    return declined;
}

void Recovery::prune_declined(const QDateTime& now) const {
    for (const QFileInfo& info : QDir(declined_folder()).entryInfoList(QDir::Files | QDir::System))
        if (info.lastModified().secsTo(now) >= kDeclinedDays * 24LL * 3600)
            QFile::remove(info.absoluteFilePath());
}

}  // namespace plovix

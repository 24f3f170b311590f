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

QString side_of(const QString& copy) {
    return copy.left(copy.size() - 5) + ".json";
}

QString lock_of(const QString& copy) {
    return copy.left(copy.size() - 5) + ".lock";
}

std::unique_ptr<QLockFile> make_lock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // A lock is stale only when its program is gone: a child may keep Plovix open for days.
    lock->setStaleLockTime(0);
    return lock;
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
    if (QDir().mkpath(m_folder)) {
        m_lock = make_lock(m_base + ".lock");
        m_active = m_lock->tryLock(0);
    }
    m_quiet.setSingleShot(true);
    m_longest.setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, [this] { take_copy(); });
    connect(&m_longest, &QTimer::timeout, this, [this] { take_copy(); });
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

void Recovery::on_notice(const program::Notice& notice) {
    if (notice.change != program::Change::modified || !m_active) return;
    m_quiet.start(quiet_ms);
    if (!m_longest.isActive()) m_longest.start(longest_ms);
}

void Recovery::copy_now() {
    take_copy();
}

void Recovery::take_copy() {
    m_quiet.stop();
    m_longest.stop();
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
    if (!files->write(copy_path(), text)) return;
    QJsonObject side;
    side.insert(QStringLiteral("file"),
                job.file ? QJsonValue(QString::fromStdString(*job.file)) : QJsonValue());
    side.insert(QStringLiteral("time"), job.time.toString(Qt::ISODateWithMs));
    files->write(side_path(), QJsonDocument(side).toJson(QJsonDocument::Compact).toStdString());
}

void Recovery::remove_files() {
    QFile::remove(copy_path());
    QFile::remove(side_path());
}

void Recovery::discard() {
    m_quiet.stop();
    m_longest.stop();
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
        if (QFileInfo::exists(copy)) continue;
        std::unique_ptr<QLockFile> lock = make_lock(info.absoluteFilePath());
        if (lock->tryLock(0)) lock->unlock();
    }
    std::vector<Left> found;
    const QFileInfoList copies =
        QDir(m_folder).entryInfoList({QStringLiteral("recovery-*.plvx")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : copies) {
        const QString copy = info.absoluteFilePath();
        if (copy == QFileInfo(copy_path()).absoluteFilePath()) continue;
        std::shared_ptr<QLockFile> lock = make_lock(lock_of(copy));
        if (!lock->tryLock(0)) continue;  // its program still runs
        Left left{copy, std::nullopt, info.lastModified(), lock};
        QFile side(side_of(copy));
        if (side.open(QIODevice::ReadOnly)) {
            const QJsonObject record = QJsonDocument::fromJson(side.readAll()).object();
            if (record.value("file").isString()) left.file = record.value("file").toString().toStdString();
            const QDateTime time = QDateTime::fromString(record.value("time").toString(), Qt::ISODateWithMs);
            if (time.isValid()) left.time = time;
        }
        found.push_back(std::move(left));
    }
    // Names begin with the program's start time: they settle copies made at one moment.
    std::sort(found.begin(), found.end(), [](const Left& a, const Left& b) {
        return a.time != b.time ? a.time > b.time : a.copy > b.copy;
    });
    return found;
}

void Recovery::remove(Left& left) {
    QFile::remove(left.copy);
    QFile::remove(side_of(left.copy));
    if (left.lock) left.lock->unlock();  // removes the lock file
    left.lock.reset();
}

QString Recovery::keep_aside(Left& left) {
    // Renamed out of the pattern that start-up looks for, never deleted: someone may still
    // want what it holds.
    const QFileInfo info(left.copy);
    QString aside = info.dir().filePath("unreadable-" + info.fileName());
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = info.dir().filePath(QStringLiteral("unreadable%1-").arg(n) + info.fileName());
    QFile::rename(left.copy, aside);
    QFile::remove(side_of(left.copy));
    if (left.lock) left.lock->unlock();
    left.lock.reset();
    return aside;
}

}  // namespace plovix

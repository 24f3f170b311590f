#pragma once

// Recovery copies: the work on the stage survives a crash, a power cut or a pulled plug.
// After every change that Save would write, a copy of the whole project in the project
// file's text form goes to the recovery folder: 5 seconds after the last change, and at least
// every 30 seconds while changes go on (a long run). The copy is written by a thread of its
// own from a copy of the records (pen stores are shared, not copied), so the window only
// pays for copying the records. The user's own project file is never written here.
//
// Each program holds a lock on its own copy for as long as it runs; a copy whose lock is
// stale was left by a program that is gone, and start-up offers it back (`left_copies`).
// A clean end (Save, New Project or Open after the save question, Quit) removes the copy.

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "program/program.h"

namespace plovix {

namespace project {
class FileSink;
}

class Recovery : public QObject {
public:
    /// Copies go to `folder`, or to the user's data folder when it is empty (`default_folder`).
    explicit Recovery(program::Program& program, const QString& folder = {});
    /// Stops the writer; a copy written stays (only a clean end removes it).
    ~Recovery() override;
    Recovery(const Recovery&) = delete;
    Recovery& operator=(const Recovery&) = delete;

    /// $XDG_DATA_HOME/Plovix/recovery (~/.local/share/Plovix/recovery when unset), or the
    /// matching data folder on other systems.
    static QString default_folder();

    /// The project's file name that the copy records (Save writes there), none when unsaved.
    std::function<std::optional<std::string>()> project_file;
    /// Where copies are written: the file system through QSaveFile, or a test's seam.
    project::FileSink* files;
    /// The wait after the last change, and the longest wait while changes go on.
    int quiet_ms = 5000;
    int longest_ms = 30000;

    /// The work is saved or thrown away on purpose: the copy goes, and any copy in the writer.
    void discard();
    /// A copy now, without waiting (a restored project is unsaved from its first moment).
    void copy_now();
    /// Waits until the writer has written everything asked of it (tests and benchmarks).
    void wait_until_written();
    /// Whether this program could lock its copy; without the lock no copy is written.
    bool active() const { return m_active; }
    /// This program's copy, its side record and its lock.
    QString copy_path() const { return m_base + ".plvx"; }
    QString side_path() const { return m_base + ".json"; }

    /// A copy left by a program that is gone, locked for this program while it is offered.
    struct Left {
        QString copy;
        std::optional<std::string> file;  // the project's file name when it had one
        QDateTime time;                   // when the copy was made
        std::shared_ptr<QLockFile> lock;
    };
    /// The copies whose programs are gone, newest first.
    std::vector<Left> left_copies() const;
    /// Removes a left copy with its side record and lock.
    static void remove(Left& left);
    /// Keeps a copy that cannot be read aside, renamed so that it is not offered again;
    /// returns its new path.
    static QString keep_aside(Left& left);

private:
    struct Job {
        std::shared_ptr<const program::Records> records;
        std::optional<std::string> file;
        QDateTime time;
        std::uint64_t generation = 0;
    };
    void on_notice(const program::Notice& notice);
    void take_copy();
    void run_writer();
    void write(const Job& job);
    void remove_files();

    program::Program& m_program;
    QString m_folder;
    QString m_base;  // the folder and this program's name for its files, without extension
    std::unique_ptr<QLockFile> m_lock;
    bool m_active = false;
    int m_listening = 0;
    QTimer m_quiet;    // restarted by every change
    QTimer m_longest;  // started by the first change after a copy

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Job> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    std::uint64_t m_generation = 0;
    std::thread m_writer;
};

}  // namespace plovix

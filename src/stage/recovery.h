#pragma once

// Recovery copies: the work on the stage survives a crash, a power cut or a pulled plug.
// After every change that Save would write, a copy of the whole project in the project
// file's text form goes to the recovery folder, at most 5 seconds after the change however
// often changes come. The copy is written by a thread of its own from a copy of the records
// (pen stores are shared, not copied), so the window only pays for copying the records. The
// user's own project file is never written here.
//
// Each program holds a lock on its own copy for as long as it runs; a copy whose lock is
// stale was left by a program that is gone, and start-up offers it back (`left_copies`).
// A clean end (Save, New Project or Open after the save question, Quit) removes the copy.
// The folder and its files are the user's alone, and nothing found there is trusted: side
// records are read only when they are small regular files, copies pass every check of
// opening, and a copy whose restore never finished is not offered as before.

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

    /// Where declined copies wait before they go: "declined" beside the recovery folder.
    QString declined_folder() const;
    /// How long a declined copy is kept, and how many left copies start-up asks about.
    static constexpr int kDeclinedDays = 7;
    static constexpr int kOffered = 3;

    /// The project's file name that the copy records, none when it never had one. It is what
    /// Save as proposes after a restore, never a file that is written without asking.
    std::function<std::optional<std::string>()> project_file;
    /// Told once in the program's life, on the window's thread, when no copy can be written
    /// (a full disk, a folder that cannot be made), with the system's reason.
    std::function<void(const std::string& reason)> unwritable;
    /// Where copies are written: the file system through QSaveFile, or a test's seam.
    project::FileSink* files;
    /// The longest a change waits for its copy: changes that never pause do not delay it.
    int quiet_ms = 5000;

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
        int tries = 0;                    // restores begun that never finished
        std::shared_ptr<QLockFile> lock;
    };
    /// The copies whose programs are gone, newest first.
    std::vector<Left> left_copies() const;
    /// Notes that a restore of the copy begins, before anything is read: if the program stops
    /// during it, the next start knows.
    void begin_restore(Left& left) const;
    /// A restore the child gave up before it began (Cancel to saving another project): the
    /// copy is offered as before.
    void end_restore(Left& left) const;
    /// Removes a left copy with its side record and lock.
    static void remove(Left& left);
    /// Keeps a copy that cannot be restored aside, renamed with `prefix` so that it is not
    /// offered again; returns its new path.
    static QString keep_aside(Left& left, const QString& prefix = QStringLiteral("unreadable-"));
    /// Moves a copy the child declined to the declined folder, where it waits kDeclinedDays
    /// days; returns its new path.
    QString decline(Left& left) const;
    /// Removes declined copies older than kDeclinedDays at `now`.
    void prune_declined(const QDateTime& now) const;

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
    /// Tells `unwritable`, once; on the window's thread.
    void report(const std::string& reason);

    program::Program& m_program;
    QString m_folder;
    QString m_base;  // the folder and this program's name for its files, without extension
    std::unique_ptr<QLockFile> m_lock;
    bool m_active = false;
    int m_listening = 0;
    QTimer m_quiet;  // started by the first change after a copy, never restarted
    bool m_reported = false;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Job> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    std::uint64_t m_generation = 0;
    std::thread m_writer;
};

}  // namespace plovix

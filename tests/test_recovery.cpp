// Work is never lost: recovery copies through a project's life, restoring them at start-up,
// Open Recent, and the questions that keep work from being overwritten or thrown away.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTemporaryDir>
#include <QThread>

#include "common/constants.h"
#include "forms/catalogue.h"
#include "program/document.h"
#include "project/project_file.h"
#include "stage/recovery.h"
#include "stage_fixture.h"

using namespace plovix;
using platform::Answer;
using plovix::testing::FailingSink;
using plovix::testing::ScriptedDialogs;
using plovix::testing::StageFixture;

namespace {

std::string read_text(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

/// Every recovery copy in the folder, whoever made it.
QStringList copies_in(const QString& folder, const QString& pattern = "recovery-*.plvx") {
    return QDir(folder).entryList({pattern}, QDir::Files);
}

struct RecoveryTest : StageFixture {
    QTemporaryDir dir;
    QString folder = Recovery::default_folder();

    RecoveryTest() {
        // Whatever earlier tests of this run left belongs to no one here; this stage's lock stays.
        const QString own = QFileInfo(recovery().copy_path()).completeBaseName();
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::System | QDir::Hidden))
            if (file.completeBaseName() != own) QFile::remove(file.absoluteFilePath());
        QDir(recovery().declined_folder()).removeRecursively();
        recovery().quiet_ms = 30;
        // What start-up offered of them is not this test's.
        dialogs.asked.clear();
        dialogs.yes_defaults.clear();
    }
    /// A copy as a program that is gone left it: `stem` orders copies by their names.
    QString plant_copy(const QString& stem, const std::string& text = kProject) {
        const QString copy = QDir(folder).filePath("recovery-" + stem + ".plvx");
        QFile file(copy);
        if (file.open(QIODevice::WriteOnly)) file.write(text.data(), static_cast<qint64>(text.size()));
        return copy;
    }
    static constexpr const char* kProject =
        R"({"format":"plvx-json","version":"2.0","turtles":[],"tiles":[],"rep_variables":[],"mod_variables":[]})";
    Recovery& recovery() { return stage().recovery(); }
    QString path(const char* name) { return dir.filePath(name); }
    /// Waits, handling events, until `done` or two seconds have passed.
    bool wait_for(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            recovery().wait_until_written();
        }
        return done();
    }
    bool copy_exists() { return QFile::exists(recovery().copy_path()); }
    /// A turtle with a tile under its start tile, as a child's first edit leaves it.
    Id edit() {
        const Id t = turtle();
        add(start_of(t), Command::move, {"50"});
        return t;
    }
};

}  // namespace

TEST_F(RecoveryTest, ACopyFollowsEveryChangeAndGoesWithEveryCleanEnd) {
    ASSERT_TRUE(recovery().active());
    struct Case {
        const char* what;
        std::function<void(RecoveryTest&)> end;
        bool kept;
    };
    for (const Case& c : {
             Case{"Save",
                  [](RecoveryTest& t) {
                      t.dialogs.files = {t.path("saved.plvx").toStdString()};
                      ASSERT_TRUE(t.menu().save());
                  },
                  false},
             Case{"New Project, No",
                  [](RecoveryTest& t) {
                      t.dialogs.answers = {Answer::no};
                      t.menu().new_file();
                  },
                  false},
             Case{"New Project, Cancel",
                  [](RecoveryTest& t) {
                      t.dialogs.answers = {Answer::cancel};
                      t.menu().new_file();
                  },
                  true},
             Case{"Quit, No",
                  [](RecoveryTest& t) {
                      t.dialogs.answers = {Answer::no};
                      t.menu().exit_plovix();
                  },
                  false},
         }) {
        SCOPED_TRACE(c.what);
        menu().filename.reset();
        program().updateflg = false;
        edit();
        // The copy is the project as Save would write it, and says whose it is.
        const std::string expected = project::write_document(program::snapshot(program()));
        ASSERT_TRUE(wait_for([&] { return read_text(recovery().copy_path()) == expected; }));
        const QJsonObject side =
            QJsonDocument::fromJson(QByteArray::fromStdString(read_text(recovery().side_path()))).object();
        EXPECT_TRUE(side.value("file").isNull());
        EXPECT_TRUE(QDateTime::fromString(side.value("time").toString(), Qt::ISODate).isValid());
        c.end(*this);
        recovery().wait_until_written();
        EXPECT_EQ(copy_exists(), c.kept);
        window.show();
    }
    // Only Save writes the project file.
    EXPECT_EQ(copies_in(dir.path(), "*"), QStringList{"saved.plvx"});
}

TEST_F(RecoveryTest, ChangesThatNeverPauseAreCopiedWithinTheWait) {
    // A child who changes something every few moments: the first change sets the copy's
    // time, and later ones do not put it off.
    recovery().quiet_ms = 200;
    edit();
    QElapsedTimer changing;
    changing.start();
    while (!copy_exists() && changing.elapsed() < 3000) {
        program().modified();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        recovery().wait_until_written();
    }
    EXPECT_TRUE(copy_exists()) << "changes every 20 ms never leave 200 ms of quiet";
    // A run changes the drawing every pass: it is copied the same way.
    recovery().discard();
    const Id t = turtle();
    const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"100000"});
    add(add(box, Command::move, {"1"}, true), Command::right, {"1"});
    program().updateflg = false;
    click_button(start_of(t), 0);
    EXPECT_TRUE(wait_for([&] { return copy_exists(); }));
    click_button(start_of(t), 0);  // stop
    wait_for_run();
}

TEST_F(RecoveryTest, TwoProgramsKeepTwoCopiesAndNeitherOffersTheOthers) {
    MainWindow other_window;
    Plovix other(other_window);
    other.mainmenu->dialogs = &dialogs;
    other.start({QString()});
    Recovery& second = other.stage->recovery();
    second.quiet_ms = 30;
    edit();
    program::new_turtle(other.program(), 500, 300, "blue");
    other.program().modified();
    ASSERT_TRUE(wait_for([&] { return copy_exists() && QFile::exists(second.copy_path()); }));
    EXPECT_NE(recovery().copy_path(), second.copy_path());
    EXPECT_TRUE(recovery().left_copies().empty()) << "the other program still runs";
    EXPECT_TRUE(second.left_copies().empty());
    dialogs.answers = {Answer::no};
    other.mainmenu->exit_plovix();
}

TEST_F(RecoveryTest, ASaveThatFailsKeepsTheOldFileAndTheCopy) {
    edit();
    dialogs.files = {path("p.plvx").toStdString()};
    ASSERT_TRUE(menu().save());
    const std::string before = read_text(path("p.plvx"));
    add(0, Command::stamp, {"red"}, false, 700, 100);
    ASSERT_TRUE(wait_for([&] { return copy_exists(); }));
    FailingSink full;
    menu().files = &full;
    EXPECT_FALSE(menu().save());
    recovery().wait_until_written();
    EXPECT_EQ(read_text(path("p.plvx")), before);
    EXPECT_TRUE(copy_exists());
    EXPECT_NE(read_text(recovery().copy_path()).find("stamp"), std::string::npos)
        << "the copy holds the change";
}

namespace {

// A program that ended without saving: a Plovix of its own that made a copy and went away
// without a clean end. Its lock goes with it, its copy stays.
void leave_a_copy(ScriptedDialogs& dialogs, const std::function<void(Plovix&)>& work) {
    MainWindow window;
    Plovix gone(window);
    gone.mainmenu->dialogs = &dialogs;
    gone.offers_recovery = false;  // the copies are for the test's stage
    gone.start({QString()});
    work(gone);
    gone.stage->recovery().copy_now();
    gone.stage->recovery().wait_until_written();
}

}  // namespace

TEST_F(RecoveryTest, AtStartUpACopyLeftBehindIsOfferedAndRestoredAsItWas) {
    const QString saved_as = path("castle.plvx");
    leave_a_copy(dialogs, [&](Plovix& gone) {
        program::Program& p = gone.program();
        const Id t = program::new_turtle(p, 400, 300, "red").id;
        plovix::testing::add_tile(p, p.turtle(t)->sttile, Command::move, {"70"});
        gone.mainmenu->filename = saved_as.toStdString();
    });
    ASSERT_EQ(copies_in(folder).size(), 1u);

    MainWindow window2;
    Plovix again(window2);
    ScriptedDialogs asked;
    asked.answers = {Answer::yes};
    again.mainmenu->dialogs = &asked;
    again.start({});
    ASSERT_EQ(asked.asked.size(), 1u);
    EXPECT_EQ(asked.asked.front().substr(0, asked.asked.front().find('(')),
              vocab::MSG("restore") + "|castle.plvx  ");
    EXPECT_NE(asked.asked.front().find(vocab::MSG("restoreConf")), std::string::npos);
    program::Program& p = again.program();
    ASSERT_EQ(p.turtles.size(), 1u) << "no first turtle beside the restored work";
    const program::Tile& start = *p.tile(p.turtle(p.turtles.front())->sttile);
    ASSERT_NE(start.tile_next, 0);
    EXPECT_EQ(p.tile(start.tile_next)->option, (program::Option{"70"}));
    EXPECT_TRUE(p.updateflg) << "restored work is unsaved";
    EXPECT_TRUE(asked.yes_defaults.front()) << "Return restores";
    // The old copy is gone and the restored work has a copy of its own, with the same name.
    EXPECT_TRUE(QFile::exists(again.stage->recovery().copy_path()));
    EXPECT_TRUE(again.stage->recovery().left_copies().empty());
    again.stage->recovery().wait_until_written();
    EXPECT_NE(read_text(again.stage->recovery().side_path()).find("castle.plvx"), std::string::npos);
    // The name it had is only what Save as proposes: a name from the recovery folder is never
    // written without asking.
    EXPECT_FALSE(again.mainmenu->filename);
    EXPECT_FALSE(again.mainmenu->save()) << "the dialog was cancelled";
    ASSERT_EQ(asked.requests.size(), 1u);
    EXPECT_EQ(asked.requests.front().name, "castle.plvx");
    EXPECT_EQ(QDir(QString::fromStdString(asked.requests.front().folder)), QDir(dir.path()));
    EXPECT_FALSE(QFile::exists(saved_as));
    asked.answers = {Answer::no};
    again.mainmenu->exit_plovix();
}

TEST_F(RecoveryTest, CopiesAreOfferedNewestFirstNoPutsAsideAndAnUnreadableCopyIsKeptAside) {
    leave_a_copy(dialogs, [](Plovix& gone) {
        program::new_turtle(gone.program(), 300, 300, "green");
        gone.program().modified();
    });
    QThread::msleep(1100);  // the copies' times differ by a second at least
    leave_a_copy(dialogs, [&](Plovix& gone) {
        program::new_turtle(gone.program(), 300, 300, "blue");
        gone.program().modified();
        gone.mainmenu->filename = path("newer.plvx").toStdString();
    });
    leave_a_copy(dialogs, [](Plovix& gone) { gone.program().modified(); });
    // The last one is broken on the disk.
    QStringList left = copies_in(folder);
    std::sort(left.begin(), left.end());
    {
        QFile broken(QDir(folder).filePath(left.back()));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("{\"format\":\"plvx-json\",\"turtles\":[{");
    }

    ScriptedDialogs asked;
    asked.answers = {Answer::yes, Answer::no, Answer::yes};  // the broken one, the newer one, the oldest
    std::vector<Recovery::Left> offered = recovery().left_copies();
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[1].file, path("newer.plvx").toStdString());
    EXPECT_GE(offered[0].time, offered[1].time);
    EXPECT_GT(offered[1].time, offered[2].time);
    offered.clear();  // their locks go

    menu().dialogs = &asked;
    EXPECT_TRUE(menu().restore_copies());
    ASSERT_EQ(asked.asked.size(), 4u);
    EXPECT_NE(asked.asked[1].find(vocab::MSG("restoreErr1") + " "), std::string::npos);
    EXPECT_EQ(std::count(asked.asked[1].begin(), asked.asked[1].end(), '\n'), 0) << "one line";
    EXPECT_NE(asked.asked[2].find("newer.plvx"), std::string::npos) << "newest first";
    EXPECT_NE(asked.asked[3].find(vocab::MSG("unsavedProject")), std::string::npos);
    // The broken copy is kept aside, the declined one waits in its folder, the oldest restored.
    EXPECT_EQ(copies_in(folder, "unreadable-*.plvx").size(), 1u);
    EXPECT_EQ(copies_in(recovery().declined_folder()).size(), 1u);
    ASSERT_EQ(program().turtles.size(), 1u);
    EXPECT_EQ(turtle_of(program().turtles.front()).color, "green");
    EXPECT_TRUE(recovery().left_copies().empty());
    menu().dialogs = &dialogs;
}

TEST_F(RecoveryTest, OpenRecentListsTheNewestTenAndMarksMissingFiles) {
    RecentProjects& recent = menu().recent;
    recent.clear();
    for (int i = 0; i < 12; ++i) {
        const QString file = path(QStringLiteral("p%1.plvx").arg(i).toUtf8().constData());
        program().modified();
        dialogs.files = {file.toStdString()};
        dialogs.answers = {Answer::no};
        menu().new_file();
        add(start_of(turtle()), Command::move, {"5"});
        ASSERT_TRUE(menu().save_as());
    }
    menu().open_file_sub(path("p3.plvx"));
    QStringList expected;
    expected << path("p3.plvx");
    for (int i = 11; i >= 2; --i)
        if (i != 3) expected << path(QStringLiteral("p%1.plvx").arg(i).toUtf8().constData());
    EXPECT_EQ(recent.list(), expected);
    QFile::remove(path("p11.plvx"));
    menu().fill_recent_menu();
    const QList<QAction*> entries = menu().recent_menu->actions();
    ASSERT_EQ(entries.size(), 12);  // ten projects, a separator and Clear list
    EXPECT_EQ(entries[0]->text(), "p3.plvx");
    EXPECT_TRUE(entries[0]->isEnabled());
    EXPECT_EQ(entries[1]->text().toStdString(), "p11.plvx " + vocab::MSG("missing"));
    EXPECT_FALSE(entries[1]->isEnabled());
    // An entry opens its project, as Open does.
    entries[2]->trigger();
    EXPECT_EQ(window.shown_title(), "p10.plvx - Plovix");
    menu().recent_menu->actions().back()->trigger();
    EXPECT_TRUE(recent.list().isEmpty());
    EXPECT_EQ(menu().recent_menu->actions().size(), 2);
    // Kept in the user's settings.
    EXPECT_TRUE(QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Plovix/Plovix.conf"));
}

TEST_F(RecoveryTest, ALegacyProjectWhoseNewNameIsTakenAsksBeforeItsFirstSave) {
    const QString legacy = path("sara.plvs");
    ASSERT_TRUE(QFile::copy(QString(PLOVIX_TEST_DATA) + "/legacy/layout5.p4.plvs", legacy));
    {
        QFile other(path("sara.plvx"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another project");
    }
    dialogs.answers = {Answer::yes};  // OK to the legacy question
    menu().open_file_sub(legacy);
    ASSERT_EQ(window.shown_title(), "sara.plvx - Plovix");
    dialogs.requests.clear();
    EXPECT_FALSE(menu().save()) << "the dialog was cancelled";
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests.front().name, "sara.plvx");
    EXPECT_EQ(QDir(QString::fromStdString(dialogs.requests.front().folder)), QDir(dir.path()));
    EXPECT_EQ(read_text(path("sara.plvx")), "another project");
    // Confirmed in the dialog, later Saves write straight there.
    dialogs.files = {path("sara.plvx").toStdString()};
    ASSERT_TRUE(menu().save());
    dialogs.requests.clear();
    ASSERT_TRUE(menu().save());
    EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(RecoveryTest, TheFolderAndEveryFileInItAreTheUsersAlone) {
    edit();
    ASSERT_TRUE(wait_for([&] { return copy_exists() && QFile::exists(recovery().side_path()); }));
    const auto mode = [](const QString& path) {
        struct stat status {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        return status.st_mode & 0777;
    };
    EXPECT_EQ(mode(folder), 0700u);
    for (const QString& file :
         {recovery().copy_path(), recovery().side_path(), recovery().copy_path().replace(".plvx", ".lock")})
        EXPECT_EQ(mode(file), 0600u) << file.toStdString();
}

TEST_F(RecoveryTest, ADeclinedCopyWaitsAWeekInItsOwnFolder) {
    plant_copy("20260101-100000-000-1-1");
    dialogs.answers = {Answer::no};
    EXPECT_FALSE(menu().restore_copies());
    const QStringList declined = copies_in(recovery().declined_folder());
    ASSERT_EQ(declined.size(), 1u) << "a No by accident loses nothing";
    EXPECT_TRUE(copies_in(folder).filter("20260101").isEmpty()) << "and it is not offered again";
    const QDateTime now = QDateTime::currentDateTime();
    recovery().prune_declined(now.addDays(6));
    EXPECT_EQ(copies_in(recovery().declined_folder()).size(), 1u);
    recovery().prune_declined(now.addDays(7).addSecs(60));
    EXPECT_TRUE(copies_in(recovery().declined_folder()).isEmpty());
    // The help says where they wait.
    for (const char* language : {"en", "ja"}) {
        QFile page(QStringLiteral(":/help/%1/files.html").arg(language));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << language;
        EXPECT_TRUE(page.readAll().contains("Plovix/declined")) << language;
    }
}

TEST_F(RecoveryTest, ARestoreThatStoppedPlovixIsOfferedOnceWithoutTheDefaultThenKeptAside) {
    const QString once = plant_copy("20260102-100000-000-1-1"), twice = plant_copy("20260101-100000-000-1-1");
    std::vector<Recovery::Left> left = recovery().left_copies();
    ASSERT_EQ(left.size(), 2u);
    // A restore is marked before anything is read: a start after it stopped Plovix knows.
    recovery().begin_restore(left[0]);
    recovery().begin_restore(left[1]);
    recovery().begin_restore(left[1]);
    left.clear();

    dialogs.answers = {Answer::yes};
    EXPECT_TRUE(menu().restore_copies());
    ASSERT_EQ(dialogs.yes_defaults.size(), 1u) << "only the copy that stopped Plovix once is asked about";
    EXPECT_FALSE(dialogs.yes_defaults.front()) << "Return does not restore it again";
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_NE(dialogs.asked[1].find(vocab::MSG("restoreErr2")), std::string::npos);
    EXPECT_EQ(copies_in(folder, "stopped-*.plvx").size(), 1u) << "kept, never deleted";
    EXPECT_FALSE(QFile::exists(once));
    EXPECT_FALSE(QFile::exists(twice));
    EXPECT_TRUE(recovery().left_copies().empty());
}

TEST_F(RecoveryTest, NothingInTheFolderHoldsOrBreaksTheStart) {
    // A side record that is a pipe, a link to a device or a large file; a lock that is a pipe;
    // a copy that is a link to a device.
    const QString piped = plant_copy("20260105-100000-000-1-1");
    ASSERT_EQ(::mkfifo(QFile::encodeName(QString(piped).replace(".plvx", ".json")).constData(), 0600), 0);
    const QString zero = plant_copy("20260104-100000-000-1-1");
    ASSERT_TRUE(QFile::link("/dev/zero", QString(zero).replace(".plvx", ".json")));
    const QString large = plant_copy("20260103-100000-000-1-1");
    {
        QFile side(QString(large).replace(".plvx", ".json"));
        ASSERT_TRUE(side.open(QIODevice::WriteOnly));
        side.write(R"({"file":"/home/pupil/big.plvx","time":"2026-01-03T10:00:00.000"})");
        side.write(QByteArray(100 * 1024, ' '));
    }
    const QString locked = plant_copy("20260102-100000-000-1-1");
    ASSERT_EQ(::mkfifo(QFile::encodeName(QString(locked).replace(".plvx", ".lock")).constData(), 0600), 0);
    const QString device = QDir(folder).filePath("recovery-20260101-100000-000-1-1.plvx");
    ASSERT_TRUE(QFile::link("/dev/zero", device));

    const std::vector<Recovery::Left> left = recovery().left_copies();
    ASSERT_EQ(left.size(), 4u) << "the copy with a pipe for a lock is passed over";
    for (const Recovery::Left& copy : left) {
        EXPECT_FALSE(copy.file) << copy.copy.toStdString();
        EXPECT_EQ(copy.tries, 0);
    }
    // A copy is read as any file is: the device is refused, not read for ever.
    const auto read = project::read_project(device, stage_catalogue());
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().reason.find("not a regular file"), std::string::npos);
}

TEST_F(RecoveryTest, OnlyTheNewestThreeAreAskedAboutAndTheRestWait) {
    for (int day = 1; day <= 5; ++day)
        plant_copy(QStringLiteral("2026010%1-100000-000-1-1").arg(day));
    dialogs.answers = {Answer::no, Answer::no, Answer::no};
    menu().restore_copies();
    EXPECT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(copies_in(recovery().declined_folder()).size(), 3u);
    const std::vector<Recovery::Left> waiting = recovery().left_copies();
    ASSERT_EQ(waiting.size(), 2u) << "asked about at the next start";
    EXPECT_TRUE(waiting[0].copy.contains("20260102"));
}

TEST_F(RecoveryTest, CopiesThatCannotBeWrittenAreToldOnceInTheChildsLanguage) {
    FailingSink full;
    recovery().files = &full;
    bar().changeLang();  // Japanese
    for (int i = 0; i < 3; ++i) {
        edit();
        recovery().copy_now();
        recovery().wait_until_written();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(dialogs.asked.size(), 1u) << "said once";
    EXPECT_EQ(dialogs.asked.front(), vocab::MSG("recoveryTitle") + "|" + vocab::MSG("recoveryErr1"));
    EXPECT_NE(dialogs.details.back().find("the disk is full"), std::string::npos) << "with the reason";
    bar().changeLang();
}

// Work is never lost: recovery copies through a project's life, restoring them at start-up,
// Open Recent, and the questions that keep work from being overwritten or thrown away.

#include <gtest/gtest.h>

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
#include "program/document.h"
#include "project/project_file.h"
#include "stage/recovery.h"
#include "stage_fixture.h"

using namespace plovix;
using platform::Answer;
using plovix::testing::ScriptedDialogs;
using plovix::testing::StageFixture;

namespace {

class FailingSink : public project::FileSink {
public:
    project::Status write(const QString& path, std::string_view) override {
        return project::fail(project::ErrorCode::unwritable, "the disk is full: " + path.toStdString());
    }
};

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
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
            if (file.completeBaseName() != own) QFile::remove(file.absoluteFilePath());
        recovery().quiet_ms = 30;
        recovery().longest_ms = 1000;
    }
    Recovery& recovery() { return *stage().recovery; }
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

TEST_F(RecoveryTest, ALongRunIsCopiedAtLeastEveryLongestWait) {
    recovery().quiet_ms = 60000;
    recovery().longest_ms = 100;
    const Id t = turtle();
    const Id box = add(add(start_of(t), Command::pendown, {"red"}), Command::repeat, {"100000"});
    add(add(box, Command::move, {"1"}, true), Command::right, {"1"});
    program().updateflg = false;
    click_button(start_of(t), 0);
    EXPECT_TRUE(wait_for([&] { return copy_exists(); })) << "changes every pass never leave 60 s of quiet";
    click_button(start_of(t), 0);  // stop
    wait_for_run();
}

TEST_F(RecoveryTest, TwoProgramsKeepTwoCopiesAndNeitherOffersTheOthers) {
    MainWindow other_window;
    Plovix other(other_window);
    other.mainmenu->dialogs = &dialogs;
    other.start({QString()});
    Recovery& second = *other.stage->recovery;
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
    gone.stage->restore = nullptr;  // it offers nothing: the copies are for the test's stage
    gone.start({QString()});
    work(gone);
    gone.stage->recovery->copy_now();
    gone.stage->recovery->wait_until_written();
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
    EXPECT_EQ(again.mainmenu->filename, saved_as.toStdString()) << "Save writes where it was saved";
    EXPECT_EQ(window2.windowTitle(), "castle.plvx - Plovix");
    // The old copy is gone and the restored work has a copy of its own.
    EXPECT_TRUE(QFile::exists(again.stage->recovery->copy_path()));
    EXPECT_TRUE(again.stage->recovery->left_copies().empty());
    asked.answers = {Answer::no};
    again.mainmenu->exit_plovix();
}

TEST_F(RecoveryTest, CopiesAreOfferedNewestFirstNoDeletesAndAnUnreadableCopyIsKeptAside) {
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
    // The broken copy is kept aside, the declined one deleted, the oldest restored.
    EXPECT_EQ(copies_in(folder, "unreadable-*.plvx").size(), 1u);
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
    EXPECT_EQ(window.windowTitle(), "p10.plvx - Plovix");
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
    ASSERT_EQ(window.windowTitle(), "sara.plvx - Plovix");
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

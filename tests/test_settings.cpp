// Settings for schools: the user's file and a school's policy beside it, the policy winning
// and its entries disabled, unknown values ignored, and no network request but the update
// check.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QNetworkProxyFactory>
#include <QTemporaryDir>
#include <iostream>
#include <sstream>

#include "common/constants.h"
#include "common/settings.h"
#include "menus/toolbar_button.h"
#include "school_policy.h"
#include "stage/update_check.h"
#include "stage_fixture.h"

using namespace plovix;

namespace {

// A school's policy in a system configuration folder of the test's own, and the user's file.
struct SchoolSettings : ::testing::Test {
    // Writes the school's policy through write(); its path() is what the tests use to change or
    // remove the file behind the program's back.
    plovix::testing::SchoolPolicy school;

    // Both files lie outside the fixture object, so they are put back here. That also covers a
    // test that an ASSERT ends early; otherwise the next test would start with this one's
    // settings.
    ~SchoolSettings() override {
        school.restore();
        QFile::remove(user_settings()->fileName());
    }
    void policy(const QByteArray& ini) { school.write(ini); }
    // Opening with WriteOnly empties the file first, so each call replaces the whole of the user's
    // settings. The function returns void because ASSERT_TRUE needs that, and a failed ASSERT
    // leaves this helper but not the test that called it.
    static void user(const QByteArray& ini) {
        QDir().mkpath(QFileInfo(user_settings()->fileName()).path());
        QFile file(user_settings()->fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
};

using plovix::testing::CapturedErrors;

// Every proxy question a network access asks: none but the update check's may come.
struct RecordingProxies : QNetworkProxyFactory {
    // Not owned: the vector belongs to the test and has to outlive this factory.
    std::vector<QString>* asked;
    explicit RecordingProxies(std::vector<QString>* into) : asked(into) {}
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        asked->push_back(query.url().toString() + query.peerHostName());
        // Answering "no proxy" lets the access go on, so a request is recorded without being
        // changed by the recording.
        return {QNetworkProxy::NoProxy};
    }
};

}  // namespace

TEST_F(SchoolSettings, ThePolicyWinsTheUserOtherwiseAndUnknownValuesAreIgnored) {
    struct Row {
        // An empty text still writes a file, one without keys, so no row inherits the files of the
        // row before.
        QByteArray policy, user;
        RunSpeed speed;
        bool speed_fixed;
        bool unknown_told;
    };
    // The fourth row separates two effects: "warp" is not a speed, so the run stays at normal and
    // a line is written, yet the entries are disabled because the policy names the key. The last
    // row shows that a word's capitals do not matter.
    const Row rows[] = {
        {"", "", RunSpeed::normal, false, false},
        {"", "[run]\nspeed=slow\n", RunSpeed::slow, false, false},
        {"[run]\nspeed=slowest\n", "[run]\nspeed=slow\n", RunSpeed::slowest, true, false},
        {"[run]\nspeed=warp\n", "", RunSpeed::normal, true, true},
        {"", "[run]\nspeed=Fastest\n", RunSpeed::fastest, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.policy.toStdString() + " | " + row.user.toStdString());
        policy(row.policy);
        user(row.user);
        // Stands before the window and the program, so that what they write while being built is
        // caught too.
        CapturedErrors errors;
        MainWindow window;
        Plovix plovix(window);
        EXPECT_EQ(plovix.stage->runner().speed(), row.speed);
        EXPECT_EQ(plovix.mainmenu->run->speed_actions[0]->isEnabled(), !row.speed_fixed);
        EXPECT_EQ(errors.text.str().find("unknown run/speed") != std::string::npos, row.unknown_told)
            << errors.text.str();
        if (row.speed_fixed) {
            // Calls the menu's method directly, which a disabled entry would not let a click do:
            // the method has to keep to the policy by itself.
            plovix.mainmenu->run->choose_speed(RunSpeed::fastest);
            EXPECT_EQ(plovix.stage->runner().speed(), row.speed) << "the policy's speed stays";
        }
    }
}

TEST_F(SchoolSettings, TheUpdateCheckRunsOnlyWhenNothingSwitchesItOff) {
    struct Row {
        QByteArray policy, user;
        const char* environment;
        bool off;
    };
    // Unlike the run speed, the policy does not simply win here: one "off" from any of the three
    // places is enough. In the fourth row the policy says true and the user false, and the check
    // is off; in the fifth both say true, and the environment's "1" still switches it off.
    const Row rows[] = {
        {"", "", "", false},
        {"", "update_check=false\n", "", true},
        {"update_check=false\n", "", "", true},
        {"update_check=true\n", "update_check=false\n", "", true},
        {"update_check=true\n", "update_check=true\n", "1", true},
        {"update_check=maybe\n", "", "", false},  // ignored, with its line
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.policy.toStdString() + " | " + row.user.toStdString());
        policy(row.policy);
        user(row.user);
        // Set for every row, even to an empty text, so that the "1" of the fifth row does not
        // reach the sixth. Empty counts as not set: the first row expects the check to be on.
        qputenv("PLOVIX_NO_UPDATE_CHECK", row.environment);
        CapturedErrors errors;
        EXPECT_EQ(update_check_disabled(), row.off);
        if (row.policy.contains("maybe")) {
            EXPECT_NE(errors.text.str().find("maybe"), std::string::npos);
        }
    }
    // The variable belongs to the whole process and would otherwise stay for later tests. The loop
    // above has EXPECTs alone, which do not leave the test, so this line is reached.
    qunsetenv("PLOVIX_NO_UPDATE_CHECK");
    // A missing policy changes nothing.
    QFile::remove(school.path());
    EXPECT_TRUE(Settings::policy_path().isEmpty());
    // The user's file is still the empty one of the last row, so with the policy gone nothing is
    // left to switch the check off.
    EXPECT_FALSE(update_check_disabled());
}

TEST_F(SchoolSettings, ThePolicyIsReadOnceAndOnlyWhenItIsASmallFile) {
    policy("[run]\nspeed=slowest\n");
    EXPECT_EQ(Settings::value("run/speed").toString(), "slowest");
    // The same file, changed behind the program's back with its size and time kept: the
    // program goes on with what it read at the start.
    const QString path = school.path();
    const QDateTime modified = QFileInfo(path).lastModified();
    // "fastest" has as many letters as "slowest", so the file keeps its size by itself and the
    // time alone has to be set back.
    policy("[run]\nspeed=fastest\n");
    {
        // setFileTime needs an open file, and the block closes it again before the settings are
        // asked.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(Settings::value("run/speed").toString(), "slowest") << "parsed once";
    // A policy far larger than any, and one that is a pipe, are not read at all.
    QByteArray large = "[run]\nspeed=slow\n";
    // The short start is a valid policy that would give "slow"; the padding of two mebibytes takes
    // the file over the limit. An invalid value below therefore means that the file was left
    // alone, not that its key was missing.
    large += QByteArray(2 * 1024 * 1024, '#');
    policy(large);
    EXPECT_FALSE(Settings::value("run/speed").isValid());
    // mkfifo fails when the name is already taken, so the large file goes first.
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Opening a pipe for reading waits until somebody writes to it, so a program that did not look
    // at the kind of file first would hang here instead of failing.
    EXPECT_FALSE(Settings::value("run/speed").isValid());
    QFile::remove(path);
}

TEST_F(SchoolSettings, TheExamplePolicyHoldsOnlyKeysAndValuesPlovixKnows) {
    QFile example(QStringLiteral(PLOVIX_SOURCE_DIR "/packaging/Plovix.conf"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    // As shipped every key is commented out; with every one of them in use:
    QByteArray used;
    // A line such as ";speed=slow" loses its semicolon and becomes a key, while a line with a
    // semicolon but no "=" stays a comment. An explanation in the example that contains "=" would
    // therefore be taken for a key as well.
    for (const QByteArray& line : example.readAll().split('\n'))
        used += (line.startsWith(';') && line.contains('=') ? line.mid(1) : line) + '\n';
    policy(used);
    CapturedErrors errors;
    EXPECT_EQ(Settings::choice("run/speed", {"fastest", "normal", "slow", "slowest"}), QString("slow"));
    EXPECT_EQ(Settings::choice("language", {"en", "ja"}), QString("ja"));
    EXPECT_EQ(Settings::choice("view/zoom", {"100", "125", "150", "200"}), QString("150"));
    EXPECT_EQ(Settings::choice("view/high_contrast", {"true", "false"}), QString("true"));
    EXPECT_TRUE(Settings::switched_off("update_check"));
    EXPECT_EQ(Settings::value("projects_folder").toString(), "/srv/pupils");
    // None of the questions above may have reported an unknown value, so a word in the example
    // that the program stops accepting fails here too.
    EXPECT_EQ(errors.text.str(), "");
}

TEST_F(SchoolSettings, TheLanguageAndTheProjectsFolderAtStartUp) {
    QTemporaryDir pupils;
    user("language=ja\nprojects_folder=" + pupils.path().toUtf8() + "\n");
    {
        MainWindow window;
        Plovix plovix(window);
        // The settings file says "ja", but the vocabulary's own name for Japanese is "jp".
        EXPECT_EQ(vocab::current_language(), "jp");
        EXPECT_TRUE(plovix.menubar->menu_b8->isEnabled());
        EXPECT_EQ(plovix.mainmenu->proposed_folder(), pupils.path());
        EXPECT_EQ(QFileInfo(QString::fromStdString(plovix.mainmenu->proposed_picture())).path(),
                  pupils.path());
        // The language is not kept in the window and would outlive it, so it is switched back
        // before the next window is built.
        plovix.menubar->changeLang();
    }
    // The user's file still asks for Japanese and for the pupils' folder, which still exists. The
    // policy's folder wins all the same, and as it is not there the program proposes the current
    // folder, not the user's.
    policy("language=en\nprojects_folder=/no/such/folder\n");
    MainWindow window;
    Plovix plovix(window);
    EXPECT_EQ(vocab::current_language(), "en") << "the policy's language";
    EXPECT_FALSE(plovix.menubar->menu_b8->isEnabled()) << "and no switch";
    EXPECT_EQ(plovix.mainmenu->proposed_folder(), QDir::currentPath()) << "a folder that is not there";
}

TEST_F(SchoolSettings, NothingButTheUpdateCheckUsesTheNetworkAndItTakesTheSystemsProxy) {
    std::vector<QString> asked;
    // Qt owns the factory from here on and uses it for the whole application, until another one is
    // set.
    QNetworkProxyFactory::setApplicationProxyFactory(new RecordingProxies(&asked));
    QTemporaryDir dir;
    {
        MainWindow window;
        Plovix plovix(window);
        // Has to be set before start(), so that the update check stays out of the part where no
        // request is expected.
        plovix.stage->check_for_updates = false;
        plovix::testing::ScriptedDialogs dialogs;
        plovix.mainmenu->dialogs = &dialogs;
        plovix.start({QString()});
        // A run, a save, an open, an export, the help and an example.
        program::Program& p = plovix.program();
        const program::Id t = program::new_turtle(p, 400, 300, "red").id;
        plovix::testing::add_tile(
            p, plovix::testing::add_tile(p, p.turtle(t)->sttile, Command::pendown, {"red"}), Command::move,
            {"50"});
        program::start_all(p);
        plovix.stage->runner().start();
        // The passes come from a timer, so the run gets on only while events are handled; waiting
        // for more events lets the loop sleep between two passes.
        while (plovix.stage->runner().running())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        dialogs.files = {dir.filePath("a.plvx").toStdString()};
        ASSERT_TRUE(plovix.mainmenu->save_as());
        plovix.mainmenu->open_file_sub(dir.filePath("a.plvx"));
        dialogs.files = {dir.filePath("a.svg").toStdString()};
        plovix.mainmenu->export_file();
        plovix.mainmenu->show_help();
        dialogs.answers = {platform::Answer::no};
        plovix.mainmenu->open_example("tree");
        // One more round of events gives a request that was merely queued by the steps above the
        // chance to show itself.
        QCoreApplication::processEvents();
    }
    // The text after << is evaluated only when the expectation fails, which means that the list
    // has a first entry.
    EXPECT_TRUE(asked.empty()) << asked.front().toStdString();

    // The update check is the one request, and it goes through the system's proxy settings.
    MainWindow window;
    Plovix plovix(window);
    // Building the check is enough to switch the application to the system's proxy settings; it is
    // not started, so nothing is sent.
    UpdateCheck check(plovix.canvas(), 100);
    EXPECT_TRUE(QNetworkProxyFactory::usesSystemConfiguration());
}

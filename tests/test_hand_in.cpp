// Handing work in: the project and its picture in the class's folder, under the child's name.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/constants.h"
#include "common/settings.h"
#include "menus/hand_in.h"
#include "menus/main_menu.h"
#include "program/document.h"
#include "program/spoken.h"
#include "project/project_file.h"
#include "stage_fixture.h"

using namespace plovix;
using plovix::testing::StageFixture;

namespace {

// Fixture whose folder and child's name live in the user settings, which outlast a single test.
// The constructor points the hand-in folder at a temporary directory; the destructor removes both
// keys, so the next test starts with no folder set and no name remembered.
struct HandIn : StageFixture {
    QTemporaryDir folder;
    HandIn() { set_folder(folder.path()); }
    ~HandIn() override {
        auto settings = user_settings();
        settings->remove(QStringLiteral("handin_folder"));
        settings->remove(QStringLiteral("handin/name"));
    }
    static void set_folder(const QString& path) {
        user_settings()->setValue(QStringLiteral("handin_folder"), path);
    }
    // Sorted by name, so a test can compare the whole list: for one stem, ".plvx" comes before
    // ".png".
    QStringList handed() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }
    // Fixes the menu's clock, which makes the time in the file names predictable. The lambda holds
    // its own copy of `time`, since it is called after this function has returned.
    void at(const QString& time) {
        menu().clock = [time] { return QDateTime::fromString(time, Qt::ISODate); };
    }
};

}  // namespace

TEST_F(HandIn, TheWorkGoesUnderTheChildsNameAndNothingIsOverwritten) {
    const Id t = turtle(400, 300);
    add(add(start_of(t), Command::pendown, {"red"}), Command::move, {"50"});
    run(t);
    const std::string saved = project::write_document(program::snapshot(program()));
    // Without unsaved work here, the later check that the flag is still set would prove nothing.
    ASSERT_TRUE(program().updateflg);
    at(QStringLiteral("2026-12-18T10:15:30"));
    // The name is asked the first time; a cancelled name hands nothing in.
    menu().hand_in();
    EXPECT_TRUE(handed().isEmpty());
    // The slash cannot stand in a file name, so the stem below has "Mia _ 2b"; the colons of the
    // time become dots there.
    dialogs.texts.push_back("Mia / 2b");
    menu().hand_in();
    // The question is second to last because the message that the work was handed in follows it.
    EXPECT_EQ(dialogs.asked[dialogs.asked.size() - 2],
              vocab::MSG("handinTitle") + "|" + vocab::MSG("handinName") + "|");
    const QString stem = QStringLiteral("Mia _ 2b - Untitled - 2026-12-18 10.15.30");
    EXPECT_EQ(handed(), (QStringList{stem + ".plvx", stem + ".png"}));
    EXPECT_EQ(dialogs.asked.back(),
              vocab::MSG("handinTitle") + "|" +
                  program::fill(vocab::MSG("handinDone"),
                                {QDir::toNativeSeparators(folder.filePath(stem)).toStdString() + ".plvx"}));
    // What Save would write; the child's own work stays unsaved, under no name.
    QFile written(folder.filePath(stem + ".plvx"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), saved);
    EXPECT_TRUE(program().updateflg);
    EXPECT_FALSE(menu().filename);
    // Again in the same second, and later: all kept; the name is not asked again.
    const std::size_t questions = dialogs.asked.size();
    menu().hand_in();
    at(QStringLiteral("2026-12-18T10:20:00"));
    menu().hand_in();
    EXPECT_EQ(dialogs.asked.size(), questions + 2) << "two messages, no question";
    // Three hand-ins of two files each; the second shares its stem with the first and so gets "
    // (2)".
    EXPECT_EQ(handed().size(), 6);
    EXPECT_TRUE(handed().contains(stem + " (2).plvx"));
    EXPECT_TRUE(handed().contains(QStringLiteral("Mia _ 2b - Untitled - 2026-12-18 10.20.00.png")));
}

TEST_F(HandIn, AFolderThatCannotBeWrittenSaysWhyAndTheEntryNeedsAFolder) {
    turtle(400, 300);
    // With a name already stored no question comes up, so the last dialog is the error itself.
    user_settings()->setValue(QStringLiteral("handin/name"), QStringLiteral("Ken"));
    // Full or read-only (through the file-writing seam), then missing.
    plovix::testing::FailingSink full;
    menu().files = &full;
    menu().hand_in();
    // Put back at once: `full` is a local that the menu would outlive, and the next refusal must
    // come from the missing folder alone.
    menu().files = &project::file_system();
    EXPECT_EQ(dialogs.asked.back(), vocab::MSG("handinTitle") + "|" + vocab::MSG("handinErr1"));
    EXPECT_NE(dialogs.details.back().find("Ken - Untitled"), std::string::npos) << dialogs.details.back();
    set_folder(folder.filePath(QStringLiteral("gone")));
    menu().hand_in();
    EXPECT_EQ(dialogs.asked.back(), vocab::MSG("handinTitle") + "|" + vocab::MSG("handinErr1"));
    // Looks in the original folder, so it shows that the refused write left no partial file there.
    EXPECT_TRUE(handed().isEmpty());
    // Shown only with a folder, in the child's language.
    for (const char* language : {"en", "jp"}) {
        if (vocab::current_language() != language) menu().changeLang();
        // The entries are brought up to date when the menu is about to show; the test emits the
        // signal itself instead of opening the menu.
        Q_EMIT menu().file_menu->aboutToShow();
        EXPECT_TRUE(menu().entry(13)->isVisible());
        EXPECT_EQ(menu().entry_text(13), vocab::MSG("handin"));
        EXPECT_EQ(menu().entry_text(14), vocab::MSG("handinRename"));
    }
    // The loop ends in Japanese, and the language is shared beyond this fixture, so it is switched
    // back.
    menu().changeLang();
    user_settings()->remove(QStringLiteral("handin_folder"));
    Q_EMIT menu().file_menu->aboutToShow();
    EXPECT_FALSE(menu().entry(13)->isVisible());
    EXPECT_FALSE(menu().entry(14)->isVisible());
}

TEST(HandInNames, EveryFileSystemTakesThem) {
    struct Case {
        QString given, safe;
    };
    // Each forbidden character or line break becomes one underscore, dots and spaces are trimmed
    // from the ends, a name with nothing left becomes "_", and 100 characters are cut to 60.
    for (const Case& c : {Case{"Mia", "Mia"}, Case{"a<b>c:d\"e/f\\g|h?i*j", "a_b_c_d_e_f_g_h_i_j"},
                          Case{" .hidden. ", "hidden"}, Case{"...", "_"}, Case{"", "_"},
                          Case{QString("line\nbreak"), "line_break"}, Case{"はなこ", "はなこ"},
                          Case{QString(100, 'x'), QString(60, 'x')}})
        EXPECT_EQ(safe_name_part(c.given), c.safe) << c.given.toStdString();
}

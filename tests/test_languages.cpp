// The interface's languages: those compiled in from translation files, Japanese in hiragana,
// a translator's third language, the language menu, the toolbar's button, the setting and
// the policy.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

#include "common/constants.h"
#include "common/settings.h"
#include "common/translation_files.h"
#include "lrelease.h"
#include "menus/help_window.h"
#include "menus/view_menu.h"
#include "school_policy.h"
#include "stage_fixture.h"
#include "system_boxes.h"
#include "views/tile_view.h"

using namespace plovix;
using plovix::testing::CapturedErrors;
using plovix::testing::SchoolPolicy;
using plovix::testing::StageFixture;

namespace {

const char* const kHiragana = "ja-hira";

// Whether `text` holds a character of the CJK ideograph blocks: kanji.
bool has_ideograph(const QString& text) {
    // Taken as whole code points, since the ideographs from 0x20000 up are two units each in a
    // QString. For example 日 (0x65E5) lies in the second range, while に (0x306B) lies in none.
    for (const char32_t c : text.toUcs4())
        if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
            (c >= 0x20000 && c <= 0x3134F))
            return true;
    return false;
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The window, with a school's policy folder of the test's own; English again afterwards.
struct Languages : StageFixture {
    SchoolPolicy school;
    // The language and the setting outlive the window, so they are put back for the tests that
    // follow. This body runs before the members and the base fixture are destroyed, so the toolbar
    // is still there to switch with.
    ~Languages() override {
        school.restore();
        user_settings()->remove(QStringLiteral("language"));
        if (vocab::current_language() != "en") bar().switch_to("en");
    }
    void policy(const QByteArray& ini) { school.write(ini); }
    QMenu& language_menu() { return *menu().view->language_menu; }
    // Read from the menu's actions at each call, so a later call shows a relabelled or extended
    // menu.
    QStringList entries() {
        QStringList texts;
        for (QAction* a : language_menu().actions())
            texts << a->text();
        return texts;
    }
    // Goes through the menu's own action, as a click would. A language that is not offered has no
    // action, and the assertion then leaves only this helper.
    void choose(const std::string& language) {
        QAction* entry = menu().view->language_action(language);
        ASSERT_NE(entry, nullptr) << language;
        entry->trigger();
    }
    // Reads the text from the canvas item and not from the vocabulary, so it shows whether the
    // palette was really redrawn in the new language.
    std::string palette_caption(Command command) {
        return canvas().item_option(view(stage().flap().template_of(command)).text_id, "text");
    }
};

}  // namespace

TEST(Hiragana, EveryTextIsInKanaAndTheTileHelpPagesToo) {
    MainWindow window;
    Plovix plovix(window);  // takes the languages compiled into the program
    ASSERT_TRUE(vocab::has_language(kHiragana));
    const auto& japanese = vocab::messages_of("jp");
    const auto& hiragana = vocab::messages_of(kHiragana);
    EXPECT_EQ(hiragana.at("languageName"), "にほんご（ひらがな）");
    // The counts are compared because the loop goes over the hiragana entries alone and would not
    // notice a Japanese text with no counterpart.
    ASSERT_EQ(hiragana.entries().size(), japanese.entries().size());
    for (const auto& [key, text] : hiragana.entries()) {
        EXPECT_FALSE(has_ideograph(q(text))) << key << ": " << text;
        // A text may be empty only where the Japanese one is, so an untranslated entry cannot pass
        // merely by holding no kanji.
        EXPECT_EQ(text.empty(), japanese.at(key).empty()) << key;
    }
    // A caption has two parts, before and after the tile's value, and both are searched.
    for (const auto& [command, caption] : vocab::captions_of(kHiragana)) {
        EXPECT_FALSE(has_ideograph(q(caption.first + caption.second))) << command;
        // The captions already in kana stay as they are; only the units lose their kanji.
        if (!has_ideograph(q(vocab::TILENAME.at("jp").at(command).first))) {
            EXPECT_EQ(caption.first, vocab::TILENAME.at("jp").at(command).first) << command;
        }
    }
    EXPECT_EQ(vocab::captions_of(kHiragana).at("call").second, "をつかう")
        << "empty in English, kept from Japanese";

    // The getting-started page and each tile's page in hiragana; the others in Japanese.
    QStringList pages = {QStringLiteral("getting-started.html")};
    // Only commands that have an English page are taken, so a tile without help is not asked for.
    for (const auto& entry : vocab::TCOLOR)
        if (QFile::exists(HelpWindow::folder("en") + '/' + HelpWindow::tile_page(entry.first)))
            pages << HelpWindow::tile_page(entry.first);
    // Guards the loop below against passing on a nearly empty list if the pages were not found.
    ASSERT_GE(pages.size(), 14);
    for (const QString& page : pages) {
        const QUrl url = HelpWindow::page_url(kHiragana, page);
        EXPECT_EQ(url.toString(), "qrc:/help/ja-hira/" + page);
        // The URL's path begins with a slash, so a colon in front makes it a resource path that
        // QFile can open: qrc:/help/ja-hira/x becomes :/help/ja-hira/x.
        QFile file(':' + url.path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        EXPECT_FALSE(has_ideograph(QString::fromUtf8(file.readAll()))) << page.toStdString();
    }
    // A page missing in hiragana falls back to Japanese, whose folder is "ja" although the
    // program's own code is "jp"; an unknown language falls back to English.
    EXPECT_EQ(HelpWindow::page_url(kHiragana, "files.html").toString(), "qrc:/help/ja/files.html");
    EXPECT_EQ(HelpWindow::page_url("xx", "files.html").toString(), "qrc:/help/en/files.html");
}

TEST_F(Languages, TheMenuListsEachInItsOwnNameAndTheChoiceStays) {
    const QStringList listed = entries();
    ASSERT_GE(listed.size(), 3);
    // Only the first three are compared, as further languages may follow them.
    EXPECT_EQ(listed.mid(0, 3), (QStringList{"English", "日本語", "にほんご（ひらがな）"}));
    EXPECT_TRUE(menu().view->language_action("en")->isChecked());
    // The button names the language it would switch to, not the current one.
    EXPECT_EQ(bar().menu_b8->caption(), "日本語  ");
    EXPECT_EQ(ToolbarButton::fit(), 1.0) << "English captions fit as they are";

    choose(kHiragana);
    EXPECT_EQ(vocab::current_language(), kHiragana);
    EXPECT_EQ(user_settings()->value("language").toString(), kHiragana) << "kept for the next start";
    EXPECT_TRUE(menu().view->language_action(kHiragana)->isChecked());
    EXPECT_EQ(menu().view->menu->title(), "ひょうじ");
    EXPECT_EQ(palette_caption(Command::repeat), "くりかえし ");
    EXPECT_EQ(vocab::CFG.font("tilefont").family, "Meiryo") << "the Japanese fonts";
    EXPECT_EQ(bar().menu_b8->caption(), "English  ");
    EXPECT_EQ(entries().mid(0, 3), listed.mid(0, 3)) << "the names do not change with the language";

    // The button goes between English and the language chosen last.
    bar().menu_b8->press();
    EXPECT_EQ(vocab::current_language(), "en");
    EXPECT_EQ(bar().menu_b8->caption(), "にほんご（ひらがな）  ");
    EXPECT_EQ(palette_caption(Command::move), "forward");
    bar().menu_b8->press();
    EXPECT_EQ(vocab::current_language(), kHiragana);
    // The setting is written with the code "ja", not with the "jp" used inside the program.
    choose("jp");
    EXPECT_EQ(user_settings()->value("language").toString(), "ja");
    // Choosing Japanese replaced hiragana as the language chosen last, so the button now goes to
    // English and back to Japanese.
    bar().menu_b8->press();
    EXPECT_EQ(bar().menu_b8->caption(), "日本語  ");
    bar().menu_b8->press();
    EXPECT_EQ(vocab::current_language(), "jp");
}

TEST_F(Languages, TheSettingAndThePolicyTakeEveryLanguageOffered) {
    struct Row {
        QByteArray user, policy;
        std::string started;
        bool switchable;
        // A part of the expected message; empty means that nothing may be printed.
        std::string errors;
    };
    // In turn: the user's setting alone, a code in capitals, a policy that overrides the user and
    // locks the choice, and an unknown code that falls back to English with a message.
    const std::vector<Row> rows = {
        {"language=ja-hira\n", "", kHiragana, true, ""},
        {"language=JA\n", "", "jp", true, ""},
        {"language=ja\n", "language=ja-hira\n", kHiragana, false, ""},
        {"language=klingon\n", "", "en", true, "klingon"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.user.toStdString() + row.policy.toStdString());
        // The current language is shared by the whole process, so each row has to begin from
        // English for the start itself to make the change.
        if (vocab::current_language() != "en") bar().switch_to("en");
        // mid(9) skips "language=", which is nine characters, and trimming drops the line end:
        // "language=JA\n" gives "JA".
        user_settings()->setValue("language", QString::fromUtf8(row.user.mid(9).trimmed()));
        policy(row.policy);
        // The policy, the setting and the capture must be in place before the second window is
        // built, because what is tested happens during that construction.
        CapturedErrors errors;
        MainWindow second;
        Plovix started(second);
        EXPECT_EQ(vocab::current_language(), row.started);
        EXPECT_EQ(started.menubar->menu_b8->isEnabled(), row.switchable);
        EXPECT_EQ(started.mainmenu->view->language_action(kHiragana)->isEnabled(), row.switchable);
        const std::string said = errors.text.str();
        if (row.errors.empty())
            EXPECT_EQ(said, "");
        else
            EXPECT_NE(said.find(row.errors), std::string::npos) << said;
        // Counting the line ends makes sure the unknown language is reported once and not
        // repeated.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), row.errors.empty() ? 0 : 1) << said;
        if (row.started != "en") started.menubar->switch_to("en");
    }
    // The command line's language wins over the user's, never over the policy's.
    policy("");
    user_settings()->setValue("language", "ja");
    EXPECT_TRUE(plovix.use_language(kHiragana));
    EXPECT_EQ(vocab::current_language(), kHiragana);
    {
        CapturedErrors errors;
        EXPECT_FALSE(plovix.use_language("tlh"));
        EXPECT_EQ(errors.text.str(), "plovix: ignoring the unknown language tlh\n");
    }
    policy("language=en\n");
    // The policy was written after this program started, so it is consulted at the call. The
    // refusal leaves the current language alone; it does not switch to the policy's English.
    EXPECT_FALSE(plovix.use_language("ja"));
    EXPECT_EQ(vocab::current_language(), kHiragana);
}

TEST_F(Languages, AThirdLanguageIsOfferedOnlyWhenEveryTextIsTranslated) {
    // A translator's language made from the started file, every text filled in; and another
    // with one text left unfinished.
    QTemporaryDir dir;
    QByteArray whole = vocab::updated_translation_file({}, QStringLiteral("xx"));
    QByteArray lacking = vocab::updated_translation_file({}, QStringLiteral("xy"));
    QByteArray filled;
    // Fills in the file line by line. A translation stands on a line after its source, so the
    // source text is kept in a static variable from one pass to the next and written out again
    // with "X:" in front.
    for (const QByteArray& line : whole.split('\n')) {
        static QByteArray source;
        // Takes what lies between the first '>' and the last '<'. In "<source>forward</source>"
        // these are at 7 and 15, so seven characters from position 8 give "forward". Escaped
        // characters stay escaped, as the text goes back into the same kind of file.
        if (line.contains("<source>"))
            source = line.mid(line.indexOf('>') + 1, line.lastIndexOf('<') - line.indexOf('>') - 1);
        filled += line.contains("<translation type=\"unfinished\">")
                      ? QByteArray("            <translation>X:") + source + "</translation>"
                      : line;
        filled += '\n';
    }
    // The loop adds a line end after every piece, one more than the split removed.
    filled.chop(1);
    whole = filled;
    // The same finished file under another code, with a single text emptied again, so that this
    // one gap is the only reason for leaving the language out.
    lacking = QByteArray(filled)
                  .replace("language=\"xx\"", "language=\"xy\"")
                  .replace("<translation>X:Current version:</translation>",
                           "<translation type=\"unfinished\"></translation>");
    plovix::testing::compile_translation(dir.filePath("plovix_xx.ts"), whole, dir.filePath("plovix_xx.qm"));
    plovix::testing::compile_translation(dir.filePath("plovix_xy.ts"), lacking, dir.filePath("plovix_xy.qm"));
    // Only the compiled files stay in the folder, so the loading below cannot depend on the
    // sources.
    QFile::remove(dir.filePath("plovix_xx.ts"));
    QFile::remove(dir.filePath("plovix_xy.ts"));

    const vocab::LoadedTranslations loaded = vocab::load_translations(dir.path());
    EXPECT_EQ(loaded.added, (std::vector<std::string>{"xx"}));
    // An incomplete language is reported with the number of its missing texts, here one, and is
    // not added.
    EXPECT_EQ(loaded.incomplete, (std::vector<std::pair<std::string, std::size_t>>{{"xy", 1}}));
    // The menu was built before these languages were loaded, so it has to be filled again to list
    // them.
    menu().view->relabel();
    EXPECT_TRUE(entries().contains("X:English"));
    EXPECT_EQ(menu().view->language_action("xy"), nullptr);

    choose("xx");
    EXPECT_EQ(palette_caption(Command::move), "X:forward");
    EXPECT_EQ(vocab::language_named(" XX "), "xx") << "a code in any case";
    EXPECT_EQ(vocab::language_named("JA"), "jp");
    EXPECT_EQ(vocab::language_named("xy"), std::nullopt) << "not offered";
    EXPECT_EQ(vocab::NAME("right").second, "X:degrees");
    EXPECT_EQ(menu().view->menu->title(), "X:View");
    EXPECT_EQ(vocab::CFG.font("tilefont").family, "Verdana");
    EXPECT_EQ(bar().menu_b8->caption(), "English  ");
    bar().menu_b8->press();
    EXPECT_EQ(bar().menu_b8->caption(), "X:English  ");
    // Back to the third language, so that the help page is asked for in a language without pages.
    bar().menu_b8->press();
    // Its help pages come in English, since it brought none.
    menu().show_help("tile-move.html");
    EXPECT_EQ(menu().help_window->browser->source().toString(), "qrc:/help/en/tile-move.html");
    menu().help_window->close();
}

TEST_F(Languages, InHiraganaThePaletteAndAQuestionBoxShowNoKanji) {
    choose(kHiragana);
    // Saving a picture does not create its folder, and the checks on save() would fail without it.
    QDir().mkpath("screenshots");
    // Each layout lays out its buttons' own in turn.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
    // The palette, as a child sees it.
    const QImage palette = window.grab().toImage();
    EXPECT_TRUE(palette.save("screenshots/hiragana_palette.png"));
    // The pictures are for people to look at; the check itself goes over the caption of each
    // palette tile.
    for (const Id id : stage().flap().flap_tile) {
        const std::string caption = canvas().item_option(view(id).text_id, "text");
        EXPECT_FALSE(has_ideograph(q(caption))) << caption;
    }
    // A question box of the system, with Qt's own buttons in Japanese.
    QStringList texts;
    // The first function opens the box and the second runs while it is up. The texts are only
    // collected there and are checked once the box has gone.
    plovix::testing::while_up(
        [&] {
            platform::system_dialogs().ask_yes_no_cancel(&window, vocab::MSG("saveConf"),
                                                         vocab::MSG("saveConf"));
        },
        [&](QWidget& box) {
            EXPECT_TRUE(box.grab().toImage().save("screenshots/hiragana_question.png"));
            for (const QLabel* label : box.findChildren<QLabel*>())
                texts << label->text();
            for (const QAbstractButton* button : box.findChildren<QAbstractButton*>())
                texts << button->text();
        });
    // Shows that the box was really found and read; with an empty list the loop below would pass
    // without checking a thing.
    EXPECT_TRUE(texts.contains("この さくひんを ほぞんしますか？"));
    for (const QString& text : texts)
        EXPECT_FALSE(has_ideograph(text)) << text.toStdString();
}

// The translation files: made from the vocabulary, compiled into the program, and giving the
// vocabulary's own texts back.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <tuple>

#include "common/constants.h"
#include "common/translation_files.h"
#include "lrelease.h"

using namespace plovix;

TEST(Translations, TheFilesAreTheVocabularysAndGiveItsTextsBack) {
    const auto texts = vocab::translatable_texts();
    ASSERT_GT(texts.size(), 200u);
    for (const char* language : {"en", "jp"}) {
        SCOPED_TRACE(language);
        const QString code = vocab::language_code(language);
        // The file in the sources is what the vocabulary makes (scripts/translations.sh).
        QFile source(QStringLiteral(PLOVIX_SOURCE_DIR "/translations/plovix_%1.ts").arg(code));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        EXPECT_EQ(source.readAll(), vocab::translation_file(language))
            << "run scripts/translations.sh after changing the vocabulary";
        // Compiled into the program, it gives every text as the vocabulary has it.
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/plovix_%1.qm").arg(code)));
        EXPECT_EQ(translator.language(), code);
        int checked = 0;
        for (const auto& [context, english] : texts) {
            const QString wanted = QString::fromStdString(vocab::vocabulary_text(language, context));
            const QString given = translator.translate(context.c_str(), english.c_str());
            // An empty translation is no translation: Qt then gives nothing.
            if (wanted.isEmpty()) continue;
            EXPECT_EQ(given, wanted) << context;
            ++checked;
        }
        EXPECT_GT(checked, 200);
    }
}

TEST(Translations, ALanguageIsCompleteOnlyWhenEveryTextIsTranslated) {
    // A third language made from the English file with every text filled in, compiled by
    // lrelease as the build compiles the files in translations/; then the same with one text
    // left unfinished.
    QTemporaryDir dir;
    QByteArray whole = vocab::translation_file("en");
    whole.replace("language=\"en\"", "language=\"xx\"");
    const QByteArray lacking = QByteArray(whole).replace("<translation>Current version:</translation>",
                                                         "<translation type=\"unfinished\"></translation>");
    ASSERT_NE(lacking, whole);
    for (const auto& [name, text, missing] :
         {std::tuple{"whole", whole, std::vector<std::string>{}},
          std::tuple{"lacking", lacking, std::vector<std::string>{"web1"}}}) {
        SCOPED_TRACE(name);
        const QString ts = dir.filePath(QStringLiteral("%1.ts").arg(name)),
                      qm = dir.filePath(QStringLiteral("%1.qm").arg(name));
        plovix::testing::compile_translation(ts, text, qm);
        QTranslator translator;
        ASSERT_TRUE(translator.load(qm));
        EXPECT_EQ(vocab::missing_texts(translator), missing);
    }
}

TEST(Translations, ATranslatorsFileIsBroughtUpToTheVocabulary) {
    const QByteArray japanese = vocab::translation_file("jp");
    EXPECT_EQ(vocab::updated_translation_file(japanese), japanese) << "nothing to bring up";
    // A file from before: one text it lacks, one whose English was different, one that is gone.
    QByteArray old = QByteArray(japanese)
                         .replace("<source>Current version:</source>", "<source>Version now:</source>")
                         .replace("<name>web2</name>", "<name>webGone</name>");
    const QByteArray updated = vocab::updated_translation_file(old);
    EXPECT_FALSE(updated.contains("webGone"));
    EXPECT_TRUE(
        updated.contains("<source>Current version:</source>\n"
                         "            <translation type=\"unfinished\">現在のバージョン:</translation>"));
    EXPECT_TRUE(updated.contains(
        "<name>web2</name>\n        <message>\n            <source>Latest version:</source>\n"
        "            <translation type=\"unfinished\"></translation>"));
    EXPECT_EQ(updated.count("unfinished"), 2);
    // A new language starts with every text to translate, in the vocabulary's order.
    const QByteArray started = vocab::updated_translation_file({}, QStringLiteral("fr"));
    EXPECT_TRUE(started.contains("language=\"fr\""));
    EXPECT_EQ(started.count("type=\"unfinished\""), static_cast<int>(vocab::translatable_texts().size()));
}

TEST(Translations, ThePseudoLanguageIsAccentedLongerAndBracketed) {
    struct Row {
        std::string english, pseudo;
    };
    const std::vector<Row> rows = {
        {"Save", "[Šàvé ~~~~]"},
        {"English  ", "[Éñĝľíšĥ ~~~~]  "},  // the blanks after a caption are layout
        {"turtle %1: %2", "[ţüŕţľé %1: %2 ~~~~~~]"},
        {"a <b>b</b> &gt; c", "[à <b>ƀ</b> &gt; ç ~~~~~~~]"},
        {"", ""},
        {"  ", "  "},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(vocab::pseudo_text(row.english), row.pseudo) << row.english;
        EXPECT_TRUE(vocab::looks_pseudo(QString::fromStdString(row.pseudo))) << row.pseudo;
    }
    // 40 % longer at the least, so a text that only just fits in English shows it is cut.
    const std::string sentence = "Please put turtle on the stage, where it can walk.";
    EXPECT_GE(QString::fromStdString(vocab::pseudo_text(sentence)).size(), 1.4 * sentence.size());
    for (const char* plain : {"Save", "OK", "Cancel", "100 % Zoom"})
        EXPECT_FALSE(vocab::looks_pseudo(QString::fromLatin1(plain))) << plain;
    for (const char* passes : {"100 %", "F", "→ 3", ""})
        EXPECT_TRUE(vocab::looks_pseudo(QString::fromUtf8(passes))) << passes;
}

TEST(Translations, EveryTranslatorsFileIsUpToTheVocabulary) {
    const QDir folder(QStringLiteral(PLOVIX_SOURCE_DIR "/translations"));
    const QStringList files = folder.entryList({QStringLiteral("plovix_*.ts")}, QDir::Files);
    ASSERT_TRUE(files.contains(QStringLiteral("plovix_ja-hira.ts")));
    for (const QString& name : files) {
        if (name == QLatin1String("plovix_en.ts") || name == QLatin1String("plovix_ja.ts")) continue;
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(vocab::updated_translation_file(bytes), bytes)
            << "run scripts/translations.sh after changing the vocabulary";
    }
}

// The translation files: made from the vocabulary, compiled into the program, and giving the
// vocabulary's own texts back.

#include <gtest/gtest.h>

#include <QFile>
#include <QTranslator>

#include "common/constants.h"
#include "common/translation_files.h"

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

#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "common/constants.h"
#include "common/translation_files.h"

namespace plovix::platform {

namespace {

// Qt's own texts (the question boxes' buttons, the file and print dialogs) in the
// pseudo-language, so a test sees them pass through translation like ours.
class PseudoTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char*, const char* source, const char*, int) const override {
        return source ? QString::fromStdString(vocab::pseudo_text(source)) : QString();
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

void use_qt_translations(const std::string& language) {
    static QPointer<QTranslator> translator;
    if (!QCoreApplication::instance()) return;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator.data();
    }
    if (language == "en") return;
    if (language == vocab::PSEUDO) {
        translator = new PseudoTranslator(QCoreApplication::instance());
        QCoreApplication::installTranslator(translator);
        return;
    }
    // Qt speaks the language without its script: Japanese in hiragana takes Qt's Japanese.
    translator = new QTranslator(QCoreApplication::instance());
    const QString file = QStringLiteral("qtbase_") + QString::fromStdString(vocab::base_language(language));
    if (translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator.data();
    }
}

}  // namespace plovix::platform

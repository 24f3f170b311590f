#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace plovix::platform {

void use_qt_translations(const std::string& language) {
    static QPointer<QTranslator> translator;
    if (!QCoreApplication::instance()) return;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator.data();
    }
    if (language != "jp") return;
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator.data();
    }
}

}  // namespace plovix::platform

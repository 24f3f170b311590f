// Writes the interface's translation files from the vocabulary: plovix_en.ts and
// plovix_ja.ts in the folder given (scripts/translations.sh names translations/).

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <iostream>

#include "common/translation_files.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: plovix_translations FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const char* language : {"en", "jp"}) {
        const QString name =
            folder.filePath(QStringLiteral("plovix_%1.ts").arg(plovix::vocab::language_code(language)));
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(plovix::vocab::translation_file(language)) < 0 ||
            !file.commit()) {
            std::cerr << name.toStdString() << ": " << file.errorString().toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}

// Writes the interface's translation files: plovix_en.ts and plovix_ja.ts in the folder
// given from the vocabulary, and every other language's file there brought up to it (new
// texts added unfinished, changed ones marked unfinished, removed ones dropped). With
// --new CODE, starts the file of a new language with every text to translate
// (scripts/translations.sh names translations/).

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <iostream>

#include "common/translation_files.h"

namespace {

bool write(const QString& name, const QByteArray& bytes) {
    QSaveFile file(name);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    std::cerr << name.toStdString() << ": " << file.errorString().toStdString() << "\n";
    return false;
}

QString file_of(const QDir& folder, const QString& code) {
    return folder.filePath(QStringLiteral("plovix_%1.ts").arg(code));
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1 && !(args.size() == 3 && args[1] == QStringLiteral("--new"))) {
        std::cerr << "usage: plovix_translations FOLDER [--new CODE]\n";
        return 2;
    }
    const QDir folder(args[0]);
    if (args.size() == 3) {
        const QString name = file_of(folder, args[2]);
        if (QFile::exists(name)) {
            std::cerr << name.toStdString() << ": already there\n";
            return 1;
        }
        return write(name, plovix::vocab::updated_translation_file({}, args[2])) ? 0 : 1;
    }
    QStringList own;
    for (const char* language : {"en", "jp"}) {
        own << file_of(folder, plovix::vocab::language_code(language));
        if (!write(own.back(), plovix::vocab::translation_file(language))) return 1;
    }
    for (const QFileInfo& info :
         folder.entryInfoList({QStringLiteral("plovix_*.ts")}, QDir::Files, QDir::Name)) {
        if (own.contains(info.filePath())) continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            std::cerr << info.filePath().toStdString() << ": " << file.errorString().toStdString() << "\n";
            return 1;
        }
        if (!write(info.filePath(), plovix::vocab::updated_translation_file(file.readAll()))) return 1;
    }
    return 0;
}

// Draws the icons into the given folder at build time: plvs.ico for the main window and
// plvx.ico for the about window, each holding the program's own turtle at several sizes,
// and the desktop's icons in the hicolor theme (the program and its two file types).

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QtEndian>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/resources.h"

namespace {

void put16(QByteArray& out, quint16 value) {
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), 2);
}

void put32(QByteArray& out, quint32 value) {
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), 4);
}

// An icon file whose entries hold PNG images, which every current platform reads.
QByteArray ico(const std::vector<int>& sizes) {
    std::vector<QByteArray> images;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        plovix::resources::app_icon(size).save(&buffer, "PNG");
        images.push_back(png);
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<quint16>(sizes.size()));
    quint32 offset = 6 + 16 * static_cast<quint32>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const char dim = static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]);
        out.append(dim).append(dim).append('\0').append('\0');
        put16(out, 1);
        put16(out, 32);
        put32(out, static_cast<quint32>(images[i].size()));
        put32(out, offset);
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray& image : images)
        out.append(image);
    return out;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: plovix_mkicon FOLDER\n");
        return 2;
    }
    const QByteArray data = ico({16, 24, 32, 48, 64, 128, 256});
    for (const char* name : {"plvs.ico", "plvx.ico"}) {
        QFile file(QString::fromLocal8Bit(argv[1]) + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    // The desktop's icon theme: the program, and its project files with the same turtle.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dim = QString::number(size) + 'x' + QString::number(size);
        for (const char* kind : {"apps", "mimetypes"}) {
            const QString folder = QString::fromLocal8Bit(argv[1]) + "/icons/hicolor/" + dim + '/' + kind;
            QDir().mkpath(folder);
            const QImage icon = plovix::resources::app_icon(size);
            const std::vector<const char*> names =
                std::string_view(kind) == "apps"
                    ? std::vector<const char*>{"plovix"}
                    : std::vector<const char*>{"application-x-plovix-project",
                                               "application-x-plovix-legacy-project"};
            for (const char* name : names) {
                if (!icon.save(folder + '/' + name + ".png")) {
                    std::fprintf(stderr, "cannot write %s/%s.png\n", qPrintable(folder), name);
                    return 1;
                }
            }
        }
    }
    return 0;
}

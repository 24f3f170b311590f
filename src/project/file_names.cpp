#include "project/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace plovix::project {

namespace {

constexpr char16_t kEscapeFirst = 0xDC80;  // the lone surrogate that carries byte 0x80

bool carries_byte(QChar c) {
    return c.unicode() >= kEscapeFirst && c.unicode() <= kEscapeFirst + 0x7F;
}

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are not one
// (overlong forms, surrogates and values beyond U+10FFFF included).
int utf8_length(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    for (int k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(at + k) & 0x3F);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
    return length;
}

}  // namespace

QString decode_name(const QByteArray& bytes) {
#ifdef Q_OS_UNIX
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = utf8_length(bytes, at);
        if (length == 0) {
            name +=
                QChar(static_cast<char16_t>(kEscapeFirst + (static_cast<unsigned char>(bytes[at]) - 0x80)));
            ++at;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + at, length);
        at += length;
    }
    return name;
#else
    return QFile::decodeName(bytes);
#endif
}

QByteArray encode_name(const QString& name) {
#ifdef Q_OS_UNIX
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype run = 0;  // where the text not yet encoded begins
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!carries_byte(name[i])) continue;
        bytes += name.mid(run, i - run).toUtf8();
        bytes += static_cast<char>(0x80 + (name[i].unicode() - kEscapeFirst));
        run = i + 1;
    }
    bytes += name.mid(run).toUtf8();
    return bytes;
#else
    return QFile::encodeName(name);
#endif
}

std::string shown_name(const QString& name) {
    static const char* const digits = "0123456789ABCDEF";
    std::string shown;
    const auto hex = [&](const char* prefix, unsigned value, int places) {
        shown += prefix;
        for (int shift = (places - 1) * 4; shift >= 0; shift -= 4)
            shown += digits[(value >> shift) & 0xF];
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const char16_t u = c.unicode();
        // Line and paragraph separators break a line too; the direction overrides can make
        // one name look like another.
        const bool invisible =
            u == 0x2028 || u == 0x2029 || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (carries_byte(c)) {
            hex("\\x", 0x80 + (u - kEscapeFirst), 2);
        } else if (u == '\n') {
            shown += "\\n";
        } else if (u == '\r') {
            shown += "\\r";
        } else if (u == '\t') {
            shown += "\\t";
        } else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) {
            hex("\\x", u, 2);
        } else if (invisible) {
            hex("\\u", u, 4);
        } else if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            shown += name.mid(i, 2).toStdString();
            ++i;
        } else {
            shown += QString(c).toStdString();
        }
    }
    return shown;
}

QStringList files_in(const QString& folder, const QStringList& extensions) {
    QStringList names;
    const auto wanted = [&](const QString& name) {
        return std::any_of(extensions.begin(), extensions.end(),
                           [&](const QString& e) { return name.endsWith(e, Qt::CaseInsensitive); });
    };
#ifdef Q_OS_UNIX
    // By the entries' own bytes: a pupil's file whose name is not UTF-8 is one of them too.
    const QByteArray path = encode_name(folder);
    if (DIR* dir = ::opendir(path.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QString name = decode_name(QByteArray(entry->d_name));
            if (!wanted(name)) continue;
            struct stat status {};
            const QByteArray full = path + '/' + entry->d_name;
            if (::stat(full.constData(), &status) == 0 && S_ISREG(status.st_mode))
                names << QDir(folder).filePath(name);
        }
        ::closedir(dir);
    }
#else
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files))
        if (wanted(info.fileName())) names << info.filePath();
#endif
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace plovix::project

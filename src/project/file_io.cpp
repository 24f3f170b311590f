#include "project/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <string>

#include "project/fast_json.h"
#include "project/file_names.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace plovix::project {

namespace {

std::string too_large(const QString& path, long long limit) {
    return shown_name(path) + " is larger than " + std::to_string(limit / (1024 * 1024)) +
           " MB, far more than any project holds";
}

#ifdef Q_OS_UNIX

// Opened by the name's own bytes, without waiting (a pipe with no writer would hold the
// open for ever), and judged by what was opened: a name checked first could be swapped for
// a pipe or a device before the open.
Result<QByteArray> read_native(const QString& path, long long limit) {
    const QByteArray name = encode_name(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(ErrorCode::unreadable, "cannot read " + shown_name(path) + ": " + std::strerror(errno));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(ErrorCode::unreadable, "cannot read " + shown_name(path));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return fail(ErrorCode::unreadable, shown_name(path) + " is not a regular file");
    if (status.st_size > limit) return fail(ErrorCode::too_large, too_large(path, limit));
    // The size taken from the open file caps what is read, should it grow meanwhile.
    // With room after the text for the fast JSON reader, which then reads it in place.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(padded_size(static_cast<std::size_t>(status.st_size))));
    bytes.resize(static_cast<qsizetype>(status.st_size));
    const qint64 got = file.read(bytes.data(), bytes.size());
    if (got >= 0) bytes.resize(static_cast<qsizetype>(got));
    if (got < 0 || file.error() != QFileDevice::NoError)
        return fail(ErrorCode::unreadable, "cannot read " + shown_name(path));
    return bytes;
}

#else

Result<QByteArray> read_native(const QString& path, long long limit) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return fail(ErrorCode::unreadable, shown_name(path) + " is not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(ErrorCode::unreadable, "cannot read " + shown_name(path));
    if (file.size() > limit) return fail(ErrorCode::too_large, too_large(path, limit));
    QByteArray bytes = file.read(file.size());
    if (file.error() != QFileDevice::NoError)
        return fail(ErrorCode::unreadable, "cannot read " + shown_name(path));
    return bytes;
}

#endif

class SaveFileSink : public FileSink {
public:
    using FileSink::write;
    Status write(const QString& path, std::string_view bytes, const WriteRules& rules) override {
        // A name that is not UTF-8 cannot pass through Qt's files: it would land elsewhere.
        if (encode_name(path) != path.toUtf8())
            return fail(ErrorCode::unwritable,
                        "cannot write " + shown_name(path) + ": the name is not UTF-8");
        if (rules.refuse_link && QFileInfo(path).isSymLink())
            return fail(ErrorCode::unwritable, "cannot write " + shown_name(path) +
                                                   ": it is a symbolic link; choose another output");
        QSaveFile file(path);
        // The system's own reason: a full disk and a missing folder call for different help.
        // Qt does not always keep it for a failed flush; the system's last error does.
        errno = 0;
        auto refused = [&] {
            const int error = errno;
            const QString qt = file.errorString();
            const std::string why = error != 0 && (qt.isEmpty() || qt == QLatin1String("Unknown error"))
                                        ? std::strerror(error)
                                        : qt.toStdString();
            return fail(ErrorCode::unwritable, "cannot write " + shown_name(path) + ": " + why);
        };
        if (!file.open(QIODevice::WriteOnly)) return refused();
        const qint64 size = static_cast<qint64>(bytes.size());
        // Each step is checked before the new file takes the old one's place: Qt's commit
        // renames even when the last buffered write failed in its flush (a full disk, a
        // quota, a size limit), and it does not look at whether the disk took the bytes.
        if (file.write(bytes.data(), size) != size || !file.flush()) return refused();
#ifdef Q_OS_UNIX
        if (::fsync(file.handle()) != 0) return refused();
#endif
        if (rules.owner_only && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return refused();
        if (!file.commit()) return refused();
        return Done{};
    }
};

}  // namespace

Result<QByteArray> read_file(const QString& path, long long limit) {
    return read_native(path, limit);
}

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

bool is_same_file(const QString& a, const QString& b) {
#ifdef Q_OS_UNIX
    struct stat first {
    }, second{};
    return ::stat(encode_name(a).constData(), &first) == 0 &&
           ::stat(encode_name(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
#else
    const QFileInfo first(a), second(b);
    return first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
#endif
}

FileSink& file_system() {
    static SaveFileSink sink;
    return sink;
}

}  // namespace plovix::project

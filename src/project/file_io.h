#pragma once

// Reading and writing whole files, the one way every file of the program is read and
// written. A read takes only a regular file of bounded size, judged on the opened file
// itself, never on its name. A write goes to a temporary file beside the target and takes
// the target's place only when every byte has reached the disk, so that a full disk, a
// school's quota or a pulled plug leaves the old file whole.

#include <QByteArray>
#include <QString>
#include <string_view>

#include "project/limits.h"
#include "project/result.h"

namespace plovix::project {

/// The bytes of the file at `path` (a name from `decode_name` opens by its own bytes). A
/// folder, a device, a pipe or a file larger than `limit` is refused before anything is
/// allocated for it.
Result<QByteArray> read_file(const QString& path, long long limit = kMaxFileBytes);
/// The bytes as a view, for the readers.
std::string_view view(const QByteArray& bytes);

/// Whether two names lead to one existing file, through links and other names alike.
bool is_same_file(const QString& a, const QString& b);

/// How a write treats what it finds and leaves.
struct WriteRules {
    /// A symbolic link at the path is refused instead of written through: an output named
    /// on the command line must not land on whatever file someone planted a link to.
    bool refuse_link = false;
    /// Readable and writable by the owner alone (a child's unsaved work is nobody else's).
    bool owner_only = false;
};

/// The rules of an output that a command line names.
inline constexpr WriteRules kCommandLineOutput{true, false};

/// Where written files go. The real one checks every write, the flush and the disk before
/// the new file replaces the old; tests put a failing one in its place.
class FileSink {
public:
    virtual ~FileSink() = default;
    virtual Status write(const QString& path, std::string_view bytes, const WriteRules& rules) = 0;
    Status write(const QString& path, std::string_view bytes) { return write(path, bytes, WriteRules{}); }
};
/// The file system, through a temporary file that takes the old file's place at the end.
FileSink& file_system();

}  // namespace plovix::project

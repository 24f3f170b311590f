#include "project/legacy_reader.h"

namespace plovix::project {

Result<Json> read_legacy_file(const QString& path) {
    return fail(ErrorCode::legacy_format, "legacy files cannot be read yet: " + path.toStdString());
}

}  // namespace plovix::project

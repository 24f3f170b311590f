#pragma once

// The reader of legacy project files (".plvs"). They are untrusted input: the reader takes
// plain data only and gives the document as a project file's JSON, which then passes the
// same checks as any project file.

#include <QString>

#include "project/project_file.h"
#include "project/result.h"

namespace plovix::project {

/// The legacy file at `path` as a project document in JSON form, unchecked.
Result<Json> read_legacy_file(const QString& path);

}  // namespace plovix::project

#pragma once

// Handing work in: the project and a picture of its drawing written into the class's
// hand-in folder (the setting "handin_folder", usually the school's policy; often a shared
// network folder) under the child's name, the project's and the time, never over an earlier
// hand-in. The child's own file is neither moved nor changed.

#include <QDateTime>
#include <QString>

namespace plovix {

/// A part of a file name that every file system takes: the characters some refuse
/// (<>:"/\|?* and control characters) become "_", blanks and dots at the ends go, and it is
/// kept short. Never empty.
QString safe_name_part(const QString& text);

/// "NAME - PROJECT - yyyy-MM-dd HH.mm.ss" in `folder`, without an extension, made safe; with
/// " (2)", " (3)" when a hand-in of that second is there already (as .plvx or .png).
QString hand_in_stem(const QString& folder, const QString& name, const QString& project,
                     const QDateTime& when);

}  // namespace plovix

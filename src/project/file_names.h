#pragma once

// File names as the system holds them. A name on Linux is bytes, and not every name is
// UTF-8 (a USB stick written by an old system, a pupil's "café" in Latin-1). Such a name
// still opens: each byte that is not part of UTF-8 is carried in a QString as a lone
// surrogate (U+DC80 to U+DCFF) and turned back into that byte when the file is opened, so
// the name survives the round trip through the program unchanged.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>

namespace plovix::project {

/// A name as the system gives it (a command-line argument, a directory entry), as text.
QString decode_name(const QByteArray& bytes);
/// The bytes the system knows the name by.
QByteArray encode_name(const QString& name);
/// The name as one printable line: control characters (a line break, a tab, an escape) as
/// \n, \t or \xHH, and bytes that are not UTF-8 as \xHH, so that a name never splits or
/// forges a line of output.
std::string shown_name(const QString& name);

/// The names in the folder `folder` (each as `decode_name` gives it, with the folder before
/// it), of regular files whose names end in one of `extensions` (".plvx", any letter case),
/// sorted by name.
QStringList files_in(const QString& folder, const QStringList& extensions);

}  // namespace plovix::project

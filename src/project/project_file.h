#pragma once

// Project files in their text form: one JSON object on one line, members in a fixed order,
// UTF-8 written raw. Reading checks everything the stage will rely on before it returns a
// document, so a refused file never touches the stage.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "project/checks.h"
#include "project/document.h"
#include "project/file_io.h"
#include "project/result.h"

namespace plovix::project {

/// The text form of a JSON document: one line, no blanks after "," and ":", no final line
/// break, characters outside ASCII as themselves, whole fractions with ".0".
std::string to_text(const Json& json);
/// The text form of a document.
std::string write_document(const Document& document);

/// Which JSON reader parses a project file. The fast one hands over to the plain one wherever
/// it cannot tell, so both give every file the same verdict; the fuzzer and the tests hold
/// them to that.
enum class JsonReader { fast_first, plain };

/// Parses and checks the bytes of a project file. Pen marks are read straight into their
/// records while parsing, which keeps large drawings fast and small.
Result<Document> read_project_bytes(std::string_view bytes, const Catalogue& catalogue,
                                    JsonReader reader = JsonReader::fast_first);
/// Reads, parses and checks the project file at `path`.
Result<Document> read_project_file(const QString& path, const Catalogue& catalogue);

/// Reads and checks a project file of either kind: a legacy file (by its name) through the
/// legacy reader, any other as a project file.
Result<Document> read_project(const QString& path, const Catalogue& catalogue);

/// Whether `path` names a legacy project (".plvs" in any letter case).
bool is_legacy_name(const QString& path);
/// The name a project is saved under: a legacy file's path with ".plvx" for its last
/// extension, any other path unchanged.
QString save_name(const QString& path);

}  // namespace plovix::project

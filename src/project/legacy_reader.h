#pragma once

// The reader of legacy project files (".plvs"): a pickle stream read as plain data only.
// No opcode that names, builds or calls anything is accepted, and every length, count and
// nesting is bounded by the bytes at hand, so a hostile file is refused in time and memory
// proportional to its size. The result is the project file's text, which then passes the
// same checks as any project file.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "project/checks.h"
#include "project/file_io.h"
#include "project/result.h"

namespace plovix::project {

/// What reading a stream cost beyond its bytes, for tests and benchmarks.
struct LegacyCost {
    std::uint64_t probes = 0;  // slots of the maps' tables looked at: about one for each key
};

/// The project document (in the text form of project files, unchecked) that the legacy
/// stream `bytes` holds: the stream read into plain values, one of the two legacy layouts,
/// the older layout's options rewritten. A refusal names what was refused and, for the
/// stream, the byte where it stood.
Result<std::string> convert_legacy(std::string_view bytes, LegacyCost* cost = nullptr);

/// The same for the file at `path`.
Result<std::string> read_legacy_file(const QString& path);

/// The legacy stream `bytes` as a checked project document, as opening needs it. The pen
/// marks go straight into their records instead of through the text form.
Result<Document> read_legacy_document(std::string_view bytes, const Catalogue& catalogue);

/// The legacy file at `path` as a checked project document, as opening needs it. The pen
/// marks go straight into their records instead of through the text form.
Result<Document> read_legacy_project(const QString& path, const Catalogue& catalogue);

}  // namespace plovix::project

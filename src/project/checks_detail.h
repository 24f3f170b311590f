#pragma once

// The pieces of the checks that the project file's streamed reader shares: it checks each
// turtle and tile record as soon as the parser has finished it. Inside the project room only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/checks.h"

namespace plovix::project::detail {

/// How deep a project file's objects and arrays nest at most: a handful of levels.
inline constexpr int kMaxDepth = 16;
/// Whether the text nests deeper than any project file: refused before parsing, so that
/// neither the parser's stack nor the tree grows with a hostile file's depth.
bool too_deep(std::string_view bytes);
/// Whether a member's name is one a document reads; any other member's value is passed over.
bool known_member(std::string_view name);
/// A turtle record that names its drawing twice.
inline constexpr const char* kPenlineTwice = "a turtle record has \"penline\" twice";

// Thrown inside the checks only, and caught at their one entry point: every check is a
// line that states what it requires, and the first that fails names the file's fault.
struct Refusal {
    Error error;
};

[[noreturn]] void refuse(ErrorCode code, std::string reason);

TurtleRecord collect_turtle(const Json& value, const Catalogue& catalogue, PenLine* streamed);
TileRecord collect_tile(const Json& value, const Catalogue& catalogue);

/// The first records of one list, checked and taken out of the tree as soon as the parser
/// finished each, and what refused the record after them.
template <class Record>
struct Taken {
    std::vector<Record> records;
    std::optional<Refusal> refusal;

    /// Whether the record at `index` follows only records taken: it may be taken now.
    bool takes(std::size_t index) const { return index == records.size() && !refusal; }
    /// Checks a finished record with `read`, keeping it or what refused it.
    template <class Read>
    bool take(Read read) {
        try {
            records.push_back(read());
            return true;
        } catch (const Refusal& refused) {
            refusal = refused;
            return false;
        }
    }
    /// The record at `index`: as taken, else the refusal that stopped the taking, else
    /// what `read` makes of the tree.
    template <class Read>
    Record next(std::size_t index, Read read) {
        if (index < records.size()) return std::move(records[index]);
        if (refusal) throw *refusal;
        return read();
    }
};

struct Preread {
    Taken<TurtleRecord> turtles;
    Taken<TileRecord> tiles;
};

/// Every check of a parsed document, with the records taken while parsing: the one entry
/// point of the checks, where a refusal becomes an error.
Result<Document> read_checked(const Json& json, const Catalogue& catalogue, PenLines* pens, Preread& preread);

}  // namespace plovix::project::detail

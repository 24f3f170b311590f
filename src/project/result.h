#pragma once

// Errors as values for everything that reads, checks or writes project files. A refused
// file is the expected case for a reader fed by the outside world, never an exception: the
// caller learns which check refused it (the code, for tests and for choosing a message) and
// why in one line of English (for the command line).

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace plovix::project {

enum class ErrorCode {
    unreadable,       // the file could not be opened or read
    unwritable,       // the file could not be written; the old one is intact
    byte_order_mark,  // the text starts with a byte-order mark
    not_json,         // the text is not one JSON value
    other_format,     // JSON, but not a project file: no format tag, another one, not an object
    not_a_project,    // a project file's tag, but not a project document (members, their types)
    bad_reference,    // an id that names no record, or a record of the wrong kind
    bad_structure,    // links that do not form chains and boxes (cycles, two claims, disagreement)
    bad_value,        // a value the stage cannot use (a number it cannot draw, an option it cannot show)
    too_large,        // more than the reader will hold for a file of this size
    legacy_format,    // a legacy stream the legacy reader refuses
};

/// The code's name as written here ("bad_structure"), for messages and test output.
const char* code_name(ErrorCode code);

/// What refused the file: the code and a one-line English reason. `offset` is the byte
/// where a stream reader stopped, or -1.
struct Error {
    ErrorCode code;
    std::string reason;
    std::int64_t offset = -1;
};

/// The value of a read, check or write, or the error that refused it.
template <class T>
class Result {
public:
    Result(T value) : m_state(std::move(value)) {}      // NOLINT: a value is a successful result
    Result(Error error) : m_state(std::move(error)) {}  // NOLINT: so is an error a failed one

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }
    /// The value; only for a successful result.
    T& value() { return std::get<T>(m_state); }
    const T& value() const { return std::get<T>(m_state); }
    /// The error; only for a failed result.
    const Error& error() const { return std::get<Error>(m_state); }

private:
    std::variant<T, Error> m_state;
};

/// A result with no value: success, or the error.
struct Done {};
using Status = Result<Done>;

/// An error with its code and reason.
inline Error fail(ErrorCode code, std::string reason, std::int64_t offset = -1) {
    return Error{code, std::move(reason), offset};
}

}  // namespace plovix::project

/*
 * Gives each ErrorCode a fixed text spelled like its enumerator; the strings are literals, so
 * callers may keep the pointer and never free it.
 */
#include "project/result.h"

namespace plovix::project {

const char* code_name(ErrorCode code) {
    switch (code) {
        case ErrorCode::unreadable:
            return "unreadable";
        case ErrorCode::unwritable:
            return "unwritable";
        case ErrorCode::byte_order_mark:
            return "byte_order_mark";
        case ErrorCode::not_json:
            return "not_json";
        case ErrorCode::other_format:
            return "other_format";
        case ErrorCode::not_a_project:
            return "not_a_project";
        case ErrorCode::bad_reference:
            return "bad_reference";
        case ErrorCode::bad_structure:
            return "bad_structure";
        case ErrorCode::bad_value:
            return "bad_value";
        case ErrorCode::too_large:
            return "too_large";
        case ErrorCode::legacy_format:
            return "legacy_format";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer. With no
    // default case, compilers can warn about an enumerator that lacks its own.
    return "unknown";
}

}  // namespace plovix::project

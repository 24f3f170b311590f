#pragma once

#include <string>

namespace plovix {

/// A font as the vocabulary names it: a family and a size in points.
struct Font {
    std::string family;
    int size = 10;

    bool operator==(const Font&) const = default;
};

}  // namespace plovix

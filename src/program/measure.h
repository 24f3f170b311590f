#pragma once

// How wide and high a text is in a font. Layout needs it and knows no fonts itself: the
// stage fills it from the fonts it draws with, tests may give plain numbers.

#include <string_view>

#include "common/font.h"
#include "program/geometry.h"

namespace plovix::program {

class Measure {
public:
    virtual ~Measure() = default;
    /// The text's width and height in `font`; lines are separated by "\n", and an empty
    /// text is as high as one line and has no width.
    virtual Size text(std::string_view text, const Font& font) const = 0;
};

}  // namespace plovix::program

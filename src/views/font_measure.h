#pragma once

// The program's measure filled from the fonts the canvas draws with: a layout computed
// with it puts every text where the canvas shows it.

#include <string>
#include <unordered_map>

#include "program/measure.h"

namespace plovix {

class FontMeasure : public program::Measure {
public:
    program::Size text(std::string_view text, const Font& font) const override;

private:
    // Layout asks again and again for the same few captions and values; shaping a text is
    // the costly part of laying a tile out. Bounded: a child may type many values.
    mutable std::unordered_map<std::string, program::Size> m_known;
};

}  // namespace plovix

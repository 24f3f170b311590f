#pragma once

// The program's measure filled from the fonts the canvas draws with: a layout computed
// with it puts every text where the canvas shows it.

#include "program/measure.h"

namespace plovix {

class FontMeasure : public program::Measure {
public:
    program::Size text(std::string_view text, const Font& font) const override;
};

}  // namespace plovix

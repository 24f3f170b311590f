#include "views/font_measure.h"

#include "platform/fonts.h"

namespace plovix {

program::Size FontMeasure::text(std::string_view text, const Font& font) const {
    const QSizeF size = platform::text_size(std::string(text), platform::to_qfont(font));
    return {size.width(), size.height()};
}

}  // namespace plovix

/*
 * Measures a text in a font once and answers repeats from a cache keyed by family, size and text.
 */
#include "views/font_measure.h"

#include "platform/fonts.h"

namespace plovix {

namespace {

constexpr std::size_t kMostKnown = 4096;

}  // namespace

program::Size FontMeasure::text(std::string_view text, const Font& font) const {
    std::string key = font.family;
    // The null separators keep size 1 with text "23" apart from size 12 with text "3".
    key += '\0';
    key += std::to_string(font.size);
    key += '\0';
    key += text;
    if (auto it = m_known.find(key); it != m_known.end()) return it->second;
    // Emptied whole when full; texts still in use are measured again.
    if (m_known.size() >= kMostKnown) m_known.clear();
    const QSizeF size = platform::text_size(std::string(text), platform::to_qfont(font));
    return m_known[std::move(key)] = {size.width(), size.height()};
}

}  // namespace plovix

#pragma once

// Animated GIF files through giflib: one colour table for the whole animation, frames that
// each cover only the rectangle that changed, and a loop for ever.

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plovix {

/// How many pixels of each colour the animation's frames show.
using ColourCounts = std::unordered_map<QRgb, std::uint64_t>;

/// The colour table of an animation: the colours themselves when there are at most 256 of
/// them, or else 256 made for the picture (each the mean of a box of similar colours, the
/// boxes cut where their pixels divide). A colour takes the nearest entry, with no
/// dithering: a line keeps one colour along its length.
class GifPalette {
public:
    explicit GifPalette(const ColourCounts& counts);
    bool exact() const { return m_exact; }
    const std::vector<QRgb>& colours() const { return m_colours; }
    /// The entry for a colour: itself when the table is exact, else the nearest.
    std::uint8_t index(QRgb colour);

private:
    std::vector<QRgb> m_colours;
    std::unordered_map<QRgb, std::uint8_t> m_found;
    bool m_exact = true;
};

class GifWriter {
public:
    /// An animation of `size` pixels whose frames take their colours from `palette`.
    GifWriter(QSize size, GifPalette& palette);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    /// A frame: `piece` placed at `at`, over what the frames before left, shown for
    /// `delay` hundredths of a second.
    void add(const QImage& piece, QPoint at, int delay);
    /// The file's bytes, or why it could not be made.
    std::optional<QByteArray> finish(std::string* error);

private:
    struct File;
    std::unique_ptr<File> m;
};

}  // namespace plovix

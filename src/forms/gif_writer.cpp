/*
 * Builds an animated GIF in memory through giflib, over a colour table fixed before the first
 * frame. GifPalette is made from pixel counts: up to 256 colours are kept as they are, and more
 * are split into boxes by median_cut, each box giving its mean. GifWriter's constructor writes the
 * screen description, the table and the loop extension; add turns pixels into table indices and
 * writes one frame; finish closes the file and hands over the bytes. giflib's output arrives
 * through File::put, and the first failure stays in File::error, which stops later frames and
 * makes finish return nothing.
 */
#include "forms/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace plovix {

namespace {

struct Counted {
    QRgb colour;
    std::uint64_t count;
};

// Takes the channel as a number so that widest can loop over the three and median_cut can sort by
// the one it chose.
int channel(QRgb colour, int c) {
    return c == 0 ? qRed(colour) : c == 1 ? qGreen(colour) : qBlue(colour);
}

// A box of similar colours, cut in two along its widest channel where half its pixels lie
// on either side.
struct ColourBox {
    std::vector<Counted> colours;
    std::uint64_t pixels() const {
        std::uint64_t n = 0;
        for (const Counted& c : colours)
            n += c.count;
        return n;
    }
    std::pair<int, int> widest() const {  // the channel, and how wide it is
        std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
        for (const Counted& c : colours)
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], channel(c.colour, k));
                high[k] = std::max(high[k], channel(c.colour, k));
            }
        int best = 0;
        // The comparison is strict, so equal widths go to the earlier channel: red before green
        // before blue.
        for (int k = 1; k < 3; ++k)
            if (high[k] - low[k] > high[best] - low[best]) best = k;
        return {best, high[best] - low[best]};
    }
    QRgb mean() const {
        std::array<double, 3> sum{};
        double n = 0;
        for (const Counted& c : colours) {
            // Each colour weighs as much as its pixels: three pixels of red 10 and one of red 30
            // give 60 / 4 = 15, not 20.
            for (int k = 0; k < 3; ++k)
                sum[k] += static_cast<double>(channel(c.colour, k)) * static_cast<double>(c.count);
            n += static_cast<double>(c.count);
        }
        // Without pixels there is nothing to divide by, so the answer is white.
        if (n == 0) return qRgb(255, 255, 255);
        return qRgb(qRound(sum[0] / n), qRound(sum[1] / n), qRound(sum[2] / n));
    }
};

std::vector<QRgb> median_cut(const ColourCounts& counts, std::size_t wanted) {
    std::vector<ColourBox> boxes(1);
    for (const auto& [colour, count] : counts)
        boxes[0].colours.push_back({colour, count});
    while (boxes.size() < wanted) {
        // The box with the most pixels that can still be cut.
        auto pick = boxes.end();
        std::uint64_t most = 0;
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            // Fewer than two colours cannot be divided, and a width of 0 means the colours differ
            // in alpha at most, so a cut would gain nothing.
            if (it->colours.size() < 2 || it->widest().second == 0) continue;
            // The score is pixels times width, so spread counts as well as size: 1000 pixels over
            // a width of 10 score 10000 and lose to 200 pixels over a width of 100, which score
            // 20000.
            const std::uint64_t n = it->pixels() * static_cast<std::uint64_t>(it->widest().second);
            if (pick == boxes.end() || n > most) pick = it, most = n;
        }
        // With no box left to cut, the result holds fewer colours than wanted.
        if (pick == boxes.end()) break;
        const int k = pick->widest().first;
        std::sort(pick->colours.begin(), pick->colours.end(), [k](const Counted& a, const Counted& b) {
            return channel(a.colour, k) < channel(b.colour, k);
        });
        const std::uint64_t half = pick->pixels() / 2;
        std::uint64_t seen = 0;
        std::size_t cut = 1;
        // cut stays between 1 and size - 1, so both halves get a colour. Counts 5, 1, 1, 1 have
        // half = 4 and cut after the first; counts 1, 1, 1, 5 reach 4 only with the last colour,
        // so the bound stops the cut at 3.
        for (; cut < pick->colours.size() - 1; ++cut) {
            seen += pick->colours[cut - 1].count;
            if (seen >= half) break;
        }
        ColourBox upper;
        upper.colours.assign(pick->colours.begin() + static_cast<std::ptrdiff_t>(cut), pick->colours.end());
        pick->colours.resize(cut);
        // Added last: push_back may move the boxes, after which pick no longer points at one.
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> colours;
    for (const ColourBox& box : boxes)
        colours.push_back(box.mean());
    return colours;
}

}  // namespace

GifPalette::GifPalette(const ColourCounts& counts) {
    m_exact = counts.size() <= 256;
    if (m_exact) {
        for (const auto& [colour, count] : counts)
            m_colours.push_back(colour | 0xff000000u);
        // The map has no fixed order; sorting gives the same colours the same indices on each run.
        std::sort(m_colours.begin(), m_colours.end());
    } else {
        m_colours = median_cut(counts, 256);
    }
    if (m_colours.empty()) m_colours.push_back(qRgb(255, 255, 255));
    // Two boxes may share a mean. emplace keeps the first index for a colour, and either would
    // show the same.
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        m_found.emplace(m_colours[i], static_cast<std::uint8_t>(i));
}

std::uint8_t GifPalette::index(QRgb colour) {
    // The table's colours are opaque, so alpha is forced to match them, both in the lookup and in
    // the cached key.
    colour |= 0xff000000u;
    if (const auto it = m_found.find(colour); it != m_found.end()) return it->second;
    std::uint8_t best = 0;
    int nearest = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < m_colours.size(); ++i) {
        const int dr = qRed(colour) - qRed(m_colours[i]), dg = qGreen(colour) - qGreen(m_colours[i]),
                  db = qBlue(colour) - qBlue(m_colours[i]);
        // Squared distance, at most 3 * 255 * 255 = 195075, which fits an int. On a tie the lower
        // index stays.
        const int d = dr * dr + dg * dg + db * db;
        if (d < nearest) nearest = d, best = static_cast<std::uint8_t>(i);
    }
    // Remembered, so the search through the table runs once for each new colour. This is why index
    // is not const.
    m_found.emplace(colour, best);
    return best;
}

struct GifWriter::File {
    QByteArray bytes;
    GifFileType* gif = nullptr;
    GifPalette* palette = nullptr;
    int error = 0;
    std::vector<GifByteType> line;

    static int put(GifFileType* gif, const GifByteType* data, int length) {
        // UserData is the File that the constructor gave to EGifOpen.
        static_cast<File*>(gif->UserData)->bytes.append(reinterpret_cast<const char*>(data), length);
        return length;
    }
    // Keeps the first error and answers false from then on, even for a call that itself succeeded,
    // so steps can be chained with &&.
    bool ok(int result) {
        if (result == GIF_ERROR && error == 0) error = gif ? gif->Error : E_GIF_ERR_NOT_ENOUGH_MEM;
        return error == 0;
    }
};

GifWriter::GifWriter(QSize size, GifPalette& palette) : m(std::make_unique<File>()) {
    // Only a pointer is kept: the palette must outlive the calls to add.
    m->palette = &palette;
    m->gif = EGifOpen(m.get(), &File::put, &m->error);
    if (!m->gif) return;
    // Comes before the screen description, which writes the version into the header; the
    // extensions below belong to the later GIF version.
    EGifSetGifVersion(m->gif, true);
    // The table's size is a power of two; the entries past the colours stay black.
    int entries = 2;
    // Five colours get a table of 8, and 256 colours one of exactly 256.
    while (entries < static_cast<int>(palette.colours().size()))
        entries *= 2;
    ColorMapObject* table = GifMakeMapObject(entries, nullptr);
    if (!table) {
        m->error = E_GIF_ERR_NOT_ENOUGH_MEM;
        return;
    }
    for (int i = 0; i < entries; ++i) {
        const QRgb c = i < static_cast<int>(palette.colours().size()) ? palette.colours()[i] : qRgb(0, 0, 0);
        table->Colors[i] = {static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                            static_cast<GifByteType>(qBlue(c))};
    }
    m->ok(EGifPutScreenDesc(m->gif, size.width(), size.height(), 8, 0, table));
    // giflib made its own copy of the table, so this one is freed whether or not the call
    // succeeded.
    GifFreeMapObject(table);
    // Played in a loop for ever.
    static const GifByteType netscape[] = "NETSCAPE2.0";
    // A sub-block number of 1, then the repeat count in two bytes, where 0 means without end.
    GifByteType loop[3] = {1, 0, 0};
    m->ok(EGifPutExtensionLeader(m->gif, APPLICATION_EXT_FUNC_CODE)) &&
        m->ok(EGifPutExtensionBlock(m->gif, 11, netscape)) && m->ok(EGifPutExtensionBlock(m->gif, 3, loop)) &&
        m->ok(EGifPutExtensionTrailer(m->gif));
}

GifWriter::~GifWriter() {
    // Runs when finish was not called. Closing can still write through put, which is fine here
    // because m outlives this body.
    if (m->gif) EGifCloseFile(m->gif, nullptr);
}

void GifWriter::add(const QImage& piece, QPoint at, int delay) {
    if (!m->gif || m->error) return;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;  // what the frame does not cover stays as it was
    control.UserInputFlag = false;
    // The format holds the delay in 16 bits; a larger value would wrap round.
    control.DelayTime = std::clamp(delay, 0, 65535);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // The control block applies to the image that follows it, so it goes before the image
    // description.
    if (!m->ok(EGifPutExtension(m->gif, GRAPHICS_EXT_FUNC_CODE, 4, extension))) return;
    if (!m->ok(EGifPutImageDesc(m->gif, at.x(), at.y(), piece.width(), piece.height(), false, nullptr)))
        return;
    // index needs whole QRgb pixels, so other formats are converted before rows are read as such.
    const QImage rgb =
        piece.format() == QImage::Format_RGB32 ? piece : piece.convertToFormat(QImage::Format_RGB32);
    m->line.resize(static_cast<std::size_t>(piece.width()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            m->line[static_cast<std::size_t>(x)] = m->palette->index(row[x]);
        if (!m->ok(EGifPutLine(m->gif, m->line.data(), rgb.width()))) return;
    }
}

std::optional<QByteArray> GifWriter::finish(std::string* error) {
    if (m->gif) {
        int closed = 0;
        // An earlier error is the cause worth reporting, so the closing error counts only when
        // there was none.
        if (EGifCloseFile(m->gif, &closed) == GIF_ERROR && m->error == 0) m->error = closed;
        // Cleared whatever the result, so that the destructor does not close the file again.
        m->gif = nullptr;
    } else if (m->error == 0) {
        m->error = E_GIF_ERR_NOT_ENOUGH_MEM;
    }
    if (m->error) {
        if (error) *error = GifErrorString(m->error) ? GifErrorString(m->error) : "the GIF encoder failed";
        return std::nullopt;
    }
    return std::move(m->bytes);
}

}  // namespace plovix

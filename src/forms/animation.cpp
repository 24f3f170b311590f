#include "forms/animation.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "forms/gif_writer.h"
#include "program/program.h"
#include "project/file_names.h"
#include "views/font_measure.h"

namespace plovix {

namespace {

using program::Id;

// Frames larger than this are scaled down: thousands of them are kept and compared.
constexpr double kMaxFramePixels = 8e6;
constexpr int kMaxFrameSide = 8192;

std::unique_ptr<program::Program> copy_of(const program::Program& source, const program::Measure& measure) {
    auto copy = std::make_unique<program::Program>(measure);
    copy->copy_from(source);
    return copy;
}

// The part of `now` that differs from `before` at `area`, in `now`'s coordinates.
QRect changed_part(const QImage& now, const QImage& before, const QRect& area) {
    int top = -1, bottom = -1, left = now.width(), right = -1;
    const auto width = static_cast<std::size_t>(now.width());
    for (int y = 0; y < now.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(now.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(before.constScanLine(area.top() + y)) + area.left();
        if (std::memcmp(a, b, width * sizeof(QRgb)) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        for (int x = 0; x < left; ++x)
            if (a[x] != b[x]) {
                left = x;
                break;
            }
        for (int x = now.width() - 1; x > right; --x)
            if (a[x] != b[x]) {
                right = x;
                break;
            }
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The film of a run: what the stage shows after every few passes, each frame handed on as
// the rectangle that changed. The pen marks are kept as the stage stacks them (each
// turtle's lines, a new one beneath the others, then its stamps, a new one on top), one pair
// of layers for each turtle, so a frame is put together only where something changed.
class Film {
public:
    using Out = std::function<void(const QImage& piece, QPoint at, int delay)>;

    Film(program::Program& program, const QRectF& bounds, double scale, int delay, Out out)
        : m_program(program), m_bounds(bounds), m_scale(scale), m_delay(delay), m_out(std::move(out)) {
        m_size = picture_size(bounds, scale);
        for (const Id id : program.turtles) {
            m_index[id] = m_layers.size();
            m_layers.emplace_back();
            const PenStore& store = *program.turtle(id)->penline;
            for (std::size_t i = 0; i < store.size(); ++i)
                add_mark(m_layers.back(), store.entry(i));
        }
        m_listening = program.listen([this](const program::Notice& notice) { on_notice(notice); });
        // The stage as it stands is the first frame, whole.
        m_shown = render_drawing(program, bounds, scale);
        m_figures = figures();
        hold(m_shown, QPoint(0, 0));
    }
    ~Film() { m_program.unlisten(m_listening); }
    Film(const Film&) = delete;
    Film& operator=(const Film&) = delete;

    /// A frame of what changed since the last.
    void shoot() {
        const QRect turtles = figures();
        QRect area = (m_dirty | m_figures | turtles) & whole();
        m_figures = turtles;
        m_dirty = QRect();
        if (area.isEmpty()) {
            m_pending_delay += m_delay;
            return;
        }
        show(compose(area), area.topLeft());
    }

    /// The last frame: the drawing exactly as its picture shows it, held before the loop.
    void last() {
        show(render_drawing(m_program, m_bounds, m_scale), QPoint(0, 0));
        m_pending_delay = kHeldLastFrame;
        m_out(m_pending, m_pending_at, m_pending_delay);
    }

    int frames() const { return m_frames; }

private:
    struct Layer {
        QImage lines, stamps;  // made with the first mark of their kind
    };

    QRect whole() const { return QRect(QPoint(0, 0), m_size); }

    QRect pixels(const QRectF& r) const {
        const QRectF at((r.topLeft() - m_bounds.topLeft()) * m_scale, r.size() * m_scale);
        return at.toAlignedRect().adjusted(-1, -1, 1, 1) & whole();
    }

    QRect figures() const {
        QRect area;
        for (const Id id : m_program.turtles)
            area |= pixels(figure_bounds(*m_program.turtle(id)));
        return area;
    }

    void to_stage(QPainter& painter) const {
        painter.scale(m_scale, m_scale);
        painter.translate(-m_bounds.topLeft());
    }

    void add_mark(Layer& layer, const PenStore::Entry& mark) {
        const bool stamp = is_stamp(mark);
        QImage& image = stamp ? layer.stamps : layer.lines;
        if (image.isNull()) {
            image = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
        }
        QPainter painter(&image);
        to_stage(painter);
        // A new line goes beneath the lines before it, as on the stage.
        if (!stamp) painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        paint_mark(painter, mark);
    }

    void on_notice(const program::Notice& notice) {
        const auto it = m_index.find(notice.turtle);
        if (it == m_index.end()) return;
        Layer& layer = m_layers[it->second];
        if (notice.change == program::Change::drew) {
            const PenStore& store = *m_program.turtle(notice.turtle)->penline;
            const PenStore::Entry mark = store.entry(store.size() - 1);
            add_mark(layer, mark);
            m_dirty |= pixels(mark_bounds(mark));
        } else if (notice.change == program::Change::pen_cleared) {
            layer = Layer();
            m_dirty = whole();
        }
    }

    QImage compose(const QRect& area) const {
        QImage piece(area.size(), QImage::Format_ARGB32_Premultiplied);
        piece.fill(Qt::white);
        QPainter painter(&piece);
        for (const Layer& layer : m_layers) {
            if (!layer.lines.isNull()) painter.drawImage(QPoint(0, 0), layer.lines, area);
            if (!layer.stamps.isNull()) painter.drawImage(QPoint(0, 0), layer.stamps, area);
        }
        painter.translate(-area.topLeft());
        to_stage(painter);
        paint_turtles(painter, m_program, {std::max(1.0, m_scale), false});
        return piece;
    }

    // Hands on the part of `piece` that changes what the frames show; a frame that changes
    // nothing lengthens the one before.
    void show(const QImage& piece, QPoint at) {
        const QRect area(at, piece.size());
        const QRect changed = changed_part(piece, m_shown, area);
        if (changed.isEmpty()) {
            m_pending_delay += m_delay;
            return;
        }
        QPainter painter(&m_shown);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(at, piece);
        painter.end();
        hold(piece.copy(changed), at + changed.topLeft());
    }

    // A frame waits until the next one comes: until then its time may still grow.
    void hold(const QImage& piece, QPoint at) {
        if (m_frames > 0) m_out(m_pending, m_pending_at, m_pending_delay);
        m_pending = piece;
        m_pending_at = at;
        m_pending_delay = m_delay;
        ++m_frames;
    }

    program::Program& m_program;
    QRectF m_bounds;
    double m_scale;
    int m_delay;
    Out m_out;
    QSize m_size;
    std::vector<Layer> m_layers;
    std::unordered_map<Id, std::size_t> m_index;
    int m_listening = 0;
    QImage m_shown;   // what the frames so far show
    QRect m_dirty;    // pixels that marks changed since the last frame
    QRect m_figures;  // where the turtles stood at the last frame
    QImage m_pending;
    QPoint m_pending_at;
    int m_pending_delay = 0;
    int m_frames = 0;
};

// One run of the copy, filmed; false when the progress stopped it.
bool film_run(const program::Program& source, const program::Measure& measure,
              const AnimationOptions& options, const QRectF& bounds, long long passes, const Film::Out& out,
              const std::function<bool()>& frame_done, Animation& result) {
    const auto copy = copy_of(source, measure);
    Film film(*copy, bounds, options.scale, options.delay, out);
    bool stopped = false;
    const RunOutcome ran = run_to_end(*copy, passes, {}, [&](long long pass, bool running) {
        if (!running || pass % options.every != 0) return true;
        film.shoot();
        stopped = !frame_done();
        return !stopped;
    });
    if (stopped) return false;
    film.last();
    result.frames = film.frames();
    result.passes = ran.passes;
    result.cut = ran.capped;
    return true;
}

}  // namespace

AnimationOptions watched_pace() {
    AnimationOptions options;
    options.every = 1;
    options.delay = delay_for(1);
    return options;
}

AnimationOptions normal_pace() {
    AnimationOptions options;
    options.every = 40;
    options.delay = delay_for(40);
    return options;
}

int delay_for(int every) {
    // Slow makes a pass every 250 ms; Normal one a millisecond. Players show frames shorter
    // than 20 ms for 100 ms.
    return every <= 1 ? 25 : std::max(2, (every + 5) / 10);
}

bool is_animation_option(const QString& name) {
    return name == QLatin1String("--every") || name == QLatin1String("--max-frames");
}

bool read_animation_option(const QString& name, const QString& value, AnimationOptions& options) {
    bool ok = false;
    if (name == QLatin1String("--every")) {
        options.every = value.toInt(&ok);
        ok = ok && options.every >= 1;
        options.delay = delay_for(options.every);
    } else if (name == QLatin1String("--max-frames")) {
        options.max_frames = value.toInt(&ok);
        ok = ok && options.max_frames >= 2;
    }
    return ok;
}

std::optional<double> animation_scale(const QString& text) {
    if (text == QLatin1String("1")) return 1.0;
    if (text == QLatin1String("0.5")) return 0.5;
    return std::nullopt;
}

std::optional<Animation> make_animation(const program::Program& program, const AnimationOptions& options,
                                        const AnimationProgress& progress) {
    FontMeasure measure;
    const int every = std::max(1, options.every);
    AnimationOptions o = options;
    o.every = every;
    // Frames are taken after every `every` passes until the limit of frames: the first and
    // the last frame are the stage before and after. The run stops at the same pass each time.
    const long long limit =
        std::min(options.max_passes, static_cast<long long>(every) * std::max(1, options.max_frames - 2));
    auto ask = [&](int done, int total) { return !progress || progress(done, total); };

    // The run alone first: where the drawing ends, and how many frames to expect.
    QRectF bounds;
    long long passes = 0;
    {
        const auto copy = copy_of(program, measure);
        bool stopped = false;
        passes = run_to_end(*copy, limit, {}, [&](long long pass, bool) {
                     if (pass % 4096 == 0) stopped = !ask(0, 0);
                     return !stopped;
                 }).passes;
        if (stopped) return std::nullopt;
        bounds = frame_bounds(*copy, options.frame);
    }
    // A drawing that wandered far is scaled down: thousands of frames are compared.
    o.scale = std::min({options.scale, std::sqrt(kMaxFramePixels / (bounds.width() * bounds.height())),
                        (kMaxFrameSide - 1) / bounds.width(), (kMaxFrameSide - 1) / bounds.height()});
    const int expected = static_cast<int>(std::min<long long>(passes / every + 2, options.max_frames));
    const int total = 2 * expected;
    int done = 0;
    auto frame_done = [&] { return ask(std::min(++done, total), total); };
    Animation result;

    // Then the colours its frames show, for the file's one colour table, ...
    ColourCounts counts;
    const Film::Out count = [&counts](const QImage& piece, QPoint, int) {
        for (int y = 0; y < piece.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(piece.constScanLine(y));
            for (int x = 0; x < piece.width(); ++x)
                ++counts[row[x]];
        }
    };
    if (!film_run(program, measure, o, bounds, limit, count, frame_done, result)) return std::nullopt;
    // ... and the frames themselves.
    done = expected;
    GifPalette palette(counts);
    GifWriter writer(picture_size(bounds, o.scale), palette);
    const Film::Out write = [&writer](const QImage& piece, QPoint at, int delay) {
        writer.add(piece, at, delay);
    };
    if (!film_run(program, measure, o, bounds, limit, write, frame_done, result)) return std::nullopt;
    result.exact_colours = palette.exact();
    if (auto bytes = writer.finish(&result.error)) result.bytes = std::move(*bytes);
    return result;
}

project::Status write_animation(const Animation& animation, const QString& path, project::FileSink& sink,
                                const project::WriteRules& rules) {
    if (!animation.error.empty())
        return project::fail(project::ErrorCode::unwritable,
                             "cannot write " + project::shown_name(path) + ": " + animation.error);
    return sink.write(path, project::view(animation.bytes), rules);
}

}  // namespace plovix

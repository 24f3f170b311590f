#include "forms/chain_pictures.h"

#include <QPainter>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "common/constants.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "program/chains.h"
#include "program/layout.h"
#include "program/program.h"
#include "views/program_view.h"
#include "views/view_host.h"

namespace plovix {

namespace {

using program::Id;

// Paper takes no gestures, opens no pads and starts no runs.
class PaperHost final : public ViewHost {
public:
    program::Drag& gesture() override { return m_drag; }
    void open_pad(Id, int) override {}
    void start_runs() override {}
    void retire(std::shared_ptr<void> object) override { m_retired.push_back(std::move(object)); }

private:
    program::Drag m_drag;
    std::vector<std::shared_ptr<void>> m_retired;
};

// The rows of a tile that a cut must not cross: a plain tile's body; a box's caption row
// and its bottom bar, between which its inner chain stands.
void add_rows(const program::Program& program, const program::Tile& tile,
              std::vector<std::pair<double, double>>& rows) {
    const program::TileGeometry g = program::geometry(program, tile);
    if (tile.is_box() && g.inner.y2 > g.inner.y1) {
        rows.emplace_back(g.body.y1, g.inner.y1);
        rows.emplace_back(g.inner.y2, g.body.y2);
    } else {
        rows.emplace_back(g.body.y1, g.body.y2);
    }
}

}  // namespace

struct ChainPictures::Parts {
    explicit Parts(const program::Program& source) : copy(source.measure()) {
        copy.copy_from(source);
        copy.flags.scriptshow = true;  // paper shows the tiles even when the stage hides them
    }
    program::Program copy;
    PaperHost host;
    platform::Canvas canvas{platform::Canvas::Unseen{}};
    ProgramView views{canvas, copy, host};
    // Each drawn chain's items, gathered once: a long chain is painted a page at a time.
    std::unordered_map<Id, std::unordered_set<platform::ItemId>> drawn;
};

ChainPictures::ChainPictures(const program::Program& program) : m(std::make_unique<Parts>(program)) {}

ChainPictures::~ChainPictures() = default;

void ChainPictures::draw(Id head) {
    if (m->drawn.contains(head)) return;
    const std::vector<Id> members = program::make_movelist(m->copy, head);
    for (const Id id : members)
        m->copy.announce(program::Change::tile_made, id);
    // Loop variables, parameters and arguments, when the child's stage shows them.
    for (const Id id : members)
        program::refresh_varid(m->copy, id);
    std::unordered_set<platform::ItemId>& items = m->drawn[head];
    for (const Id id : members)
        if (const TileView* view = m->views.tile(id))
            for (const platform::ItemId item : view->items())
                items.insert(item);
}

QRectF ChainPictures::bounds(Id head) const {
    QRectF whole;
    for (const Id id : program::make_movelist(m->copy, head)) {
        const TileView* view = m->views.tile(id);
        if (!view) continue;
        if (const auto b = m->canvas.bounding_box(view->tag()))
            whole = whole.united(QRectF(QPointF(b->x1, b->y1), QPointF(b->x2, b->y2)));
    }
    return whole;
}

std::vector<double> ChainPictures::cuts(Id head) const {
    std::vector<std::pair<double, double>> rows;
    std::vector<double> tops;
    for (const Id id : program::make_movelist(m->copy, head)) {
        const program::Tile& tile = *m->copy.tile(id);
        add_rows(m->copy, tile, rows);
        if (id != head) tops.push_back(tile.y);
    }
    // A top is a cut when every row that begins above it has ended by it.
    std::sort(rows.begin(), rows.end());
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    constexpr double kTouch = 0.5;  // rows that meet at a line do not cross it
    std::vector<double> cuts;
    double reach = -1e300;
    std::size_t next = 0;
    for (const double top : tops) {
        while (next < rows.size() && rows[next].first < top - kTouch)
            reach = std::max(reach, rows[next++].second);
        if (reach <= top + kTouch) cuts.push_back(top);
    }
    return cuts;
}

void ChainPictures::paint(QPainter& painter, Id head, const QRectF& slice) const {
    const auto drawn = m->drawn.find(head);
    if (drawn == m->drawn.end()) return;
    painter.save();
    painter.setClipRect(slice, Qt::IntersectClip);
    m->canvas.paint_some(painter, slice, drawn->second);
    painter.restore();
}

double ChainPictures::caption_height() {
    return vocab::CFG.font("tilefont").size * platform::text_dpi() / 72;
}

}  // namespace plovix
